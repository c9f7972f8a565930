/*
 * Turns a fault's text form into a kind and a value. Parse tries the bare words first, then splits
 * at the first colon and gives the rest to Number, which takes a whole decimal integer within the
 * range of that kind.
 */
#include "Fault.h"

#include <charconv>

namespace publisher {

namespace {
std::optional<int> Number(const std::string& text, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // "12x" stops before the end, an empty text and an overflowing number set ec, and status:99
  // fails the range.
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
  return v;
}
}  // namespace

std::optional<Fault> Fault::Parse(const std::string& text) {
  struct Plain {
    const char* name;
    Kind kind;
  };
  for (const Plain& p : {Plain{"drop", Kind::Drop}, Plain{"hang", Kind::Hang}, Plain{"garbage", Kind::Garbage},
                         Plain{"reset", Kind::Reset}, Plain{"huge", Kind::Huge}})
    if (text == p.name) return Fault{p.kind, 0};
  struct WithValue {
    const char* name;
    Kind kind;
    int lo, hi;
  };
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string name = text.substr(0, colon), arg = text.substr(colon + 1);
  for (const WithValue& w : {WithValue{"slow", Kind::Slow, 0, 600000}, WithValue{"status", Kind::Status, 100, 599},
                             WithValue{"cut", Kind::Cut, 0, 1 << 30}})
    if (name == w.name)
      if (auto v = Number(arg, w.lo, w.hi)) return Fault{w.kind, *v};
  return std::nullopt;
}

}  // namespace publisher
