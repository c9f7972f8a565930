/*
 * Sets the enemy's strength once at the start, then polls the distance between this object and the
 * hero until the pause is due. The play counts are given a zero where absent before the strength
 * is read from them. `TempBool` is the latch: the first approach clears it and "Continue" does not
 * set it again, so the level freezes once per start.
 */
#include "levels/NoOfTimesAssistantLevelPlayed.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "screens/ScreenObjects.h"

namespace {

constexpr std::array<const char*, 4> kPlayCounts = {"NoOfTimeAssistant2LevelPlayed", "NoOfTimeAssistant3LevelPlayed",
                                                    "NoOfTimeAssistant4LevelPlayed", "NoOfTimeBossLevelPlayed"};

// Hit strength by play count 0, 1, 2, and 3 or more.
struct Strengths {
  // Compared with the active scene's name; a scene that matches no row leaves the enemy's strength
  // as it was.
  const char* scene;
  const char* count;
  std::array<float, 4> byPlays;
};
constexpr std::array<Strengths, 3> kStrengths = {{
    {"AssistantLevel2", "NoOfTimeAssistant2LevelPlayed", {2.f, 0.5f, 0.5f, 0.5f}},
    {"AssistantLevel3", "NoOfTimeAssistant3LevelPlayed", {2.f, 0.5f, 0.5f, 0.5f}},
    {"BossLevel", "NoOfTimeBossLevelPlayed", {2.f, 1.5f, 1.5f, 0.5f}},
}};

constexpr float kContinueDistance = 2.5f;

}  // namespace

void NoOfTimesAssistantLevelPlayed::Start() {
  PlayerObj = Find("Player");
  ShowHud(false);
  TempBool = true;
  // Only absent keys are written, so counts from earlier plays survive.
  for (const char* key : kPlayCounts)
    if (!prefs().HasKey(key)) prefs().SetInt(key, 0);
  SetEnemyStrength();
}

void NoOfTimesAssistantLevelPlayed::SetEnemyStrength() {
  auto* enemy = Asistant ? Asistant->GetComponent<EnemyController>() : nullptr;
  if (!enemy) return;
  const std::string& scene = scenes().GetActiveScene().name;
  for (const Strengths& s : kStrengths) {
    if (scene != s.scene) continue;
    // The clamp keeps the index within the four entries. In "BossLevel", 2 plays give 1.5, while 7
    // plays are read as 3 and give 0.5.
    const int plays = std::clamp(prefs().GetInt(s.count), 0, 3);
    enemy->StaminaOfTheEnemy = s.byPlays[static_cast<size_t>(plays)];
  }
}

void NoOfTimesAssistantLevelPlayed::Update() {
  if (!PlayerObj) return;
  // Measured before the latch is checked, so `Distance` stays current after the pause has been
  // shown.
  Distance = glm::distance(transform().position(), PlayerObj->transform().position());
  // The limit itself does not count as near: at exactly 2.5 the level runs on.
  if (Distance >= kContinueDistance || !TempBool) return;
  ScreenObjects::SetActive(ContinueBtn, true);
  time().setTimeScale(0.f);
  TempBool = false;
}

void NoOfTimesAssistantLevelPlayed::ShowHud(bool shown) {
  ScreenObjects::SetActiveAll(ButtonsObj, shown);
  ScreenObjects::SetActive(Mapobj, shown);
}

void NoOfTimesAssistantLevelPlayed::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn != "Continue") return;
  // Undoes the freeze set in `Update`; without it the level would stay at time scale 0 after the
  // button is gone.
  time().setTimeScale(1.f);
  ShowHud(true);
  ScreenObjects::SetActive(FirstCam, false);
  ScreenObjects::SetActive(ContinueBtn, false);
}

void NoOfTimesAssistantLevelPlayed::Describe(eng::ClassBuilder<NoOfTimesAssistantLevelPlayed>& c) {
  using N = NoOfTimesAssistantLevelPlayed;
  c.Field("Asistant", &N::Asistant)
      .Field("ButtonsObj", &N::ButtonsObj)
      .Field("Mapobj", &N::Mapobj)
      .Field("PlayerObj", &N::PlayerObj)
      .Field("Distance", &N::Distance)
      .Field("TempBool", &N::TempBool)
      .Field("FirstCam", &N::FirstCam)
      .Field("ContinueBtn", &N::ContinueBtn);
  c.Method("ButtonActions", &N::ButtonActions);
}
