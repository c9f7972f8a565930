/*
 * Builds and checks URL text: Join puts base, path and query together, passing keys and values
 * through Escape, while the path is taken as it is.
 */
#include "engine/net/Url.h"

namespace eng {

namespace {
// Spelled out in ASCII so the locale has no say.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
}  // namespace

// Works byte by byte: a space becomes %20 and a two-byte UTF-8 letter two escapes.
std::string Url::Escape(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// Base "a//", path "b" and a query of q = "x y" give "a/b?q=x%20y".
std::string Url::Join(std::string_view base, std::string_view path, const Query& query) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  std::string out(base);
  if (!path.empty() && path.front() != '/') out.push_back('/');
  out += path;
  char sep = '?';
  for (const auto& [key, value] : query) {
    out.push_back(sep);
    out += Escape(key) + "=" + Escape(value);
    sep = '&';
  }
  return out;
}

bool Url::IsHttp(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace eng
