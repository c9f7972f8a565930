#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/schedule/Routine.h"

// The classic main menu: reveals the play button after 5 s, toggles the quit panel with the back
// key, creates the character ownership keys and measures the frame rate.
class MenuScript : public eng::Behaviour {
 public:
  // The last measured frames per second.
  static float fps;

  eng::Ref<eng::GameObject> NextBtn;
  eng::Ref<eng::GameObject> QuitObj;
  bool TempBoolForQuit = false;
  float updateInterval = 0.5f;
  float accum = 0.f;
  int frames = 0;
  float timeleft = 0.f;
  // Wired in scenes, not read by the code.
  eng::Ref<eng::GameObject> AsynObj, Gsignin, Gsignout, removeads;

  void Start() override;
  void Update() override;
  void MenuButtonAction(std::string Button);
  void CallQuit() { TempBoolForQuit = !TempBoolForQuit; }
  void CheckSignIn() {}
  void CheckGoogleSignin() {}
  void waitAndCheckImage() {}
  void HandleauthenticationSucceededEvent(std::string /*obj*/) {}
  void HandleauthenticationFailedEvent(std::string obj);
  void CalFps();

  static void Describe(eng::ClassBuilder<MenuScript>& c);

 private:
  eng::Routine RevealPlay();
  void ShowQuit(bool shown);
};
