/*
 * Uses a stored preference to activate one entry of Players, leaving the others as they are.
 */
#include "hero/InstPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/store/PrefStore.h"

void InstPlayer::Awake() {
  // The stored number counts from 1: 3 picks Players[2], while 0 becomes -1 and selects nothing.
  const int index = prefs().GetInt("SelectedChar") - 1;
  if (index < 0 || index >= static_cast<int>(Players.size())) return;
  if (eng::GameObject* player = Players[static_cast<size_t>(index)].get()) player->SetActive(true);
}

void InstPlayer::Describe(eng::ClassBuilder<InstPlayer>& c) { c.Field("Players", &InstPlayer::Players); }
