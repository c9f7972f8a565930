#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class RenderTexture;

// An RGBA8 image in memory. The renderer uploads it (again when `version` changes); headless runs
// only ever hold the pixels.
class Texture {
 public:
  Texture() = default;
  Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
      : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {}

  // PNG/JPEG via stb_image; nullptr (and a log line) when the file cannot be read.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
  static std::shared_ptr<Texture> Solid(int width, int height, std::uint32_t rgba);
  // A texture that shows what a camera renders into (the mini-map in a UI image); it has no pixels.
  static std::shared_ptr<Texture> Of(std::shared_ptr<RenderTexture> target);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& mutablePixels() {
    ++version_;
    return pixels_;
  }
  std::uint64_t version() const { return version_; }
  // Renderer-owned GPU name (0 = not uploaded).
  unsigned gpuHandle = 0;
  std::uint64_t gpuVersion = ~0ull;
  std::shared_ptr<RenderTexture> renderTarget;

 private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 0;
};

}  // namespace eng
