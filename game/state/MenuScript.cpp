/*
 * Drives the main menu: its start-up keys, the delayed play button, the quit panel and the button
 * actions. Start creates the missing progress keys and schedules the delayed work. Update then
 * stores the frame rate, measures it and listens for the back key. Buttons arrive as plain strings
 * in a single handler, which loads scenes or passes the request to the device services.
 */
#include "state/MenuScript.h"

#include <spdlog/spdlog.h>

#include <string>

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/tween/Tween.h"
#include "services/DeviceServices.h"
#include "state/KeepAwake.h"

// Static, so the last measured rate outlives the menu object.
float MenuScript::fps = 0.f;

namespace {
constexpr float kRevealDelay = 5.f;
constexpr float kLowFps = 20.f;
constexpr int kCharacters = 9;
constexpr glm::vec3 kQuitShown{0.f, 0.f, 0.f};
constexpr glm::vec3 kQuitHidden{-15000.f, 0.f, 0.f};

// Leaves an existing value alone, so coming back to the menu never resets progress.
void CreateInt(eng::PrefStore& prefs, const std::string& key, int value) {
  if (!prefs.HasKey(key)) prefs.SetInt(key, value);
}
}  // namespace

void MenuScript::Start() {
  TempBoolForQuit = false;
  prefs().SetFloat("TotalFps", 0.f);
  KeepAwake::Never(*this);
  StartCoroutine(RevealPlay());
  CreateInt(prefs(), "IsIntroDone", 0);
  CreateInt(prefs(), "TotalScore", 0);
  // Creates "Player1Buyed" as 1 and "Player2Buyed" to "Player9Buyed" as 0, so only the first
  // character starts out owned.
  for (int i = 1; i <= kCharacters; ++i) CreateInt(prefs(), "Player" + std::to_string(i) + "Buyed", i == 1 ? 1 : 0);
  // The first play goes from here to the intro level without the character selection, which would
  // otherwise be the first to create it: a fresh install plays the owned character 1.
  CreateInt(prefs(), "SelectedChar", 1);
  // The text matches the name listed in Describe; change both together.
  Invoke("CheckSignIn", 0.5f);
}

eng::Routine MenuScript::RevealPlay() {
  co_await eng::Seconds(kRevealDelay);
  // Checked after the wait, because the button may have gone in those five seconds or may never
  // have been wired.
  if (!NextBtn) co_return;
  NextBtn->SetActive(true);
  // Starts the button at 1.25 in x and y and lets it settle to its own size in 0.3 s.
  eng::Tween::ScaleFrom(
      *NextBtn, eng::TweenArgs::FromHash({{"x", 1.25}, {"y", 1.25}, {"time", 0.3}, {"easeType", "easeInQuart"}}));
}

void MenuScript::Update() {
  // Runs before CalFps, so the stored figure is the one known at the end of the previous frame.
  prefs().SetFloat("TotalFps", fps);
  CalFps();
  if (!input().BackKeyDown()) return;
  TempBoolForQuit = !TempBoolForQuit;
  ShowQuit(TempBoolForQuit);
}

// The frame-rate meter: below 20 fps the window is not reset, so it keeps growing.
void MenuScript::CalFps() {
  // Real frame time, as the scene's FPS meter: the scaled one is 0 while paused.
  const float frameTime = time().unscaledDeltaTime();
  timeleft -= frameTime;
  // Adds up the rate of each frame, and the mean is taken over frames. At normal speed, frames of
  // 0.02 s and 0.04 s add 50 and 25 and average 37.5. The check avoids dividing by zero.
  if (frameTime > 0.f) accum += time().timeScale() / frameTime;
  ++frames;
  if (timeleft > 0.f) return;
  fps = accum / static_cast<float>(frames);
  // Leaving here keeps timeleft at or below zero, so the mean is worked out again every frame
  // until it is back at 20 or more.
  if (fps < kLowFps) {
    spdlog::debug("LowFps");
    return;
  }
  spdlog::debug("HighFps");
  timeleft = updateInterval;
  accum = 0.f;
  frames = 0;
}

// The panel is moved far to the left instead of being deactivated, so it stays active while
// hidden.
void MenuScript::ShowQuit(bool shown) {
  if (QuitObj) QuitObj->transform().setLocalPosition(shown ? kQuitShown : kQuitHidden);
}

// The strings are compared exactly, case included, and an unknown one does nothing. "Moregames",
// "SignIn" and "SignOut" act without a click sound.
void MenuScript::MenuButtonAction(std::string Button) {
  const bool clicks = Button == "Play" || Button == "Achievement" || Button == "Leaderboard" || Button == "Settings" ||
                      Button == "Yes" || Button == "No";
  if (clicks) SoundController::Cue(&SoundController::PlayClickSound);
  // Any value but 0 counts as the intro done and opens the character selection; 0 goes to the
  // pop-up scene.
  if (Button == "Play") scenes().LoadScene(prefs().GetInt("IsIntroDone") != 0 ? "charSel" : "AllPopUpScene");
  if (Button == "Settings") scenes().LoadScene("Settings");
  if (Button == "Achievement") DeviceServices::ShowAchievements(engine());
  if (Button == "Leaderboard") DeviceServices::ShowLeaderboards(engine());
  if (Button == "Moregames") DeviceServices::OpenStorePage(engine(), "StoreSearchPage");
  if (Button == "Yes") DeviceServices::Quit(engine());
  if (Button == "No") ShowQuit(false);
  if (Button == "SignIn") DeviceServices::SignIn(engine());
  if (Button == "SignOut") {
    DeviceServices::SignOut(engine());
    Invoke("waitAndCheckImage", 1.f);
  }
}

void MenuScript::HandleauthenticationFailedEvent(std::string obj) { spdlog::info("Authentication failed :: {}", obj); }

// Other data can refer to these members by the given strings, so renaming one means updating
// whatever uses it.
void MenuScript::Describe(eng::ClassBuilder<MenuScript>& c) {
  c.Field("NextBtn", &MenuScript::NextBtn)
      .Field("QuitObj", &MenuScript::QuitObj)
      .Field("TempBoolForQuit", &MenuScript::TempBoolForQuit)
      .Field("updateInterval", &MenuScript::updateInterval)
      .Field("accum", &MenuScript::accum)
      .Field("frames", &MenuScript::frames)
      .Field("timeleft", &MenuScript::timeleft)
      .Field("AsynObj", &MenuScript::AsynObj)
      .Field("Gsignin", &MenuScript::Gsignin)
      .Field("Gsignout", &MenuScript::Gsignout)
      .Field("removeads", &MenuScript::removeads)
      .Method("MenuButtonAction", &MenuScript::MenuButtonAction)
      .Method("CallQuit", &MenuScript::CallQuit)
      .Method("CheckSignIn", &MenuScript::CheckSignIn)
      .Method("CheckGoogleSignin", &MenuScript::CheckGoogleSignin)
      .Method("waitAndCheckImage", &MenuScript::waitAndCheckImage)
      .Method("HandleauthenticationSucceededEvent", &MenuScript::HandleauthenticationSucceededEvent)
      .Method("HandleauthenticationFailedEvent", &MenuScript::HandleauthenticationFailedEvent)
      .Method("CalFps", &MenuScript::CalFps)
      .Static("fps", &MenuScript::fps);
}
