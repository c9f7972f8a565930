#include "engine/store/PrefStore.h"
#include "engine/store/PrefRowCodec.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace eng {
namespace {

// One row per key, laid out by PrefRowCodec.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, "
    "fval = excluded.fval, sval = excluded.sval";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, kind, ival, fval, sval FROM prefs";
constexpr std::array<std::string_view, 5> kColumns = {"key", "kind", "ival", "fval", "sval"};

// Long enough to ride out a checkpoint by another connection, short enough
// not to freeze a frame for long when something holds the file.
constexpr int kBusyTimeoutMs = 200;

struct StatementDeleter {
  void operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Outcome of one SQLite call sequence; `code` is an extended result code.
struct Status {
  int code = SQLITE_OK;
  std::string message;
  bool ok() const { return code == SQLITE_OK; }
};

Status Failure(sqlite3* db, int code) {
  const char* msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return {code, msg != nullptr ? msg : "unknown SQLite error"};
}

std::string_view ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col))};
}

// Runs `sql` and hands every result row to `onRow`.
Status ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement stmt(raw);
  if (rc != SQLITE_OK) return Failure(db, rc);
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    if (onRow) onRow(stmt.get());
  }
  return rc == SQLITE_DONE ? Status{} : Failure(db, rc);
}

Status Exec(sqlite3* db, const char* sql) { return ForEachRow(db, sql, nullptr); }

Status Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc == SQLITE_OK ? Status{} : Failure(db, rc);
}

// SQLite binds a null pointer as NULL, so an empty view must still point somewhere.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Binds are checked together; the first failure is the one worth reporting.
int FirstError(std::initializer_list<int> codes) {
  for (const int rc : codes) {
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

// quick_check reports "ok" as its only row when the file is sound.
Status QuickCheck(sqlite3* db) {
  std::vector<std::string> rows;
  Status st = ForEachRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) { rows.emplace_back(ColumnText(s, 0)); });
  if (!st.ok()) return st;
  if (rows.size() == 1 && rows[0] == "ok") return {};
  return {SQLITE_CORRUPT, "quick_check failed: " + (rows.empty() ? std::string("no result") : rows[0])};
}

// Read-only check, so a file we refuse is moved aside byte for byte unchanged.
// `exists` is false when the table is still to be created.
Status CheckShape(sqlite3* db, bool& exists) {
  std::vector<std::string> names;
  std::string keyPk;
  Status st = ForEachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
    names.emplace_back(ColumnText(s, 1));
    if (names.back() == "key") keyPk = std::string(ColumnText(s, 5));
  });
  if (!st.ok()) return st;
  exists = !names.empty();
  if (!exists) return {};
  const bool sameColumns = std::equal(names.begin(), names.end(), kColumns.begin(), kColumns.end());
  if (sameColumns && keyPk == "1") return {};
  std::string found;
  for (const auto& n : names) found += (found.empty() ? "" : ", ") + n;
  return {SQLITE_CORRUPT, "table prefs has unexpected shape (" + found + ")"};
}

PrefCell ReadCell(sqlite3_stmt* s, int col) {
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: return PrefCell::Int(sqlite3_column_int64(s, col));
    case SQLITE_FLOAT: return PrefCell::Real(sqlite3_column_double(s, col));
    case SQLITE_TEXT: return PrefCell::Text(std::string(ColumnText(s, col)));
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(s, col));
      return PrefCell::Blob(data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) : "");
    }
    default: return {};
  }
}

PrefRowCodec::Row ReadRow(sqlite3_stmt* s) {
  return {ReadCell(s, 0), ReadCell(s, 1), ReadCell(s, 2), ReadCell(s, 3), ReadCell(s, 4)};
}

int BindCell(sqlite3_stmt* stmt, int index, const PrefCell& cell) {
  switch (cell.type) {
    case PrefCell::Type::Integer: return sqlite3_bind_int64(stmt, index, cell.integer);
    case PrefCell::Type::Real: return sqlite3_bind_double(stmt, index, cell.real);
    case PrefCell::Type::Text: return BindText(stmt, index, cell.bytes);
    case PrefCell::Type::Blob:
      return sqlite3_bind_blob64(stmt, index, cell.bytes.data(), cell.bytes.size(), SQLITE_STATIC);
    case PrefCell::Type::Null: break;
  }
  return sqlite3_bind_null(stmt, index);
}

// Where a rejected file goes: <file>.corrupt-YYYYMMDD-HHMMSS[-N], never overwriting.
fs::path AsidePath(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  const std::string base = file.string() + ".corrupt-" + stamp.data();
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 1; fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

// Moves the file and its journals aside. A journal left behind would be
// replayed into the fresh database, so it is removed if it cannot be moved.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const fs::path aside = AsidePath(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path from = file.string() + suffix;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, aside.string() + suffix, ec);
    if (ec) fs::remove(from, ec);
  }
  return aside;
}

// Failures that say nothing about the file itself: moving it aside would lose data.
bool BlamesFile(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY: return false;
    default: return true;
  }
}

// What the operating system said when SQLite failed: a disk that is full or takes no writes is
// the folder's trouble, not the file's.
std::optional<std::string> FolderTrouble(sqlite3* db) {
  switch (db != nullptr ? sqlite3_system_errno(db) : 0) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EROFS:
    case EACCES:
    case EPERM: return "the data folder is read-only";
    default: return std::nullopt;
  }
}

// Run-time operations, for reporting each kind of failure only once.
enum class Op : int { Write = 0, Delete = 1 };

}  // namespace

// An open connection with its prepared statements.
struct PrefStore::Database {
  fs::path path;
  sqlite3* db = nullptr;
  Statement upsert;
  Statement remove;
  std::unordered_set<int> reported;  // Op and primary result code already logged
  bool readOnly = false;             // opened for reading only: changes stay in memory
  std::string problem;               // see PrefStore::persistenceProblem

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    upsert.reset();
    remove.reset();
    sqlite3_close_v2(db);
  }

  // Opens `file`, or moves a broken one aside and starts afresh; null means
  // memory only. `out` receives the stored values.
  static std::unique_ptr<Database> OpenOrRecover(const fs::path& file, Map& out, std::string& problem);

  bool Upsert(std::string_view key, const Value& value);
  bool Erase(std::string_view key);

 private:
  struct Attempt {
    std::unique_ptr<Database> db;
    Status status;
    bool fileAtFault = false;
    std::optional<std::string> folderTrouble;  // a full or read-only folder stopped the open
  };
  static Attempt TryOpen(const fs::path& file, Map& out);
  static std::unique_ptr<Database> OpenReadOnly(const fs::path& file, Map& out, const std::string& why);
  Status Configure(bool& fileAtFault);
  Status Load(Map& out) const;
  bool Run(sqlite3_stmt* stmt, int bindRc, Op op, std::string_view key);
};

std::unique_ptr<PrefStore::Database> PrefStore::Database::OpenOrRecover(const fs::path& file, Map& out,
                                                                          std::string& problem) {
  if (file.empty()) {
    // SQLite would silently open a temporary database for an empty name.
    spdlog::error("PrefStore: no database file given; preferences are kept in memory only");
    problem = "no database file";
    return nullptr;
  }
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    spdlog::error("PrefStore: cannot create directory '{}' for '{}' ({}); preferences are kept in memory only",
                  file.parent_path().string(), file.string(), ec.message());
    problem = ec.message();
    return nullptr;
  }
  Attempt first = TryOpen(file, out);
  if (first.db) return std::move(first.db);
  if (first.folderTrouble) {
    if (auto db = OpenReadOnly(file, out, *first.folderTrouble)) return db;
  }
  if (!first.fileAtFault) {
    spdlog::error("PrefStore: cannot open '{}' ({}); preferences are kept in memory only", file.string(),
                  first.status.message);
    problem = first.status.message;
    return nullptr;
  }
  std::string moveError;
  const std::optional<fs::path> aside = MoveAside(file, moveError);
  if (!aside) {
    spdlog::error(
        "PrefStore: '{}' is unusable ({}) and cannot be moved aside ({}); preferences are kept in "
        "memory only",
        file.string(), first.status.message, moveError);
    problem = moveError;
    return nullptr;
  }
  spdlog::warn("PrefStore: '{}' is unusable ({}); moved it to '{}' and started a fresh database", file.string(),
               first.status.message, aside->string());
  Attempt second = TryOpen(file, out);
  if (second.db) return std::move(second.db);
  spdlog::error("PrefStore: cannot create a fresh database at '{}' ({}); preferences are kept in memory only",
                file.string(), second.status.message);
  problem = second.status.message;
  return nullptr;
}

// A folder that takes no writes (read-only media, a locked-down profile) still holds the
// player's progress: read it as it is, without the WAL index a write-mode open would create, and
// keep this session's changes in memory.
std::unique_ptr<PrefStore::Database> PrefStore::Database::OpenReadOnly(const fs::path& file, Map& out,
                                                                       const std::string& why) {
  auto conn = std::make_unique<Database>();
  conn->path = file;
  conn->readOnly = true;
  const std::string uri = "file:" + file.string() + "?immutable=1";
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(uri.c_str(), &conn->db, flags, nullptr) != SQLITE_OK) return nullptr;
  sqlite3_extended_result_codes(conn->db, 1);
  bool tableExists = false;
  if (!QuickCheck(conn->db).ok() || !CheckShape(conn->db, tableExists).ok()) return nullptr;
  if (tableExists && !conn->Load(out).ok()) return nullptr;
  conn->problem = why;
  spdlog::error("PrefStore: '{}' cannot take writes ({}); progress is read from it and changes are kept in "
                "memory only",
                file.string(), why);
  return conn;
}

PrefStore::Database::Attempt PrefStore::Database::TryOpen(const fs::path& file, Map& out) {
  std::error_code ec;
  const bool existed = fs::exists(file, ec);
  Attempt result;
  auto conn = std::make_unique<Database>();
  conn->path = file;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(file.c_str(), &conn->db, flags, nullptr);
  if (rc != SQLITE_OK) {
    result.status = Failure(conn->db, rc);
    result.folderTrouble = FolderTrouble(conn->db);
    result.fileAtFault = existed && BlamesFile(rc) && !result.folderTrouble;
    return result;
  }
  sqlite3_extended_result_codes(conn->db, 1);
  sqlite3_busy_timeout(conn->db, kBusyTimeoutMs);
  bool fileAtFault = true;
  result.status = conn->Configure(fileAtFault);
  if (result.status.ok()) result.status = conn->Load(out);
  if (!result.status.ok()) {
    result.folderTrouble = FolderTrouble(conn->db);
    if ((result.status.code & 0xff) == SQLITE_READONLY && !result.folderTrouble)
      result.folderTrouble = "the data folder is read-only";
    result.fileAtFault = existed && fileAtFault && BlamesFile(result.status.code) && !result.folderTrouble;
    return result;
  }
  result.db = std::move(conn);
  return result;
}

// Validates before changing anything, then switches to WAL and prepares the writes.
Status PrefStore::Database::Configure(bool& fileAtFault) {
  if (sqlite3_db_readonly(db, "main") == 1) {
    fileAtFault = false;
    return {SQLITE_READONLY, "the file can only be opened read-only"};
  }
  if (Status st = QuickCheck(db); !st.ok()) return st;
  bool tableExists = false;
  if (Status st = CheckShape(db, tableExists); !st.ok()) return st;

  // WAL with synchronous=NORMAL: a commit is a write() to the log, so it is
  // in the OS page cache (and survives the process dying) without an fsync.
  std::string mode;
  Status st = ForEachRow(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
  if (!st.ok()) return st;
  if (mode != "wal")
    spdlog::warn("PrefStore: '{}' cannot use WAL (journal mode '{}'); writes are slower", path.string(), mode);
  if (st = Exec(db, "PRAGMA synchronous=NORMAL"); !st.ok()) return st;
  if (!tableExists) {
    if (st = Exec(db, kCreateTable); !st.ok()) return st;
  }
  if (st = Prepare(db, kUpsert, upsert); !st.ok()) return st;
  return Prepare(db, kDelete, remove);
}

// Reads every row; rows of unknown kind are skipped (and kept in the file).
Status PrefStore::Database::Load(Map& out) const {
  Map loaded;
  int skipped = 0;
  Status st = ForEachRow(db, kSelectAll, [&](sqlite3_stmt* s) {
    auto entry = PrefRowCodec::Decode(ReadRow(s));
    if (!entry) {
      ++skipped;
      return;
    }
    loaded.insert_or_assign(std::move(entry->first), std::move(entry->second));
  });
  if (!st.ok()) return st;
  if (skipped > 0) spdlog::warn("PrefStore: ignored {} unreadable rows in '{}'", skipped, path.string());
  out = std::move(loaded);
  return {};
}

bool PrefStore::Database::Upsert(std::string_view key, const Value& value) {
  if (readOnly) return false;
  sqlite3_stmt* s = upsert.get();
  const PrefRowCodec::Row row = PrefRowCodec::Encode(key, value);
  const int rc = FirstError({BindCell(s, 1, row.key), BindCell(s, 2, row.kind), BindCell(s, 3, row.ival),
                             BindCell(s, 4, row.fval), BindCell(s, 5, row.sval)});
  return Run(s, rc, Op::Write, key);
}

bool PrefStore::Database::Erase(std::string_view key) {
  if (readOnly) return false;
  return Run(remove.get(), BindText(remove.get(), 1, key), Op::Delete, key);
}

// Steps a bound statement; a failure is logged once per kind and otherwise ignored,
// since the in-memory value stays authoritative for this session.
bool PrefStore::Database::Run(sqlite3_stmt* stmt, int bindRc, Op op, std::string_view key) {
  int rc = bindRc;
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  const std::string message = rc == SQLITE_DONE ? std::string() : Failure(db, rc).message;
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE) return true;
  const int kind = static_cast<int>(op) * 256 + (rc & 0xff);
  // A lock held by another connection passes; a full or failing disk stays for the session.
  const bool passing = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
  if (problem.empty() && !passing) problem = FolderTrouble(db).value_or(message);
  if (!reported.insert(kind).second) return false;
  spdlog::error(
      "PrefStore: cannot {} '{}' in '{}' ({}); the change is kept in memory only; further such failures "
      "are not logged",
      op == Op::Write ? "save" : "delete", key, path.string(), message);
  return false;
}

// ---- PrefStore ----

PrefStore::PrefStore(fs::path dbFile) : path_(std::move(dbFile)) {
  db_ = Database::OpenOrRecover(path_, values_, problem_);
}

std::unique_ptr<PrefStore> PrefStore::InMemory() { return std::unique_ptr<PrefStore>(new PrefStore()); }

PrefStore::~PrefStore() = default;
PrefStore::PrefStore(PrefStore&& other) noexcept = default;
PrefStore& PrefStore::operator=(PrefStore&& other) noexcept = default;

int PrefStore::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v != nullptr ? *v : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  const std::string* v = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
  return v != nullptr ? *v : std::string(fallback);
}

void PrefStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  if (db_) Watch(key, nullptr, false);
  const bool written = db_ && db_->Erase(key);
  values_.erase(it);
  if (written) Watch(key, nullptr, true);
}

namespace {

// Floats compare by their bits, so a write of -0.0 over 0.0 (or of a NaN) still reaches the disk.
bool SameValue(const std::variant<int, float, std::string>& a, const std::variant<int, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

void PrefStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  // Screens write the same flags every frame; an unchanged value costs no disk write.
  if (it != values_.end() && SameValue(it->second, value)) return;
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  if (!db_) return;
  const nlohmann::json shown = watcher_ ? Shown(it->second) : nlohmann::json();
  Watch(key, shown, false);
  if (db_->Upsert(it->first, it->second)) Watch(key, shown, true);
}

void PrefStore::SetWriteWatcher(WriteWatcher watcher) { watcher_ = std::move(watcher); }

void PrefStore::Watch(std::string_view key, const nlohmann::json& value, bool durable) const {
  if (watcher_) watcher_(key, value, durable);
}

namespace {

// The double whose shortest decimal form equals the float's, so 0.1f dumps
// as 0.1 rather than 0.10000000149011612.
double ShortestDouble(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  std::array<char, 32> buf{};
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  double out = value;
  if (ec == std::errc()) std::from_chars(buf.data(), end, out);
  return out;
}

}  // namespace

nlohmann::json PrefStore::Shown(const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) return ShortestDouble(*f);
  return std::get<std::string>(value);
}

nlohmann::json PrefStore::Dump() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : values_) out[key] = Shown(value);
  return out;
}

fs::path PrefStore::Path() const { return path_; }

const std::string& PrefStore::persistenceProblem() const { return db_ ? db_->problem : problem_; }

}  // namespace eng
