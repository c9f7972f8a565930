#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace publisher {

// Installs counted per game identifier in an SQLite file, so counts survive a restart.
class InstallCounter {
 public:
  // Throws std::runtime_error when the database cannot be opened.
  explicit InstallCounter(const std::filesystem::path& database);
  ~InstallCounter();
  InstallCounter(const InstallCounter&) = delete;
  InstallCounter& operator=(const InstallCounter&) = delete;

  // Adds one install and returns the new count; nothing on a database error.
  std::optional<long long> Increment(const std::string& gamesid);
  long long Count(const std::string& gamesid);

 private:
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace publisher
