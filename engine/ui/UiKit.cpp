/*
 * Loads the UI kit's atlas pages and sprite index and cuts sprites from them by name. Of loads the
 * build's kit into a slot of Resources on first use and answers from there afterwards. Load
 * returns either a complete kit or null, which is why Find can index pages_ without checking.
 * Sprites are created on request and share their page's texture.
 */
#include "engine/ui/UiKit.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Sprite.h"

namespace eng {

namespace fs = std::filesystem;

fs::path UiKit::BuildDir() {
#ifdef SKY_GENERATED_DIR
  return fs::path(SKY_GENERATED_DIR) / "ui";
#else
  // An empty path is what Load takes as "no kit".
  return {};
#endif
}

std::shared_ptr<UiKit> UiKit::Of(Resources& resources) {
  // The slot holds the answer, so a build without a kit is looked for only once too.
  struct Holder {
    std::shared_ptr<UiKit> kit;
  };
  auto& slot = resources.Shared("UiKit");
  if (!slot) slot = std::make_shared<Holder>(Holder{Load(BuildDir())});
  // The slot does not know its type and this cast does not check it, so nothing but a Holder may
  // be stored under "UiKit".
  return std::static_pointer_cast<Holder>(slot)->kit;
}

std::shared_ptr<UiKit> UiKit::Load(const fs::path& dir) {
  std::error_code ec;
  // A missing index is an ordinary case and returns without a log line, unlike a broken one below.
  if (dir.empty() || !fs::is_regular_file(dir / "kit.json", ec)) return nullptr;
  auto kit = std::make_shared<UiKit>();
  try {
    const nlohmann::json index = Resources::ReadJson(dir / "kit.json");
    // at() throws on a missing key, so an incomplete index ends in the catch and the half-built
    // kit is dropped.
    kit->scale_ = index.at("scale").get<float>();
    for (const auto& page : index.at("pages")) {
      auto texture = Texture::Load(dir / page.at("file").get<std::string>());
      // One unreadable page rejects the whole kit: sprites refer to pages by position, so leaving
      // one out would shift the rest.
      if (!texture) return nullptr;
      kit->pages_.push_back(std::move(texture));
    }
    for (const auto& [name, s] : index.at("sprites").items()) {
      Entry e;
      e.page = s.at("page").get<int>();
      const auto& r = s.at("rect");
      e.x = r[0].get<int>(), e.y = r[1].get<int>(), e.width = r[2].get<int>(), e.height = r[3].get<int>();
      for (int i = 0; i < 4; ++i) e.border[i] = s.at("border")[static_cast<size_t>(i)].get<float>();
      // Needs pages_ to be filled already, so the pages are read before the sprites.
      if (e.page < 0 || e.page >= static_cast<int>(kit->pages_.size())) throw std::runtime_error(name + ": no such page");
      kit->entries_.emplace(name, e);
    }
  } catch (const std::exception& e) {
    spdlog::error("UI kit {}: {}", (dir / "kit.json").string(), e.what());
    return nullptr;
  }
  return kit;
}

std::shared_ptr<Sprite> UiKit::Find(const std::string& name) const {
  const auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  const Entry& e = it->second;
  const auto& page = pages_[static_cast<size_t>(e.page)];
  auto sprite = std::make_shared<Sprite>(name, page);
  // The rectangle counts rows from the top, so v starts from its bottom edge. On a page 100 high,
  // y 10 and height 20 give v = 1 - 30/100 = 0.7 and a v size of 0.2.
  const float w = static_cast<float>(page->width()), h = static_cast<float>(page->height());
  // uvRect runs v up from the picture's bottom row; the painter flips pictures stored top row first.
  sprite->uvRect = {static_cast<float>(e.x) / w, 1.f - static_cast<float>(e.y + e.height) / h,
                    static_cast<float>(e.width) / w, static_cast<float>(e.height) / h};
  sprite->border = {e.border[0], e.border[1], e.border[2], e.border[3]};
  sprite->pixelSize = {e.width, e.height};
  // One scale holds for the whole kit and is handed to each sprite, since the border and pixelSize
  // are in picture pixels.
  sprite->pixelsPerUnit = scale_;
  return sprite;
}

std::vector<std::string> UiKit::names() const {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, e] : entries_) out.push_back(name);
  return out;
}

}  // namespace eng
