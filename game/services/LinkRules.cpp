/*
 * Judges outside text by its characters alone, without contacting anything. Package names are cut
 * at the dots and checked segment by segment, while links need a known scheme, permitted
 * characters and a host. Letters and digits are plain ASCII ranges, so the result does not depend
 * on the locale.
 */
#include "services/LinkRules.h"

#include <algorithm>

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSegment(std::string_view s) {
  return !s.empty() && IsLetter(s.front()) &&
         std::all_of(s.begin(), s.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; });
}

// Only `text` is folded to lower case, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool LinkRules::IsPackageName(std::string_view text) {
  if (text.empty() || text.size() > kMaxPackageLength) return false;
  int segments = 0;
  for (std::size_t start = 0;;) {
    // For "com.game" the first dot is at 3, giving "com"; the search goes on from 4 and finds
    // none, so "game" is the second and last segment. A leading, trailing or doubled dot leaves an
    // empty segment, which is refused.
    const std::size_t dot = text.find('.', start);
    if (!IsSegment(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
      return false;
    ++segments;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return segments >= 2;
}

bool LinkRules::IsWebLink(std::string_view text) {
  std::size_t rest = 0;
  if (StartsWithNoCase(text, "https://"))
    rest = 8;
  else if (StartsWithNoCase(text, "http://"))
    rest = 7;
  else
    return false;
  const bool clean = std::all_of(text.begin(), text.end(), [](char c) {
    // As a signed char, bytes from 0x80 up would be negative and fail the test below; unsigned,
    // they pass.
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7f && c != '\\';
  });
  const std::string_view host = text.substr(rest, text.find_first_of("/?#", rest) - rest);
  return clean && !host.empty() && host.front() != '@' && host.front() != ':';
}
