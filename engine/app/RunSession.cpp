/*
 * Carries one run from its options to an exit code. Run goes through Start, then one of the two
 * frame loops, then Finish; any code other than kDone ends it there, so a failed start or frame
 * writes no dumps. Both loops share Done and Step, and differ in where the frame time comes from:
 * a constant when headless, the measured clock in a window.
 */
#include "engine/app/RunSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/AppLifecycle.h"
#include "engine/app/FieldDumper.h"
#include "engine/app/ObjectDumper.h"
#include "engine/app/Runner.h"
#include "engine/app/RunnerScriptHost.h"
#include "engine/app/WindowUse.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Guarded.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Os.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneError.h"

namespace eng {

namespace {
// A fixed step keeps headless game time independent of how fast the machine runs.
constexpr float kHeadlessStep = 1.f / 60.f;
}  // namespace

RunSession::RunSession(const RunOptions& options, const RunnerSetup& setup)
    : options_(options), engine_(options.engine, setup.registerTypes) {
  if (setup.installSystems) setup.installSystems(engine_);
  // The engine takes ownership of the host; host_ just points at it. It is added after the setup's
  // own systems.
  host_ = static_cast<RunnerScriptHost*>(&engine_.AddSystem(std::make_unique<RunnerScriptHost>(engine_)));
}

int RunSession::Run(SdlWindow* window) {
  if (const int rc = Start(); rc != Runner::kDone) return rc;
  const int rc = window ? Windowed(*window) : Headless();
  if (rc != Runner::kDone) return rc;
  return Finish();
}

int RunSession::Error(const std::string& message) { return Runner::Report(Runner::kBadInput, message); }

int RunSession::Start() {
  try {
    // The trace opens and the callback is registered before any scene loads, so the first scene
    // gets its line too.
    if (!options_.traceScenes.empty()) trace_.emplace(options_.traceScenes);
  } catch (const std::runtime_error& e) {
    return Error(e.what());
  }
  engine_.scenes().AddSceneLoaded([this](const Scene& s) {
    if (trace_) trace_->stream() << fmt::format("{:.2f} {}", engine_.time().unscaledTime(), s.name) << std::endl;
  });
  // Keys go into the store before LoadNow, so the first scene already finds them.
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
  return Runner::kDone;
}

bool RunSession::Done() const {
  if (engine_.quitRequested()) return true;
  // Checked before each frame, so a limit of 0 runs no frame at all.
  if (options_.frames && frames_ >= *options_.frames) return true;
  // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost one
  // extra frame.
  if (options_.seconds && engineTime() >= *options_.seconds - 1e-9) return true;
  return false;
}

double RunSession::engineTime() const { return const_cast<Engine&>(engine_).time().unscaledTime(); }

// Returns false when the frame hit an error that ends the run.
bool RunSession::Step(float dt) {
  // The player is given the time this frame will reach, before the frame runs: at 2.0 s with a
  // step of 0.1 it gets 2.1, so input due by then belongs to this frame.
  if (player_) player_->Update(engineTime() + dt, engine_.input());
  engine_.Frame(dt);
  ++frames_;
  return engine_.scenes().lastError().empty();
}

int RunSession::Headless() {
  const auto start = std::chrono::steady_clock::now();
  for (long frame = 1; !Done(); ++frame) {
    if (!Step(kHeadlessStep)) return Error(engine_.scenes().lastError());
    // Deadlines count from the start of the loop, not from the previous frame, so oversleeping
    // does not add up: frame 60 is due about 1 s after the start. A late frame does not sleep.
    if (options_.realtime)
      std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * static_cast<double>(kHeadlessStep)));
  }
  return Runner::kDone;
}

int RunSession::Windowed(SdlWindow& window) {
  const WindowUse use(engine_, window);
  auto last = std::chrono::steady_clock::now();
  while (!Done()) {
    // Leaving the loop this way still returns kDone, so Finish runs and the dumps are written.
    if (!window.PumpEvents(engine_.input())) break;
    AppLifecycle::DeliverAll(engine_, window.TakeLifecycleEvents());
    const auto now = std::chrono::steady_clock::now();
    // Caps the step after a stall: a 2 s pause advances the game by 0.1 s.
    const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
    last = now;
    if (!Step(dt)) return Error(engine_.scenes().lastError());
    // The back buffer still holds this frame until Present.
    if (!options_.screenshot.empty() && Done() && !(use.render() && use.render()->SaveScreenshot(options_.screenshot)))
      return Error("cannot write the screenshot " + options_.screenshot.string());
    window.Present();
    CapFrameRate(now);
  }
  return Runner::kDone;
}

// Sleeps out the rest of the frame when the game asked for a target frame rate.
void RunSession::CapFrameRate(std::chrono::steady_clock::time_point frameStart) {
  const int target = Os::TargetFrameRate(engine_);
  // A target of zero or less means no cap, and screenshot runs are not slowed either.
  if (target <= 0 || !options_.screenshot.empty()) return;
  // Measured from the frame's start, so work already done counts: at a target of 50 the frame ends
  // 20 ms after it began, and a longer one is not delayed.
  const auto end = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(1.0 / target));
  std::this_thread::sleep_until(end);
}

int RunSession::Finish() {
  // Quit handlers run before the dumps, so what they change in the store or in fields still shows
  // there.
  for (const auto& go : engine_.world().objects())
    for (const auto& c : go->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled())
        Guarded(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
  try {
    WriteDumps();
  } catch (const std::runtime_error& e) {
    return Error(e.what());
  }
  return Runner::kDone;
}

// In a fixed order, so several sent to standard output always follow one another the same way.
void RunSession::WriteDumps() {
  using nlohmann::json;
  // The replace handler swaps invalid UTF-8 for a replacement character; the default would throw a
  // json exception, which Finish does not catch.
  if (!options_.dumpStore.empty())
    OutputTarget::WriteText(options_.dumpStore,
                            engine_.prefs().Dump().dump(2, ' ', false, json::error_handler_t::replace));
  if (!options_.dumpFields.empty())
    OutputTarget::WriteText(
        options_.dumpFields,
        FieldDumper::ReadAll(engine_, options_.fields).dump(2, ' ', false, json::error_handler_t::replace));
  if (!options_.dumpObjects.empty()) {
    // The objects are written straight to the stream rather than through WriteText, so the stream
    // is checked here.
    OutputTarget out(options_.dumpObjects);
    ObjectDumper::Write(engine_.world(), out.stream());
    if (!out.stream()) throw std::runtime_error("cannot write " + options_.dumpObjects);
  }
}

}  // namespace eng
