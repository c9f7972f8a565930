/*
 * Carries out operating-system requests through SDL and uname. Most calls look up the engine's Os
 * system, record the request there, and touch the desktop only while windowOpen_ is set.
 */
#include "engine/platform/Os.h"

#include <SDL.h>
#include <spdlog/spdlog.h>
#include <sys/utsname.h>

#include "engine/app/Engine.h"

namespace eng {

Os* Os::Find(Engine& engine) { return engine.GetSystem<Os>(); }

void Os::OpenUrl(Engine& engine, const std::string& url) {
  spdlog::info("Os: open url {}", url);
  Os* os = Find(engine);
  if (!os) return;
  // Recorded before the window check, so the list also holds links that were never opened.
  os->openedUrls_.push_back(url);
  if (os->windowOpen_ && SDL_OpenURL(url.c_str()) != 0) spdlog::warn("Os: cannot open {}: {}", url, SDL_GetError());
}

void Os::ShareText(Engine& engine, const std::string& subject, const std::string& text) {
  spdlog::info("Os: share \"{}\": {}", subject, text);
  Os* os = Find(engine);
  if (!os) return;
  // Only the text is kept and copied; the subject appears just in the log.
  os->sharedTexts_.push_back(text);
  if (os->windowOpen_ && SDL_SetClipboardText(text.c_str()) != 0)
    spdlog::warn("Os: cannot set the clipboard: {}", SDL_GetError());
}

void Os::Quit(Engine& engine) {
  spdlog::info("Os: quit");
  engine.Quit();
}

void Os::KeepScreenAwake(Engine& engine, bool keepAwake) {
  Os* os = Find(engine);
  if (!os) return;
  os->keepScreenAwake_ = keepAwake;
  if (!os->windowOpen_) return;
  if (keepAwake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void Os::SetTargetFrameRate(Engine& engine, int framesPerSecond) {
  if (Os* os = Find(engine)) os->targetFrameRate_ = framesPerSecond;
}

int Os::TargetFrameRate(Engine& engine) {
  Os* os = Find(engine);
  // Without the system this matches the field's default of -1, meaning no cap.
  return os ? os->targetFrameRate_ : -1;
}

std::string Os::ProcessorArchitecture() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return u.machine;
}

}  // namespace eng
