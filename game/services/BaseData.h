#pragma once

#include <vector>

#include "services/ADS.h"
#include "services/ADSHOWINGTYPE.h"
#include "services/AdsDelay.h"
#include "services/Promo.h"
#include "services/RatePopUp.h"
#include "services/Share.h"
#include "services/SharePopUp.h"
#include "services/Version.h"

// This game's document: which ad networks serve which placement and how they rotate, the
// delays, the rate and share pop-ups, the share links and the current version per processor family.
// Both showing types start at ROTATIONAL, so a document without them rotates.
struct BaseData {
  static constexpr bool kIsRecord = true;

  ADSHOWINGTYPE InterstitialAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  ADSHOWINGTYPE RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  int BackupRotationalInterstitialAdsCount = 0;
  int BackupRotationalRewardedAdsCount = 0;
  std::vector<ADS> MenuAds;
  std::vector<ADS> VideoAds;
  std::vector<ADS> RewardVideoAds;
  std::vector<ADS> InterstitialAds;
  ::Promo Promo;
  ::Share Share;
  ::RatePopUp RatePopUp;
  ::SharePopUp SharePopUp;
  ::AdsDelay AdsDelay;
  bool isBannerAdAvailable = false;
  bool isMiniBannerAdAvailable = false;
  ::Version version;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("InterstitialAdsShowingType", s.InterstitialAdsShowingType);
    v("RewardedAdsShowingType", s.RewardedAdsShowingType);
    v("BackupRotationalInterstitialAdsCount", s.BackupRotationalInterstitialAdsCount);
    v("BackupRotationalRewardedAdsCount", s.BackupRotationalRewardedAdsCount);
    v("MenuAds", s.MenuAds);
    v("VideoAds", s.VideoAds);
    v("RewardVideoAds", s.RewardVideoAds);
    v("InterstitialAds", s.InterstitialAds);
    v("Promo", s.Promo);
    v("Share", s.Share);
    v("RatePopUp", s.RatePopUp);
    v("SharePopUp", s.SharePopUp);
    v("AdsDelay", s.AdsDelay);
    v("isBannerAdAvailable", s.isBannerAdAvailable);
    v("isMiniBannerAdAvailable", s.isMiniBannerAdAvailable);
    v("version", s.version);
  }
};
