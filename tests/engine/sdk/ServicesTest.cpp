// The services system: one per engine, pumped by the frame, replaceable by a test's own service.

#include <gtest/gtest.h>

#include <memory>

#include "SdkTestSupport.h"
#include "sdk/analytics/LogAnalytics.h"

namespace {

// A network that answers only when the test says so, from the test's own thread.
class HeldInterstitial : public sdk::ads::Interstitial {
 public:
  explicit HeldInterstitial(sdk::MainQueue& answers) : answers_(answers) {}
  void Load(LoadHandler done) override { pending_ = std::move(done); }
  bool IsReady() const override { return false; }
  bool Show(ClosedHandler) override { return false; }
  void Answer() {
    answers_.Post([done = pending_] { done({true, {}}); });
  }

 private:
  sdk::MainQueue& answers_;
  LoadHandler pending_;
};

TEST(Services, TheFrameRunsWhatArrivedBeforeUpdate) {
  sdktest::SdkWorld w;
  auto held = std::make_shared<HeldInterstitial>(w.services().answers());
  w.services().setInterstitial(held);
  int loaded = 0;
  w.services().interstitial().Load([&](const sdk::ads::LoadResult& r) { loaded += r.loaded; });
  w.engine().Frame(1.f / 60.f);
  EXPECT_EQ(loaded, 0);
  held->Answer();
  EXPECT_EQ(loaded, 0);
  w.engine().Frame(1.f / 60.f);
  EXPECT_EQ(loaded, 1);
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
