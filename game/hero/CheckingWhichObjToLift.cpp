#include "hero/CheckingWhichObjToLift.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "hero/HeroPeers.h"

void CheckingWhichObjToLift::Start() {
  prefs().SetInt("CanLift", 0);
  prefs().SetInt("CheckingForIntroPopup", 0);
  if (scenes().GetActiveScene().name == "IntroLevel") prefs().SetInt("CheckingForIntroPopup", 1);
  prefs().SetInt("ShowingLiftIcon", 0);
}

void CheckingWhichObjToLift::IntroLesson() {
  if (prefs().GetInt("CheckingForIntroPopup") != 1) return;
  prefs().SetInt("ShowingLiftIcon", 2);
  prefs().SetInt("CheckingForIntroPopup", 2);
}

void CheckingWhichObjToLift::OnTriggerStay(eng::Collider& other) {
  eng::GameObject& go = other.gameObject();
  const bool inReach = prefs().GetInt("TempForLiftingObj") == 1;
  for (const char* tag : {"LiftableObj", "CarObj"}) {
    if (!go.CompareTag(tag) || !inReach) continue;
    IntroLesson();
    LiftableObj = &go;
    prefs().SetInt("CanLift", 1);
    HeroPeers::Ensure(go, "CarScriptForDertroyotherObj");
  }
  // A street prop becomes a heavy liftable one; the next overlap event offers it, and only then does the
  // intro's lift lesson open: it freezes the level, and a frozen level has no next overlap event.
  if (go.CompareTag("LiftableStreetProp") && inReach) {
    eng::Rigidbody* body = go.GetComponent<eng::Rigidbody>();
    if (!body) body = go.AddComponent<eng::Rigidbody>();
    go.setTag("LiftableObj");
    body->mass = 1000.f;
    HeroPeers::Ensure(go, "CarScriptForDertroyotherObj");
  }
}

void CheckingWhichObjToLift::OnTriggerExit(eng::Collider& other) {
  if (!other.CompareTag("LiftableObj") && !other.CompareTag("CarObj")) return;
  prefs().SetInt("TempForLiftingObj", 0);
  LiftableObj = nullptr;
  prefs().SetInt("CanLift", 0);
}

void CheckingWhichObjToLift::Describe(eng::ClassBuilder<CheckingWhichObjToLift>& c) {
  c.Field("LiftableObj", &CheckingWhichObjToLift::LiftableObj);
}
