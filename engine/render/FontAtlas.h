#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class FontFace;

// A font face baked into one greyscale glyph atlas per pixel size (Latin-1). Pure CPU; the painter
// uploads the atlases. Measuring and line breaking are the face's and the text layout's.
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
    std::vector<Glyph> glyphs;  // code points 32..255
    unsigned gpuHandle = 0;
    const Glyph* Find(unsigned codepoint) const;
  };

  explicit FontAtlas(std::shared_ptr<const FontFace> face) : face_(std::move(face)) {}

  Page& PageFor(float fontSize);
  std::map<int, Page>& pages() { return pages_; }
  const FontFace& face() const { return *face_; }

 private:
  std::shared_ptr<const FontFace> face_;
  std::map<int, Page> pages_;
};

}  // namespace eng
