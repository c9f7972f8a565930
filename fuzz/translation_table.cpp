// The translation table "MultiLanguageData": any bytes read into languages without a fault, one
// language per header column after the first, and each language holds, for every key, the text
// of the first line that gives that language a column.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/Localization/Table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Localization::Table;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Table table = Table::Parse(text);
  if (table.lines.empty()) {
    if (!table.languages.empty()) std::abort();
    return 0;
  }
  if (table.languages.size() + 1 != Table::Split(table.lines.front(), '\t').size()) std::abort();
  for (size_t j = 0; j < table.languages.size(); ++j) {
    const auto& language = table.languages[j];
    for (const auto& [key, value] : language.keyValuePair) {
      std::string first;
      bool found = false;
      for (size_t i = 1; i < table.lines.size() && !found; ++i) {
        const auto columns = Table::Split(table.lines[i], '\t');
        if (columns[0] == key && j + 1 < columns.size()) {
          first = columns[j + 1];
          found = true;
        }
      }
      if (!found || first != value || language.ValueOfKey(key) != value) std::abort();
    }
  }
  return 0;
}
