// The store's rows: any cells decode to a typed value or to nothing, a decoded value encodes to a
// row that decodes to it bit for bit, and a database holding such rows opens as a store that
// reads exactly the decodable ones, with one warning when some are not.
#include <fuzzer/FuzzedDataProvider.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/PrefRowCodec.h"
#include "engine/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using eng::PrefCell;
using eng::PrefRowCodec;

// Draws one cell of a random type. Once the input runs out, the provider returns the low end of
// the range, so the choice is 0 and further cells are default ones. The unsigned 32-bit case gives
// integers from 0 to 4294967295, including those just past the signed 32-bit limit.
PrefCell MakeCell(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 6)) {
    case 0: return {};
    case 1: return PrefCell::Int(in.ConsumeIntegralInRange<std::int64_t>(-1, 4));  // kinds and their neighbours
    case 2: return PrefCell::Int(in.ConsumeIntegral<std::int64_t>());
    case 3: return PrefCell::Int(in.ConsumeIntegral<std::uint32_t>());
    case 4: return PrefCell::Real(in.ConsumeFloatingPoint<double>());
    case 5: return PrefCell::Text(in.ConsumeRandomLengthString(64));
    default: return PrefCell::Blob(in.ConsumeRandomLengthString(16));
  }
}

bool Same(const PrefRowCodec::Value& a, const PrefRowCodec::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

// A decoded value must survive its own encoding unchanged.
void CheckRoundTrip(const std::string& key, const PrefRowCodec::Value& value) {
  const auto again = PrefRowCodec::Decode(PrefRowCodec::Encode(key, value));
  // Aborting is how a broken rule is reported to the fuzzer: a row that no longer decodes, a
  // changed key or a changed value.
  if (!again || again->first != key || !Same(again->second, value)) std::abort();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the cell need not outlive the call. Lengths are
// passed explicitly, which keeps text with zero bytes inside it whole.
int Bind(sqlite3_stmt* s, int index, const PrefCell& c) {
  switch (c.type) {
    case PrefCell::Type::Integer: return sqlite3_bind_int64(s, index, c.integer);
    case PrefCell::Type::Real: return sqlite3_bind_double(s, index, c.real);
    case PrefCell::Type::Text: return sqlite3_bind_text64(s, index, c.bytes.data(), c.bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    case PrefCell::Type::Blob: return sqlite3_bind_blob64(s, index, c.bytes.data(), c.bytes.size(), SQLITE_TRANSIENT);
    case PrefCell::Type::Null: break;
  }
  return sqlite3_bind_null(s, index);
}

PrefCell Read(sqlite3_stmt* s, int col) {
  // The type is asked before any value is fetched, since the column accessors may convert the
  // value and leave the type undefined.
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: return PrefCell::Int(sqlite3_column_int64(s, col));
    case SQLITE_FLOAT: return PrefCell::Real(sqlite3_column_double(s, col));
    case SQLITE_TEXT:
      return PrefCell::Text(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(s, col))));
    case SQLITE_BLOB: {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(s, col));
      // SQLite returns a null pointer for a blob of length zero, and a std::string must not be
      // built from that.
      return PrefCell::Blob(p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) : "");
    }
    default: return {};
  }
}

// Writes the rows as an older or damaged file might hold them; returns the rows as stored (the
// columns' affinities convert some cells), or nothing when the database could not be made.
bool WriteDatabase(const fs::path& file, const std::vector<PrefRowCodec::Row>& rows, std::vector<PrefRowCodec::Row>& stored) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                         "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* insert = nullptr;
  // A later row with the same key replaces the earlier one, so the table can hold fewer rows than
  // were given.
  ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr) == SQLITE_OK;
  for (const auto& r : rows) {
    if (!ok) break;
    Bind(insert, 1, r.key), Bind(insert, 2, r.kind), Bind(insert, 3, r.ival), Bind(insert, 4, r.fval), Bind(insert, 5, r.sval);
    // The result is ignored on purpose: a refused row is simply absent, and the next one is tried.
    sqlite3_step(insert);  // a NULL key or kind is refused by the table, as it would be on disk
    // A statement must be reset before it can be bound again. Old bindings survive the reset, but
    // all five are overwritten for each row.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_stmt* select = nullptr;
  // Reading back shows what the store will really see. For example, the text "12" put in ival
  // comes back as the integer 12, and the integer 3 put in fval comes back as 3.0.
  ok = ok && sqlite3_prepare_v2(db, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &select, nullptr) == SQLITE_OK;
  while (ok && sqlite3_step(select) == SQLITE_ROW)
    stored.push_back({Read(select, 0), Read(select, 1), Read(select, 2), Read(select, 3), Read(select, 4)});
  sqlite3_finalize(select);
  // Both statements are finalized by now, as sqlite3_close refuses a connection that still has
  // open ones. Finalizing a null statement does nothing, so the failure paths can share this
  // ending.
  sqlite3_close(db);
  return ok;
}

void CheckStore(const std::vector<PrefRowCodec::Row>& rows) {
  // The process id keeps parallel fuzzing processes out of each other's files. The path is worked
  // out once and reused by each run in the process.
  static const fs::path dir = fs::path(fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path()) /
                              ("skyline-fuzz-store-" + std::to_string(::getpid()));
  std::error_code ec;
  // Clears what an earlier run left behind, such as one that returned early below.
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.db";
  std::vector<PrefRowCodec::Row> stored;
  if (!WriteDatabase(file, rows, stored)) return;

  std::map<std::string, PrefRowCodec::Value> expected;
  int unreadable = 0;
  for (const auto& r : stored) {
    // The expectation comes from the rows as stored, not as generated, because the conversions can
    // change which of them decode.
    if (auto entry = PrefRowCodec::Decode(r)) expected.emplace(entry->first, entry->second);
    else ++unreadable;
  }
  std::ostringstream log;
  auto logger = std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::ostream_sink_st>(log));
  // The capturing logger must be in place before the store opens, or its warning would be missed.
  spdlog::set_default_logger(logger);
  spdlog::set_level(spdlog::level::warn);
  {
    const eng::PrefStore store(file);
    if (store.Dump().size() != expected.size()) std::abort();
    for (const auto& [key, value] : expected) {
      if (!store.HasKey(key)) std::abort();
      // The getter follows the type held. A failed lookup would return the fallback (7, 7.f or
      // "#"), which differs from the expected value unless that happens to be the same.
      const PrefRowCodec::Value got = std::holds_alternative<int>(value)     ? PrefRowCodec::Value(store.GetInt(key, 7))
                                      : std::holds_alternative<float>(value) ? PrefRowCodec::Value(store.GetFloat(key, 7.f))
                                                                             : PrefRowCodec::Value(store.GetString(key, "#"));
      if (!Same(got, value)) std::abort();
    }
  }
  // The store has gone out of scope here, so the log is complete and its file can be removed.
  const std::string text = log.str();
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  const bool warned = text.find("unreadable rows") != std::string::npos;
  // Three unreadable rows must still give exactly one line, and none must give an empty log.
  if (lines != (unreadable > 0 ? 1u : 0u) || warned != (unreadable > 0)) std::abort();
  fs::remove_all(dir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<PrefRowCodec::Row> rows;
  // Eight rows at most keep a single run short, however large the input.
  while (in.remaining_bytes() > 0 && rows.size() < 8) {
    // Braced initialisation evaluates left to right, so the same input always fills the cells in
    // the same order.
    PrefRowCodec::Row row{MakeCell(in), MakeCell(in), MakeCell(in), MakeCell(in), MakeCell(in)};
    // Gives text keys more often than MakeCell's one choice in seven would.
    if (in.ConsumeBool()) row.key = PrefCell::Text(in.ConsumeRandomLengthString(24));
    // This checks the cells before SQLite has converted them; CheckStore then covers the converted
    // ones.
    if (auto entry = PrefRowCodec::Decode(row)) CheckRoundTrip(entry->first, entry->second);
    rows.push_back(std::move(row));
  }
  CheckStore(rows);
  return 0;
}
