#include "Fault.h"

#include <charconv>

namespace publisher {

namespace {
std::optional<int> Number(const std::string& text, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
  return v;
}
}  // namespace

std::optional<Fault> Fault::Parse(const std::string& text) {
  if (text == "drop") return Fault{Kind::Drop, 0};
  if (text == "hang") return Fault{Kind::Hang, 0};
  if (text == "garbage") return Fault{Kind::Garbage, 0};
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string name = text.substr(0, colon), arg = text.substr(colon + 1);
  if (name == "slow")
    if (auto ms = Number(arg, 0, 600000)) return Fault{Kind::Slow, *ms};
  if (name == "status")
    if (auto status = Number(arg, 100, 599)) return Fault{Kind::Status, *status};
  return std::nullopt;
}

}  // namespace publisher
