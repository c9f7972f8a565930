// The shipped game against the publisher-server executable misbehaving on purpose (`--fault`):
// whatever the server does, the game keeps running and reaches its first menu within a few
// seconds of wall-clock time, by the online path or the offline one, with at most one line that
// says what went wrong. The game runs in a window (SDL's offscreen driver, else xvfb-run), so its
// frames follow the clock as a player's do.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Fault.h"
#include "GameRun.h"
#include "services/StartUpLimits.h"
#include "support/ReadText.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The connectivity check's total time, then the documents' (asked for together), then three
// seconds for loading the next scene on a busy machine (a window on a software renderer, under
// the sanitizers).
constexpr double kMenuBoundSeconds = 2 * StartUpLimits::kTotalTimeoutMs / 1000.0 + 3.0;

// One windowed game at a time: ten at once on a software renderer would measure the machine.
class OneAtATime {
 public:
  OneAtATime() : fd_(open((fs::temp_directory_path() / "skyline-publisher-faults.lock").c_str(), O_CREAT | O_RDWR, 0666)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~OneAtATime() {
    if (fd_ >= 0) close(fd_);
  }
  OneAtATime(const OneAtATime&) = delete;
  OneAtATime& operator=(const OneAtATime&) = delete;

 private:
  int fd_;
};

struct FaultCase {
  const char* name;
  std::vector<std::string> faults;  // PATH=MODE pairs
  bool online;                       // the start-up takes the online path
  const char* shippedCopy;           // the document that must come from the shipped copy, if any
  const char* says;                  // what the one line about the fault contains ("" = no such line)
  double killServerAfter = 0;        // seconds after the first scene; the host vanishes (SIGKILL)
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

// The lines in which the start-up reports a failed request.
bool ReportsAFault(const std::string& line) {
  for (const char* mark : {"connectivity: offline", "using the shipped copy", "network time unavailable", "install count:"})
    if (line.find(mark) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

class PublisherFaults : public ::testing::TestWithParam<FaultCase> {
 protected:
  // The server executable on a free port; empty when it does not come up.
  std::string StartServer(const std::vector<std::string>& faults) {
    std::vector<std::string> argv = {SKY_PUBLISHER_BINARY, "--port", "0", "--port-file", (dir.path() / "port").string(),
                                     "--db", (dir.path() / "installs.db").string()};
    for (const std::string& f : faults) argv.insert(argv.end(), {"--fault", f});
    server = std::make_unique<e2e::ChildProcess>(argv);
    const std::string port = e2e::AwaitFile(dir.path() / "port", std::chrono::seconds(10));
    return port.empty() ? std::string() : "http://127.0.0.1:" + port;
  }

  // The game in a window for `seconds` of its own time; standard output carries the scene trace.
  e2e::StampedRun RunGame(const std::string& display, const std::string& base, double seconds,
                          const std::function<void(const e2e::StampedLine&)>& onLine = {}) {
    const auto supp = (fs::path(SKY_FIXTURES) / ".." / "lsan.supp").lexically_normal();
    const std::string cmd = "cd " + dir.path().string() + " && LSAN_OPTIONS=suppressions=" + supp.string() +
                            ":print_suppressions=0 SDL_AUDIODRIVER=dummy " + display + " timeout 120 " +
                            SKY_GAME_BINARY + " --assets " + e2e::Assets().string() + " --data-dir " +
                            (dir.path() / "data").string() + " --screens services --publisher " + base +
                            " --seconds " + std::to_string(seconds) + " --trace-scenes - --field " +
                            "'*/ServerDataHandler.BaseData' --field '*/ServerDataHandler.CommonData' " +
                            "--field '*/PluginManager.isInternetAvailable' --dump-fields " +
                            (dir.path() / "fields.json").string() + " 2>" + (dir.path() / "stderr.txt").string();
    return e2e::RunStamped(cmd, onLine);
  }

  skytest::TempDir dir;
  std::unique_ptr<e2e::ChildProcess> server;
};

TEST_P(PublisherFaults, TheGameReachesItsFirstMenuInAFewSecondsAndSaysAtMostOneLine) {
  const FaultCase& c = GetParam();
  const OneAtATime turn;
  const std::string base = StartServer(c.faults);
  ASSERT_FALSE(base.empty()) << "the publisher server did not start";
  std::thread killer;
  const auto killLater = [&](const e2e::StampedLine& l) {
    if (c.killServerAfter <= 0 || killer.joinable() || l.text.find("SampleScene") == std::string::npos) return;
    killer = std::thread([this, after = c.killServerAfter] {
      std::this_thread::sleep_for(std::chrono::duration<double>(after));
      server->Stop(SIGKILL);
    });
  };
  e2e::StampedRun run = RunGame("SDL_VIDEODRIVER=offscreen", base, kMenuBoundSeconds + 0.5, killLater);
  if (killer.joinable()) killer.join();
  std::string err = skytest::ReadText(dir.path() / "stderr.txt");
  if (run.code == 1 && err.find("cannot open a window") != std::string::npos) {
    run = RunGame("xvfb-run -a", base, kMenuBoundSeconds + 0.5, killLater);
    err = skytest::ReadText(dir.path() / "stderr.txt");
  }
  if (run.code == 1 && err.find("cannot open a window") != std::string::npos)
    GTEST_SKIP() << "no window with OpenGL here: " << err;
  ASSERT_EQ(run.code, 0) << err;
  EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
  EXPECT_EQ(err.find(" threw"), std::string::npos) << err;

  // Trace lines are "<game seconds> <scene>"; the stamp is when the line reached us.
  std::vector<std::string> scenes;
  double started = -1, menu = -1;
  for (const e2e::StampedLine& l : run.lines) {
    const std::string name = l.text.substr(l.text.find(' ') + 1);
    scenes.push_back(name);
    if (name == "SampleScene" && started < 0) started = l.seconds;
    if (name == "MenuNew" && menu < 0) menu = l.seconds;
  }
  const std::vector<std::string> expected =
      c.online ? std::vector<std::string>{"SampleScene", "BaseScene", "MenuNew"} : std::vector<std::string>{"SampleScene", "MenuNew"};
  ASSERT_EQ(scenes, expected) << err;
  EXPECT_LE(menu - started, kMenuBoundSeconds) << "the first menu came " << menu - started << " s after start-up";
  RecordProperty("menuSeconds", std::to_string(menu - started));

  std::vector<std::string> reports;
  for (const std::string& line : Lines(err))
    if (ReportsAFault(line)) reports.push_back(line);
  EXPECT_LE(reports.size(), 1u) << err;
  if (*c.says) {
    ASSERT_EQ(reports.size(), 1u) << err;
    EXPECT_NE(reports[0].find(c.says), std::string::npos) << reports[0];
  } else {
    EXPECT_TRUE(reports.empty()) << err;
  }
  EXPECT_EQ(err.find("[error]"), std::string::npos) << err;

  json fields = json::parse(skytest::ReadText(dir.path() / "fields.json"));
  EXPECT_EQ(fields["*/PluginManager.isInternetAvailable"], c.online);
  if (*c.shippedCopy) {
    // The shipped copies name other values than the served documents' defaults would not; the
    // line names the copy used, and the record is the copy's, not an empty one.
    EXPECT_NE(reports.at(0).find(c.shippedCopy), std::string::npos) << reports.at(0);
    const json doc = fields[std::string("*/ServerDataHandler.") + c.shippedCopy];
    EXPECT_TRUE(doc.is_object()) << doc;
  }

  // Nothing the server sent is kept in the data folder beyond the game's own files, and no file
  // there is anywhere near a huge body.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "data")) {
    if (!entry.is_regular_file()) continue;
    EXPECT_LT(entry.file_size(), StartUpLimits::kMaxBodyBytes) << entry.path();
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.starts_with("prefs.db") || name == "GameData.dat" || name.ends_with(".json")) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PublisherFaults,
    ::testing::Values(
        FaultCase{"hang", {"*=hang"}, false, "", "connectivity: offline"},
        FaultCase{"reset", {"*=reset"}, false, "", "connectivity: offline"},
        FaultCase{"errorStatus", {"*=status:503"}, false, "", "connectivity: offline (HTTP status 503)"},
        FaultCase{"dropped", {"*=drop"}, false, "", "connectivity: offline"},
        // Garbage everywhere but the time, whose failure would race the documents' for the one line.
        FaultCase{"garbage", {"*=garbage", "/time=slow:0"}, true, "CommonData", "using the shipped copy CommonData"},
        FaultCase{"slow", {"*=slow:1200"}, true, "", ""},
        FaultCase{"tooSlow", {"*=slow:20000"}, false, "", "connectivity: offline"},
        FaultCase{"documentHangs", {"/data/BaseData.json=hang"}, true, "BaseData", "Timeout"},
        FaultCase{"documentResets", {"/data/CommonData.json=reset"}, true, "CommonData", "/data/CommonData.json"},
        FaultCase{"hugeDocument", {"/data/BaseData.json=huge"}, true, "BaseData", "over 262144 bytes"},
        FaultCase{"documentCut", {"/data/CommonData.json=cut:40"}, true, "CommonData", "/data/CommonData.json"},
        FaultCase{"timeHangs", {"/time=hang"}, true, "", "network time unavailable"},
        FaultCase{"installCountResets", {"/installs/count=reset"}, true, "", "install count:"},
        // The host dies while the game waits for a document: half a second after the first scene,
        // the check has long been answered and the document hangs.
        FaultCase{"serverDiesMidDocument", {"/data/CommonData.json=hang"}, true, "CommonData", "/data/CommonData.json", 0.5}),
    [](const ::testing::TestParamInfo<FaultCase>& i) { return std::string(i.param.name); });

// The forms of --fault: each kind with its value where it takes one, and what is refused.
TEST(PublisherFaultForms, EachKindParsesAndNothingElseDoes) {
  using Kind = publisher::Fault::Kind;
  struct Case {
    const char* text;
    bool ok;
    Kind kind;
    int value;
  };
  for (const Case& c : {Case{"reset", true, Kind::Reset, 0}, Case{"huge", true, Kind::Huge, 0},
                        Case{"cut:0", true, Kind::Cut, 0}, Case{"cut:512", true, Kind::Cut, 512},
                        Case{"slow:250", true, Kind::Slow, 250}, Case{"status:503", true, Kind::Status, 503},
                        Case{"hang", true, Kind::Hang, 0}, Case{"cut", false, Kind::Cut, 0},
                        Case{"cut:-1", false, Kind::Cut, 0}, Case{"cut:12x", false, Kind::Cut, 0},
                        Case{"reset:1", false, Kind::Reset, 0}, Case{"huge:5", false, Kind::Huge, 0},
                        Case{"status:99", false, Kind::Status, 0}, Case{"Reset", false, Kind::Reset, 0}}) {
    SCOPED_TRACE(c.text);
    const auto f = publisher::Fault::Parse(c.text);
    ASSERT_EQ(f.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(f->kind, c.kind);
    EXPECT_EQ(f->value, c.value);
  }
}

}  // namespace
