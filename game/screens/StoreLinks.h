#pragma once

// Build settings: the store pages the screens open and the share texts.
class StoreLinks {
 public:
  static constexpr const char* kMoreGames = "https://play.google.com/store/search?q=pub:Kestrel+Games";
  static constexpr const char* kFeaturedGame = "https://play.google.com/store/apps/details?id=com.kestrel.featured";
  static constexpr const char* kShareSubject = "Skyline Hero";
  static constexpr const char* kShareBody = "https://play.google.com/store/apps/details?id=com.kestrel.skylinehero";
};
