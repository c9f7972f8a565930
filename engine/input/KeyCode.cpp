/*
 * Translates between key codes and names through one table expanded from the same list as the
 * enum, so a code's integer value is also its index in the table.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace eng {
namespace {

#define ENG_KEYCODE_NAME(name) std::string_view{#name},
constexpr std::array<std::string_view, kKeyCodeCount> kKeyNames{ENG_KEYCODE_LIST(ENG_KEYCODE_NAME)};
#undef ENG_KEYCODE_NAME

constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (EqualsIgnoreCase(kKeyNames[i], name)) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  // The cast to an unsigned type turns a negative value into a huge index, so this single test
  // rejects both ends.
  return index < kKeyNames.size() ? kKeyNames[index] : std::string_view{};
}

}  // namespace eng
