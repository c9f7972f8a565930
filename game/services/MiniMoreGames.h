#pragma once

#include <string>
#include <vector>

// The small more-games strip; carried for the native library, read by nothing here.
struct MiniMoreGames {
  static constexpr bool kIsRecord = true;

  std::string folderLocation;
  std::vector<std::string> miniGamesPkg;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("folderLocation", s.folderLocation);
    v("miniGamesPkg", s.miniGamesPkg);
  }
};
