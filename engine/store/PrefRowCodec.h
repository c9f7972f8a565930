#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/store/PrefCell.h"

namespace eng {

// How one store key lives in a database row (key, kind, ival, fval, sval). A float is kept twice:
// fval for people reading the file, ival as its exact 32-bit pattern, which is what decoding uses.
// Decoding is strict: a row whose cells do not have the types its kind needs is no value at all,
// so a damaged or hand-edited row reads as an absent key rather than as a wrong one.
class PrefRowCodec {
 public:
  // Stored in the `kind` column; never renumber, files on players' disks use them.
  enum class Kind : int { Int = 1, Float = 2, String = 3 };
  using Value = std::variant<int, float, std::string>;
  struct Row {
    PrefCell key, kind, ival, fval, sval;
  };

  static Row Encode(std::string_view key, const Value& value);
  // The key and its value; nothing for a row this version cannot read.
  static std::optional<std::pair<std::string, Value>> Decode(const Row& row);

 private:
  static std::optional<Value> DecodeValue(const Row& row);
};

}  // namespace eng
