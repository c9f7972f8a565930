#pragma once

#include <filesystem>

#include "sdk/gamesservices/Account.h"

namespace sdk::gamesservices {

// The account in files of its own folder, one per part (sign-in, achievements, leaderboards,
// saved games), so a damaged file costs only its part. Each file is replaced whole through a
// temporary beside it; a file that is damaged, truncated or of the wrong shape reads as the
// empty part, with one warning. An empty folder path keeps nothing.
class AccountFiles {
 public:
  explicit AccountFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Whether there is anything to read back.
  bool Exists() const;
  Account Load() const;
  // Writes the parts that differ between the two.
  void SaveChanges(const Account& before, const Account& after) const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace sdk::gamesservices
