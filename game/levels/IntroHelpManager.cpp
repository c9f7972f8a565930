/*
 * Runs the intro level's help overlays and its ending. Update polls integer prefs that act as
 * small state machines: it reacts to one value, then writes the next so that the step runs once.
 * Showing a lesson hides the normal controls and lights selected ones; finishing it brings the
 * controls back without the lesson's own images. CallWellDone leads to the "LevelComplete" scene.
 */
#include "levels/IntroHelpManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Text.h"

namespace {

// A lesson enemy is defeated once its EnemyController is gone.
bool Defeated(const eng::Ref<eng::GameObject>& enemy) { return enemy && !enemy->GetComponent("EnemyController"); }

}  // namespace

void IntroHelpManager::Start() {
  if (scenes().GetActiveScene().name == "IntroLevel") {
    // Everything goes off first, so that only the overlay and the movement control are left.
    SetControls(false);
    Show(BlackImg, true);
    Show(MoveImg, true);
  }
  // Stored values would otherwise carry over and skip or replay lessons.
  for (const char* key : {"CanShowPunchHelp", "FirstTimeClicked", "CanShowCamHelp", "JumpHelp"}) prefs().SetInt(key, 0);
}

void IntroHelpManager::Update() {
  if (prefs().GetInt("FirstTimeClicked") == 1) {
    ShowControlsWithout({&BlackImg, &HelpImg, &MoveForwardHelp, &kickBtn, &PunchBtn, &JumpImg});
    prefs().SetInt("FirstTimeClicked", 2);
  }
  // This pref moves 1 to 2 when the lesson is scheduled and 3 to 4 when its overlay is cleared.
  // Writing 2 at once keeps later frames from scheduling it again.
  if (prefs().GetInt("CanShowPunchHelp") == 1) {
    Invoke("ShowPunch", 2.f);
    prefs().SetInt("CanShowPunchHelp", 2);
  }
  if (prefs().GetInt("CanShowPunchHelp") == 3) {
    ShowControlsWithout({&BlackImg, &HelpImg2, &Arrow1, &Arrow2, &JumpImg});
    prefs().SetInt("CanShowPunchHelp", 4);
  }
  // The enemies come in sequence: the first one's defeat shows EnemyObj, and the defeat of that
  // one enables the drums' animator. An empty reference does not count as defeated.
  if (Defeated(EnemyObj1)) Show(EnemyObj, true);
  if (Defeated(EnemyObj) && prefs().GetInt("CanShowCamHelp") == 0 && DrumsObj)
    if (auto* drums = DrumsObj->GetComponent<eng::Animator>()) drums->setEnabled(true);
}

void IntroHelpManager::Recentre() {
  if (TouchObj) TouchObj->SendMessage("MakeCentre");
}

void IntroHelpManager::ShowControlsWithout(std::initializer_list<const Object*> hidden) {
  // Must come before the loop, because it also shows BlackImg and the buttons that the list then
  // hides.
  SetControls(true);
  for (const Object* o : hidden) Show(*o, false);
}

// Here the order is reversed: all controls off, then the listed ones on, so a control such as
// PunchBtn can stay lit during its own lesson.
void IntroHelpManager::ShowOverlay(std::initializer_list<const Object*> shown) {
  Recentre();
  SetControls(false);
  for (const Object* o : shown) Show(*o, true);
}

// The level keeps running under the punch lesson. A blow struck before it was due has done the lesson,
// and nothing would take the overlay (and the hidden stick) away again.
void IntroHelpManager::ShowPunch() {
  if (prefs().GetInt("CanShowPunchHelp") != 2) return;
  ShowOverlay({&BlackImg, &HelpImg2, &Arrow1, &Arrow2, &PunchBtn, &kickBtn});
}

void IntroHelpManager::ShowCamHelp() { ShowOverlay({&BlackImg, &HelpImg3, &handForCam}); }

void IntroHelpManager::JumpFunction() { ShowControlsWithout({&BlackImg, &HelpImg4, &Arrow3}); }

void IntroHelpManager::CallWellDone() {
  Recentre();
  // Sets the rotation outright instead of adding to it, so a second call leaves the camera at the
  // same half turn.
  if (FinalCamObj) FinalCamObj->transform().setLocalRotation(eng::Euler::ToQuat({0.f, 180.f, 0.f}));
  SetControls(false);
  // The scene change waits two seconds, with the controls already hidden.
  Invoke("CallLevelComplete", 2.f);
}

void IntroHelpManager::CallLevelComplete() { scenes().LoadScene("LevelComplete"); }

void IntroHelpManager::Describe(eng::ClassBuilder<IntroHelpManager>& c) {
  using T = IntroHelpManager;
  // Adds the control fields held in the HudControls base, which the list below leaves out.
  HudControls::DescribeControls(c);
  c.Field("MoveForwardHelp", &T::MoveForwardHelp)
      .Field("HelpImg", &T::HelpImg)
      .Field("HelpImg2", &T::HelpImg2)
      .Field("HelpImg3", &T::HelpImg3)
      .Field("HelpImg4", &T::HelpImg4)
      .Field("HelpImg5", &T::HelpImg5)
      .Field("Arrow1", &T::Arrow1)
      .Field("Arrow2", &T::Arrow2)
      .Field("Arrow3", &T::Arrow3)
      .Field("handForCam", &T::handForCam)
      .Field("Tempbool", &T::Tempbool)
      .Field("EnemyObj", &T::EnemyObj)
      .Field("DrumsObj", &T::DrumsObj)
      .Field("DrumsObj1", &T::DrumsObj1)
      .Field("EnemyObj1", &T::EnemyObj1)
      .Field("EnemyObj2", &T::EnemyObj2)
      .Field("DistBtnDrums", &T::DistBtnDrums)
      .Field("FinalCamObj", &T::FinalCamObj)
      .Field("TouchObj", &T::TouchObj)
      .Field("TempText", &T::TempText)
      .Method("ShowPunch", &T::ShowPunch)
      .Method("ShowCamHelp", &T::ShowCamHelp)
      .Method("JumpFunction", &T::JumpFunction)
      .Method("CallWellDone", &T::CallWellDone)
      .Method("CallLevelComplete", &T::CallLevelComplete);
}
