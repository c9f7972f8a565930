// The simulated ad networks: their settings file, fills and answers on the worker thread after
// their latency, the seeded draws, and the full-screen overlay with its countdown and close button.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "SdkTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdSettingsFile.h"
#include "support/LogCapture.h"

namespace {

using nlohmann::json;
using sdk::ads::AdKind;
using sdk::ads::AdSettingsFile;

// One frame at 60 frames a second, the unit in which the tests below count time.
constexpr float kStep = 1.f / 60.f;

json OneNetwork(const json& settings) { return {{"networks", {{"ADMOB", settings}}}}; }

// What a load answered, and on which thread.
struct Answer {
  // Guards result and thread, which the network's callback writes on another thread while the test
  // may be reading.
  std::mutex lock;
  std::optional<sdk::ads::LoadResult> result;
  std::thread::id thread;
  // Returns a copy made under the lock, so the caller can look at it without holding the lock.
  std::optional<sdk::ads::LoadResult> Get() {
    std::lock_guard g(lock);
    return result;
  }
};

// Drives the ADMOB network through the engine's frames. Load requests an ad and hands back a
// record to be filled in later, so a test decides by its frame count when to look at it.
class AdNetworks : public ::testing::Test {
 protected:
  sdk::ads::SimulatedAdNetwork& admob() { return *w.services().ads().network("ADMOB"); }
  double now() { return w.engine().time().unscaledTime(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.engine().Frame(kStep);
  }
  std::shared_ptr<Answer> Load(AdKind kind = AdKind::Interstitial) {
    // The callback holds its own share of the record, so the record stays alive for a late answer
    // even when the test has already let go of it.
    auto a = std::make_shared<Answer>();
    admob().Load(kind, [a](const sdk::ads::LoadResult& r) {
      std::lock_guard g(a->lock);
      a->result = r;
      a->thread = std::this_thread::get_id();
    }, now());
    return a;
  }
  eng::GameObject* Find(const std::string& name) { return w.engine().world().FindAny(name); }
  std::string TextOf(const std::string& name) {
    eng::GameObject* go = Find(name);
    // The marker tells a missing object or text component apart from a text that is empty.
    return go && go->GetComponent<eng::Text>() ? go->GetComponent<eng::Text>()->text() : "<none>";
  }
  sdktest::SdkWorld w;
};

// Every bad file must yield no networks at all and an error naming the offending entry by its
// dotted path, as in "networks.ADMOB.fil". Unknown keys count as errors too, so a misspelt setting
// is reported rather than passed over.
TEST(AdSettingsFile, AnUnusableFileIsRejectedWithALineNamingWhatIsWrong) {
  struct Case {
    const char* what;
    json file;
    const char* mentions;
  };
  const Case cases[] = {
      {"not an object", json::array(), "\"networks\""},
      {"networks not an object", {{"networks", 3}}, "\"networks\""},
      {"an unknown top key", {{"networks", json::object()}, {"fil", 1}}, "\"fil\""},
      {"an unknown network", {{"networks", {{"ADMOBB", json::object()}}}}, "networks.ADMOBB"},
      {"a network that is no object", OneNetwork(1), "networks.ADMOB must be an object"},
      {"an unknown setting", OneNetwork({{"fil", 1}}), "networks.ADMOB.fil"},
      {"a fill above 1", OneNetwork({{"fill", 1.5}}), "networks.ADMOB.fill"},
      {"a negative latency", OneNetwork({{"latency", -1}}), "networks.ADMOB.latency"},
      {"a latency of hours", OneNetwork({{"latency", 7200}}), "networks.ADMOB.latency"},
      {"a share given as text", OneNetwork({{"hang", "0.5"}}), "networks.ADMOB.hang"},
      {"an empty name", OneNetwork({{"name", ""}}), "networks.ADMOB.name"},
      {"a name that is a number", OneNetwork({{"name", 5}}), "networks.ADMOB.name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AdSettingsFile::Result r = AdSettingsFile::Parse(c.file);
    EXPECT_FALSE(r.networks.has_value());
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    // The message goes out as a single log line, so it must not contain a line break.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(AdSettingsFile, AGoodFileGivesEachNetworkItsSettingsAndDefaultsTheRest) {
  const AdSettingsFile::Result r = AdSettingsFile::Parse(
      {{"networks", {{"VUNGLE", {{"name", "Vee"}, {"fill", 0.25}, {"latency", 1.5}, {"videoLength", 4}}},
                     {"APPLOVIN", json::object()}}}});
  ASSERT_TRUE(r.networks.has_value()) << r.error;
  const sdk::ads::AdNetworkSettings& v = r.networks->at("VUNGLE");
  EXPECT_EQ(v.name, "Vee");
  EXPECT_DOUBLE_EQ(v.fill, 0.25);
  EXPECT_DOUBLE_EQ(v.latency, 1.5);
  EXPECT_DOUBLE_EQ(v.videoLength, 4.0);
  // Not set in the file, so this is the default.
  EXPECT_DOUBLE_EQ(v.closeAfter, 5.0);
  EXPECT_EQ(r.networks->at("APPLOVIN").name, "APPLOVIN") << "the key names a network without a name";
  // A network the file leaves out gets no entry, unlike APPLOVIN, whose empty object gives it one
  // full of defaults.
  EXPECT_FALSE(r.networks->contains("ADMOB"));
}

// Covers text that does not parse as well as JSON with a wrong value. Each ends with every network
// off and the game running on without ads.
TEST_F(AdNetworks, ABadFileOnDiskLogsOneErrorLineAndLeavesEveryNetworkOff) {
  struct Case {
    const char* what;
    std::string text;
  };
  for (const Case& c : {Case{"cut short", R"({"networks": {"ADMOB": {"fill": )"}, Case{"empty", ""},
                        Case{"wrong kind", R"({"networks": {"ADMOB": {"fill": true}}})"}}) {
    SCOPED_TRACE(c.what);
    skytest::TempDir dir;
    // Made anew for each case, so the count of one error line is not raised by the case before.
    skytest::LogCapture log;
    w.services().ads().LoadSettings(dir.Write("ads.json", c.text));
    ASSERT_EQ(log.Lines("error").size(), 1u);
    EXPECT_NE(log.Lines("error")[0].find("no ads this run"), std::string::npos);
    for (const char* key : AdSettingsFile::Keys()) EXPECT_TRUE(w.services().ads().network(key)->off()) << key;
    const auto a = Load();
    // Half a second of frames, giving an answer time to show up if one were coming.
    Frames(30);
    EXPECT_FALSE(a->Get().has_value()) << "an off network never answers";
  }
}

TEST_F(AdNetworks, ARequestIsAnsweredOnTheWorkerThreadAfterItsLatency) {
  w.UseAdSettings(OneNetwork({{"latency", 0.5}}));
  const auto a = Load();
  Frames(29);
  EXPECT_FALSE(a->Get().has_value()) << "29 frames are less than 0.5 s";
  EXPECT_FALSE(admob().IsReady(AdKind::Interstitial));
  Frames(1);
  ASSERT_TRUE(a->Get().has_value());
  EXPECT_TRUE(a->Get()->loaded);
  // The callback writes the thread under the same lock as the result, so once Get() has returned a
  // result the id is there to be read.
  EXPECT_NE(a->thread, std::this_thread::get_id());
  EXPECT_TRUE(admob().IsReady(AdKind::Interstitial));
  EXPECT_FALSE(admob().IsReady(AdKind::RewardedVideo)) << "each placement loads on its own";
}

// The shares are set to 0 or 1, which makes each draw certain and the outcome independent of the
// seed.
TEST_F(AdNetworks, FailureModesFromTheSettings) {
  struct Case {
    const char* what;
    json settings;
    bool answered;
    bool loaded;
    bool ready;
  };
  const Case cases[] = {
      {"fills", {{"fill", 1}}, true, true, true},
      {"no fill", {{"fill", 0}, {"error", "out of ads"}}, true, false, false},
      {"hangs", {{"hang", 1}}, false, false, false},
      {"expires before the show", {{"expire", 1}}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.UseAdSettings(OneNetwork(c.settings));
    const auto a = Load(AdKind::RewardedVideo);
    Frames(2);
    ASSERT_EQ(a->Get().has_value(), c.answered);
    if (c.answered) {
      EXPECT_EQ(a->Get()->loaded, c.loaded);
    }
    if (c.answered && !c.loaded) {
      EXPECT_EQ(a->Get()->error, "out of ads");
    }
    EXPECT_EQ(admob().IsReady(AdKind::RewardedVideo), c.ready);
    // A request that hangs is counted as well. The count is 1 in each round because new settings
    // are applied before each load.
    EXPECT_EQ(admob().requests(AdKind::RewardedVideo), 1);
  }
}

// Plays 24 requests at a fill of one half and writes them as a string: x for a fill, a dot for
// none, a question mark for no answer. Two unrelated strings would agree about once in 2^24, or
// 16.8 million.
TEST_F(AdNetworks, FillsFollowTheSeedSoARunRepeats) {
  const auto fills = [](std::uint32_t seed) {
    skytest::TempDir dir;
    eng::EngineOptions o;
    o.assetsDir = dir.path();
    o.seed = seed;
    // Has to be on disk before InstallServices, since no later call in this function loads the
    // settings.
    dir.WriteJson("ads.json", OneNetwork({{"fill", 0.5}}));
    eng::Engine e(o, eng::RegisterUiTypes, eng::PrefStore::InMemory());
    sdk::InstallServices(e);
    sdk::ads::SimulatedAdNetwork& n = *sdk::Services::Of(e)->ads().network("ADMOB");
    std::string out;
    for (int i = 0; i < 24; ++i) {
      // Starts at -1, so a request without an answer differs from a refusal, which stores 0.
      auto loaded = std::make_shared<std::atomic<int>>(-1);
      n.Load(AdKind::Interstitial, [loaded](const sdk::ads::LoadResult& r) { *loaded = r.loaded; }, 0.0);
      sdk::Services::Of(e)->Pump();
      out += *loaded == 1 ? 'x' : *loaded == 0 ? '.' : '?';
      n.Show(AdKind::Interstitial, {}, 0.0);  // uses the ad up, so the next request loads again
      // Jumps far past the countdown, because Close refuses while it is running and an open ad
      // would block the next show.
      sdk::Services::Of(e)->ads().overlay().Tick(100.0);
      sdk::Services::Of(e)->ads().overlay().Close();
    }
    return out;
  };
  const std::string a = fills(7);
  EXPECT_EQ(a, fills(7));
  EXPECT_NE(a, fills(8));
  EXPECT_NE(a.find('x'), std::string::npos);
  EXPECT_NE(a.find('.'), std::string::npos);
  EXPECT_EQ(a.find('?'), std::string::npos);
}

// After one frame 2 - 1/60 seconds remain, and the countdown rounds up to show 2. The next 120
// frames bring the total to 121, just over the two seconds.
TEST_F(AdNetworks, AnInterstitialShowsTheNetworksNameAndItsCloseButtonOnlyAfterTheCountdown) {
  w.UseAdSettings(OneNetwork({{"name", "Test Net"}, {"closeAfter", 2}}));
  Load();
  Frames(1);
  std::atomic<int> closed = 0;
  std::atomic<int> rewarded = 0;
  // The first callback is for the reward, the second for closing. Both refer to locals of this
  // test, so they have to run before it ends.
  ASSERT_TRUE(admob().Show(AdKind::Interstitial, {[&] { ++rewarded; }, [&] { ++closed; }}, now()));
  EXPECT_FALSE(admob().IsReady(AdKind::Interstitial)) << "a show uses the ad up";
  EXPECT_FALSE(admob().Show(AdKind::Interstitial, {}, now())) << "one ad at a time";
  Frames(1);
  EXPECT_EQ(TextOf("AdTitle"), "Test Net");
  EXPECT_EQ(TextOf("AdCountdown"), "Close in 2");
  ASSERT_NE(Find("AdClose"), nullptr);
  EXPECT_FALSE(Find("AdClose")->activeSelf());
  EXPECT_FALSE(w.services().ads().overlay().Close()) << "no closing before the countdown ends";
  Frames(120);
  EXPECT_TRUE(Find("AdClose")->activeSelf());
  EXPECT_EQ(TextOf("AdCountdown"), "Tap X to close");
  // Presses the button itself, which also checks that it is wired to the overlay.
  Find("AdClose")->GetComponent<eng::Button>()->Press();
  EXPECT_FALSE(w.services().ads().overlay().open());
  // The overlay closes at once, but the callback is counted only after this pump.
  w.Pump();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewarded, 0) << "an interstitial pays nothing";
  EXPECT_EQ(admob().shows(AdKind::Interstitial), 1);
}

TEST_F(AdNetworks, ARewardedVideoPaysAfterItsLengthOrNothingWhenClosedEarly) {
  struct Case {
    const char* what;
    int framesBeforeClose;
    int rewarded;
  };
  // 60 frames a second; the close button shows after 1 s, the video lasts 3 s.
  for (const Case& c : {Case{"watched to the end", 181, 1}, Case{"closed early", 90, 0}}) {
    SCOPED_TRACE(c.what);
    w.UseAdSettings(OneNetwork({{"closeAfter", 1}, {"videoLength", 3}}));
    Load(AdKind::RewardedVideo);
    Frames(1);
    std::atomic<int> closed = 0;
    std::atomic<int> rewarded = 0;
    std::atomic<bool> rewardedBeforeClose = false;
    ASSERT_TRUE(admob().Show(AdKind::RewardedVideo, {[&] { ++rewarded; }, [&] {
                                                       // Read inside the closing callback, since the order
                                                       // of the two callbacks could not be told from the
                                                       // final counts.
                                                       rewardedBeforeClose = rewarded > 0;
                                                       ++closed;
                                                     }},
                             now()));
    Frames(c.framesBeforeClose);
    EXPECT_EQ(TextOf("AdCountdown"), c.rewarded ? "Reward earned!" : "Reward in 2");
    ASSERT_TRUE(w.services().ads().overlay().Close());
    Frames(1);
    EXPECT_EQ(rewarded, c.rewarded);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewardedBeforeClose, c.rewarded == 1);
    // Five more seconds, longer than the whole video, so a reward still pending after an early
    // close would turn up here.
    Frames(300);
    EXPECT_EQ(rewarded, c.rewarded) << "a closed video pays no later";
  }
}

}  // namespace
