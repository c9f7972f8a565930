#pragma once

namespace eng {

class Engine;
class Os;
class RenderSystem;
class SdlWindow;

// The game window while the renderer and the OS calls may use it; lets go before the window's
// context goes, also when a fault unwinds the frame loop.
class WindowUse {
 public:
  WindowUse(Engine& engine, SdlWindow& window);
  ~WindowUse();
  WindowUse(const WindowUse&) = delete;
  WindowUse& operator=(const WindowUse&) = delete;
  RenderSystem* render() const { return render_; }

 private:
  RenderSystem* render_;
  Os* os_;
};

}  // namespace eng
