/*
 * Makes textures from an image file, from one colour, or as a view of a render target. The first
 * two carry RGBA8 pixels in memory, while the last leaves them empty and holds the target itself;
 * no GL call is made here.
 */
#include "engine/render/Texture.h"

#include <spdlog/spdlog.h>
#include <stb/stb_image.h>

#include "engine/render/RenderTexture.h"

namespace eng {

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb return four bytes per pixel whatever the file holds, which the copy's
  // size below relies on.
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    spdlog::error("texture {}: cannot read it ({})", file.string(), stbi_failure_reason());
    return nullptr;
  }
  std::vector<std::uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(file.stem().string(), w, h, std::move(rgba));
}

// `rgba` is 0xRRGGBBAA.
std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgba) {
  // Shifting gives the same byte order on every machine: 0x11223344 becomes 0x11, 0x22, 0x33,
  // 0x44.
  const std::uint8_t px[4] = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                              static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
  std::vector<std::uint8_t> pixels(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) *
                                   4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = px[i % 4];
  return std::make_shared<Texture>("Solid", width, height, std::move(pixels));
}

}  // namespace eng

namespace eng {

std::shared_ptr<Texture> Texture::Of(std::shared_ptr<RenderTexture> target) {
  // The size is copied once here; a null target gives a 0 by 0 texture.
  auto t = std::make_shared<Texture>("RenderTexture", target ? target->width : 0, target ? target->height : 0,
                                     std::vector<std::uint8_t>{});
  t->renderTarget = std::move(target);
  return t;
}

}  // namespace eng
