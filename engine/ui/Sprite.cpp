/*
 * Resolves a sprite name to a picture; the first source that has it wins, so a kit sprite hides a
 * loose file of the same name.
 */
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <optional>

#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UiKit.h"

namespace eng {

namespace {
// The build rasterises the SVG sprites into its generated folder.
std::optional<std::filesystem::path> GeneratedSprite([[maybe_unused]] const std::string& name) {
#ifdef SKY_GENERATED_DIR
  const auto file = std::filesystem::path(SKY_GENERATED_DIR) / "sprites" / (name + ".png");
  std::error_code ec;
  // With the error code a missing folder counts as no file instead of throwing.
  if (std::filesystem::is_regular_file(file, ec)) return file;
#endif
  return std::nullopt;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Load(Resources& resources, const std::string& name) {
  if (auto kit = UiKit::Of(resources))
    if (auto sprite = kit->Find(name)) return sprite;
  auto file = GeneratedSprite(name);
  if (!file) file = resources.Find("sprites", name, {".png"});
  if (!file) return nullptr;
  // A loose picture keeps the default uvRect and zero border, so it is drawn whole and never
  // sliced unless a caller changes them.
  return std::make_shared<Sprite>(name, Texture::Load(*file));
}

}  // namespace eng
