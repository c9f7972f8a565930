#include "engine/ui/Sprite.h"

#include <spdlog/spdlog.h>

#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Load(Resources& resources, const std::string& name) {
  std::shared_ptr<Texture> texture;
  if (auto file = resources.Find("sprites", name, {".png"}))
    texture = Texture::Load(*file);
  else
    spdlog::warn("sprite \"{}\": no assets/sprites/{}.png, drawn as a plain colour", name, name);
  return std::make_shared<Sprite>(name, std::move(texture));
}

}  // namespace eng
