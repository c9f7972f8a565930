#pragma once

#include <string>

namespace eng {

// What a finished request brought back. `error` is empty only for a complete 2xx answer; a
// transport failure has status 0.
struct HttpResponse {
  int status = 0;
  std::string body;
  std::string error;

  bool ok() const { return error.empty(); }
};

}  // namespace eng
