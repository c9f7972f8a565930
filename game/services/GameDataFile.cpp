/*
 * Turns the record into its fixed binary form and back; Decode accepts only what Encode can
 * produce.
 */
#include "services/GameDataFile.h"

namespace {
constexpr std::string_view kMagic = "SHGD";
constexpr char kLayout = 1;
constexpr unsigned char kCheck = 0x5A;
constexpr unsigned char kPromo = 1, kRated = 2;
}  // namespace

std::string GameDataFile::Encode(const GameData& data) {
  const auto flags = static_cast<unsigned char>((data.isPromoCodeApplied ? kPromo : 0) | (data.isRated ? kRated : 0));
  std::string out(kMagic);
  out.push_back(kLayout);
  out.push_back(static_cast<char>(flags));
  // A record that is rated only has flags 2 and check byte 0x58 (2 xor 0x5A).
  out.push_back(static_cast<char>(flags ^ kCheck));
  return out;
}

std::optional<GameData> GameDataFile::Decode(std::string_view bytes) {
  // The size is tested first, which keeps the indexing here and below in range.
  if (bytes.size() != kMagic.size() + 3 || !bytes.starts_with(kMagic) || bytes[4] != kLayout) return std::nullopt;
  const auto flags = static_cast<unsigned char>(bytes[5]);
  // Unknown bits are refused even when the check byte agrees: flags 4 with check 0x5E is still
  // damaged.
  if ((flags & ~(kPromo | kRated)) != 0 || static_cast<unsigned char>(bytes[6]) != (flags ^ kCheck))
    return std::nullopt;
  // Filled by position, so the order must follow the fields of GameData.
  return GameData{(flags & kPromo) != 0, (flags & kRated) != 0};
}
