#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The house ad's picture decoded from the cache file's bytes. Only PNG is taken (JPEG is refused:
// the decoder's JPEG path fails on malformed tables), its chunks must all lie inside the file up
// to IEND, and the file's size and the picture's width and height (read from its header) are
// checked against the limits before a single pixel is decoded, so a hostile or broken download
// costs nothing.
class HouseAdPicture {
 public:
  struct Limits {
    int maxWidth = 2048;
    int maxHeight = 2048;
    std::size_t maxBytes = 1 << 20;
  };

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, top row first

  // Nothing, and the reason in `why`, for bytes that are no whole picture within the limits.
  static std::optional<HouseAdPicture> Decode(std::string_view bytes, std::string* why, const Limits& limits);
  // With the default limits.
  static std::optional<HouseAdPicture> Decode(std::string_view bytes, std::string* why = nullptr);
};
