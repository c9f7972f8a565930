#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sdk::gamesservices {

// What the desktop's games services remember of the player: the sign-in, unlocked achievements,
// incremental steps, submitted scores and saved-game slots. It holds no secret; the player id is
// only a name for the desktop's one player.
struct Account {
  static constexpr const char* kDesktopPlayer = "desktop-player";

  bool signedIn = false;
  std::string playerId;
  std::set<std::string> unlocked;
  std::map<std::string, int> steps;
  std::map<std::string, std::vector<std::int64_t>> scores;
  std::map<std::string, std::string> savedGames;

  bool operator==(const Account&) const = default;
};

}  // namespace sdk::gamesservices
