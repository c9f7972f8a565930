/*
 * Fills the two publisher documents in code, starting each from a fresh record and setting its
 * fields one by one. The functions share only the constants below and keep no state between calls,
 * so they can be called in either order.
 */
#include "services/DefaultServerDocuments.h"

namespace {
const char* const kTitle = "Skyline Hero";
const char* const kShareSite = "https://share.kestrel.example/skylinehero?via=";
// Order matters: the first package is the target of KestrelAd and the second is MoreGames, so the
// list needs at least two entries.
const std::vector<std::string> kOtherGames = {"com.kestrel.citydrift", "com.kestrel.skyracer",
                                              "com.kestrel.towerdefence"};
}  // namespace

CommonData DefaultServerDocuments::Common() {
  CommonData c;
  c.MenuAd.excludeMenuAds = kOtherGames;
  c.MenuAd.KestrelAd = {"https://ads.kestrel.example/kestrel_ad.png", "https://ads.kestrel.example/kestrel_ad.png",
                        kOtherGames.front()};
  c.ExitPage = {"https://ads.kestrel.example/exit.html", "https://ads.kestrel.example/exit.html"};
  c.MoreGames = kOtherGames[1];
  c.MiniMoreGames = {"https://ads.kestrel.example/icons/", kOtherGames};
  return c;
}

BaseData DefaultServerDocuments::Base() {
  BaseData b;
  b.MenuAds = {ADS::ADMOB, ADS::KESTREL};
  // Assigned from right to left, so the three placements start with the same network order.
  b.VideoAds = b.RewardVideoAds = b.InterstitialAds = {ADS::VUNGLE, ADS::PLATFORM_ADS, ADS::ADMOB};
  b.Promo = {true, 100, "SKY7H3R0"};
  // "&#10;" is the markup reference for a line feed; it is stored here as plain text, not as a
  // line break.
  b.RatePopUp = {false, {3, 7, 10}, std::string(kTitle) + "&#10;  Please Rate us!", 100};
  b.SharePopUp = {{5, 8, 9}, std::string(kTitle) + "&#10;  Please Share!", 100};
  b.Share = {std::string(kShareSite) + "facebook", std::string(kShareSite) + "whatsapp",
             std::string(kShareSite) + "twitter"};
  b.AdsDelay = {30.f, 1.f, 1.f};
  return b;
}
