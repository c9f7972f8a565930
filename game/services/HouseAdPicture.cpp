/*
 * Turns the bytes of a house ad into RGBA pixels, or gives a reason for refusing them. Checks run
 * from cheap to costly: file size, leading bytes, chunk structure, the picture's declared size,
 * and only then the full decode. Each step relies on the ones before it, so their order must stay.
 */
#include "services/HouseAdPicture.h"

#include <stb/stb_image.h>

#include <memory>

namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

bool IsPng(std::string_view bytes) {
  static constexpr char kPng[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  // The array has no terminating zero, so sizeof gives exactly its eight bytes.
  return StartsWith(bytes, std::string_view(kPng, sizeof kPng));
}

// Goes through unsigned char so that bytes from 0x80 up do not turn negative before they are
// shifted together.
unsigned At(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

// Walks the PNG's chunks to IEND: IHDR first, every chunk inside the file, no empty IDAT. The
// decoder sizes its buffers from the lengths the chunks declare (a lying length would cost
// gigabytes before it failed) and copies an empty IDAT from a buffer it has not made yet.
bool PngIsWhole(std::string_view b) {
  // IsPng must have passed, so the size is at least 8 and the subtraction cannot wrap. Twelve
  // bytes are the least a chunk takes: length, type and checksum, four each.
  for (std::size_t at = 8; b.size() - at >= 12;) {
    const std::size_t length = std::size_t{At(b, at)} << 24 | At(b, at + 1) << 16 | At(b, at + 2) << 8 | At(b, at + 3);
    const std::string_view type = b.substr(at + 4, 4);
    // Comparing against what is left avoids a sum that could overflow. The IHDR test refuses both
    // a different first chunk and a second IHDR later on.
    if (length > b.size() - at - 12 || (at == 8) != (type == "IHDR") || (type == "IDAT" && length == 0)) return false;
    if (type == "IEND") return true;
    // An IHDR at 8 with 13 bytes of data puts the next chunk at 33. The length test above keeps
    // `at` within the file.
    at += 12 + length;
  }
  return false;
}

std::optional<HouseAdPicture> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<HouseAdPicture> HouseAdPicture::Decode(std::string_view bytes, std::string* why) {
  return Decode(bytes, why, Limits{});
}

std::optional<HouseAdPicture> HouseAdPicture::Decode(std::string_view bytes, std::string* why, const Limits& limits) {
  if (bytes.size() > limits.maxBytes)
    return Refuse(why, "file of " + std::to_string(bytes.size()) + " bytes, over " + std::to_string(limits.maxBytes));
  if (!IsPng(bytes)) return Refuse(why, "not a PNG picture");
  if (!PngIsWhole(bytes)) return Refuse(why, "PNG cut short, out of order, or a chunk longer than the file");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // The size was held to limits.maxBytes above, so that limit has to fit an int.
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so the limits are applied before memory for the pixels is taken.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return Refuse(why, "unreadable picture header");
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight)
    return Refuse(why, "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is over the limits");
  // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's own
  // count. The pointer frees the buffer on every return.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &w, &h, &channels, 4),
                                                         stbi_image_free);
  if (!pixels) return Refuse(why, std::string("undecodable picture: ") + stbi_failure_reason());
  HouseAdPicture picture;
  picture.width = w;
  picture.height = h;
  // Widened before multiplying, so the product is not computed in int: 2 x 3 pixels give 24 bytes.
  picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  return picture;
}
