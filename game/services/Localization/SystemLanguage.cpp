/*
 * Turns a locale name into an English language name by cutting out its language code and looking
 * that up in a fixed list.
 */
#include "services/Localization/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kNames{{
    {"en", "English"},
    {"es", "Spanish"},
    {"fr", "French"},
    {"de", "German"},
    {"it", "Italian"},
    {"pt", "Portuguese"},
    {"nl", "Dutch"},
    {"ru", "Russian"},
    {"pl", "Polish"},
    {"tr", "Turkish"},
    {"sv", "Swedish"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"zh", "Chinese"},
    {"ar", "Arabic"},
    {"hi", "Hindi"},
}};

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  if (code.empty() || code == "C" || code == "POSIX") return "English";
  std::string lower;
  // std::tolower is undefined for negative values, hence the cast to unsigned char.
  for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The whole code must match: "pt_BR" is cut to "pt" and gives "Portuguese", while "eng" finds
  // nothing.
  for (const auto& [iso, name] : kNames)
    if (iso == lower) return std::string(name);
  return "Unknown";
}

std::string SystemLanguage::FromEnvironment(const Lookup& getenv) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv ? getenv(name) : std::getenv(name);
    // A variable set to nothing counts as unset. The first one with content decides, even when its
    // language turns out "Unknown".
    if (value && *value) return FromLocale(value);
  }
  return FromLocale("");
}
