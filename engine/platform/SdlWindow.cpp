#include "engine/platform/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif
#include <map>
#include <utility>
#include <vector>

#include "engine/input/Input.h"

namespace eng {
namespace {

// Phones get GLES 3.0 (the shaders are rewritten for it by GlslDialect), desktops 3.3 core.
#ifdef SKY_GLES
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 0;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_ES;
#else
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE;
#endif
constexpr int kMaxJoystickButtons = 16;

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Under the leak checker, the GL driver modules that Mesa loads for the context stay mapped until
// exit: unloaded, their allocations would be reported against an unknown module, which no
// suppression can name.
void PinGlDriverModules() {
#if defined(__linux__) && defined(__SANITIZE_ADDRESS__)
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const char* name = info->dlpi_name;
        if (name && std::strstr(name, "/dri/") && std::strstr(name, "_dri.so"))
          static_cast<std::vector<std::string>*>(out)->push_back(name);
        return 0;
      },
      &drivers);
  for (const auto& d : drivers) dlopen(d.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

KeyCode Offset(KeyCode first, int offset) { return static_cast<KeyCode>(static_cast<int>(first) + offset); }

// Physical positions, so WASD stays under the same fingers on any layout.
KeyCode KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Offset(KeyCode::A, code - SDL_SCANCODE_A);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Offset(KeyCode::Alpha1, code - SDL_SCANCODE_1);
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Offset(KeyCode::F1, code - SDL_SCANCODE_F1);
  switch (code) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // Android's back key
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

KeyCode KeyFromEvent(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym == SDLK_AC_BACK) return KeyCode::Escape;
  return KeyFromScancode(key.keysym.scancode);
}

// SDL numbers buttons 1 left, 2 middle, 3 right; game code uses 0 left, 1 right, 2 middle.
int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return button - 1;  // X1 -> 3, X2 -> 4
  }
}

// Sticks -> 0..3 with y up positive (SDL reports y down); -1 for the rest.
std::pair<int, float> StickAxis(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return {0, 1.0f};
    case SDL_CONTROLLER_AXIS_LEFTY: return {1, -1.0f};
    case SDL_CONTROLLER_AXIS_RIGHTX: return {2, 1.0f};
    case SDL_CONTROLLER_AXIS_RIGHTY: return {3, -1.0f};
    default: return {-1, 0.0f};
  }
}

}  // namespace

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  // SDL finger ids are arbitrary 64-bit values; game code gets small ones.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
  std::vector<AppLifecycle::Event> lifecycle;
  bool paused = false;  // a restore only resumes what a minimise or the background paused
  // With no display behind the swap nothing paces it: a software renderer queues frames, then
  // draws dozens at once, and the frame clock sees a burst of empty frames and one long stall.
  bool finishEachFrame = false;

  ~Impl();
  bool Handle(const SDL_Event& event, Input& input);
  void HandleKey(const SDL_KeyboardEvent& key, Input& input);
  void HandleFinger(const SDL_TouchFingerEvent& finger, Input& input);
  void HandleWindow(const SDL_WindowEvent& window, Input& input);
  void Lifecycle(AppLifecycle::Event event);
  void AddController(int deviceIndex);
  void RemoveController(SDL_JoystickID id, Input& input);
  int FingerSlot(SDL_TouchID touch, SDL_FingerID finger);
  glm::vec2 FromWindowPoint(int x, int y) const;
  glm::ivec2 DrawableSize() const;
  void ToggleFullscreen();
};

SdlWindow::Impl::~Impl() {
  for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

bool SdlWindow::DisplayAvailable(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (EnvSet("SDL_VIDEODRIVER") || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return true;
  why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set, and SDL_VIDEODRIVER names no driver";
  return false;
#else
  (void)why;
  return true;
#endif
}

namespace {

// Only the desktops the environment names. Left to itself SDL falls through to its offscreen
// driver, and the game would run with no window to see; an unset WAYLAND_DISPLAY would also let
// the Wayland client library complain on standard error. SDL_VIDEODRIVER still chooses freely.
bool ChooseVideoDrivers() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (EnvSet("SDL_VIDEODRIVER")) return false;
  std::string drivers;
  if (EnvSet("WAYLAND_DISPLAY")) drivers = "wayland";
  if (EnvSet("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  return true;
#else
  return false;
#endif
}

std::string NoDisplayReason() {
  std::string named;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (EnvSet(name)) named += fmt::format("{}{}={}", named.empty() ? "" : " or ", name, std::getenv(name));
  return fmt::format("no display: {} cannot be opened ({})", named, SDL_GetError());
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
  if (!DisplayAvailable(error)) return nullptr;
  // Touch and mouse are told apart by Input itself; SDL must not mix them.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  auto impl = std::make_unique<Impl>();
  const bool chosen = ChooseVideoDrivers();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = chosen ? NoDisplayReason() : fmt::format("cannot start SDL video: {}", SDL_GetError());
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    spdlog::warn("SdlWindow: game controllers unavailable: {}", SDL_GetError());
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!impl->window) {
    error = fmt::format("cannot open a {}x{} OpenGL window: {}", width, height, SDL_GetError());
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = fmt::format("no OpenGL {}.{} core context: {}", kGlMajor, kGlMinor, SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  PinGlDriverModules();
  if (const int version = epoxy_gl_version(); version < kGlMajor * 10 + kGlMinor) {
    error =
        fmt::format("OpenGL {}.{} is too old; {}.{} core is needed", version / 10, version % 10, kGlMajor, kGlMinor);
    return nullptr;
  }
  // Adaptive vsync where the driver has it, plain vsync otherwise, else none.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  impl->finishEachFrame = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlWindow::~SdlWindow() = default;

bool SdlWindow::PumpEvents(Input& input) {
  const glm::ivec2 size = Size();
  input.SetScreenSize(size.x, size.y);
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) open = impl_->Handle(event, input) && open;
  return open;
}

std::vector<AppLifecycle::Event> SdlWindow::TakeLifecycleEvents() { return std::exchange(impl_->lifecycle, {}); }

void SdlWindow::Present() {
  SDL_GL_SwapWindow(impl_->window);
  if (impl_->finishEachFrame) glFinish();
}

glm::ivec2 SdlWindow::Size() const { return impl_->DrawableSize(); }

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

// Returns false for a request to close.
bool SdlWindow::Impl::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: return false;
    case SDL_APP_WILLENTERBACKGROUND: Lifecycle(AppLifecycle::Event::Paused); return true;
    case SDL_APP_DIDENTERFOREGROUND: Lifecycle(AppLifecycle::Event::Resumed); return true;
    case SDL_WINDOWEVENT: HandleWindow(event.window, input); return event.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key, input); return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) input.FeedMouseMove(FromWindowPoint(event.motion.x, event.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      input.FeedMouseMove(FromWindowPoint(event.button.x, event.button.y));
      input.FeedMouseButton(MouseButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      return true;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      input.FeedWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger, input); return true;
    case SDL_CONTROLLERDEVICEADDED: AddController(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: RemoveController(event.cdevice.which, input); return true;
    case SDL_CONTROLLERAXISMOTION: {
      const auto [axis, sign] = StickAxis(event.caxis.axis);
      if (axis >= 0) input.FeedGamepadAxis(axis, sign * std::clamp(event.caxis.value / 32767.0f, -1.0f, 1.0f));
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.button < kMaxJoystickButtons) {
        input.FeedKey(Offset(KeyCode::JoystickButton0, event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    default: return true;
  }
}

void SdlWindow::Impl::HandleKey(const SDL_KeyboardEvent& key, Input& input) {
  if (key.repeat != 0) return;  // the OS auto-repeat is not a new press
  const KeyCode code = KeyFromEvent(key);
  const bool down = key.type == SDL_KEYDOWN;
  if (code == KeyCode::F11 && down) ToggleFullscreen();
  input.FeedKey(code, down);
}

void SdlWindow::Impl::HandleFinger(const SDL_TouchFingerEvent& finger, Input& input) {
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse pretending to be a finger
  const glm::vec2 size = DrawableSize();
  const glm::vec2 position{finger.x * size.x, (1.0f - finger.y) * size.y};
  const int slot = FingerSlot(finger.touchId, finger.fingerId);
  if (finger.type == SDL_FINGERUP) {
    fingers.erase({finger.touchId, finger.fingerId});
    input.FeedTouch(slot, position, TouchPhase::Ended);
  } else {
    input.FeedTouch(slot, position, finger.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Moved);
  }
}

// The lowest small id not held by another finger.
int SdlWindow::Impl::FingerSlot(SDL_TouchID touch, SDL_FingerID finger) {
  const auto key = std::pair{touch, finger};
  if (const auto it = fingers.find(key); it != fingers.end()) return it->second;
  int slot = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [slot](const auto& entry) { return entry.second == slot; })) {
    ++slot;
  }
  fingers[key] = slot;
  return slot;
}

void SdlWindow::Impl::HandleWindow(const SDL_WindowEvent& window, Input& input) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      const glm::ivec2 size = DrawableSize();
      input.SetScreenSize(size.x, size.y);
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED: Lifecycle(AppLifecycle::Event::Paused); break;
    case SDL_WINDOWEVENT_RESTORED: Lifecycle(AppLifecycle::Event::Resumed); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Lifecycle(AppLifecycle::Event::FocusLost); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Lifecycle(AppLifecycle::Event::FocusGained); break;
    default: break;
  }
}

// Pause and resume alternate: a restore from maximised, or a second background event, adds nothing.
void SdlWindow::Impl::Lifecycle(AppLifecycle::Event event) {
  if (event == AppLifecycle::Event::Paused || event == AppLifecycle::Event::Resumed) {
    const bool pause = event == AppLifecycle::Event::Paused;
    if (pause == paused) return;
    paused = pause;
  }
  lifecycle.push_back(event);
}

void SdlWindow::Impl::AddController(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    spdlog::warn("SdlWindow: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (controllers.contains(id)) {
    SDL_GameControllerClose(controller);  // already open: keep one handle per pad
    return;
  }
  controllers[id] = controller;
  spdlog::info("SdlWindow: game controller \"{}\" connected", SDL_GameControllerName(controller));
}

// An unplugged pad must not leave a stick pushed or a button held.
void SdlWindow::Impl::RemoveController(SDL_JoystickID id, Input& input) {
  const auto it = controllers.find(id);
  if (it == controllers.end()) return;
  SDL_GameControllerClose(it->second);
  controllers.erase(it);
  for (int axis = 0; axis < 4; ++axis) input.FeedGamepadAxis(axis, 0.0f);
  for (int button = 0; button < kMaxJoystickButtons; ++button) {
    input.FeedKey(Offset(KeyCode::JoystickButton0, button), false);
  }
}

// Window points (top-left origin) to drawable pixels (bottom-left origin).
glm::vec2 SdlWindow::Impl::FromWindowPoint(int x, int y) const {
  int windowWidth = 1;
  int windowHeight = 1;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  const glm::vec2 drawable = DrawableSize();
  const glm::vec2 scale = drawable / glm::vec2(std::max(windowWidth, 1), std::max(windowHeight, 1));
  return {static_cast<float>(x) * scale.x, static_cast<float>(windowHeight - 1 - y) * scale.y};
}

glm::ivec2 SdlWindow::Impl::DrawableSize() const {
  glm::ivec2 size{1, 1};
  SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  return size;
}

void SdlWindow::Impl::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace eng
