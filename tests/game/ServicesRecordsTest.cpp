// The parsers of outside input: the two documents, the time reply, the local record's file, the
// architecture property, and the escaping of query values in the publisher's addresses.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/net/Url.h"
#include "services/BaseData.h"
#include "services/CommonData.h"
#include "services/DefaultServerDocuments.h"
#include "services/GameConstants_Kestrel.h"
#include "services/GameDataFile.h"
#include "services/KestrelLibHandler_Kestrel.h"
#include "services/NetworkTime.h"
#include "services/RecordJson.h"
#include "support/PublisherFixture.h"

using nlohmann::json;

namespace {

// The key that is present carries 0 and becomes NORMAL, while the absent one stays ROTATIONAL, so
// a default can be told from a value that was read. MenuAds maps numbers to networks in the order
// given, [0, 2] giving KESTREL then ADMOB, and a key the record does not have is ignored.
TEST(ServicesDocuments, AbsentKeysKeepTheDefaultsAndBothShowingTypesStartRotational) {
  const auto base = RecordJson::Parse<BaseData>(R"({"RewardedAdsShowingType": 0, "MenuAds": [0, 2], "Unknown": 1})");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
  EXPECT_EQ(base->RewardedAdsShowingType, ADSHOWINGTYPE::NORMAL);
  EXPECT_EQ(base->MenuAds, (std::vector<ADS>{ADS::KESTREL, ADS::ADMOB}));
  EXPECT_FALSE(base->version.x86) << "an absent version means no check";
}

// A null leaves the field as if the key were missing, both for a plain value (armv7) and for a
// whole record (Promo), and does not spoil its neighbours: x86 is still read.
TEST(ServicesDocuments, NullKeysCountAsAbsentAndNestedRecordsAreRead) {
  const auto base = RecordJson::Parse<BaseData>(
      R"({"version": {"armv7": null, "x86": "1.4"}, "AdsDelay": {"AdToAdDelay": 12.5}, "Promo": null})");
  ASSERT_TRUE(base);
  EXPECT_FALSE(base->version.armv7);
  EXPECT_EQ(base->version.x86, "1.4");
  EXPECT_FLOAT_EQ(base->AdsDelay.AdToAdDelay, 12.5f);
  const auto common = RecordJson::Parse<CommonData>(R"({"MenuAd": {"KestrelAd": {"PackageName": "com.a.b"}}})");
  ASSERT_TRUE(common);
  EXPECT_EQ(common->MenuAd.KestrelAd.PackageName, "com.a.b");
}

TEST(ServicesDocuments, EmptyOrMalformedTextIsNoDocument) {
  // After the blank and broken texts come valid JSON of the wrong top-level kind, then fields of
  // the wrong type. The two large numbers are range checks: 4294967296 is 2^32, one more than 32
  // bits can hold, and 1e300 is far beyond a float's maximum of about 3.4e38. One bad field
  // refuses the whole document.
  for (const char* text : {"", "   ", "{", "[]", "null", "\"text\"", R"({"MenuAds": "2"})", R"({"MenuAds": [1.5]})",
                           R"({"BackupRotationalInterstitialAdsCount": 4294967296})", R"({"AdsDelay": {"AdToAdDelay": 1e300}})",
                           R"({"isBannerAdAvailable": 1})", R"({"version": {"x86": 1}})", R"({"Promo": []})"}) {
    SCOPED_TRACE(text);
    std::string why;
    EXPECT_FALSE(RecordJson::Parse<BaseData>(text, &why));
    // A refusal must also give its reason through the second argument.
    EXPECT_FALSE(why.empty());
  }
  EXPECT_FALSE(RecordJson::Parse<CommonData>(R"({"MenuAd": {"excludeMenuAds": [1]}})"));
}

TEST(ServicesDocuments, WritingAndReadingBackGivesTheSameDocumentWithTheDocumentsKeys) {
  const json common = RecordJson::Write(DefaultServerDocuments::Common());
  const json base = RecordJson::Write(DefaultServerDocuments::Base());
  EXPECT_TRUE(common.contains("MiniMoreGames"));
  // The list keeps its order when written: 2 (ADMOB) comes before 0 (KESTREL).
  EXPECT_EQ(base["MenuAds"], json::array({2, 0}));
  // Versions that are not set are written as null keys rather than left out, which reading back
  // treats as absent.
  EXPECT_EQ(base["version"], json({{"armv7", nullptr}, {"x86", nullptr}}));
  EXPECT_EQ(base["RatePopUp"]["message"], "Skyline Hero&#10;  Please Rate us!");
  // Comparing the written JSON instead of the records covers each key the writer produces, so a
  // field that is written but not read back shows up here.
  EXPECT_EQ(RecordJson::Write(*RecordJson::Parse<BaseData>(base.dump())), base);
  EXPECT_EQ(RecordJson::Write(*RecordJson::Parse<CommonData>(common.dump())), common);
}

TEST(ServicesDocuments, TheShippedCopiesAreTheTemplateDocuments) {
  const auto root = skytest::RepoRoot() / "assets/publisher";
  const json common = json::parse(std::ifstream(root / "CommonData.txt"));
  const json base = json::parse(std::ifstream(root / "BaseData.txt"));
  // Both sides pass through the record, so key order and spacing in the shipped file do not
  // matter, only the values the record knows.
  EXPECT_EQ(RecordJson::Write(*RecordJson::Parse<BaseData>(base.dump())), RecordJson::Write(DefaultServerDocuments::Base()));
  ASSERT_TRUE(RecordJson::Parse<CommonData>(common.dump()));
}

TEST(ServicesNetworkTime, TheReplyIsDayMonthYearHashTime) {
  const auto t = NetworkTime::Parse("07-03-2020#18:05:09");
  ASSERT_TRUE(t);
  // The day comes first: 07-03 is 7 March, not 3 July.
  EXPECT_EQ(*t, (DateTime{2020, 3, 7, 18, 5, 9}));
  EXPECT_EQ(t->ToText(), "2020-03-07T18:05:09");
  // One trailing line break is accepted, and 29 February is valid because 2024 is a leap year; the
  // same day in 2023 is among the refused texts below.
  EXPECT_EQ(NetworkTime::Parse("29-02-2024#00:00:00\n"), (DateTime{2024, 2, 29, 0, 0, 0}));
  // These cover missing parts, fields without their leading zero, wrong separators, values out of
  // range, a trailing letter and a leading sign. The sign matters because common number parsers
  // would accept "+7".
  for (const char* bad : {"", "07-03-2020", "07-03-2020#18:05", "7-3-2020#18:05:09", "07/03/2020#18:05:09",
                          "07-03-2020 18:05:09", "32-01-2020#10:00:00", "29-02-2023#10:00:00", "07-13-2020#10:00:00",
                          "07-03-2020#24:00:00", "07-03-2020#18:60:09", "07-03-2020#18:05:09x", "+7-03-2020#18:05:09"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(NetworkTime::Parse(bad));
  }
}

TEST(ServicesNetworkTime, TheStartTimeMovesOnWithTheRun) {
  const DateTime t{2020, 12, 31, 23, 59, 30};
  // Fractions of a second are dropped: 23:59:30 plus 45 whole seconds is 00:00:15, where rounding
  // 45.9 up would give 16. The carry runs through minute, hour, day, month and year.
  EXPECT_EQ(t.PlusSeconds(45.9), (DateTime{2021, 1, 1, 0, 0, 15}));
}

TEST(ServicesArchitecture, TheTokenIsTheFirstThreeLettersUpperCased) {
  struct Case {
    const char* property;
    const char* token;
  };
  // A property shorter than three letters is used whole, and an empty one gives an empty token
  // instead of failing.
  for (const Case& c : {Case{"armv7l", "ARM"}, Case{"x86_64", "X86"}, Case{"aarch64", "AAR"}, Case{"x8", "X8"}, Case{"", ""}}) {
    SCOPED_TRACE(c.property);
    EXPECT_EQ(KestrelLibHandler_Kestrel::ArchitectureToken(c.property), c.token);
  }
}

TEST(ServicesLocalRecordFile, TheLayoutRoundTripsAndAnyDamageIsRefused) {
  // All four combinations of the two flags are tried, so swapped or merged flags cannot pass.
  for (const GameData d : {GameData{false, false}, GameData{true, false}, GameData{false, true}, GameData{true, true}}) {
    const auto back = GameDataFile::Decode(GameDataFile::Encode(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->isPromoCodeApplied, d.isPromoCodeApplied);
    EXPECT_EQ(back->isRated, d.isRated);
  }
  const std::string good = GameDataFile::Encode({true, true});
  // Nothing at all, a file cut to six bytes, one byte too many, and a changed start.
  std::vector<std::string> damaged = {"", good.substr(0, 6), good + "x", "XHGD" + good.substr(4)};
  // From the fifth byte on, one bit is flipped in one byte at a time, so damage at each of these
  // positions has to be noticed, whether or not it touches the flags.
  for (std::size_t i = 4; i < good.size(); ++i) {
    std::string flipped = good;
    flipped[i] = static_cast<char>(flipped[i] ^ 0x10);
    damaged.push_back(flipped);
  }
  for (const std::string& bytes : damaged) EXPECT_FALSE(GameDataFile::Decode(bytes)) << bytes.size() << " bytes";
}

TEST(ServicesAddresses, EveryEndpointHangsUnderTheBaseAndQueryValuesAreEscaped) {
  // The base may end in a slash or not; either way exactly one slash separates it from the
  // endpoint.
  EXPECT_EQ(GameConstants_Kestrel::PingUrl("http://h:1/"), "http://h:1/ping");
  EXPECT_EQ(GameConstants_Kestrel::DATE_TIME_URL("http://h:1/pub"), "http://h:1/pub/time");
  EXPECT_EQ(GameConstants_Kestrel::BaseDataUrl("https://h"), "https://h/data/BaseData.json");
  // Dot, underscore, hyphen and tilde are unreserved in URLs and stay as they are, so an ordinary
  // package name is not altered.
  EXPECT_EQ(GameConstants_Kestrel::InstallCountUrl("http://h", "com.a_b-c~d"), "http://h/installs/count?gamesid=com.a_b-c~d");
  // The escaped & and = keep the text inside gamesid; left bare, "&count=9" would become a second
  // parameter and "#" would cut the query short.
  EXPECT_EQ(GameConstants_Kestrel::InstallCountUrl("http://h", "x&count=9#/../y z"),
            "http://h/installs/count?gamesid=x%26count%3D9%23%2F..%2Fy%20z");
  EXPECT_TRUE(eng::Url::IsHttp("https://x"));
  EXPECT_FALSE(eng::Url::IsHttp("file:///etc/passwd"));
}

}  // namespace
