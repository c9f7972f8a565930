// The store pages and share texts the screens open come from the build settings, one value per page.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "screens/LevelcompleteNew.h"
#include "sdk/Services.h"
#include "sdk/native/StandInNative.h"

using screentest::Comp;
using screentest::json;
using screentest::Obj;

namespace {

const json kSettings = {{"StoreSearchPage", "https://store.test/search?q=pub:Kestrel"},
                        {"FeaturedGamePage", "https://store.test/details?id=featured"},
                        {"ShareSubject", "Skyline Hero"},
                        {"ShareText", "https://store.test/details?id=skyline"}};

// The reference cast throws if the services run on some other native layer, so a wrong set-up
// fails at once. The result belongs to the world's engine and must not outlive it.
sdk::native::StandInNative& Native(screentest::ScreenWorld& w) {
  return dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(w.world().engine())->native());
}

// Scene list and settings share one file, so the list of destinations has to be written along with
// the settings. Both tests do this before they load their screen.
void UseSettings(screentest::ScreenWorld& w) {
  w.world().assets().WriteJson("scenes/build.json", {{"scenes", screentest::Destinations()}, {"settings", kSettings}});
}

// The first three are strings passed on to the scene and the press; `setting` must be a key of
// kSettings, because reading a missing key from a const JSON object is undefined.
struct PageCase {
  const char* screen;
  const char* handler;
  const char* button;
  const char* setting;
};

TEST(StorePages, EachScreenOpensThePageOfItsBuildSetting) {
  const std::vector<PageCase> cases = {
      {"MenuScript", "MenuButtonAction", "Moregames", "StoreSearchPage"},
      {"LevelCompleteScript", "LevelCompleteButtonAction", "MoreGames", "StoreSearchPage"},
      {"LevelCompleteScript", "LevelCompleteButtonAction", "FeaturedGame", "FeaturedGamePage"},
      {"LevelFailScript", "LevelFailButtonAction", "MoreGames", "StoreSearchPage"},
      {"LevelFailScript", "LevelFailButtonAction", "FeaturedGame", "FeaturedGamePage"}};
  for (const PageCase& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.button);
    // A new world per case starts with an empty page list, so the single entry checked below must
    // come from this press.
    screentest::ScreenWorld w;
    UseSettings(w);
    w.Load(json::array({Obj("Screen", json::array({Comp(c.screen)}))}));
    w.Frames(1);
    w.Press("Screen", c.handler, c.button);
    const auto& urls = Native(w).storePages();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], kSettings[c.setting].get<std::string>());
  }
}

TEST(StorePages, ServicesShareSendsTheBuildsShareText) {
  // The two buttons must send the same text and subject and differ only in the app they target.
  const std::vector<std::pair<const char*, const char*>> buttons = {{"Share", ""}, {"FBShare", "com.facebook.katana"}};
  for (const auto& [button, targetApp] : buttons) {
    screentest::ScreenWorld w;
    UseSettings(w);
    w.Load(json::array({Obj("Screen", json::array({Comp("LevelcompleteNew")}))}));
    w.Frames(1);
    w.Press("Screen", "ButtonActions", button);
    const auto& shares = Native(w).shares();
    ASSERT_EQ(shares.size(), 1u) << button;
    EXPECT_EQ(shares[0].text, kSettings["ShareText"].get<std::string>());
    EXPECT_EQ(shares[0].subject, "Skyline Hero");
    EXPECT_EQ(shares[0].targetApp, targetApp);
    // `subject` is static and outlives each world, so on the second pass it may still hold the
    // value from the first.
    EXPECT_EQ(LevelcompleteNew::subject, "Skyline Hero");
  }
}

}  // namespace
