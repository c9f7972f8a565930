#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A TrueType font baked into one greyscale glyph atlas per pixel size (Latin-1), with the
// measurements the text layout needs. Pure CPU; the painter uploads the atlases.
class FontAtlas {
 public:
  struct Glyph {
    glm::vec2 min, max;      // quad relative to the pen on the baseline, y up
    glm::vec2 uvMin, uvMax;  // in the atlas, v down (first row = 0)
    float advance = 0.f;
  };
  struct Page {
    int pixelSize = 0;
    int width = 0, height = 0;
    std::vector<unsigned char> alpha;
    float ascent = 0.f, descent = 0.f, lineHeight = 0.f;
    std::vector<Glyph> glyphs;  // code points 32..255
    unsigned gpuHandle = 0;
    const Glyph* Find(unsigned codepoint) const;
  };

  // Nullptr (and an error line naming the file) when it cannot be read.
  static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file);
  static std::filesystem::path DefaultFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

  Page& PageFor(float fontSize);
  float Measure(Page& page, const std::string& text) const;
  std::map<int, Page>& pages() { return pages_; }

 private:
  std::vector<unsigned char> file_;
  std::map<int, Page> pages_;
};

// UTF-8 to code points; bytes that are not valid UTF-8 pass as Latin-1.
std::vector<unsigned> DecodeUtf8(const std::string& text);

}  // namespace eng
