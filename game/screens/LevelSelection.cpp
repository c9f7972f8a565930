/*
 * Lets the player pick a level by clicking an object in the world. Start prepares the progress
 * keys, moves this object to the newest unlocked slot and reveals the unlocked ones. A pointer
 * release then casts a ray, matches the hit object's name to a slot number and passes it to
 * Choose, which stores "ClickedLevel" and starts the scene change.
 */
#include "screens/LevelSelection.h"

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/tween/Tween.h"
#include "screens/LevelProgress.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenServices.h"
#include "state/LevelSlots.h"

void LevelSelection::Start() {
  LevelProgress::CreateClassicKeys(prefs());
  const int unlocked = prefs().GetInt("UnLockedLevels");
  // Slots count from 1 and the list from 0, so 3 unlocked slots select entry 2. Without such an
  // object the position stays as it was.
  if (const auto frontier = ScreenObjects::At(AllLevels, unlocked - 1)) {
    const glm::vec3 p = frontier->transform().localPosition();
    transform().setPosition({p.x, p.y + 2.f, -7.49f});
  }
  LevelProgress::ShowUnlocked(AllLevels, LockedLevels, unlocked);
}

void LevelSelection::Update() {
  if (input().BackKeyDown()) scenes().LoadScene("CharSel");
  if (input().GetMouseButtonUp(0)) PickAtPointer();
}

void LevelSelection::PickAtPointer() {
  eng::Camera* camera = eng::Camera::main(world());
  if (!camera) return;
  const eng::Ray ray = camera->ScreenPointToRay(input().mousePosition());
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(engine(), ray.origin, ray.direction, hit)) return;
  eng::GameObject* picked = hit.gameObject();
  if (!picked) return;
  // The click depends on the "MusicBool" setting and sounds for any object hit, even one that is
  // not a level.
  if (prefs().GetInt("MusicBool") == 1) SoundController::Cue(&SoundController::PlayClickSound);
  // Compares full names, so "Level12" can only match 12 and not 1; numbers beyond the size of
  // AllLevels are not tried.
  for (int n = 1; n <= static_cast<int>(AllLevels.size()); ++n)
    if (picked->name() == "Level" + std::to_string(n)) return Choose(*picked, n);
}

void LevelSelection::Choose(eng::GameObject& picked, int slot) {
  // Checked before anything is stored, so a slot without a scene leaves the earlier "ClickedLevel"
  // intact.
  if (LevelSlots::SceneOf(slot).empty()) return;
  prefs().SetInt("ClickedLevel", slot);
  eng::Tween::PunchScale(picked, eng::TweenArgs::FromHash({{"x", 0.1}, {"y", 0.1}, {"time", 0.5}}));
  // Slot 1's pop-up scene is loaded directly; every other target goes through the loading screen.
  if (slot == 1 && LevelSlots::ShowsPopUps(slot, prefs())) {
    scenes().LoadScene("AllPopUpScene");
    return;
  }
  ScreenServices::SetLevelToLoad(LevelSlots::TargetOf(slot, prefs()));
  // The 0.6 second wait outlasts the 0.5 second punch, which can finish before the scene changes.
  Invoke("CallNextPage", 0.6f);
}

void LevelSelection::ButtonActions(std::string Button) {
  if (Button != "BackBtn") return;
  SoundController::Cue(&SoundController::PlayClickSound);
  scenes().LoadScene("CharSel");
}

void LevelSelection::CallNextPage() { scenes().LoadScene("Loading"); }

void LevelSelection::Describe(eng::ClassBuilder<LevelSelection>& c) {
  using T = LevelSelection;
  c.Field("AllLevels", &T::AllLevels)
      .Field("LockedLevels", &T::LockedLevels)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("CallNextPage", &T::CallNextPage);
}
