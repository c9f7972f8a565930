#include "services/NetworkTime.h"

#include <array>
#include <cstddef>

namespace {

// Reads `digits` decimal digits at `at`; -1 when there are not that many.
int Digits(std::string_view s, std::size_t at, std::size_t digits) {
  if (at + digits > s.size()) return -1;
  int v = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

// Fields of "dd-MM-yyyy#HH:mm:ss": where each starts, how long it is and what follows it.
struct Part {
  std::size_t at;
  std::size_t digits;
  char after;
};
constexpr std::array<Part, 6> kParts = {
    {{0, 2, '-'}, {3, 2, '-'}, {6, 4, '#'}, {11, 2, ':'}, {14, 2, ':'}, {17, 2, '\0'}}};
constexpr std::size_t kLength = 19;

}  // namespace

std::optional<DateTime> NetworkTime::Parse(std::string_view reply) {
  while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) reply.remove_suffix(1);
  if (reply.size() != kLength) return std::nullopt;
  std::array<int, 6> v{};
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    const Part& p = kParts[i];
    v[i] = Digits(reply, p.at, p.digits);
    if (v[i] < 0) return std::nullopt;
    if (p.after && reply[p.at + p.digits] != p.after) return std::nullopt;
  }
  return DateTime::Make(v[2], v[1], v[0], v[3], v[4], v[5]);
}
