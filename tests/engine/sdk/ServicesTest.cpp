// The services system: one per engine, pumped by the frame, replaceable by a test's own service.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "SdkTestSupport.h"
#include "sdk/analytics/LogAnalytics.h"

namespace {

// An answer posted from another thread waits for the next frame's pump, which runs before Update.
TEST(Services, TheFrameRunsWhatArrivedBeforeUpdate) {
  sdktest::SdkWorld w;
  int ran = 0;
  w.engine().Frame(1.f / 60.f);
  std::thread([&] { w.services().answers().Post([&] { ++ran; }); }).join();
  EXPECT_EQ(ran, 0);
  w.engine().Frame(1.f / 60.f);
  EXPECT_EQ(ran, 1);
}

TEST(Services, EachEngineHasItsOwn) {
  sdktest::SdkWorld a;
  sdktest::SdkWorld b;
  EXPECT_NE(&a.services(), &b.services());
  auto& sink = dynamic_cast<sdk::analytics::LogAnalytics&>(a.services().analytics());
  sink.LogEvent({"Level_Completed", {{"level", "3"}}});
  EXPECT_EQ(sink.events().size(), 1u);
  EXPECT_EQ(sink.events()[0].parameters.at("level"), "3");
  EXPECT_TRUE(dynamic_cast<sdk::analytics::LogAnalytics&>(b.services().analytics()).events().empty());
}

TEST(Services, AnEngineWithoutThemHasNone) {
  skytest::TempDir dir;
  eng::EngineOptions o;
  o.assetsDir = dir.path();
  eng::Engine e(o, nullptr, eng::PrefStore::InMemory());
  EXPECT_EQ(sdk::Services::Of(e), nullptr);
}

}  // namespace
