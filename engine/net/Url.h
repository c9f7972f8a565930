#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// Addresses built from a fixed base: outside text only ever lands in an escaped query value, so it
// cannot change the host, the path or add parameters.
class Url {
 public:
  using Query = std::vector<std::pair<std::string, std::string>>;

  // Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
  static std::string Escape(std::string_view value);
  // `base` without a trailing "/" joined with `path` (which starts with "/"), then the query.
  static std::string Join(std::string_view base, std::string_view path, const Query& query = {});
  // Only http and https addresses are requested.
  static bool IsHttp(std::string_view url);
};

}  // namespace eng
