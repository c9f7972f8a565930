// "/kestrel_ad.jpg": any bytes decode to a picture within the limits or to nothing; a picture's
// pixels are exactly width x height x 4 bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/HouseAdPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HouseAdPicture::Limits limits{256, 256, 64 * 1024};
  const auto picture =
      HouseAdPicture::Decode(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, limits);
  if (!picture) return 0;
  if (picture->width <= 0 || picture->height <= 0 || picture->width > limits.maxWidth ||
      picture->height > limits.maxHeight ||
      picture->rgba.size() != static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4)
    std::abort();
  return 0;
}
