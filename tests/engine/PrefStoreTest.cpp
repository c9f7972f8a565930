/*
 * Tests a typed key/value store kept in a SQLite file, mostly by writing through one PrefStore,
 * closing it and reading through a second one on the same path. A variant stands for the three
 * value types, so one table of entries can drive setters, getters and comparisons in several
 * tests. The fixture gives each test its own directory, and captured log lines show how often the
 * store complained. Further tests break the file or single rows, lock the database from a second
 * connection, or run the store with no database at all.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/store/PrefStore.h"
#include "support/ReadText.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using eng::PrefStore;

// The store can be moved but not copied, and a move may not throw.
// MovedStoreKeepsWritingToTheSameFile checks what a move does at run time.
static_assert(!std::is_copy_constructible_v<PrefStore> && !std::is_copy_assignable_v<PrefStore>);
static_assert(std::is_nothrow_move_constructible_v<PrefStore> && std::is_nothrow_move_assignable_v<PrefStore>);

namespace {

using Value = std::variant<int, float, std::string>;

// Used for failure messages only. Strings are cut to 40 bytes because the table holds one of
// 100000, and to_string prints a denormal float as 0.000000, so this text is no basis for
// comparing values.
std::string Describe(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
  const auto& s = std::get<std::string>(v);
  return "string of " + std::to_string(s.size()) + " bytes \"" + s.substr(0, 40) + "\"";
}

// Floats compare bit for bit (so -0.0 keeps its sign), any NaN equals any NaN.
bool Same(const Value& a, const Value& b) {
  // A different type is a different value, even for the same number: int 5 and float 5.0 do not
  // match.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    // NaN payload bits are ignored, and the test on both sides keeps a NaN from matching a number.
    if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
  }
  return a == b;
}

// The variant holds exactly one alternative, so one of the three setters runs.
void Set(PrefStore& store, const std::string& key, const Value& v) {
  if (const int* i = std::get_if<int>(&v)) store.SetInt(key, *i);
  if (const float* f = std::get_if<float>(&v)) store.SetFloat(key, *f);
  if (const std::string* s = std::get_if<std::string>(&v)) store.SetString(key, *s);
}

// Reads with the getter of `expected`'s type and a fallback that differs from it,
// so a getter that wrongly falls back cannot pass.
Value ReadLike(const PrefStore& store, const std::string& key, const Value& expected) {
  // The complement differs from every int and cannot overflow, unlike adding one to INT_MAX. For 5
  // the fallback is -6.
  if (const int* i = std::get_if<int>(&expected)) return store.GetInt(key, ~*i);
  // The fallback is 1.0 unless that is the expected value, and then it is 2.0. NaN compares
  // unequal to 1.0, so it gets 1.0 too.
  if (const float* f = std::get_if<float>(&expected)) return store.GetFloat(key, *f == 1.0f ? 2.0f : 1.0f);
  return store.GetString(key, std::get<std::string>(expected) + "#");
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  // The fixture leaves the parent of its database path uncreated, so a test that plants a file
  // before any store has run needs this.
  fs::create_directories(p.parent_path());
  // The stream is a temporary, so it is flushed and closed by the end of the statement and the
  // bytes can be read back at once.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The standard fixes the output of mt19937 for a given seed, so a failing case sees the same bytes
// on every run.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(rng() & 0xff);
  return out;
}

void ExecSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  // The text is copied before sqlite3_free releases it, and the connection is closed before the
  // last assertion, which returns from this function when it fails.
  const std::string message = err != nullptr ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Files moved aside for `file`, without their -wal/-shm companions.
std::vector<fs::path> AsideFiles(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".corrupt-";
  std::vector<fs::path> found;
  // The directory must exist, since this form of the iterator throws when it does not.
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    // A companion such as prefs.db.corrupt-X-wal also starts with the prefix and would otherwise
    // be counted as a second copy.
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with(prefix) && !companion) found.push_back(entry.path());
  }
  return found;
}

// Gives each test a new directory and a database path inside it. The parameterised suites below
// derive from it, so they start from the same empty state.
class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised tests have names like IsMovedAsideAndAFreshStoreWorks/TextFile, where the
    // slash would add a directory level.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process id and the random number keep parallel and repeated runs of the same test out of
    // each other's files.
    dir_ = fs::temp_directory_path() /
           ("prefstore-" + std::to_string(::getpid()) + "-" + name + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    // A directory that does not exist yet: the store must create it.
    file_ = dir_ / "profile" / "prefs.db";
  }
  void TearDown() override {
    // The error_code overload reports a failed cleanup without throwing, so it cannot fail a test
    // that has passed.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
  fs::path file_;
};

// The alternative held in the value decides which setter writes the entry and which getter reads
// it back.
struct Entry {
  std::string key;
  Value value;
};

// Holds the limits of each type and text that is easily cut or re-encoded. The string with an
// embedded NUL passes its length of 3, as a plain literal would end at the NUL. Keys must stay
// unique because a test compares the number of entries with the size of the dump.
// KeepsWorkingInMemory also relies on the names TotalScore and PlayerName.
std::vector<Entry> RoundTripEntries() {
  return {
      {"TotalScore", 123456},
      {"Player3Hats2", -42},
      {"IntMin", INT_MIN},
      {"IntMax", INT_MAX},
      {"Zero", 0},
      {"MusicVolume", 0.75f},
      {"Gravity", -9.81f},
      {"NegativeZero", -0.0f},
      {"Denormal", std::numeric_limits<float>::denorm_min()},
      {"FloatMax", std::numeric_limits<float>::max()},
      {"Infinity", std::numeric_limits<float>::infinity()},
      {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
      {"PlayerName", std::string("Ace")},
      {"EmptyString", std::string()},
      {"Unicode", std::string("H\xc3\xb6he \xe6\x97\xa5\xe6\x9c\xac")},
      {"EmbeddedNul", std::string("a\0b", 3)},
      {"LongString", std::string(100000, 'x')},
      {"", 7},
      {"\xd0\x9a\xd0\xbb\xd1\x8e\xd1\x87", 5},
  };
}

TEST_F(PrefStoreTest, EveryTypeRoundTripsAcrossReopen) {
  const auto entries = RoundTripEntries();
  {
    PrefStore store(file_);
    EXPECT_EQ(store.Path(), file_);
    for (const auto& e : entries) Set(store, e.key, e.value);
  }
  ASSERT_TRUE(fs::exists(file_));
  // The first store was closed by the end of its block. Capturing from here shows that opening and
  // reading an intact file logs nothing.
  skytest::LogCapture log;
  PrefStore reopened(file_);
  for (const auto& e : entries) {
    SCOPED_TRACE("key '" + e.key + "' holding " + Describe(e.value));
    EXPECT_TRUE(reopened.HasKey(e.key));
    const Value got = ReadLike(reopened, e.key, e.value);
    EXPECT_TRUE(Same(got, e.value)) << "read back " << Describe(got);
  }
  // Catches keys that were merged or added, which the lookups above would not show.
  EXPECT_EQ(reopened.Dump().size(), entries.size());
  EXPECT_EQ(log.All(), "");
}

enum class Getter { Int, IntOr, Float, FloatOr, String, StringOr };

// The fallbacks differ from the built-in defaults and from the stored 5, 5.5 and "five", so a
// getter that returns any of those in their place is caught.
constexpr int kIntFallback = 42;
constexpr float kFloatFallback = 2.5f;
const char* const kStringFallback = "fallback";

// What a getter returns for a key it cannot serve: 0, 0.0f, "" or the given fallback.
Value FallbackOf(Getter g) {
  switch (g) {
    case Getter::Int: return 0;
    case Getter::IntOr: return kIntFallback;
    case Getter::Float: return 0.0f;
    case Getter::FloatOr: return kFloatFallback;
    case Getter::String: return std::string();
    case Getter::StringOr: return std::string(kStringFallback);
  }
  // Reached only by a value outside the enum; each enumerator returns above.
  return 0;
}

// The result takes the getter's own return type as its alternative, so Same also checks that the
// type is right.
Value Read(const PrefStore& store, std::string_view key, Getter g) {
  switch (g) {
    case Getter::Int: return store.GetInt(key);
    case Getter::IntOr: return store.GetInt(key, kIntFallback);
    case Getter::Float: return store.GetFloat(key);
    case Getter::FloatOr: return store.GetFloat(key, kFloatFallback);
    case Getter::String: return store.GetString(key);
    case Getter::StringOr: return store.GetString(key, kStringFallback);
  }
  return 0;
}

TEST_F(PrefStoreTest, AbsentKeyOrOtherTypeGivesTheDefault) {
  // Every getter against an absent key and against each type it does not read.
  const std::vector<std::optional<Value>> stored = {std::nullopt, 5, 5.5f, std::string("five")};
  const std::vector<Getter> getters = {Getter::Int,     Getter::IntOr,  Getter::Float,
                                       Getter::FloatOr, Getter::String, Getter::StringOr};
  struct Case {
    std::string key;
    Getter getter;
  };
  std::vector<Case> cases;
  {
    PrefStore store(file_);
    for (std::size_t s = 0; s < stored.size(); ++s) {
      for (std::size_t g = 0; g < getters.size(); ++g) {
        // A getter that matches the stored type would return the value and not a default, so that
        // pair is left out.
        if (stored[s] && stored[s]->index() == FallbackOf(getters[g]).index()) continue;
        // Each pair has its own key. Case2_0 holds 5.5 and is read with GetInt, which must give 0,
        // while the Case0 keys are never written and so stay absent.
        const std::string key = "Case" + std::to_string(s) + "_" + std::to_string(g);
        if (stored[s]) Set(store, key, *stored[s]);
        cases.push_back({key, getters[g]});
      }
    }
    // All six getters meet the absent key. Each of the three stored types meets the four getters
    // of the other types, which makes 18 cases and proves the loop skipped only what it should.
    ASSERT_EQ(cases.size(), 6u + 3u * 4u);
    for (const auto& c : cases) {
      SCOPED_TRACE("before reopen, " + c.key);
      EXPECT_TRUE(Same(Read(store, c.key, c.getter), FallbackOf(c.getter)));
    }
  }
  // Repeats the same reads from the file, to show that the type of a value is stored along with
  // it.
  PrefStore reopened(file_);
  for (const auto& c : cases) {
    SCOPED_TRACE("after reopen, " + c.key);
    EXPECT_TRUE(Same(Read(reopened, c.key, c.getter), FallbackOf(c.getter)));
  }
}

TEST_F(PrefStoreTest, HasAndDeletePersistAcrossReopen) {
  {
    PrefStore store(file_);
    store.SetInt("Kept", 1);
    store.SetString("Removed", "gone");
    store.SetFloat("ReAdded", 1.5f);
    EXPECT_TRUE(store.HasKey("Removed"));
    store.DeleteKey("Removed");
    store.DeleteKey("ReAdded");
    // Deleting a key that was never set must neither fail nor create it.
    store.DeleteKey("NeverSet");
    // Setting a key again after deleting it must win over the delete, on disk as well as in
    // memory.
    store.SetFloat("ReAdded", 3.5f);
    EXPECT_FALSE(store.HasKey("Removed"));
    EXPECT_EQ(store.GetString("Removed", "default"), "default");
    EXPECT_FALSE(store.HasKey("NeverSet"));
  }
  PrefStore reopened(file_);
  EXPECT_TRUE(reopened.HasKey("Kept"));
  EXPECT_FALSE(reopened.HasKey("Removed"));
  EXPECT_EQ(reopened.GetString("Removed", "default"), "default");
  EXPECT_EQ(reopened.GetFloat("ReAdded"), 3.5f);
  // Kept and ReAdded are the two left.
  EXPECT_EQ(reopened.Dump().size(), 2u);
}

TEST_F(PrefStoreTest, OverwriteWithAnotherTypePersists) {
  // Each neighbouring pair differs in type, so every step after the first replaces a value of
  // another type that was loaded from the file.
  const std::vector<Value> history = {5, std::string("five"), 5.5f, 6, 0.0f, std::string(), 7};
  for (std::size_t i = 0; i < history.size(); ++i) {
    {
      PrefStore store(file_);
      Set(store, "Setting", history[i]);
    }
    PrefStore reopened(file_);
    SCOPED_TRACE("step " + std::to_string(i) + ": " + Describe(history[i]));
    EXPECT_TRUE(Same(ReadLike(reopened, "Setting", history[i]), history[i]));
    // The getters of the other two types must no longer see an old value.
    for (const Getter g : {Getter::IntOr, Getter::FloatOr, Getter::StringOr}) {
      // Skips the getter that reads the current type. With 5 stored, the float getter must give
      // 2.5 and the string getter "fallback".
      if (FallbackOf(g).index() == history[i].index()) continue;
      EXPECT_TRUE(Same(Read(reopened, "Setting", g), FallbackOf(g)));
    }
  }
}

TEST_F(PrefStoreTest, WritesSurviveTheProcessBeingKilled) {
  // Built before the fork, so parent and child work from the same table.
  const auto entries = RoundTripEntries();
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No gtest macros here: the child only writes and dies.
    PrefStore store(file_);
    for (const auto& e : entries) Set(store, e.key, e.value);
    // Written last, so finding it later shows that the child got through the whole table. SIGKILL
    // cannot be caught and no destructor runs, so each write must have left the process by the
    // time its setter returned. This covers the death of a process, not a loss of power.
    store.SetInt("Last", 99);
    ::raise(SIGKILL);
  }
  int status = 0;
  // Waiting also ensures that the child is gone before the file is opened here.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that ended in any other way could have closed its store normally, and the test would
  // then prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited normally with status " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  skytest::LogCapture log;
  PrefStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Last"), 99);
  for (const auto& e : entries) {
    SCOPED_TRACE("key '" + e.key + "'");
    EXPECT_TRUE(Same(ReadLike(reopened, e.key, e.value), e.value));
  }
  EXPECT_TRUE(log.Lines("warning").empty()) << log.All();
}

struct CorruptCase {
  // Becomes part of the test name, so it may hold only characters that gtest accepts there.
  const char* name;
  std::function<void(const fs::path&)> make;  // writes the broken file
};

class PrefStoreCorruptTest : public PrefStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefStoreCorruptTest, IsMovedAsideAndAFreshStoreWorks) {
  GetParam().make(file_);
  // Read before a store touches the file, to have the exact bytes that the moved copy must hold.
  const std::string original = skytest::ReadText(file_);
  // Stops here if the case wrote nothing, as an assertion that fails inside the maker ends only
  // the maker.
  ASSERT_FALSE(original.empty());
  {
    skytest::LogCapture log;
    PrefStore store(file_);
    const auto aside = AsideFiles(file_);
    ASSERT_EQ(aside.size(), 1u) << log.All();
    EXPECT_EQ(skytest::ReadText(aside[0]), original);

    const auto warnings = log.Lines("warning");
    ASSERT_EQ(warnings.size(), 1u) << log.All();
    // The warning must name both the damaged path and the place where its copy went, so the data
    // can be found again.
    EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];
    EXPECT_TRUE(log.Lines("error").empty()) << log.All();

    // The new store starts empty, even in the case where the old rows could still be read: nothing
    // is carried over.
    EXPECT_TRUE(store.Dump().empty());
    store.SetInt("AfterRecovery", 11);
    store.SetString("Name", "fresh");
  }
  skytest::LogCapture log;
  PrefStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("AfterRecovery"), 11);
  EXPECT_EQ(reopened.GetString("Name"), "fresh");
  EXPECT_EQ(log.All(), "");
  // Still one copy, so the second open accepted the fresh file and did not move it aside as well.
  EXPECT_EQ(AsideFiles(file_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreCorruptTest,
    ::testing::Values(CorruptCase{"GarbageBytes", [](const fs::path& f) { WriteFile(f, RandomBytes(5000, 1)); }},
                      CorruptCase{"TextFile",
                                  [](const fs::path& f) { WriteFile(f, "TotalScore=5\nPlayerName=Ace\n"); }},
                      CorruptCase{"SqliteHeaderThenGarbage",
                                  [](const fs::path& f) {
                                    // The length is given because the header is 15 characters and
                                    // a NUL, and the NUL would end a plain literal. The file then
                                    // starts like a database and goes wrong only after that.
                                    WriteFile(f, std::string("SQLite format 3\0", 16) + RandomBytes(8192, 2));
                                  }},
                      CorruptCase{"WrongTableShape",
                                  [](const fs::path& f) {
                                    fs::create_directories(f.parent_path());
                                    // This is a sound database whose prefs table has other columns
                                    // than the store uses, so the damage lies in the schema and
                                    // not in the bytes.
                                    ExecSql(f,
                                            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB);"
                                            "INSERT INTO prefs VALUES('TotalScore', x'0102');");
                                  }},
                      CorruptCase{"DamagedPages",
                                  [](const fs::path& f) {
                                    {
                                      // The block closes the store before its file is read and
                                      // altered as raw bytes.
                                      PrefStore store(f);
                                      for (int i = 0; i < 200; ++i)
                                        store.SetString("Key" + std::to_string(i), std::string(100, 'v'));
                                    }
                                    std::string bytes = skytest::ReadText(f);
                                    // The 200 values alone take 20000 bytes, so the file should
                                    // pass these 16384 and leave plenty to damage after the first
                                    // 4096.
                                    ASSERT_GT(bytes.size(), 4u * 4096u);
                                    // The first 4096 bytes stay intact, so the database header is
                                    // still valid and the damage shows only further in.
                                    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\x5a';
                                    WriteFile(f, bytes);
                                  }},
                      // Only quick_check notices this one: the prefs rows themselves still read fine.
                      CorruptCase{"DamagedPagesOfAnotherTable",
                                  [](const fs::path& f) {
                                    {
                                      PrefStore store(f);
                                      store.SetInt("TotalScore", 5);
                                    }
                                    // Adds 400 rows of 100 characters each, about 40000 bytes,
                                    // after the prefs row was written. The end of the file then
                                    // belongs to this table.
                                    ExecSql(
                                        f,
                                        "CREATE TABLE extra(id INTEGER PRIMARY KEY, blob TEXT);"
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                        "INSERT INTO extra SELECT i, printf('%0100d', i) FROM n;");
                                    std::string bytes = skytest::ReadText(f);
                                    ASSERT_GT(bytes.size(), 8u * 4096u);
                                    // Only the last 12288 bytes are hit. The file is longer than
                                    // 32768, so the damage starts beyond byte 20480 and stays away
                                    // from the early pages with the prefs row.
                                    for (std::size_t i = bytes.size() - 3 * 4096; i < bytes.size(); i += 5)
                                      bytes[i] = '\x5a';
                                    WriteFile(f, bytes);
                                  }}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

// One row a damaged or hand-edited file may hold, and whether the store reads it.
struct RowCase {
  const char* what;
  const char* values;  // the row, as SQL values for (key, kind, ival, fval, sval)
  bool readable;
  // gtest finds this by argument lookup and prints the label. The suite has no name generator, so
  // the test names carry just an index and this label tells the cases apart.
  friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.what; }
};

class PrefStoreRowTest : public PrefStoreTest, public ::testing::WithParamInterface<RowCase> {};

// Written first by the store, so the file has its own table; the odd row then joins a good one.
TEST_P(PrefStoreRowTest, AWrongTypedRowIsAnAbsentKeyWithOneWarning) {
  const RowCase& c = GetParam();
  { PrefStore(file_).SetInt("Good", 5); }
  // The row goes in through plain SQL, after the store has closed, because the setters have no way
  // to write such values.
  ExecSql(file_, (std::string("INSERT INTO prefs VALUES ") + c.values).c_str());
  // Starts before the store opens, so that a warning given while the rows are loaded is caught.
  skytest::LogCapture log;
  PrefStore store(file_);
  EXPECT_EQ(store.GetInt("Good"), 5);
  EXPECT_EQ(store.HasKey("Odd"), c.readable) << log.All();
  // The good row must survive in both cases, and the odd one counts only if it is readable.
  EXPECT_EQ(store.Dump().size(), c.readable ? 2u : 1u);
  const auto warnings = log.Lines("warning");
  if (c.readable) {
    EXPECT_TRUE(warnings.empty()) << log.All();
    return;
  }
  ASSERT_EQ(warnings.size(), 1u) << log.All();
  EXPECT_NE(warnings[0].find("1 unreadable row"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
  EXPECT_TRUE(AsideFiles(file_).empty()) << "a damaged row is not a damaged file";
  EXPECT_EQ(store.GetInt("Odd", -1), -1);
  EXPECT_EQ(store.GetString("Odd", "none"), "none");
}

// Kinds 1, 2 and 3 are int, float and string. The bits 1065353216 are those of 1.0f, in line with
// the number beside them. Several bad rows would pass if they were simply converted: 4294967296
// cut to 32 bits is 0, a kind of 1.5 cut to an integer is 1, and 7.5 is 7. The value 1e300 is
// finite as a double but too large for a float.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrefStoreRowTest,
    ::testing::Values(RowCase{"an int", "('Odd', 1, 7, NULL, NULL)", true},
                      RowCase{"a float by its bits", "('Odd', 2, 1065353216, 1.0, NULL)", true},
                      RowCase{"a float by its number alone", "('Odd', 2, NULL, 0.5, NULL)", true},
                      RowCase{"a string", "('Odd', 3, NULL, NULL, 'x')", true},
                      RowCase{"unknown kind", "('Odd', 9, 7, NULL, NULL)", false},
                      RowCase{"kind as text", "('Odd', 'int', 7, NULL, NULL)", false},
                      RowCase{"kind as a fraction", "('Odd', 1.5, 7, NULL, NULL)", false},
                      RowCase{"int without a value", "('Odd', 1, NULL, NULL, NULL)", false},
                      RowCase{"int as text", "('Odd', 1, 'seven', NULL, NULL)", false},
                      RowCase{"int as a fraction", "('Odd', 1, 7.5, NULL, NULL)", false},
                      RowCase{"int beyond 32 bits", "('Odd', 1, 4294967296, NULL, NULL)", false},
                      RowCase{"float bits beyond 32 bits", "('Odd', 2, 4294967296, 1.0, NULL)", false},
                      RowCase{"float bits negative", "('Odd', 2, -1, 1.0, NULL)", false},
                      RowCase{"float bits as text", "('Odd', 2, 'bits', 1.0, NULL)", false},
                      RowCase{"float beyond a float", "('Odd', 2, NULL, 1e300, NULL)", false},
                      RowCase{"float without a value", "('Odd', 2, NULL, NULL, NULL)", false},
                      RowCase{"string without a value", "('Odd', 3, NULL, NULL, NULL)", false},
                      RowCase{"string as bytes", "('Odd', 3, NULL, NULL, X'00ff')", false},
                      RowCase{"key as bytes", "(X'4f6464', 1, 7, NULL, NULL)", false}));

TEST_F(PrefStoreTest, RepeatedCorruptionKeepsEveryCopy) {
  std::set<std::string> written;
  skytest::LogCapture log;
  for (unsigned i = 0; i < 3; ++i) {
    // A different seed in each round makes three distinct contents, so none collapses in the set.
    const std::string garbage = RandomBytes(3000, 100 + i);
    WriteFile(file_, garbage);
    written.insert(garbage);
    // Closed at the end of the round, after which the next round overwrites the recovered file
    // with new garbage.
    PrefStore store(file_);
    store.SetInt("Round", static_cast<int>(i));
  }
  EXPECT_EQ(log.Lines("warning").size(), written.size()) << log.All();
  std::set<std::string> kept;
  for (const auto& p : AsideFiles(file_)) kept.insert(skytest::ReadText(p));
  // Compared as sets because a directory is listed in no fixed order. A copy that replaced an
  // earlier one would leave fewer than three.
  EXPECT_EQ(kept, written);
}

TEST_F(PrefStoreTest, WriteFailureIsLoggedOnceAndTheValueKept) {
  PrefStore store(file_);
  store.SetInt("BeforeLock", 1);

  // A second connection holding the write lock makes every write fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until the first write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    skytest::LogCapture log;
    for (int i = 0; i < 3; ++i) store.SetInt("Blocked" + std::to_string(i), i + 10);
    // Three writes fail but leave a single line, so a lasting fault does not fill the log.
    EXPECT_EQ(log.Lines("error").size(), 1u) << log.All();
    // The values are still served from memory, although none of them could be written.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store.GetInt("Blocked" + std::to_string(i)), i + 10);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // With the lock released, a new write must reach the file again. The blocked keys are not looked
  // up after the reopen, so the test leaves open whether they get there later.
  store.SetInt("AfterLock", 2);
  PrefStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("BeforeLock"), 1);
  EXPECT_EQ(reopened.GetInt("AfterLock"), 2);
}

// The watcher hears of each write before it starts and once it has gone through, and never
// hears "durable" for a write that failed or for a store kept in memory.
TEST_F(PrefStoreTest, WriteWatcherReportsIntentThenDurability) {
  // Declared before the stores because their watchers keep a reference to it, so it has to outlive
  // them.
  std::vector<std::string> heard;
  const auto watch = [&](PrefStore& s) {
    s.SetWriteWatcher([&](std::string_view key, const nlohmann::json& value, bool durable) {
      heard.push_back(std::string(durable ? "done " : "try ") + std::string(key) + "=" + value.dump());
    });
  };
  PrefStore store(file_);
  watch(store);
  store.SetInt("Coins", 5);
  store.SetInt("Coins", 5);  // unchanged: no write at all
  store.SetFloat("Volume", 0.1f);
  store.SetString("Name", "Kai");
  store.DeleteKey("Name");
  // Four real writes give eight lines, with the repeated 5 adding none. A delete is reported as
  // null. The float has to print as 0.1 and not as its widened double, 0.10000000149011612.
  EXPECT_EQ(heard, (std::vector<std::string>{"try Coins=5", "done Coins=5", "try Volume=0.1", "done Volume=0.1",
                                             "try Name=\"Kai\"", "done Name=\"Kai\"", "try Name=null",
                                             "done Name=null"}));

  heard.clear();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    skytest::LogCapture log;
    // The value differs from the stored 5; the same one would be skipped and never meet the lock.
    store.SetInt("Coins", 6);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(heard, std::vector<std::string>{"try Coins=6"}) << "a failed write is never reported durable";

  heard.clear();
  auto memory = PrefStore::InMemory();
  watch(*memory);
  memory->SetInt("Coins", 7);
  // A store in memory does not even announce the attempt, as there is no disk write to announce.
  EXPECT_TRUE(heard.empty());
}

// Screens write the same flags every frame; only a changed value (or type) may reach the disk.
// A second connection holding the write lock makes any real write fail with an error line.
TEST_F(PrefStoreTest, UnchangedValueIsNotWrittenAgain) {
  struct Case {
    const char* label;
    std::function<void(PrefStore&)> write;
    // Means that a write is attempted. Under the lock it fails, and its error line is the sign the
    // test counts.
    bool reachesDisk;
  };
  // Each case is set against the seeded 5, 0.0 and "hero". Negative zero equals zero under ==, so
  // the store has to compare more closely than that to notice the change.
  const std::vector<Case> cases = {
      {"same int", [](PrefStore& s) { s.SetInt("Coins", 5); }, false},
      {"same float", [](PrefStore& s) { s.SetFloat("Volume", 0.0f); }, false},
      {"same string", [](PrefStore& s) { s.SetString("Name", "hero"); }, false},
      {"other int", [](PrefStore& s) { s.SetInt("Coins", 6); }, true},
      {"same number as another type", [](PrefStore& s) { s.SetFloat("Coins", 5.0f); }, true},
      {"negative zero over zero", [](PrefStore& s) { s.SetFloat("Volume", -0.0f); }, true},
      {"other string", [](PrefStore& s) { s.SetString("Name", "Hero"); }, true},
      {"new key", [](PrefStore& s) { s.SetInt("Fresh", 0); }, true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    // A file for each case keeps the writes of one from becoming the starting state of the next.
    const fs::path file = dir_ / ("case" + std::to_string(i) + ".db");
    PrefStore store(file);
    // Seeded before the lock is taken, so these writes succeed and only the one under test can log
    // an error.
    store.SetInt("Coins", 5);
    store.SetFloat("Volume", 0.0f);
    store.SetString("Name", "hero");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
      skytest::LogCapture log;
      cases[i].write(store);
      EXPECT_EQ(log.Lines("error").size(), cases[i].reachesDisk ? 1u : 0u) << log.All();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
}

// Both ways of running without a database must behave like a store.
struct MemoryOnlyCase {
  const char* name;
  std::function<std::unique_ptr<PrefStore>(const fs::path& dir)> make;
  // Counts the opening and all later writes together, so a store that cannot reach its file may
  // complain once in all.
  std::size_t expectedErrors;
};

class PrefStoreMemoryOnlyTest : public PrefStoreTest, public ::testing::WithParamInterface<MemoryOnlyCase> {};

TEST_P(PrefStoreMemoryOnlyTest, KeepsWorkingInMemory) {
  // Starts before the store is made, as the expected error may come from the constructor.
  skytest::LogCapture log;
  auto store = GetParam().make(dir_);
  ASSERT_NE(store, nullptr);
  const auto entries = RoundTripEntries();
  for (const auto& e : entries) Set(*store, e.key, e.value);
  store->SetInt("TotalScore", 7);
  store->DeleteKey("PlayerName");
  for (const auto& e : entries) {
    SCOPED_TRACE("key '" + e.key + "'");
    // These two were changed after the table was written, and are checked on their own below.
    if (e.key == "TotalScore" || e.key == "PlayerName") continue;
    EXPECT_TRUE(Same(ReadLike(*store, e.key, e.value), e.value));
  }
  EXPECT_EQ(store->GetInt("TotalScore"), 7);
  EXPECT_FALSE(store->HasKey("PlayerName"));
  EXPECT_EQ(log.Lines("error").size(), GetParam().expectedErrors) << log.All();
  EXPECT_TRUE(log.Lines("warning").empty()) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Modes, PrefStoreMemoryOnlyTest,
                         ::testing::Values(MemoryOnlyCase{"InMemory",
                                                          [](const fs::path&) {
                                                            auto store = PrefStore::InMemory();
                                                            EXPECT_TRUE(store->Path().empty());
                                                            return store;
                                                          },
                                                          0},
                                           // A regular file where a directory should be: unwritable even for root.
                                           MemoryOnlyCase{"UnwritableLocation",
                                                          [](const fs::path& dir) {
                                                            WriteFile(dir / "blocker", "not a directory");
                                                            const fs::path file =
                                                                dir / "blocker" / "profile" / "prefs.db";
                                                            auto store = std::make_unique<PrefStore>(file);
                                                            // The requested path is still reported, although no
                                                            // file could be created there.
                                                            EXPECT_EQ(store->Path(), file);
                                                            return store;
                                                          },
                                                          1}),
                         [](const ::testing::TestParamInfo<MemoryOnlyCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PrefStoreTest, MovedStoreKeepsWritingToTheSameFile) {
  PrefStore first(file_);
  first.SetInt("BeforeMove", 1);
  PrefStore second(std::move(first));
  second.SetInt("AfterMove", 2);
  // Already has a file of its own open, so the assignment must let go of other.db and take over
  // the connection to the first file.
  PrefStore third(dir_ / "other.db");
  third = std::move(second);
  third.SetString("AfterAssign", "three");
  EXPECT_EQ(third.Path(), file_);
  // Opened while the third store is still alive, so the writes must be visible to another
  // connection without a close.
  PrefStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("BeforeMove"), 1);
  EXPECT_EQ(reopened.GetInt("AfterMove"), 2);
  EXPECT_EQ(reopened.GetString("AfterAssign"), "three");
}

TEST_F(PrefStoreTest, DumpKeepsEachType) {
  auto store = PrefStore::InMemory();
  // All floats here are finite, because JSON has no NaN or infinity and the library prints those
  // as null.
  const std::vector<Entry> entries = {
      {"Lives", 3}, {"Negative", -17}, {"Volume", 1.0f}, {"Half", 0.5f}, {"Tenth", 0.1f}, {"Name", std::string("Ace")},
  };
  for (const auto& e : entries) Set(*store, e.key, e.value);
  const nlohmann::json dump = store->Dump();
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump.size(), entries.size());
  for (const auto& e : entries) {
    SCOPED_TRACE(e.key);
    ASSERT_TRUE(dump.contains(e.key));
    const nlohmann::json& j = dump[e.key];
    if (const int* i = std::get_if<int>(&e.value)) {
      EXPECT_TRUE(j.is_number_integer());
      EXPECT_EQ(j.get<int>(), *i);
    } else if (const float* f = std::get_if<float>(&e.value)) {
      EXPECT_TRUE(j.is_number_float());
      EXPECT_EQ(j.get<float>(), *f);
      // The point keeps a whole float apart from an int in the text: 1.0f must print as 1.0, since
      // a bare 1 would read back as an integer.
      EXPECT_NE(j.dump().find('.'), std::string::npos) << j.dump();
    } else {
      EXPECT_TRUE(j.is_string());
      EXPECT_EQ(j.get<std::string>(), std::get<std::string>(e.value));
    }
  }
  EXPECT_EQ(dump["Volume"].dump(), "1.0");
  // Checks for the short float form, which a value widened to double would not give.
  EXPECT_EQ(dump["Tenth"].dump(), "0.1");
}

}  // namespace
