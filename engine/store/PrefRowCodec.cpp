/*
 * Translates between a key with its typed value and the five cells of a database row, keeping no
 * state and making no database calls. Encoding fills the cells that the value's kind needs and
 * leaves the others Null. Decoding checks the key first, then lets the kind choose which cells to
 * check and read.
 */
#include "engine/store/PrefRowCodec.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

namespace {

// Both ends are inclusive, and comparing in 64 bits lets callers test a value before narrowing it.
bool InRange(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

}  // namespace

PrefRowCodec::Row PrefRowCodec::Encode(std::string_view key, const Value& value) {
  Row row;
  row.key = PrefCell::Text(std::string(key));
  if (const int* i = std::get_if<int>(&value)) {
    row.kind = PrefCell::Int(static_cast<int>(Kind::Int));
    row.ival = PrefCell::Int(*i);
  } else if (const float* f = std::get_if<float>(&value)) {
    row.kind = PrefCell::Int(static_cast<int>(Kind::Float));
    // Going through an unsigned type keeps ival non-negative, as DecodeValue requires: -0.0f is
    // stored as 2147483648, 1.0f as 1065353216.
    row.ival = PrefCell::Int(std::bit_cast<std::uint32_t>(*f));
    row.fval = PrefCell::Real(*f);  // a NaN becomes NULL in the file; ival still has it
  } else {
    row.kind = PrefCell::Int(static_cast<int>(Kind::String));
    row.sval = PrefCell::Text(std::get<std::string>(value));
  }
  return row;
}

std::optional<std::pair<std::string, PrefRowCodec::Value>> PrefRowCodec::Decode(const Row& row) {
  if (row.key.type != PrefCell::Type::Text) return std::nullopt;
  std::optional<Value> value = DecodeValue(row);
  if (!value) return std::nullopt;
  return std::make_pair(row.key.bytes, std::move(*value));
}

std::optional<PrefRowCodec::Value> PrefRowCodec::DecodeValue(const Row& row) {
  if (row.kind.type != PrefCell::Type::Integer) return std::nullopt;
  const PrefCell& ival = row.ival;
  // The switch uses the full 64-bit kind, so 4294967297 is rejected rather than wrapping to 1.
  switch (row.kind.integer) {
    case static_cast<int>(Kind::Int):
      if (ival.type != PrefCell::Type::Integer ||
          !InRange(ival.integer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return std::nullopt;
      return static_cast<int>(ival.integer);
    case static_cast<int>(Kind::Float):
      // The bit pattern is authoritative: REAL loses -0.0 and turns NaN into NULL.
      if (ival.type == PrefCell::Type::Integer) {
        if (!InRange(ival.integer, 0, std::numeric_limits<std::uint32_t>::max())) return std::nullopt;
        return std::bit_cast<float>(static_cast<std::uint32_t>(ival.integer));
      }
      // Only a Null ival falls back to fval; an ival of Text, Blob or Real rejects the row even if
      // fval is usable.
      if (ival.type != PrefCell::Type::Null || row.fval.type != PrefCell::Type::Real) return std::nullopt;
      // A finite number beyond a float's range is no float (the file never holds NaN: it is NULL there).
      if (std::isfinite(row.fval.real) && std::abs(row.fval.real) > std::numeric_limits<float>::max())
        return std::nullopt;
      // Infinities get past the range check and stay infinite.
      return static_cast<float>(row.fval.real);
    case static_cast<int>(Kind::String):
      // Empty text is a valid value, whereas a Blob is refused although it also fills bytes.
      if (row.sval.type != PrefCell::Type::Text) return std::nullopt;
      return row.sval.bytes;
    default: return std::nullopt;
  }
}

}  // namespace eng
