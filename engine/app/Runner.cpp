#include "engine/app/Runner.h"

#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/app/FieldDumper.h"
#include "engine/app/ObjectDumper.h"
#include "engine/app/OutputTarget.h"
#include "engine/app/RunnerScriptHost.h"
#include "engine/core/Behaviour.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/platform/Os.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneError.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr float kHeadlessStep = 1.f / 60.f;

template <class T>
std::pair<std::string, T> KeyValue(const std::string& flag, const std::string& text) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0)
    throw std::invalid_argument(flag + " expects KEY=VALUE, got \"" + text + "\"");
  const std::string key = text.substr(0, eq), value = text.substr(eq + 1);
  if constexpr (std::is_same_v<T, std::string>) {
    return {key, value};
  } else {
    size_t used = 0;
    T v{};
    try {
      if constexpr (std::is_same_v<T, int>)
        v = std::stoi(value, &used);
      else
        v = std::stof(value, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != value.size())
      throw std::invalid_argument(flag + " " + key + ": \"" + value + "\" is not a number of the right kind");
    return {key, v};
  }
}

// One line on standard error, whatever the message holds.
int Fail(int code, std::string message) {
  std::replace(message.begin(), message.end(), '\n', ' ');
  std::cerr << "skylinehero: " << message << std::endl;
  return code;
}

// The game window while the renderer and the OS calls may use it; let go before the context goes.
class WindowUse {
 public:
  WindowUse(Engine& engine, SdlWindow& window)
      : render_(engine.GetSystem<RenderSystem>()), os_(engine.GetSystem<Os>()) {
    engine.input().SetScreenSize(window.Size().x, window.Size().y);
    if (render_) render_->SetWindow(&window);
    if (os_) os_->setWindowOpen(true);
  }
  ~WindowUse() {
    if (render_) render_->SetWindow(nullptr);
    if (os_) os_->setWindowOpen(false);
  }
  WindowUse(const WindowUse&) = delete;
  WindowUse& operator=(const WindowUse&) = delete;
  RenderSystem* render() const { return render_; }

 private:
  RenderSystem* render_;
  Os* os_;
};

// The frame loop of one run; the dumps are written when it ends.
class Session {
 public:
  Session(const RunOptions& o, const RunnerSetup& setup) : options_(o), engine_(o.engine, setup.registerTypes) {
    if (setup.installSystems) setup.installSystems(engine_);
    host_ = static_cast<RunnerScriptHost*>(&engine_.AddSystem(std::make_unique<RunnerScriptHost>(engine_)));
  }

  // `window` is null for a headless run.
  int Run(SdlWindow* window) {
    if (const int rc = Start(); rc != 0) return rc;
    const int rc = window ? Windowed(*window) : Headless();
    if (rc != 0) return rc;
    return Finish();
  }

 private:
  static int Error(const std::string& message) { return Fail(Runner::kBadInput, message); }

  int Start() {
    try {
      if (!options_.traceScenes.empty()) trace_.emplace(options_.traceScenes);
    } catch (const std::runtime_error& e) {
      return Error(e.what());
    }
    engine_.scenes().AddSceneLoaded([this](const Scene& s) {
      if (trace_) trace_->stream() << fmt::format("{:.2f} {}", engine_.time().unscaledTime(), s.name) << std::endl;
    });
    for (const auto& [k, v] : options_.setInts) engine_.prefs().SetInt(k, v);
    for (const auto& [k, v] : options_.setFloats) engine_.prefs().SetFloat(k, v);
    for (const auto& [k, v] : options_.setStrings) engine_.prefs().SetString(k, v);
    try {
      engine_.scenes().LoadBuildList();
    } catch (const SceneError& e) {
      return Error(e.what());
    }
    if (engine_.scenes().buildList().empty()) return Error("the build list has no scenes");
    const std::string first = options_.scene.empty() ? engine_.scenes().buildList().front() : options_.scene;
    if (!engine_.scenes().LoadNow(first)) return Error(engine_.scenes().lastError());
    if (!options_.inputScript.empty()) {
      try {
        player_.emplace(InputScript::Load(options_.inputScript), *host_);
      } catch (const InputScriptError& e) {
        return Error(e.what());
      }
    }
    return 0;
  }

  bool Done() const {
    if (engine_.quitRequested()) return true;
    if (options_.frames && frames_ >= *options_.frames) return true;
    if (options_.seconds && engineTime() >= *options_.seconds - 1e-9) return true;
    return false;
  }
  double engineTime() const { return const_cast<Engine&>(engine_).time().unscaledTime(); }

  // Returns false when the frame hit an error that ends the run.
  bool Step(float dt) {
    if (player_) player_->Update(engineTime() + dt, engine_.input());
    engine_.Frame(dt);
    ++frames_;
    return engine_.scenes().lastError().empty();
  }

  int Headless() {
    while (!Done())
      if (!Step(kHeadlessStep)) return Error(engine_.scenes().lastError());
    return 0;
  }

  int Windowed(SdlWindow& window) {
    const WindowUse use(engine_, window);
    auto last = std::chrono::steady_clock::now();
    while (!Done()) {
      if (!window.PumpEvents(engine_.input())) break;
      const auto now = std::chrono::steady_clock::now();
      const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
      if (!Step(dt)) return Error(engine_.scenes().lastError());
      // The back buffer still holds this frame until Present.
      if (!options_.screenshot.empty() && Done() && !(use.render() && use.render()->SaveScreenshot(options_.screenshot)))
        return Error("cannot write the screenshot " + options_.screenshot.string());
      window.Present();
      CapFrameRate(now);
    }
    return 0;
  }

  // Sleeps out the rest of the frame when the game asked for a target frame rate.
  void CapFrameRate(std::chrono::steady_clock::time_point frameStart) {
    const int target = Os::TargetFrameRate(engine_);
    if (target <= 0 || !options_.screenshot.empty()) return;
    const auto end = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(1.0 / target));
    std::this_thread::sleep_until(end);
  }

  int Finish() {
    for (const auto& go : engine_.world().objects())
      for (const auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) b->OnApplicationQuit();
    try {
      WriteDumps();
    } catch (const std::runtime_error& e) {
      return Error(e.what());
    }
    return 0;
  }

  void WriteDumps() {
    using nlohmann::json;
    if (!options_.dumpStore.empty())
      OutputTarget::WriteText(options_.dumpStore,
                              engine_.prefs().Dump().dump(2, ' ', false, json::error_handler_t::replace));
    if (!options_.dumpFields.empty())
      OutputTarget::WriteText(options_.dumpFields, FieldDumper::ReadAll(engine_, options_.fields)
                                                       .dump(2, ' ', false, json::error_handler_t::replace));
    if (!options_.dumpObjects.empty()) {
      OutputTarget out(options_.dumpObjects);
      ObjectDumper::Write(engine_.world(), out.stream());
      if (!out.stream()) throw std::runtime_error("cannot write " + options_.dumpObjects);
    }
  }

  const RunOptions& options_;
  Engine engine_;
  RunnerScriptHost* host_ = nullptr;
  std::optional<InputScriptPlayer> player_;
  std::optional<OutputTarget> trace_;
  int frames_ = 0;
};

// Standard output may carry only one dump: two would run together into something neither reader parses.
void CheckStandardOutputUse(const RunOptions& o) {
  const std::pair<const char*, const std::string*> targets[] = {{"--dump-store", &o.dumpStore},
                                                                {"--trace-scenes", &o.traceScenes},
                                                                {"--dump-fields", &o.dumpFields},
                                                                {"--dump-objects", &o.dumpObjects}};
  std::vector<std::string> onStdout;
  for (const auto& [flag, target] : targets)
    if (OutputTarget::IsStandardOutput(*target)) onStdout.emplace_back(flag);
  if (onStdout.size() > 1)
    throw std::invalid_argument(onStdout[0] + " and " + onStdout[1] +
                                " both ask for standard output (-); give one of them a file");
  if (o.screenshot == OutputTarget::kStandardOutput)
    throw std::invalid_argument("--screenshot writes a PNG file: give it a file name, not -");
}

fs::path DefaultAssets() {
  if (const char* env = std::getenv("SKYLINEHERO_ASSETS")) return env;
  return SKY_DEFAULT_ASSETS;
}

}  // namespace

fs::path Runner::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "skylinehero";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/skylinehero";
  return fs::temp_directory_path() / "skylinehero";
}

bool Runner::Parse(const std::vector<std::string>& args, RunOptions& out) {
  CLI::App app{"Skyline Hero"};
  std::vector<std::string> setInts, setFloats, setStrings;
  std::string dataDir, assets, screens = "classic";
  out.engine.headless = false;  // a window unless asked otherwise
  app.add_flag("--headless", out.engine.headless, "no window, audio device or GL; fixed 1/60 s frames");
  app.add_option("--scene", out.scene, "start in this scene (default: the build's first)");
  app.add_option("--screens", screens, "screen set: classic or services")
      ->check(CLI::IsMember({"classic", "services"}));
  app.add_option("--data-dir", dataDir, "persistent data folder");
  app.add_option("--assets", assets, "assets folder");
  app.add_option("--seed", out.engine.seed, "random seed");
  app.add_option("--frames", out.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", out.seconds, "stop after this many unscaled seconds")->check(CLI::NonNegativeNumber);
  app.add_option("--set-int", setInts, "store KEY=V before the first scene");
  app.add_option("--set-float", setFloats, "store KEY=V before the first scene");
  app.add_option("--set-string", setStrings, "store KEY=V before the first scene");
  app.add_option("--input", out.inputScript, "JSON input script of timed events");
  app.add_option("--dump-store", out.dumpStore, "write every store key at exit (- = stdout)");
  app.add_option("--trace-scenes", out.traceScenes, "write one line per scene activation (- = stdout)");
  app.add_option("--field", out.fields, "a field to dump: OBJECT/Component.Field or Class::Static");
  app.add_option("--dump-fields", out.dumpFields, "write the --field values at exit (- = stdout)");
  app.add_option("--dump-objects", out.dumpObjects, "write every object, one JSON line each, at exit (- = stdout)");
  app.add_option("--screenshot", out.screenshot,
                 "render, write a PNG of the last frame and exit (--frames N, 1 by default)");
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return false;
  } catch (const CLI::ParseError& e) {
    throw std::invalid_argument(e.what());
  }
  out.engine.headless = out.engine.headless;
  out.engine.screenSet = screens;
  out.engine.dataDir = dataDir.empty() ? DefaultDataDir() : fs::path(dataDir);
  out.engine.assetsDir = assets.empty() ? DefaultAssets() : fs::path(assets);
  for (const auto& s : setInts) out.setInts.push_back(KeyValue<int>("--set-int", s));
  for (const auto& s : setFloats) out.setFloats.push_back(KeyValue<float>("--set-float", s));
  for (const auto& s : setStrings) out.setStrings.push_back(KeyValue<std::string>("--set-string", s));
  if (!out.fields.empty() && out.dumpFields.empty()) throw std::invalid_argument("--field needs --dump-fields FILE");
  CheckStandardOutputUse(out);
  if (!out.screenshot.empty()) {
    if (out.engine.headless) throw std::invalid_argument("--screenshot needs a window: drop --headless (use xvfb-run)");
    if (!out.frames) out.frames = 1;
  }
  return true;
}

int Runner::Main(int argc, char** argv, const RunnerSetup& setup) {
  // Standard output carries the dumps asked for with "-"; log lines must not run into them.
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()));
  std::vector<std::string> args(argv + 1, argv + argc);
  return Main(args, setup);
}

int Runner::Main(const std::vector<std::string>& args, const RunnerSetup& setup) {
  try {
    return Run(args, setup);
  } catch (const std::bad_alloc&) {
    std::fputs("skylinehero: out of memory\n", stderr);  // nothing here may allocate
    return kFault;
  } catch (const std::exception& e) {
    return Fail(kFault, std::string("stopped by an unexpected fault: ") + e.what());
  } catch (...) {
    return Fail(kFault, "stopped by an unexpected fault");
  }
}

int Runner::Run(const std::vector<std::string>& args, const RunnerSetup& setup) {
  spdlog::set_pattern("[%l] %v");
  RunOptions options;
  try {
    if (!Parse(args, options)) return kDone;
  } catch (const std::invalid_argument& e) {
    return Fail(kBadInput, e.what());
  }
  std::error_code ec;
  if (!fs::is_directory(options.engine.assetsDir, ec))
    return Fail(kBadInput, "assets folder not found: " + options.engine.assetsDir.string());
  std::unique_ptr<SdlWindow> window;
  if (!options.engine.headless) {
    std::string why;
    window = SdlWindow::Open(setup.title, 1280, 720, why);
    if (!window)
      return Fail(kNoDisplay, "cannot show the game window: " + why +
                                  ". With no display, run it under xvfb-run -a or with --headless.");
  }
  Session session(options, setup);
  return session.Run(window.get());
}

}  // namespace eng
