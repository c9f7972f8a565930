/*
 * Checks the name of whatever enters the trigger and cues the menu hit sound on a match.
 */
#include "state/MenuCollisonCheck.h"

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void MenuCollisonCheck::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().name() == "SoundChecker") SoundController::Cue(&SoundController::PlaymenuHitSund);
}
