/*
 * Splits the translation text into lines and the lines into columns, then fills one Language per
 * header column.
 */
#include "services/Localization/Table.h"

namespace Localization {

std::vector<std::string> Table::Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty parts are kept, so columns hold their places: "a,,b" split at commas gives "a", "" and
  // "b", and an empty text gives one empty part.
  while (true) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

Table Table::Parse(std::string_view text) {
  Table table;
  for (std::string& line : Split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) table.lines.push_back(std::move(line));
  }
  if (table.lines.empty()) return table;
  const std::vector<std::string> header = Split(table.lines.front(), '\t');
  for (size_t j = 1; j < header.size(); ++j) table.languages.emplace_back(header[j]);
  for (size_t i = 1; i < table.lines.size(); ++i) {
    const std::vector<std::string> columns = Split(table.lines[i], '\t');
    // Column 0 is the key, so language j reads column j + 1.
    for (size_t j = 0; j < table.languages.size() && j + 1 < columns.size(); ++j)
      table.languages[j].Add(columns[0], columns[j + 1]);
  }
  return table;
}

}  // namespace Localization
