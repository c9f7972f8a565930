#pragma once

#include <cstdint>
#include <string>

namespace eng {

// One column of a stored row as the database hands it back: its storage class and its value.
struct PrefCell {
  enum class Type { Null, Integer, Real, Text, Blob };
  Type type = Type::Null;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string bytes;  // Text and Blob

  static PrefCell Int(std::int64_t v) { return {Type::Integer, v, 0.0, {}}; }
  static PrefCell Real(double v) { return {Type::Real, 0, v, {}}; }
  static PrefCell Text(std::string v) { return {Type::Text, 0, 0.0, std::move(v)}; }
  static PrefCell Blob(std::string v) { return {Type::Blob, 0, 0.0, std::move(v)}; }
};

}  // namespace eng
