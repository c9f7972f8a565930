/*
 * Takes a process from its command line to an exit code. Main sets up the outer net that turns
 * escaped exceptions into kFault; Run inside it parses the flags, checks the assets folder, opens
 * a window if one is wanted and hands over to a RunSession. Bad flags travel as
 * std::invalid_argument from the helpers through Parse to Run, which reports them as kBadInput.
 * Failures print through Report, except running out of memory, which must not build strings.
 */
#include "engine/app/Runner.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#ifdef SKY_PLATFORM_ANDROID
#include <SDL_system.h>
#endif
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/app/OutputTarget.h"
#include "engine/app/RunSession.h"
#include "engine/platform/SdlWindow.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty key is refused; an
// empty value is accepted for strings but not for numbers.
template <class T>
std::pair<std::string, T> KeyValue(const std::string& flag, const std::string& text) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0)
    throw std::invalid_argument(flag + " expects KEY=VALUE, got \"" + text + "\"");
  const std::string key = text.substr(0, eq), value = text.substr(eq + 1);
  if constexpr (std::is_same_v<T, std::string>) {
    return {key, value};
  } else {
    // Stays 0 when the conversion throws; otherwise it holds how many characters the number took
    // up.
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
    // The whole value must be consumed: "1.5" for an int stops after 1 of 3 characters and is
    // refused rather than cut to 1.
    if (used == 0 || used != value.size())
      throw std::invalid_argument(flag + " " + key + ": \"" + value + "\" is not a number of the right kind");
    return {key, v};
  }
}

// A PNG does not belong among the text dumps that "-" sends to standard output.
void CheckScreenshotTarget(const RunOptions& o) {
  if (o.screenshot == OutputTarget::kStandardOutput)
    throw std::invalid_argument("--screenshot writes a PNG file: give it a file name, not -");
}

// A base address is a plain http(s) address, so a typo cannot send the game somewhere else.
void CheckPublisher(const std::string& publisher) {
  if (publisher.empty() || publisher == "off") return;
  // Besides the scheme, this refuses a query, a fragment, user info and spaces, none of which
  // belong in a base address.
  if (!(publisher.starts_with("http://") || publisher.starts_with("https://")) ||
      publisher.find_first_of("?#@ ") != std::string::npos)
    throw std::invalid_argument("--publisher expects off or an http:// or https:// base address, got \"" +
                                publisher + "\"");
}

fs::path DefaultAssets() {
  // The environment variable wins over the folder compiled in; --assets wins over both, since
  // Parse asks here when that flag is empty.
  if (const char* env = std::getenv("SKYLINEHERO_ASSETS")) return env;
  return SKY_DEFAULT_ASSETS;
}

}  // namespace

int Runner::Report(int code, std::string message) {
  // Messages from libraries may span lines; joining them keeps the promise of one line per
  // failure.
  std::replace(message.begin(), message.end(), '\n', ' ');
  std::cerr << "skylinehero: " << message << std::endl;
  return code;
}

// The data folder seam: a phone's app-private internal storage, a desktop's XDG data folder.
fs::path Runner::DefaultDataDir() {
#ifdef SKY_PLATFORM_ANDROID
  if (const char* internal = SDL_AndroidGetInternalStoragePath()) return fs::path(internal);
#endif
  // Unset and empty variables are treated alike, falling through to HOME and at last to the
  // temporary folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "skylinehero";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/skylinehero";
  return fs::temp_directory_path() / "skylinehero";
}

bool Runner::Parse(const std::vector<std::string>& args, RunOptions& out) {
  CLI::App app{"Skyline Hero"};
  // The KEY=V flags are gathered as raw text here and converted after parsing, so that KeyValue
  // can word the errors.
  std::vector<std::string> setInts, setFloats, setStrings;
  std::string dataDir, assets, screens = "classic";
  out.engine.headless = false;  // a window unless asked otherwise
  app.add_flag("--headless", out.engine.headless, "no window, audio device or GL; fixed 1/60 s frames");
  app.add_flag("--realtime", out.realtime, "headless frames paced to the wall clock");
  app.add_option("--scene", out.scene, "start in this scene (default: the build's first)");
  app.add_option("--screens", screens, "screen set: classic or services")
      ->check(CLI::IsMember({"classic", "services"}));
  app.add_option("--data-dir", dataDir, "persistent data folder");
  app.add_option("--assets", assets, "assets folder");
  app.add_option("--seed", out.engine.seed, "random seed");
  app.add_option("--publisher", out.engine.publisher, "publisher base address for this run, or off (offline)");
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
  // CLI11's vector overload takes arguments from the back, so they must be handed over in reverse.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    // CallForHelp is itself a ParseError, so its handler has to come first; otherwise --help would
    // be reported as bad input.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return false;
  } catch (const CLI::ParseError& e) {
    // Rethrown as the one exception type that Run reports as bad input; a ParseError let through
    // would end as kFault.
    throw std::invalid_argument(e.what());
  }
  out.engine.headless = out.engine.headless;
  out.engine.screenSet = screens;
  out.engine.dataDir = dataDir.empty() ? DefaultDataDir() : fs::path(dataDir);
  out.engine.assetsDir = assets.empty() ? DefaultAssets() : fs::path(assets);
  for (const auto& s : setInts) out.setInts.push_back(KeyValue<int>("--set-int", s));
  for (const auto& s : setFloats) out.setFloats.push_back(KeyValue<float>("--set-float", s));
  for (const auto& s : setStrings) out.setStrings.push_back(KeyValue<std::string>("--set-string", s));
  // Fields without a file would be read by nobody, as WriteDumps looks at them just when
  // dumpFields is set.
  if (!out.fields.empty() && out.dumpFields.empty()) throw std::invalid_argument("--field needs --dump-fields FILE");
  CheckScreenshotTarget(out);
  CheckPublisher(out.engine.publisher);
  // These checks wait until parsing is done because they depend on several flags together. Without
  // --frames the limit becomes 1, even beside --seconds, since Done stops at whichever limit comes
  // first.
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
  // Drops the program name, so the other Main and Parse see flags alone.
  std::vector<std::string> args(argv + 1, argv + argc);
  return Main(args, setup);
}

int Runner::Main(const std::vector<std::string>& args, const RunnerSetup& setup) {
  // The handlers go from specific to general: bad_alloc derives from std::exception and would
  // otherwise reach Report, which allocates.
  try {
    return Run(args, setup);
  } catch (const std::bad_alloc&) {
    std::fputs("skylinehero: out of memory\n", stderr);  // nothing here may allocate
    return kFault;
  } catch (const std::exception& e) {
    return Report(kFault, std::string("stopped by an unexpected fault: ") + e.what());
  } catch (...) {
    return Report(kFault, "stopped by an unexpected fault");
  }
}

int Runner::Run(const std::vector<std::string>& args, const RunnerSetup& setup) {
  spdlog::set_pattern("[%l] %v");
  RunOptions options;
  try {
    if (!Parse(args, options)) return kDone;
  } catch (const std::invalid_argument& e) {
    return Report(kBadInput, e.what());
  }
  // With an error code is_directory does not throw, so a missing or unreadable folder gives the
  // plain message below.
  std::error_code ec;
  if (!fs::is_directory(options.engine.assetsDir, ec))
    return Report(kBadInput, "assets folder not found: " + options.engine.assetsDir.string());
  // Declared before the session so that it is destroyed after it: the engine shuts down while the
  // window still exists. It stays null when headless, which is how RunSession::Run picks its loop.
  std::unique_ptr<SdlWindow> window;
  if (!options.engine.headless) {
    std::string why;
    window = SdlWindow::Open(setup.title, 1280, 720, why);
    if (!window)
      return Report(kNoDisplay,
                    "cannot open a window: " + why + ". With no display, run it under xvfb-run -a or with --headless.");
  }
  // The session keeps a reference to options, which must therefore outlive it.
  RunSession session(options, setup);
  return session.Run(window.get());
}

}  // namespace eng
