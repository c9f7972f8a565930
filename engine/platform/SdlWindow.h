#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppLifecycle.h"

namespace eng {

class Input;

// The desktop window: an SDL2 window with an OpenGL 3.3 core context that
// feeds keyboard, mouse, touch and game controller events into an Input.
// SDL stays inside the .cpp so nothing else depends on its headers.
class SdlWindow {
 public:
  // Nullptr with a readable `error` when there is no display or no GL 3.3.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, std::string& error);
  // False, with the reason, on a Linux desktop with no display to open.
  static bool DisplayAvailable(std::string& why);

  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Feeds pending events into `input`; false once the window was asked to close.
  bool PumpEvents(Input& input);
  // The lifecycle events seen by the pumps since the last call, oldest first: the phone's
  // background and foreground, the desktop window minimised, restored, unfocused and focused.
  std::vector<AppLifecycle::Event> TakeLifecycleEvents();
  void Present();
  glm::ivec2 Size() const;  // drawable size in pixels
  void SetTitle(const std::string& title);

 private:
  struct Impl;
  explicit SdlWindow(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
