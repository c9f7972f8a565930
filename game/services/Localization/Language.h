#pragma once

#include <string>
#include <unordered_map>

namespace Localization {

// One column of the translation table: its name (upper-cased, trimmed) and its texts by key.
class Language {
 public:
  std::string name;
  std::unordered_map<std::string, std::string> keyValuePair;

  explicit Language(std::string header);

  // The translation of `key`; the empty text when this language has none.
  std::string ValueOfKey(const std::string& key) const;
  // Stores `value` unless the key is already there: the first row of a key wins.
  void Add(const std::string& key, std::string value);

  // Upper-cased and trimmed the way header names are compared.
  static std::string NormalName(std::string text);
};

}  // namespace Localization
