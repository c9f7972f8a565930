// The local publisher server: serves the game's documents, network time, install counts and the
// house-ad picture from a folder, on loopback, with optional faults for trying the fallbacks.

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "PublisherServer.h"

namespace {

// A signal handler may do very little; setting a flag of this type is allowed, and the main loop
// does the actual stopping.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

std::filesystem::path DefaultDatabase() {
  // A variable that is set but empty counts as unset, here and for HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "skylinehero-publisher" / "installs.db";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/skylinehero-publisher/installs.db";
  return std::filesystem::temp_directory_path() / "skylinehero-publisher" / "installs.db";
}

// "PATH=MODE" pairs of --fault.
bool AddFaults(publisher::PublisherServer& server, const std::vector<std::string>& pairs) {
  for (const std::string& pair : pairs) {
    // Splits at the first "=": "/ping=status:503" gives the path "/ping" and the fault text
    // "status:503".
    const auto eq = pair.find('=');
    const auto fault = eq == std::string::npos ? std::nullopt : publisher::Fault::Parse(pair.substr(eq + 1));
    // Refuses a missing "=", an unknown fault and an empty path. Pairs before the bad one are
    // already set, but the caller then exits.
    if (!fault || eq == 0) {
      std::cerr << "publisher-server: --fault expects PATH=" << publisher::Fault::Forms() << ", got \"" << pair
                << "\"\n";
      return false;
    }
    server.SetFault(pair.substr(0, eq), *fault);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Skyline Hero's local publisher server"};
  publisher::PublisherServer::Options options;
  // This and the next two lines are defaults, which stay unless the matching option is given.
  options.root = SKY_PUBLISHER_ROOT;
  options.database = DefaultDatabase();
  options.port = 8765;
  std::vector<std::string> faults;
  std::string portFile, fixedTime;
  app.add_option("--root", options.root, "folder served (data/, ads/, exit.html)");
  app.add_option("--db", options.database, "SQLite file of the install counts");
  app.add_option("--host", options.host, "address to listen on (loopback by default)");
  app.add_option("--port", options.port, "port; 0 picks a free one")->check(CLI::Range(0, 65535));
  app.add_option("--port-file", portFile, "write the bound port to this file once listening");
  app.add_option("--time", fixedTime, "fixed reply of /time, e.g. 07-03-2020#18:05:09");
  app.add_option("--fault", faults, std::string("PATH=MODE: ") + publisher::Fault::Forms() + " (PATH * = every path)");
  // Returns from main by itself on a bad option or after printing the help.
  CLI11_PARSE(app, argc, argv);
  if (!fixedTime.empty()) options.fixedTime = fixedTime;

  try {
    // Opens the database too, so a failure there throws to the handler below and exits with 1.
    publisher::PublisherServer server(options);
    // Set before Start, so the very first request already meets its fault.
    if (!AddFaults(server, faults)) return 2;
    if (server.Start() < 0) {
      std::cerr << "publisher-server: cannot listen on " << options.host << ":" << options.port << "\n";
      return 1;
    }
    // Written only once the server is running, so whoever reads the port can connect straight
    // away.
    if (!portFile.empty()) std::ofstream(portFile) << server.port() << "\n";
    std::cerr << "publisher-server: serving " << options.root.string() << " on " << server.baseAddress() << "\n";
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop) pause();
    // Stopping happens here on the main thread, since locking and joining are not allowed in a
    // signal handler.
    server.Stop();
  } catch (const std::exception& e) {
    std::cerr << "publisher-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
