/*
 * Turns the first enemy contact into a lost level: it swaps the HUD, map and helicopter for a
 * camera and an explosion, then loads "LevelFail" 2.05 s later.
 */
#include "levels/TriggerCheckForlevel17.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "hero/NewTouch.h"
#include "screens/ScreenObjects.h"

void TriggerCheckForlevel17::Start() { TempBool = true; }

void TriggerCheckForlevel17::OnTriggerEnter(eng::Collider& other) {
  // The root's name is tested, so a collider on any limb of an enemy counts.
  if (!TempBool || other.transform().root()->gameObject().name() != "Enemy") return;
  if (HudObj) NewTouch::Recentre();
  ScreenObjects::SetActive(Camera, true);
  ScreenObjects::SetActive(Explosion, true);
  ScreenObjects::SetActive(HudObj, false);
  ScreenObjects::SetActive(MapObj, false);
  ScreenObjects::SetActive(Helicopter, false);
  Invoke("CallLevelFail", 2.05f);
  // Later contacts must not schedule the failure again.
  TempBool = false;
}

void TriggerCheckForlevel17::CallLevelFail() { scenes().LoadScene("LevelFail"); }

void TriggerCheckForlevel17::Describe(eng::ClassBuilder<TriggerCheckForlevel17>& c) {
  using T = TriggerCheckForlevel17;
  c.Field("Camera", &T::Camera)
      .Field("Explosion", &T::Explosion)
      .Field("HudObj", &T::HudObj)
      .Field("MapObj", &T::MapObj)
      .Field("Helicopter", &T::Helicopter)
      .Field("TempBool", &T::TempBool);
  c.Method("CallLevelFail", &T::CallLevelFail);
}
