// "/GameData.dat": any bytes decode to a record or to nothing, and a record encodes to bytes that
// decode to it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/GameDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record = GameDataFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) return 0;
  const auto again = GameDataFile::Decode(GameDataFile::Encode(*record));
  if (!again || again->isRated != record->isRated || again->isPromoCodeApplied != record->isPromoCodeApplied)
    std::abort();
  return 0;
}
