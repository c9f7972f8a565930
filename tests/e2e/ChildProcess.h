#pragma once

// Programs run beside a test: a server that stays up while the test runs (stopped by its own id),
// and a program whose standard output lines are stamped with the wall-clock time they arrived.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace e2e {

class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], nullptr, nullptr, args.data(), environ) != 0) pid_ = -1;
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool running() const { return pid_ > 0; }
  // Ends it the way a host going away would (SIGKILL) or politely (SIGTERM); returns its status.
  int Stop(int signal = SIGTERM) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
};

struct StampedLine {
  double seconds;  // since the command started
  std::string text;
};

struct StampedRun {
  int code = -1;
  std::vector<StampedLine> lines;
};

// `onLine` sees each line as it arrives, while the program runs.
inline StampedRun RunStamped(const std::string& command, const std::function<void(const StampedLine&)>& onLine = {}) {
  StampedRun r;
  const auto start = std::chrono::steady_clock::now();
  FILE* out = popen(command.c_str(), "r");
  if (!out) return r;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, out)) {
    std::string line(buf);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    r.lines.push_back({std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), line});
    if (onLine) onLine(r.lines.back());
  }
  const int status = pclose(out);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Waits for a file a child writes once it is ready; empty when it does not come in time.
inline std::string AwaitFile(const std::filesystem::path& file, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream in(file);
    std::string text;
    if (in >> text) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

}  // namespace e2e
