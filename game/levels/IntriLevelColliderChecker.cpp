#include "levels/IntriLevelColliderChecker.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/store/PrefStore.h"
#include "screens/ScreenObjects.h"

namespace {
constexpr float kJumpLessonDistance = 5.f;
}

void IntriLevelColliderChecker::Start() { TempBoolForJump = TempBoolForLift = TempBoolForLift1 = true; }

// A pop-up shown freezes the level; one hidden lets it run again.
void IntriLevelColliderChecker::Show(const Object& popUp, bool shown) {
  ScreenObjects::SetActive(popUp, shown);
  time().setTimeScale(shown ? 0.f : 1.f);
}

void IntriLevelColliderChecker::Update() {
  if (!PlayerObj) PlayerObj = Find("Player");
  if (PlayerObj && DrumObj) {
    DistanceFromPlayer = glm::distance(PlayerObj->transform().position(), DrumObj->transform().position());
    if (DistanceFromPlayer < kJumpLessonDistance) OpenJumpLesson();
  }
  JumpLesson();
  LiftAndThrowLessons();
}

void IntriLevelColliderChecker::OnTriggerEnter(eng::Collider& other) {
  if (other.transform().root()->gameObject().name() == "Player") OpenJumpLesson();
}

void IntriLevelColliderChecker::OpenJumpLesson() {
  if (!TempBoolForJump) return;
  ScreenObjects::SetActive(JumpPopUp, true);
  prefs().SetInt("JumpHelp", 1);
  TempBoolForJump = false;
  time().setTimeScale(0.f);
}

void IntriLevelColliderChecker::JumpLesson() {
  if (prefs().GetInt("JumpHelp") != 2) return;
  Show(JumpPopUp, false);
  Invoke("CallLiftPopUp", 2.f);
  prefs().SetInt("JumpHelp", 3);
}

// While the lift sensor holds the lesson at 2 its pop-up is forced back every frame. Once lifted, a prop
// that leaves the hero's hands any other way (an enemy close by makes the hero throw it) ends the throw
// lesson too: its button is gone with the prop.
void IntriLevelColliderChecker::LiftAndThrowLessons() {
  int step = prefs().GetInt("ShowingLiftIcon");
  if (step == 4 && prefs().GetInt("LiftedTheObject") == 0) prefs().SetInt("ShowingLiftIcon", step = 5);
  if (step == 2) Show(LiftPopup1, true);
  if (step == 3 && TempBoolForLift1) {
    Show(LiftPopup1, false);
    prefs().SetInt("ShowingLiftIcon", 4);
    Invoke("ShowThrowPopUp", 2.f);
    TempBoolForLift1 = false;
  }
  if (step == 5) {
    Show(ThrowPopup, false);
    Invoke("CallLevelComplete", 5.f);
    prefs().SetInt("ShowingLiftIcon", 6);
  }
}

void IntriLevelColliderChecker::CallLiftPopUp() { Show(LiftPopup, true); }

// A throw made before the pop-up was due has done the lesson already.
void IntriLevelColliderChecker::ShowThrowPopUp() {
  if (prefs().GetInt("ShowingLiftIcon") == 4) Show(ThrowPopup, true);
}

void IntriLevelColliderChecker::CallLevelComplete() {
  if (introObj) introObj->SendMessage("CallWellDone");
}

void IntriLevelColliderChecker::ButtonActions(std::string ClickedButton) {
  if (ClickedButton == "LiftClose") Show(LiftPopup, false);
}

void IntriLevelColliderChecker::Describe(eng::ClassBuilder<IntriLevelColliderChecker>& c) {
  using I = IntriLevelColliderChecker;
  c.Field("DrumsObj", &I::DrumsObj)
      .Field("PlayerObj", &I::PlayerObj)
      .Field("DrumObj", &I::DrumObj)
      .Field("DistanceFromPlayer", &I::DistanceFromPlayer)
      .Field("JumpPopUp", &I::JumpPopUp)
      .Field("LiftPopup", &I::LiftPopup)
      .Field("LiftPopup1", &I::LiftPopup1)
      .Field("ThrowPopup", &I::ThrowPopup)
      .Field("TempBoolForJump", &I::TempBoolForJump)
      .Field("TempBoolForLift", &I::TempBoolForLift)
      .Field("TempBoolForLift1", &I::TempBoolForLift1)
      .Field("introObj", &I::introObj);
  c.Method("CallLiftPopUp", &I::CallLiftPopUp)
      .Method("ShowThrowPopUp", &I::ShowThrowPopUp)
      .Method("CallLevelComplete", &I::CallLevelComplete)
      .Method("ButtonActions", &I::ButtonActions);
}
