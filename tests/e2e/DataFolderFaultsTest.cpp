// The game on a data folder that cannot take writes: a full disk (a tmpfs of a few hundred
// kilobytes, filled up) and a read-only one (the same tmpfs bound over itself read-only, which an
// unprivileged user may do in its own namespace where a plain read-only remount is refused). Both are mounted
// inside a user and mount namespace of the test's own (`unshare -rm`), so no privilege is needed
// and the mounts end with the run. Expected: the game plays on with what the folder held plus the
// changes of this session kept in memory, says so once in the log and once in a toast, and leaves
// every file as it was.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "GameRun.h"
#include "support/ReadText.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Files = std::map<std::string, std::string>;

Files Contents(const fs::path& dir) {
  Files out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) out[e.path().filename().string()] = skytest::ReadText(e.path());
  return out;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

int Shell(const std::string& script) {
  const int status = std::system(script.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether this machine lets an unprivileged process mount a tmpfs in a namespace of its own.
bool CanMountInNamespace(const fs::path& at) {
  fs::create_directories(at);
  return Shell("unshare --user --map-root-user --mount sh -c 'mount -t tmpfs -o size=64k tmpfs " + Quote(at) +
               "' >/dev/null 2>&1") == 0;
}

// Played from memory (what the folder held, and this session's change), with one log line above
// info level and one toast, both naming the folder's trouble.
void ExpectPlayedFromMemoryWithOneMessage(const std::string& err, const fs::path& storeDump, const char* says) {
  json store = json::parse(skytest::ReadText(storeDump));
  EXPECT_EQ(store["Marker"], "seed") << "the progress on disk was read";
  EXPECT_EQ(store["TotalScore"], 5000) << "the change is kept in memory";
  std::vector<std::string> serious, toasts;
  for (size_t at = 0; at < err.size();) {
    const size_t end = std::min(err.find('\n', at), err.size());
    const std::string line = err.substr(at, end - at);
    if (line.starts_with("[warning]") || line.starts_with("[error]")) serious.push_back(line);
    if (line.find("sdk: toast") != std::string::npos) toasts.push_back(line);
    at = end + 1;
  }
  ASSERT_EQ(serious.size(), 1u) << err;
  EXPECT_NE(serious[0].find(says), std::string::npos) << serious[0];
  ASSERT_EQ(toasts.size(), 1u) << err;
  EXPECT_NE(toasts[0].find(says), std::string::npos) << toasts[0];
}

struct DiskCase {
  const char* name;
  const char* prepare;  // shell run on the mounted folder "$D" after the seed files are copied in
  const char* says;     // what the one log line and the toast name as the cause
  friend void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.name; }
};

class DataFolderFaults : public ::testing::TestWithParam<DiskCase> {
 protected:
  std::string Game(const fs::path& data, const std::string& extra) const {
    const auto supp = (fs::path(SKY_FIXTURES) / ".." / "lsan.supp").lexically_normal();
    return "LSAN_OPTIONS=suppressions=" + supp.string() + ":print_suppressions=0 timeout 120 " + SKY_GAME_BINARY +
           " --headless --assets " + Quote(e2e::Assets()) + " --screens services --publisher off --seconds 2 --data-dir " +
           Quote(data) + " " + extra;
  }
  skytest::TempDir dir;
};

TEST_P(DataFolderFaults, PlayGoesOnFromMemoryWithOneMessageAndNothingOnDiskChanges) {
  const DiskCase& c = GetParam();
  const fs::path mount = dir.path() / "mnt", seed = dir.path() / "seed", after = dir.path() / "after";
  if (!CanMountInNamespace(mount))
    GTEST_SKIP() << "this machine does not let a process mount a tmpfs in its own user namespace (unshare -rm)";

  // A played game's folder: the store with progress in it and the services record.
  ASSERT_EQ(Shell(Game(seed, "--set-int TotalScore=1234 --set-string Marker=seed 2>/dev/null")), 0);
  const Files before = Contents(seed);
  ASSERT_TRUE(before.contains("prefs.db") && before.contains("GameData.dat"));

  fs::create_directories(after);
  const std::string inside = "set -e; D=" + Quote(mount) + "; mount -t tmpfs -o size=512k tmpfs \"$D\"; cp -a " +
                             Quote(seed) + "/. \"$D\"/; " + c.prepare + "; set +e; " +
                             Game(mount, "--set-int TotalScore=5000 --dump-store " + Quote(dir.path() / "store.json") +
                                             " 2>" + Quote(dir.path() / "stderr.txt")) +
                             "; echo $? >" + Quote(dir.path() / "rc") + "; rm -f \"$D/zz-filler\" 2>/dev/null; cp -a \"$D\"/. " +
                             Quote(after) + "/";
  const fs::path script = dir.Write("inside.sh", inside);
  ASSERT_EQ(Shell("unshare --user --map-root-user --mount sh " + Quote(script)), 0);
  const std::string err = skytest::ReadText(dir.path() / "stderr.txt");
  ASSERT_EQ(skytest::ReadText(dir.path() / "rc"), "0\n") << err;
  EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;

  ExpectPlayedFromMemoryWithOneMessage(err, dir.path() / "store.json", c.says);

  // Nothing on disk changed: the same files, byte for byte (the store's file as well, since no
  // write got through), and the store still opens with the old progress.
  Files now = Contents(after);
  for (const char* companion : {"prefs.db-wal", "prefs.db-shm"})
    if (now.contains(companion) && !before.contains(companion)) now.erase(companion);
  EXPECT_EQ(now.size(), before.size());
  for (const auto& [name, bytes] : before) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(now.contains(name));
    EXPECT_EQ(now[name], bytes);
  }
  const fs::path check = dir.path() / "check";
  fs::copy(after, check, fs::copy_options::recursive);
  ASSERT_EQ(Shell(Game(check, "--dump-store " + Quote(dir.path() / "check.json") + " 2>" +
                                   Quote(dir.path() / "check-err.txt"))),
            0);
  json reopened = json::parse(skytest::ReadText(dir.path() / "check.json"));
  EXPECT_EQ(reopened["TotalScore"], 1234);
  EXPECT_EQ(reopened["Marker"], "seed");
  EXPECT_EQ(skytest::ReadText(dir.path() / "check-err.txt").find("[warning]"), std::string::npos)
      << skytest::ReadText(dir.path() / "check-err.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataFolderFaults,
    ::testing::Values(DiskCase{"full", "cat /dev/zero >\"$D/zz-filler\" 2>/dev/null || true", "full"},
                      DiskCase{"readOnly", "mount --bind \"$D\" \"$D\" && mount -o remount,bind,ro \"$D\"", "read-only"}),
    [](const ::testing::TestParamInfo<DiskCase>& i) { return std::string(i.param.name); });

// Without a namespace of its own, a folder the player may not write: permissions deny every user
// but root, so as root this says why it is skipped (the namespace cases above cover root).
TEST(DataFolderPermissions, AFolderWithoutWritePermissionIsPlayedFromMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which file permissions do not stop";
  skytest::TempDir dir;
  const fs::path data = dir.path() / "data";
  const auto supp = (fs::path(SKY_FIXTURES) / ".." / "lsan.supp").lexically_normal();
  const std::string game = "LSAN_OPTIONS=suppressions=" + supp.string() + ":print_suppressions=0 timeout 120 " +
                           SKY_GAME_BINARY + " --headless --assets " + Quote(e2e::Assets()) +
                           " --screens services --publisher off --seconds 2 --data-dir " + Quote(data) + " ";
  ASSERT_EQ(Shell(game + "--set-int TotalScore=1234 --set-string Marker=seed 2>/dev/null"), 0);
  const Files before = Contents(data);
  ASSERT_EQ(Shell("chmod a-w " + Quote(data) + " " + Quote(data) + "/*"), 0);
  const int rc = Shell(game + "--set-int TotalScore=5000 --dump-store " + Quote(dir.path() / "store.json") + " 2>" +
                       Quote(dir.path() / "stderr.txt"));
  Shell("chmod -R u+w " + Quote(data));
  const std::string err = skytest::ReadText(dir.path() / "stderr.txt");
  ASSERT_EQ(rc, 0) << err;
  ExpectPlayedFromMemoryWithOneMessage(err, dir.path() / "store.json", "read-only");
  EXPECT_EQ(Contents(data), before);
}

}  // namespace
