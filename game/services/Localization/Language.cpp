/*
 * Stores one language's texts in a hash map and normalises its name once, on construction, so
 * names can be compared directly.
 */
#include "services/Localization/Language.h"

#include <algorithm>
#include <cctype>

namespace Localization {

Language::Language(std::string header) : name(NormalName(std::move(header))) {}

std::string Language::ValueOfKey(const std::string& key) const {
  const auto it = keyValuePair.find(key);
  return it == keyValuePair.end() ? std::string() : it->second;
}

// try_emplace leaves an existing entry untouched, where operator[] would overwrite it.
void Language::Add(const std::string& key, std::string value) { keyValuePair.try_emplace(key, std::move(value)); }

std::string Language::NormalName(std::string text) {
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), space));
  // base() of the reverse search is the position just after the last character that is not a
  // space, so " en " ends up as "EN". A text of spaces alone is already empty here, and the erased
  // range is empty too.
  text.erase(std::find_if_not(text.rbegin(), text.rend(), space).base(), text.end());
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace Localization
