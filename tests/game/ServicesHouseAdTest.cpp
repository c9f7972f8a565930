// The house ad: its daily download in the services scene and the skip rules, the start-up ad
// scene "BaseScene" (house ad or interstitial, excluded games, installed games, back from the
// store), the picture decoder's limits and the checks on what the document names.

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "sdk/ads/AdNetworks.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "services/HouseAdPicture.h"
#include "services/KestrelAdHandler_Kestrel.h"
#include "services/LinkRules.h"
#include "support/ReadText.h"

using servicestest::json;
using servicestest::ServicesAssets;
using servicestest::ServicesRun;

namespace {

constexpr const char* kPromoted = "com.kestrel.citydrift";
// The link in the document, the injected fault and the download count all use this one path, so
// they speak of the same picture.
constexpr const char* kPicturePath = "/ads/kestrel_ad.png";

// The stb writers may deliver their output in several pieces, so each is added to the string that
// `context` points to.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A picture whose pixel (x, y) is (x, y, 7, 255), encoded as PNG or JPEG.
std::string Picture(int w, int h, bool jpeg = false) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p =
          &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
      // The cast keeps the low 8 bits, so the pattern repeats every 256 pixels: column 300 gives
      // 44, row 371 gives 115. Tests that look at a pixel have to reckon with that.
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = 7;
      p[3] = 255;
    }
  std::string out;
  if (jpeg)
    stbi_write_jpg_to_func(Append, &out, w, h, 4, px.data(), 95);
  else
    stbi_write_png_to_func(Append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

// The publisher serving a 600 x 372 house ad of kPromoted, with BaseData.MenuAds [KESTREL].
class HouseAdWorld {
 public:
  HouseAdWorld() {
    EXPECT_GT(publisher.Start(), 0);
    // Day first: this is 7 March 2020, the day that the stored dates in the tests are measured
    // against.
    publisher.server().SetFixedTime("07-03-2020#18:05:09");
    // The documents are kept as members so that a test can change a field and call Serve again; a
    // change without Serve never reaches the publisher's files.
    common = publisher.Document("CommonData");
    common["MenuAd"]["excludeMenuAds"] = {"com.kestrel.skyracer"};
    common["MenuAd"]["KestrelAd"] = {{"Landscape_Link", publisher.base() + kPicturePath},
                                     {"Portrait_Link", publisher.base() + "/ads/portrait.png"},
                                     {"PackageName", kPromoted}};
    base = publisher.Document("BaseData");
    base["MenuAds"] = {0};
    Serve();
    std::filesystem::create_directories(publisher.Root() / "ads");
    // Served as a .png, while the game caches the same bytes under the name kestrel_ad.jpg.
    std::ofstream(publisher.Root() / "ads/kestrel_ad.png", std::ios::binary) << Picture(600, 372);
    // An empty list of installed apps, so the promoted game does not count as installed unless a
    // test says so.
    assets.dir.WriteJson("device.json", {{"installedApps", json::array()}});
  }
  void Serve() {
    publisher.WriteDocument("CommonData", common);
    publisher.WriteDocument("BaseData", base);
  }
  // The store as the last run left it, with these string keys.
  void Keys(const std::map<std::string, std::string>& keys) {
    // A short-lived engine writes the keys through the real preference store on the same data
    // folder, so the next start reads them as it would read its own.
    eng::EngineOptions o;
    o.assetsDir = assets.dir.path();
    o.dataDir = data.path();
    eng::Engine engine(o, RegisterGameTypes);
    // Both keys go first, so a key that the case leaves out is really absent and not left over
    // from an earlier start.
    for (const char* key : {"previous_pkg", "last_download_time"}) engine.prefs().DeleteKey(key);
    for (const auto& [key, value] : keys) engine.prefs().SetString(key, value);
  }
  void Start() {
    // The old run ends before the new one is built. Assigning alone would construct the second
    // engine while the first was still open on the same data folder.
    run.reset();
    run = std::make_unique<ServicesRun>(assets, data.path(), publisher.base());
  }
  // Null in a scene without the panel, which is why the callers test the pointer before they ask
  // whether it is active.
  eng::GameObject* Panel() { return run->engine().world().FindAny("MenuAd"); }
  // Until the start-up ad shows or the game's first scene is in.
  void UntilAdOrGame() {
    // Stops at either outcome, ad or game, so the caller can check which one it was. A failure
    // leaves only this method, and the test goes on.
    ASSERT_TRUE(run->Until([&] { return run->Active() == "Splash" || (Panel() && Panel()->activeInHierarchy()); }))
        << "stuck in " << run->Active();
  }
  bool AdShown() { return Panel() && Panel()->activeInHierarchy(); }
  // Counts requests, so a download answered with an error is included. The total runs on over
  // several starts, and tests compare it before and after.
  int Downloads() { return publisher.server().Requests(kPicturePath); }
  // The fallback text tells a key that was never written from one that holds an empty string.
  std::string Key(const char* key) { return run->engine().prefs().GetString(key, "<absent>"); }

  skytest::PublisherFixture publisher;
  ServicesAssets assets;
  skytest::TempDir data;
  json common;
  json base;
  // Declared last and therefore destroyed first: the engine is gone before its data folder, its
  // assets and the publisher are.
  std::unique_ptr<ServicesRun> run;
};

// Gives each TEST_F a world of its own. Tests that need a new world for each case build a
// HouseAdWorld themselves.
class HouseAd : public ::testing::Test, public HouseAdWorld {};

// A start skips the fetch only when the stored package is the promoted one and the stored day is
// today. A missing or unreadable date counts as not today.
TEST_F(HouseAd, ThePictureIsFetchedOnceADayOrWhenThePromotedGameChanges) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> keys;
    int downloads;
  };
  const std::vector<Case> cases = {
      {"first start", {}, 1},
      {"same game, downloaded yesterday",
       {{"previous_pkg", kPromoted}, {"last_download_time", "2020-03-06T00:00:00"}},
       1},
      {"same game, downloaded today", {{"previous_pkg", kPromoted}, {"last_download_time", "2020-03-07T00:00:00"}}, 0},
      {"another game, downloaded today",
       {{"previous_pkg", "com.kestrel.skyracer"}, {"last_download_time", "2020-03-07T00:00:00"}},
       1},
      {"same game, no date", {{"previous_pkg", kPromoted}}, 1},
      {"same game, unreadable date", {{"previous_pkg", kPromoted}, {"last_download_time", "yesterday"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without an old picture in the cache, an ad can show only if this very start fetched one,
    // which ties the last check of the loop to the download count.
    std::filesystem::remove(data.path() / "kestrel_ad.jpg");
    Keys(c.keys);
    const int before = Downloads();
    Start();
    UntilAdOrGame();
    EXPECT_EQ(Downloads() - before, c.downloads);
    // Expected in the case without a download too: the start-up must be able to go on when there
    // is nothing to fetch.
    EXPECT_TRUE(KestrelAdHandler_Kestrel::Instance->isIntialized);
    if (c.downloads) {
      EXPECT_EQ(Key("last_download_time"), "2020-03-07T00:00:00") << "the day of the network time, at midnight";
      EXPECT_EQ(Key("previous_pkg"), kPromoted);
      // Compares whole files, so the picture must be stored as it came, without being encoded
      // again.
      EXPECT_TRUE(skytest::ReadText(data.path() / "kestrel_ad.jpg") ==
                  skytest::ReadText(publisher.Root() / "ads/kestrel_ad.png"))
          << "the cache holds the served picture";
    }
    EXPECT_EQ(AdShown(), c.downloads == 1) << "without a cached picture there is nothing to show";
  }
}

TEST_F(HouseAd, TheAdShowsThePictureAndTheStoreAndCloseBothLeadIntoTheGame) {
  Start();
  UntilAdOrGame();
  ASSERT_TRUE(AdShown());
  EXPECT_EQ(run->Active(), "BaseScene");
  auto* image = run->engine().world().Find("menuAd")->GetComponent<eng::Image>();
  ASSERT_TRUE(image->sprite && image->sprite->texture());
  EXPECT_EQ(image->sprite->texture()->width(), 600);
  EXPECT_EQ(image->sprite->texture()->height(), 372);
  // Four bytes a pixel, and offset 1 is the channel that holds the row: 371 % 256 = 115. A picture
  // loaded upside down would have row 0 here and give 0.
  EXPECT_EQ(image->sprite->texture()->pixels()[(371 * 600 + 123) * 4 + 1], 371 % 256) << "row 371, the picture's own";
  EXPECT_TRUE(MenuAdHandler_Kestrel::isAdLoaded);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "GameData.dat")) << "the record loads when the ad is done";
  // The key that would otherwise bring up the exit page or a dialog; over the start-up ad it must
  // do neither.
  run->engine().input().FeedKey(eng::KeyCode::Escape, true);
  run->Frames(2);
  EXPECT_FALSE(run->native().webViewShown()) << "no exit page over the start-up ad";
  EXPECT_EQ(run->native().CallsOf("showWebView").size(), 1u) << "only its preparation";
  EXPECT_FALSE(run->native().dialogOpen());

  run->engine().world().Find("Install")->GetComponent<eng::Button>()->Press();
  const auto& pages =
      dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(run->engine())->native()).storePages();
  EXPECT_EQ(pages, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.kestrel.citydrift"});
  // Opening the store alone must not leave the scene. Only the return, fed below as an end of the
  // pause, leads on to the game.
  run->Frames(5);
  EXPECT_EQ(run->Active(), "BaseScene") << "the store is open; the ad waits";
  MenuAdHandler_Kestrel::Instance->OnApplicationPause(false);  // back from the store
  ASSERT_TRUE(run->UntilScene("Splash"));
  EXPECT_TRUE(std::filesystem::exists(data.path() / "GameData.dat"));
  EXPECT_EQ(run->trace(), (std::vector<std::string>{"SampleScene", "BaseScene", "Splash"}));

  // The second start runs on the same data folder with the day's picture cached, and leaves by the
  // Close button instead of the store.
  Start();
  UntilAdOrGame();
  ASSERT_TRUE(AdShown()) << "the cached picture of today shows again at the next start";
  run->engine().world().Find("Close")->GetComponent<eng::Button>()->Press();
  ASSERT_TRUE(run->UntilScene("Splash"));
}

TEST(HouseAdSkip, NoAdForAnExcludedOrInstalledGameAFailedDownloadOrABadPicture) {
  struct Case {
    const char* name;
    // Changes the world after its defaults are in place and before the game starts; a change to
    // the documents needs its own Serve.
    std::function<void(HouseAdWorld&)> arrange;
    // 1 even for the excluded and the installed game, whose ad is dropped only after the fetch. A
    // bad package name or link stops the start before any request.
    int downloads;
  };
  const std::vector<Case> cases = {
      {"this game is excluded",
       [](HouseAdWorld& t) {
         t.common["MenuAd"]["excludeMenuAds"].push_back("com.kestrel.skylinehero");
         t.Serve();
       },
       1},
      {"the promoted game is installed",
       [](HouseAdWorld& t) {
         t.assets.dir.WriteJson("device.json", {{"installedApps", {kPromoted}}});
       },
       1},
      {"the download fails",
       [](HouseAdWorld& t) { t.publisher.server().SetFault(kPicturePath, *publisher::Fault::Parse("status:500")); }, 1},
      {"the picture is too big",
       [](HouseAdWorld& t) {
         std::ofstream(t.publisher.Root() / "ads/kestrel_ad.png", std::ios::binary) << Picture(2100, 10);
       },
       1},
      {"the file is no picture",
       [](HouseAdWorld& t) { std::ofstream(t.publisher.Root() / "ads/kestrel_ad.png") << "<html>not found</html>"; },
       1},
      {"a package that is no package name",
       [](HouseAdWorld& t) {
         t.common["MenuAd"]["KestrelAd"]["PackageName"] = "com.kestrel.citydrift&referrer=x";
         t.Serve();
       },
       0},
      {"a picture link that is no web link",
       [](HouseAdWorld& t) {
         t.common["MenuAd"]["KestrelAd"]["Landscape_Link"] = "file:///etc/passwd";
         t.Serve();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, because faults, replaced pictures and installed apps would
    // otherwise stay for the next one.
    HouseAdWorld t;
    c.arrange(t);
    const int before = t.Downloads();
    t.Start();
    ASSERT_TRUE(t.run->UntilScene("Splash")) << "stuck in " << t.run->Active();
    EXPECT_EQ(t.Downloads() - before, c.downloads);
    EXPECT_FALSE(t.AdShown());
    // The start-up ad scene is still passed through when it has nothing to show.
    EXPECT_EQ(t.run->trace(), (std::vector<std::string>{"SampleScene", "BaseScene", "Splash"}));
    EXPECT_TRUE(std::filesystem::exists(t.data.path() / "GameData.dat")) << "the record still loads";
    // Tied to the name in the table: if the case is renamed there and not here, these two checks
    // silently stop running.
    if (std::string(c.name) == "the download fails") {
      EXPECT_EQ(t.Key("last_download_time"), "<absent>") << "the next start tries again";
      EXPECT_EQ(t.Key("previous_pkg"), "<absent>");
    }
  }
}

// With ADMOB (2) first, a fill shows its interstitial, and a failure falls to the house ad if 0
// follows, or to the game if nothing does. With 3 first the game comes at once, even though 0
// follows.
TEST_F(HouseAd, AnInterstitialEntryShowsTheLoadedInterstitialOrFallsThroughToTheHouseAd) {
  struct Case {
    std::vector<int> menuAds;
    double fill;
    // Counts ADMOB's shows only, and tells an interstitial that was shown from one that merely
    // loaded.
    int interstitialShows;
    bool houseAd;
  };
  for (const Case& c :
       {Case{{2}, 1.0, 1, false}, Case{{2, 0}, 0.0, 0, true}, Case{{2}, 0.0, 0, false}, Case{{3, 0}, 1.0, 0, false}}) {
    SCOPED_TRACE(json(c.menuAds).dump() + " fill " + std::to_string(c.fill));
    base["MenuAds"] = c.menuAds;
    Serve();
    // Only a KESTREL first entry fetches the picture; a later one shows what an earlier start cached.
    std::filesystem::copy_file(publisher.Root() / "ads/kestrel_ad.png", data.path() / "kestrel_ad.jpg",
                               std::filesystem::copy_options::overwrite_existing);
    run.reset();
    // A static that outlives the engine, so the last case's value has to be cleared before the
    // next start.
    MenuAdHandler_Kestrel::isAdLoaded = false;
    run = std::make_unique<ServicesRun>(assets, data.path(), publisher.base());
    sdk::ads::AdNetworks& ads = sdk::Services::Of(run->engine())->ads();
    sdk::ads::SimulatedAdNetwork* admob = ads.network("ADMOB");
    ASSERT_NE(admob, nullptr);
    // Put in place before the run's first frame, because the fill decides how the start-up's
    // interstitial request is answered.
    sdk::ads::AdNetworkSettings settings;
    settings.fill = c.fill;
    settings.latency = 0;
    // The close button is there at once, so the wait below can close the ad without letting time
    // pass.
    settings.closeAfter = 0;
    admob->setSettings(settings);
    // The interstitial is closed by its button as soon as it shows.
    ASSERT_TRUE(run->Until([&] {
      // The condition also acts: it is tried before each frame, and the start-up can't reach the
      // game until the open interstitial is closed.
      if (ads.overlay().open() && ads.overlay().closeShown()) ads.overlay().Close();
      return run->Active() == "Splash" || AdShown();
    })) << "stuck in " << run->Active();
    EXPECT_EQ(AdShown(), c.houseAd);
    if (AdShown()) MenuAdHandler_Kestrel::Instance->Close();
    ASSERT_TRUE(run->UntilScene("Splash"));
    EXPECT_EQ(admob->shows(sdk::ads::AdKind::Interstitial), c.interstitialShows);
    EXPECT_EQ(run->trace(), (std::vector<std::string>{"SampleScene", "BaseScene", "Splash"}));
  }
}

TEST(HouseAdPicture, DecodesWholePicturesWithinTheLimitsOnly) {
  // Both dimensions exceed 256 only in the width and row range used above, so the pixel checked at
  // the end, (45, 200), keeps its coordinates unwrapped.
  const std::string png = Picture(600, 372);
  const std::string jpeg = Picture(64, 40, true);
  struct Case {
    const char* name;
    std::string bytes;
    HouseAdPicture::Limits limits;
    // A fragment of the reason, so the wording around it may change without breaking the case.
    const char* refusal;  // empty: decodes
  };
  // The cuts follow the PNG layout: an 8 byte signature and a 25 byte IHDR chunk end at 33, where
  // the IDAT chunk begins with 4 bytes of length and 4 of type. Width and height lie in bytes 16
  // to 23, and the closing IEND chunk takes the last 12. The byte limit of size - 1 is the
  // tightest one that must refuse the picture.
  const std::vector<Case> cases = {
      {"landscape PNG", png, {}, ""},
      {"portrait PNG", Picture(338, 600), {}, ""},
      {"a JPEG", jpeg, {}, "not a PNG"},
      {"too wide", Picture(2049, 2), {}, "over the limits"},
      {"too high", Picture(2, 2049), {}, "over the limits"},
      {"too many bytes", png, {2048, 2048, png.size() - 1}, "bytes, over"},
      {"cut short", png.substr(0, png.size() / 2), {}, "cut short"},
      {"without its end", png.substr(0, png.size() - 12), {}, "cut short"},
      {"a chunk longer than the file",
       png.substr(0, 33) + "\x7f\xff\xff\xffIDAT" + png.substr(41),
       {},
       "longer than the file"},
      {"cut in the header", png.substr(0, 20), {}, "cut short"},
      {"an empty IDAT", png.substr(0, 33) + std::string("\0\0\0\0IDAT\0\0\0\0", 12) + png.substr(33), {}, "cut short"},
      {"no IHDR first", png.substr(0, 8) + png.substr(33), {}, "cut short"},
      {"a header that lies", png.substr(0, 16) + std::string(8, '\0') + png.substr(24), {}, "header"},
      {"empty", "", {}, "not a PNG"},
      {"a GIF", "GIF89a\x02\x00\x02\x00\x80\x00\x00", {}, "not a PNG"},
      {"a page", "<html>404</html>", {}, "not a PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const auto picture = HouseAdPicture::Decode(c.bytes, &why, c.limits);
    if (!*c.refusal) {
      ASSERT_TRUE(picture) << why;
      // Four bytes for each pixel, whatever colour type the file used; anything less would mean
      // that a damaged picture came through in part.
      EXPECT_EQ(picture->rgba.size(), static_cast<std::size_t>(picture->width * picture->height * 4));
      continue;
    }
    EXPECT_FALSE(picture);
    EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
  }
  const auto picture = HouseAdPicture::Decode(png);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 600);
  EXPECT_EQ(picture->height, 372);
  // Pixel (45, 200) starts at (200 * 600 + 45) * 4, and its first two channels repeat its column
  // and row. Swapped axes or a flipped picture would fail here.
  EXPECT_EQ(picture->rgba[(200 * 600 + 45) * 4 + 0], 45);
  EXPECT_EQ(picture->rgba[(200 * 600 + 45) * 4 + 1], 200);
  // One byte more than the default limit allows. Only the refusal is checked, not its reason,
  // since these bytes are no whole PNG either.
  EXPECT_FALSE(HouseAdPicture::Decode(std::string(HouseAdPicture::Limits{}.maxBytes + 1, '\x89')));
}

TEST(LinkRules, PackageNamesAndWebLinksFromOutside) {
  struct Case {
    const char* text;
    bool package;
    bool webLink;
  };
  // A package name needs at least two parts joined by single dots, each starting with a letter and
  // made of letters, digits and underscores. A web link needs http or https in either case and a
  // host, and may hold no space, line break or backslash.
  for (const Case& c : {Case{"com.kestrel.citydrift", true, false},
                        Case{"com.example_2.game", true, false},
                        Case{"game", false, false},
                        Case{"com..game", false, false},
                        Case{".com.game", false, false},
                        Case{"com.game.", false, false},
                        Case{"com.9game", false, false},
                        Case{"com.ga-me", false, false},
                        Case{"com.game&id=x", false, false},
                        Case{"com.game/../x", false, false},
                        Case{"http://127.0.0.1:8765/exit.html", false, true},
                        Case{"HTTPS://Example.com", false, true},
                        Case{"https://example.com/a?b=c#d", false, true},
                        Case{"ftp://example.com/x", false, false},
                        Case{"file:///etc/passwd", false, false},
                        Case{"javascript:alert(1)", false, false},
                        Case{"https://", false, false},
                        Case{"https:///path", false, false},
                        Case{"https://exa mple.com", false, false},
                        Case{"https://example.com\n", false, false},
                        Case{"https:\\\\example.com", false, false},
                        Case{"", false, false}}) {
    SCOPED_TRACE(c.text);
    // Both rules run on each text, so a row also shows that a package name is not taken for a
    // link, nor a link for a package name.
    EXPECT_EQ(LinkRules::IsPackageName(c.text), c.package);
    EXPECT_EQ(LinkRules::IsWebLink(c.text), c.webLink);
  }
  // The "a." counts too: 2 + 253 = 255 characters is the longest name allowed, and one more is
  // refused.
  EXPECT_TRUE(LinkRules::IsPackageName("a." + std::string(253, 'b')));
  EXPECT_FALSE(LinkRules::IsPackageName("a." + std::string(254, 'b'))) << "over 255 characters";
}

}  // namespace
