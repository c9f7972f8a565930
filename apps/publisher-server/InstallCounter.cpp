/*
 * Keeps one row per game in an SQLite table. The constructor opens the file and creates the table,
 * and Increment and Count then run their SQL through Step. Both hold the same mutex, so no other
 * caller of this object gets between the upsert and the read that follows it.
 */
#include "InstallCounter.h"

#include <sqlite3.h>

#include <stdexcept>

namespace publisher {

namespace {
// Runs one statement with `gamesid` bound; returns the first column of the first row, if any.
std::optional<long long> Step(sqlite3* db, const char* sql, const std::string& gamesid) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
  // Bound as a parameter, the identifier is never read as SQL.
  sqlite3_bind_text(stmt, 1, gamesid.c_str(), static_cast<int>(gamesid.size()), SQLITE_TRANSIENT);
  std::optional<long long> out;
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) out = sqlite3_column_int64(stmt, 0);
  // No row still means success: the upsert gives 0, and so does a game never counted. Other codes
  // leave the result empty.
  if (rc == SQLITE_DONE) out = 0;
  sqlite3_finalize(stmt);
  return out;
}
}  // namespace

InstallCounter::InstallCounter(const std::filesystem::path& database) {
  std::error_code ec;
  if (database.has_parent_path()) std::filesystem::create_directories(database.parent_path(), ec);
  if (sqlite3_open(database.string().c_str(), &db_) != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    // A failed open usually still leaves a handle to close; its message is copied first.
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + database.string() + ": " + why);
  }
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS installs (gamesid TEXT PRIMARY KEY, count INTEGER NOT NULL)",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    // The destructor does not run when the constructor throws.
    sqlite3_close(db_);
    throw std::runtime_error("cannot create the installs table in " + database.string());
  }
}

InstallCounter::~InstallCounter() { sqlite3_close(db_); }

std::optional<long long> InstallCounter::Increment(const std::string& gamesid) {
  const std::lock_guard<std::mutex> guard(mutex_);
  if (!Step(db_,
            "INSERT INTO installs (gamesid, count) VALUES (?1, 1) "
            "ON CONFLICT(gamesid) DO UPDATE SET count = count + 1",
            gamesid))
    return std::nullopt;
  return Step(db_, "SELECT count FROM installs WHERE gamesid = ?1", gamesid);
}

long long InstallCounter::Count(const std::string& gamesid) {
  const std::lock_guard<std::mutex> guard(mutex_);
  return Step(db_, "SELECT count FROM installs WHERE gamesid = ?1", gamesid).value_or(0);
}

}  // namespace publisher
