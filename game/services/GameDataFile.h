#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/GameData.h"

// The binary layout of "/GameData.dat": the four bytes "SHGD", a layout version (1), one byte of
// flags (bit 0 isPromoCodeApplied, bit 1 isRated) and a check byte (the flags xor 0x5A). Seven bytes
// exactly; anything else is a damaged file.
class GameDataFile {
 public:
  static std::string Encode(const GameData& data);
  static std::optional<GameData> Decode(std::string_view bytes);
};
