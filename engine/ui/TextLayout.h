#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/UiPainter.h"

namespace eng {

class FontFace;

// Lays a label out in its rectangle: explicit line breaks, greedy word wrap, 3x3 alignment, and a
// size that shrinks until the block fits, so a label is never cut or spilled. The painter draws
// from it and the layout check measures with it, so both see the same lines.
class TextLayout {
 public:
  struct Line {
    std::string text;
    float width = 0.f;
    glm::vec2 pen{0.f};  // where the line starts on its baseline, screen pixels (after Place)
  };
  struct Block {
    float pixelSize = 0.f;
    float ascent = 0.f, descent = 0.f, lineHeight = 0.f;
    std::vector<Line> lines;
    bool fits = true;  // false: even the smallest size spills
    float width() const;
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
    // The inked extent of the placed lines (lo, hi).
    std::pair<glm::vec2, glm::vec2> Extent() const;
  };

  // Breaks the text at this size for a box `width` wide.
  static Block Break(const FontFace& face, const std::string& text, float pixelSize, float width, bool wrap);
  // The largest whole pixel size from `pixelSize` down to `minPixelSize` whose block fits `box`.
  static Block Fit(const FontFace& face, const std::string& text, float pixelSize, float minPixelSize, glm::vec2 box,
                   bool wrap);
  // Pen positions in the rectangle lo..hi, rounded to whole pixels.
  static void Place(Block& block, glm::vec2 lo, glm::vec2 hi, UiPainter::TextAlign align);

 private:
  static bool Fits(const Block& block, glm::vec2 box);
};

}  // namespace eng
