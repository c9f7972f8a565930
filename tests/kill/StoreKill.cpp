// Kills the game at random moments of real play and checks its store after each kill: the database
// passes SQLite's integrity check, nothing was moved aside as corrupt, and every write the store
// reported durable is still there (or replaced by a write the game had started after it).
//
//   store_kill [--kills N] [--seed S] [--work DIR]     the checker (default 20 kills, seed 1)
//   store_kill child FD script|pilot RUNNER-ARGS...    one game run, reporting its writes on FD
//
// The game runs as a child process in one data folder that every round shares, so progress, the
// shop's purchases and the level-complete payouts pile up across the kills. A run is played by its
// input script, or by the autopilot (a shipped level won, then its level-complete screen tapped on).

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/app/Runner.h"
#include "engine/store/PrefStore.h"
#include "kill/WriteJournal.h"
#include "support/autopilot/Autopilot.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The level-complete screen shows its stars and level-up card for about 3 s; the autopilot's run ends
// this long after the screen loads, its taps on it done.
constexpr double kPayoutLinger = 5.0;
// Wall times of the autopilot's runs in the debug build (sanitizers) on a busy machine.
constexpr double kPilotLevelSeconds = 45.0;
constexpr double kPayoutSeconds = 6.0;

struct Scenario {
  std::string name;
  std::vector<std::string> args;
  double longestSeconds;  // wall time of a whole run; kills land anywhere in it
  bool autopilot = false;
};

// The scripted shop: every tab and every item of it, bought with the coins of earlier rounds.
json ShopScript() {
  json events = json::array();
  double at = 0.5;
  for (const auto& [tab, item] : std::vector<std::pair<std::string, std::string>>{
           {"Weapns", "Weapon"}, {"Hats", "Hats"}, {"SunGlasses", "SunGlass"}, {"Masks", "Mask"}}) {
    events.push_back({{"at", at}, {"press", tab}});
    for (int i = 1; i <= 4; ++i) events.push_back({{"at", at += 0.3}, {"press", item + std::to_string(i)}});
    at += 0.4;
  }
  return events;
}

std::vector<Scenario> Scenarios(const fs::path& work) {
  const fs::path fixtures = SKY_FIXTURES, rules = fixtures / "levels-rules";
  std::ofstream(work / "shop.json") << ShopScript().dump();
  return {
      // The first level fought, the key taken, the goal entered and the level-complete payout.
      {"level",
       {"--assets", rules.string(), "--input", (rules / "input" / "play.json").string(), "--set-int", "SelectedChar=1",
        "--seconds", "58"},
       5.0},
      // The item shop with coins to spend.
      {"shop",
       {"--assets", SKY_ASSETS, "--scene", "CharSetUp", "--input", (work / "shop.json").string(), "--set-int",
        "SelectedChar=1", "--set-int", "TotalScore=40000", "--seconds", "8"},
       3.0},
      // The autopilot winning the first shipped level, then the level-complete screen's payout.
      {"pilot level",
       {"--assets", SKY_ASSETS, "--scene", "Level1", "--set-int", "SelectedChar=1", "--set-int", "ClickedLevel=1",
        "--seconds", "90"},
       kPilotLevelSeconds, true},
      // The level-complete screen of a frontier win: coins, the next slot opened, the level-up card taken.
      {"payout",
       {"--assets", SKY_ASSETS, "--scene", "LevelComplete", "--set-int", "SelectedChar=1", "--set-int",
        "ClickedLevel=3", "--set-int", "UnLockedLevels=3", "--seconds", "8"},
       kPayoutSeconds, true},
  };
}

int Child(int fd, const std::string& player, std::vector<std::string> args) {
  AutopilotSettings pilot;
  pilot.stopAt = "LevelComplete";
  pilot.lingerSeconds = kPayoutLinger;
  eng::RunnerSetup setup;
  setup.registerTypes = RegisterGameTypes;
  setup.installSystems = [fd, pilot, player](eng::Engine& engine) {
    if (player == "pilot") Autopilot::Installer(pilot)(engine);
    else InstallGameSystems(engine);
    engine.prefs().SetWriteWatcher([fd](std::string_view key, const json& value, bool durable) {
      // One write(2) per line: the pipe keeps it whole, and it is out of this process at once.
      const std::string line = std::string(durable ? "done" : "try") + "\t" + std::string(key) + "\t" + value.dump() + "\n";
      if (::write(fd, line.data(), line.size()) < 0) std::perror("store_kill child");
    });
  };
  args.insert(args.begin(), {"--headless", "--publisher", "off"});
  return eng::Runner::Main(args, setup);
}

// Reads whatever the pipe holds within `timeoutMs`; false at end of file.
bool ReadSome(int fd, std::string& buffer, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return true;
  char chunk[4096];
  const ssize_t n = ::read(fd, chunk, sizeof chunk);
  if (n <= 0) return false;
  buffer.append(chunk, static_cast<size_t>(n));
  return true;
}

void TakeLines(std::string& buffer, WriteJournal& journal) {
  size_t start = 0;
  for (size_t nl; (nl = buffer.find('\n', start)) != std::string::npos; start = nl + 1)
    if (!journal.Take(buffer.substr(start, nl - start)))
      std::cerr << "store_kill: unreadable report line: " << buffer.substr(start, nl - start) << "\n";
  buffer.erase(0, start);
}

struct Round {
  bool killed = false;  // false: the run ended by itself before the kill
  int status = 0;
  double seconds = 0;  // wall time from the start to the kill or the run's own end
};

Round Play(const char* self, const Scenario& scenario, double killAfter, const fs::path& work, WriteJournal& journal) {
  const fs::path log = work / "runs.log";
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // The runs' own lines go to one log beside the data folder.
    if (std::FILE* out = std::fopen(log.c_str(), "a")) {
      ::dup2(::fileno(out), 1);
      ::dup2(::fileno(out), 2);
    }
    std::vector<std::string> argv = {self, "child", std::to_string(fds[1]), scenario.autopilot ? "pilot" : "script",
                                     "--data-dir", (work / "data").string()};
    argv.insert(argv.end(), scenario.args.begin(), scenario.args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(self, raw.data());
    std::_Exit(127);
  }
  ::close(fds[1]);
  std::string buffer;
  Round round;
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::duration<double>(killAfter);
  bool open = true;
  while (open && std::chrono::steady_clock::now() < deadline) {
    open = ReadSome(fds[0], buffer, 5);
    TakeLines(buffer, journal);
  }
  if (open) {
    round.killed = ::kill(pid, SIGKILL) == 0;
  }
  round.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::waitpid(pid, &round.status, 0);
  if (round.killed && !(WIFSIGNALED(round.status) && WTERMSIG(round.status) == SIGKILL)) round.killed = false;
  while (ReadSome(fds[0], buffer, 100)) TakeLines(buffer, journal);
  TakeLines(buffer, journal);
  ::close(fds[0]);
  return round;
}

std::string IntegrityOf(const fs::path& db) {
  sqlite3* handle = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    result.clear();
    sqlite3_exec(
        handle, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          static_cast<std::string*>(out)->append(values[0] ? values[0] : "null");
          return 0;
        },
        &result, nullptr);
  }
  sqlite3_close(handle);
  return result;
}

bool AnyAside(const fs::path& data) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data, ec))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

struct Options {
  int kills = 20;
  unsigned seed = 1;
  fs::path work;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--kills") o.kills = std::stoi(argv[i + 1]);
    else if (flag == "--seed") o.seed = static_cast<unsigned>(std::stoul(argv[i + 1]));
    else if (flag == "--work") o.work = argv[i + 1];
    else throw std::invalid_argument("unknown flag " + flag);
  }
  if (o.work.empty()) o.work = fs::temp_directory_path() / ("store-kill-" + std::to_string(::getpid()));
  return o;
}

int Check(const char* self, const Options& o) {
  fs::remove_all(o.work);
  fs::create_directories(o.work / "data");
  const std::vector<Scenario> scenarios = Scenarios(o.work);
  const fs::path db = o.work / "data" / "prefs.db";
  std::mt19937 random(o.seed);
  WriteJournal journal;
  int kills = 0, rounds = 0, faults = 0, checked = 0;
  std::map<std::string, int> killsOf;
  // Each scenario's window for the kill starts at its expected length and shrinks to a run's measured
  // length when one ends by itself: a faster machine or build still has its runs killed mid-play.
  std::vector<double> window;
  for (const Scenario& s : scenarios) window.push_back(s.longestSeconds);
  while (kills < o.kills && rounds < o.kills * 3) {
    const size_t which = static_cast<size_t>(rounds++) % scenarios.size();
    const Scenario& scenario = scenarios[which];
    const double killAfter = std::uniform_real_distribution<double>(0.05, window[which])(random);
    const Round round = Play(self, scenario, killAfter, o.work, journal);
    if (!round.killed) window[which] = std::max(0.1, std::min(window[which], round.seconds));
    kills += round.killed;
    killsOf[scenario.name] += round.killed;
    if (!round.killed && !(WIFEXITED(round.status) && WEXITSTATUS(round.status) == 0)) {
      std::cerr << "store_kill: the " << scenario.name << " run failed by itself (status " << round.status
                << "; see " << (o.work / "runs.log").string() << ")\n";
      ++faults;
    }
    if (!fs::exists(db)) {
      // Killed before the store was opened; after a durable write the database must be there.
      if (journal.durableWrites() > 0) {
        std::cerr << "store_kill: round " << rounds << " (" << scenario.name << "): durable writes reported, no "
                  << db.string() << "\n";
        ++faults;
      }
      continue;
    }
    ++checked;
    std::vector<std::string> found;
    if (const std::string integrity = IntegrityOf(db); integrity != "ok") found.push_back("integrity: " + integrity);
    if (AnyAside(o.work / "data")) found.push_back("the database was moved aside as corrupt");
    const json stored = eng::PrefStore(db).Dump();
    for (std::string& lost : journal.Check(stored)) found.push_back(std::move(lost));
    for (const std::string& f : found)
      std::cerr << "store_kill: round " << rounds << " (" << scenario.name << ", killed at " << killAfter
                << " s): " << f << "\n";
    faults += static_cast<int>(found.size());
    journal.Settle(stored);
  }
  std::cout << "store_kill: " << kills << " kills in " << rounds << " runs, " << checked << " databases checked, "
            << journal.durableWrites() << " durable writes reported, " << faults << " faults; kills:";
  for (const auto& [name, n] : killsOf) std::cout << " " << name << " " << n;
  std::cout << "\n";
  if (journal.durableWrites() == 0) {
    std::cerr << "store_kill: no run reported a durable write\n";
    return 1;
  }
  if (kills < o.kills) {
    std::cerr << "store_kill: only " << kills << " of " << o.kills << " runs were still going when killed\n";
    return 1;
  }
  if (faults == 0) fs::remove_all(o.work);
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc >= 4 && std::strcmp(argv[1], "child") == 0)
      return Child(std::stoi(argv[2]), argv[3], std::vector<std::string>(argv + 4, argv + argc));
    return Check("/proc/self/exe", Parse(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "store_kill: " << e.what() << "\n";
    return 2;
  }
}
