#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/Localization/Language.h"

namespace Localization {

// The translation table's text read into languages. Lines end at line feeds (a carriage return
// before one is dropped) and empty lines are skipped; columns are separated by tabs. The header's
// first column is ignored and each further column names a language; every later line is a key and
// one text per language, and a language keeps the first text given for a key. A line shorter than
// the header gives the missing languages nothing.
class Table {
 public:
  std::vector<std::string> lines;
  std::vector<Language> languages;

  static Table Parse(std::string_view text);
  static std::vector<std::string> Split(std::string_view text, char separator);
};

}  // namespace Localization
