#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {

class Texture;
class Resources;

// A named picture for images and 2D sprites. Its texture may still fail to decode: the element then
// draws its plain colour, and the name still tells which sprite it shows.
class Sprite {
 public:
  Sprite() = default;
  Sprite(std::string name, std::shared_ptr<Texture> texture) : name_(std::move(name)), texture_(std::move(texture)) {}

  // The UI kit's sprite of that name, else the build's generated sprites/NAME.png (from assets/sprites/**/NAME.svg), else assets/sprites/**/NAME.png;
  // nullptr when there is none of them.
  static std::shared_ptr<Sprite> Load(Resources& resources, const std::string& name);

  const std::string& name() const { return name_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f};
  // Nine-slice border in picture pixels (left, bottom, right, top); zero = stretched whole.
  glm::vec4 border{0.f};
  glm::ivec2 pixelSize{0, 0};
  float pixelsPerUnit = 1.f;  // picture pixels per canvas unit
  bool sliced() const { return border != glm::vec4(0.f); }

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace eng
