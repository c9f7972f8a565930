#pragma once

#include <memory>
#include <string>

#include "engine/app/EngineSystem.h"
#include "engine/net/HttpOptions.h"
#include "engine/net/WebRequest.h"

namespace eng {

class Engine;

// Asynchronous GET requests on libcurl. Requests run inside curl's multi interface and are polled
// once per frame (before Update), so a routine waiting on one sees it finish in the frame it did.
// Only http and https are requested, redirects are not followed, TLS peers and host names are
// always verified, and each request has connect and total time-outs and a cap on the body size.
class Http : public EngineSystem {
 public:
  Http();
  ~Http() override;
  const char* name() const override { return "http"; }

  // The engine's HTTP service; null when none was installed.
  static Http* Of(const Engine& engine);

  std::shared_ptr<WebRequest> Get(const std::string& url, const HttpOptions& options = {});

  // Moves every request on without waiting; finished ones are filled in.
  void Poll();
  void OnPreUpdate() override { Poll(); }
  int inFlight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

void InstallHttp(Engine& engine);

}  // namespace eng
