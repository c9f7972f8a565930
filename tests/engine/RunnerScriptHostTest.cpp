// The runner's answers to the input script: presses find objects by name or path, active ones only,
// and store events write each value by its JSON kind, warning about the rest.

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

#include "engine/app/Platform.h"
#include "engine/app/RunnerScriptHost.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Routes spdlog's default logger into a string for the test's lifetime.
class CapturedLog {
 public:
  // The old logger is saved in the initialiser, before the body replaces the default.
  CapturedLog() : previous_(spdlog::default_logger()) {
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("captured", std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_)));
  }
  // The sink keeps a reference to stream_, so the old logger must be back in place before the
  // members are destroyed. Otherwise a later log line would write to a dead stream.
  ~CapturedLog() { spdlog::set_default_logger(previous_); }
  std::string text() const { return stream_.str(); }

 private:
  std::ostringstream stream_;
  std::shared_ptr<spdlog::logger> previous_;
};

TEST(RunnerScriptHost, PressesReachObjectsByNameOrPathWhileActive) {
  skytest::TestWorld world(eng::RegisterPlatformTypes);
  eng::InstallPlatformSystems(world.engine());
  // A width of 1280 puts the screen's centre at x = 640, the dividing value in the left and right
  // checks below.
  world.engine().input().SetScreenSize(1280, 720);
  // The two boxes lie at x = -2 and x = 2, on either side of the camera. Hidden has a collider as
  // they do, so that being inactive is what sets it apart.
  world.WriteScene("Main", json::parse(R"([
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera"}]},
    {"name": "Row", "children": [
      {"name": "Box", "transform": {"position": [-2, 0, 0]}, "components": [{"type": "BoxCollider"}]},
      {"name": "Box", "transform": {"position": [2, 0, 0]}, "components": [{"type": "BoxCollider"}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "BoxCollider"}]}])"));
  ASSERT_TRUE(world.Load("Main"));
  eng::RunnerScriptHost host(world.engine());
  const auto first = host.ScreenPointOf("Row/Box");
  // Indexes count from zero, so [1] is the second "Box" under "Row" and [2] is already past the
  // end.
  const auto second = host.ScreenPointOf("Row/Box[1]");
  // Fatal on failure, because both optionals are dereferenced next.
  ASSERT_TRUE(first && second);
  EXPECT_LT(first->x, 640.f);
  EXPECT_GT(second->x, 640.f);
  EXPECT_EQ(host.ScreenPointOf("Box"), first) << "a plain name finds the first active object of that name";
  EXPECT_EQ(host.ScreenRectOf("Row/Box[2]"), std::nullopt);
  for (const char* gone : {"Hidden", "Row/Box[2]", "Nobody/Box"})
    EXPECT_EQ(host.ScreenPointOf(gone), std::nullopt) << gone;
}

TEST(RunnerScriptHost, StoreEventsWriteEachValueByItsKindAndWarnAboutTheRest) {
  skytest::TestWorld world(nullptr);
  world.WriteScene("Main", json::array());
  ASSERT_TRUE(world.Load("Main"));
  eng::PrefStore& prefs = world.engine().prefs();
  // Gives Coins a value of another kind first, so the test can show an integer replacing a string.
  prefs.SetString("Coins", "was a string");
  eng::RunnerScriptHost host(world.engine());
  CapturedLog log;
  // 5000000000 is above 2147483647, the largest 32-bit int, so Huge is refused although it is a
  // whole number. 2.0 is parsed as a float, which keeps Whole apart from an integer.
  host.Store(json::parse(R"({"Coins": 500, "Volume": 0.5, "Whole": 2.0, "Name": "Ada", "Flag": true,
                             "Nothing": null, "List": [1], "Huge": 5000000000})"));
  EXPECT_FALSE(prefs.HasKey("Volume")) << "store writes wait for the frame, as calls do";
  // Store only queues the values; this call applies them, and the warnings are checked after it.
  host.OnPreUpdate();
  const json dump = prefs.Dump();
  EXPECT_EQ(dump["Coins"], 500) << "the value's kind replaces the key's";
  EXPECT_TRUE(dump["Volume"].is_number_float());
  EXPECT_TRUE(dump["Whole"].is_number_float()) << "a decimal point makes a float";
  EXPECT_EQ(dump["Name"], "Ada");
  for (const char* refused : {"Flag", "Nothing", "List", "Huge"}) {
    EXPECT_FALSE(prefs.HasKey(refused)) << refused;
    // The search includes the quotes around the key, so the warning must name this very key.
    EXPECT_NE(log.text().find(std::string("store \"") + refused + "\""), std::string::npos) << log.text();
  }
}

}  // namespace
