#pragma once

#include <string>

#include "engine/net/HttpResponse.h"

namespace eng {

// One GET in flight. The Http system fills it in when it polls, on the main thread, so game code
// reads it without locks: `isDone()` once per frame (or `co_await Until(...)`), then `response()`.
class WebRequest {
 public:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  // Meaningful once done.
  const HttpResponse& response() const { return response_; }
  // Abandons the request; it ends as done with the error "disposed".
  void Dispose() { disposed_ = true; }
  bool disposed() const { return disposed_; }

  void Finish(HttpResponse response) {
    response_ = std::move(response);
    done_ = true;
  }

 private:
  std::string url_;
  HttpResponse response_;
  bool done_ = false;
  bool disposed_ = false;
};

}  // namespace eng
