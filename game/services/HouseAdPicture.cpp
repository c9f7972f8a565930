#include "services/HouseAdPicture.h"

#include <stb/stb_image.h>

#include <memory>

namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

bool IsPngOrJpeg(std::string_view bytes) {
  static constexpr char kPng[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  static constexpr char kJpeg[] = {'\xff', '\xd8', '\xff'};
  return StartsWith(bytes, std::string_view(kPng, sizeof kPng)) || StartsWith(bytes, std::string_view(kJpeg, sizeof kJpeg));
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
  if (!IsPngOrJpeg(bytes)) return Refuse(why, "not a PNG or JPEG picture");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return Refuse(why, "unreadable picture header");
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight)
    return Refuse(why, "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is over the limits");
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &w, &h, &channels, 4),
                                                          stbi_image_free);
  if (!pixels) return Refuse(why, std::string("undecodable picture: ") + stbi_failure_reason());
  HouseAdPicture picture;
  picture.width = w;
  picture.height = h;
  picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  return picture;
}
