#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Resources;
class Sprite;
class Texture;

// The UI kit the build rasterised from assets/ui/*.svg: atlas pages and, per sprite name, its place
// on a page and its nine-slice border (generated/ui/kit.json, written by tools/uikit).
class UiKit {
 public:
  // The build's kit, read once per Resources; nullptr when the build made none.
  static std::shared_ptr<UiKit> Of(Resources& resources);
  // nullptr (and one log line) when `dir` holds no readable kit.json.
  static std::shared_ptr<UiKit> Load(const std::filesystem::path& dir);
  static std::filesystem::path BuildDir();

  // A sprite cut from its page, nullptr for a name the kit does not have.
  std::shared_ptr<Sprite> Find(const std::string& name) const;
  std::vector<std::string> names() const;
  // Picture pixels per canvas unit.
  float scale() const { return scale_; }

 private:
  struct Entry {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, top row first
    float border[4] = {0, 0, 0, 0};           // left, bottom, right, top in pixels
  };
  float scale_ = 1.f;
  std::vector<std::shared_ptr<Texture>> pages_;
  std::map<std::string, Entry> entries_;
};

}  // namespace eng
