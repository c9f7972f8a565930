#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/EngineSystem.h"
#include "engine/net/HttpOptions.h"
#include "engine/net/WebRequest.h"

namespace eng {

class Engine;
struct PartFile;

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
  // Downloads to `file`. The bytes go to "<file>.part" first, which replaces `file` only once the
  // whole body has arrived and been written; a transfer that fails, is cut, passes the body cap or
  // meets a full disk removes the part and leaves whatever `file` held before. The response's body
  // stays empty.
  std::shared_ptr<WebRequest> Download(const std::string& url, const std::filesystem::path& file,
                                       const HttpOptions& options = {});

  // Moves every request on without waiting; finished ones are filled in.
  void Poll();
  void OnPreUpdate() override { Poll(); }
  int inFlight() const;

 private:
  struct Impl;
  std::shared_ptr<WebRequest> Start(const std::string& url, const HttpOptions& options,
                                    std::unique_ptr<PartFile> file);
  std::unique_ptr<Impl> impl_;
};

void InstallHttp(Engine& engine);

}  // namespace eng
