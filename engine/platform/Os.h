#pragma once

#include <string>
#include <vector>

#include "engine/app/EngineSystem.h"

namespace eng {

class Engine;

// Desktop stand-ins for the phone's operating-system calls (links, sharing, quitting, screen and
// frame-rate settings). The state lives in this system, which InstallRender adds to every engine;
// the static calls find it through the engine and only log when it is missing.
class Os : public EngineSystem {
 public:
  explicit Os(Engine& engine) : engine_(engine) {}
  const char* name() const override { return "os"; }

  // Opens the link in the desktop browser when there is a window; always logged.
  static void OpenUrl(Engine& engine, const std::string& url);
  // The text goes to the clipboard when there is a window; always logged.
  static void ShareText(Engine& engine, const std::string& subject, const std::string& text);
  static void Quit(Engine& engine);
  static void KeepScreenAwake(Engine& engine, bool keepAwake);
  // 0 or less: no cap. The windowed loop sleeps to this rate.
  static void SetTargetFrameRate(Engine& engine, int framesPerSecond);
  static int TargetFrameRate(Engine& engine);
  // "x86_64", "aarch64", ... as uname reports the machine.
  static std::string ProcessorArchitecture();

  // What was asked, for the windowed loop and for tests.
  int targetFrameRate() const { return targetFrameRate_; }
  bool keepScreenAwake() const { return keepScreenAwake_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  const std::vector<std::string>& sharedTexts() const { return sharedTexts_; }
  // Set by the runner once the window is open, so calls may reach the desktop.
  void setWindowOpen(bool open) { windowOpen_ = open; }
  bool windowOpen() const { return windowOpen_; }

 private:
  static Os* Find(Engine& engine);

  Engine& engine_;
  int targetFrameRate_ = -1;
  bool keepScreenAwake_ = false;
  bool windowOpen_ = false;
  std::vector<std::string> openedUrls_;
  std::vector<std::string> sharedTexts_;
};

}  // namespace eng
