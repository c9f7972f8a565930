#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Fault.h"

namespace httplib {
class Server;
}

namespace publisher {

class InstallCounter;

// The publisher's host, run locally: "/ping", "/time" (day-month-year#hour:minute:second, UTC),
// the documents under "/data/", the house-ad pictures under "/ads/", "/exit.html", and
// "/installs/count?gamesid=ID", which counts one install of that game and answers the new count.
// Files are served only from the folders named, by plain file names, never from outside `root`.
// Faults can be set per path while it runs (see Fault for the kinds).
class PublisherServer {
 public:
  struct Options {
    std::filesystem::path root;
    std::filesystem::path database;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::optional<std::string> fixedTime;  // the "/time" reply, when set
  };

  explicit PublisherServer(Options options);
  ~PublisherServer();
  PublisherServer(const PublisherServer&) = delete;
  PublisherServer& operator=(const PublisherServer&) = delete;

  // Binds and starts serving on a thread of its own; the bound port, or -1 when it cannot bind.
  int Start();
  // Ends hanging and slow answers, then stops.
  void Stop();
  int port() const { return port_; }
  std::string baseAddress() const;

  // `path` is a request path ("/ping", "/data/BaseData.json") or "*" for every path.
  void SetFault(const std::string& path, Fault fault);
  void ClearFaults();
  void SetFixedTime(std::optional<std::string> reply);
  // Requests seen per path (faulty ones included).
  int Requests(const std::string& path) const;
  long long InstallCount(const std::string& gamesid) const;

 private:
  void Routes();
  std::optional<Fault> FaultFor(const std::string& path) const;
  // Waits `ms` (or until Stop); false when the server is stopping.
  bool Wait(std::optional<int> ms);
  std::optional<std::string> FileBytes(const std::string& folder, const std::string& name) const;
  void ServeFile(const std::string& folder, const std::string& name, void* response) const;
  std::string AnswerOf(const std::string& path) const;
  bool stopping() const;

  Options options_;
  std::unique_ptr<httplib::Server> server_;
  std::unique_ptr<InstallCounter> installs_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::string, Fault> faults_;
  std::map<std::string, int> requests_;
};

}  // namespace publisher
