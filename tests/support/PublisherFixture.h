#pragma once

// The local publisher server on a free loopback port, serving a throwaway copy of its folder
// that a test may rewrite, with a throwaway install database.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "PublisherServer.h"
#include "support/TestWorld.h"

namespace skytest {

inline std::filesystem::path RepoRoot() { return (std::filesystem::path(SKY_FIXTURES) / ".." / "..").lexically_normal(); }

class PublisherFixture {
 public:
  PublisherFixture() {
    std::filesystem::copy(RepoRoot() / "apps/publisher-server/www", dir_.path() / "www",
                          std::filesystem::copy_options::recursive);
  }
  // Starts (again) on a free port, or on the port it had; the install counts stay.
  int Start() {
    server_.reset();
    publisher::PublisherServer::Options o;
    o.root = dir_.path() / "www";
    o.database = dir_.path() / "installs.db";
    o.port = port_ > 0 ? port_ : 0;
    server_ = std::make_unique<publisher::PublisherServer>(o);
    port_ = server_->Start();
    return port_;
  }
  void Stop() { server_.reset(); }
  publisher::PublisherServer& server() { return *server_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::filesystem::path Root() const { return dir_.path() / "www"; }
  nlohmann::json Document(const std::string& name) const {
    return nlohmann::json::parse(std::ifstream(dir_.path() / "www/data" / (name + ".json")));
  }
  void WriteDocument(const std::string& name, const nlohmann::json& doc) const {
    dir_.WriteJson("www/data/" + name + ".json", doc);
  }

 private:
  TempDir dir_;
  std::unique_ptr<publisher::PublisherServer> server_;
  int port_ = 0;
};

}  // namespace skytest
