/*
 * Turns a label into placed lines in two stages: Fit chooses a size by trying Break, which splits
 * and measures the text, and Place then gives each line its pen position. Pens are zero until
 * Place has run, so Extent is meaningful only afterwards. y grows upwards and descent is added to
 * the baseline, so it is negative for ink below it.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FontFace.h"

namespace eng {

namespace {
constexpr float kSlack = 0.5f;  // rounding of the pen, not a real spill
}

float TextLayout::Block::width() const {
  float w = 0.f;
  for (const Line& l : lines) w = std::max(w, l.width);
  return w;
}

std::pair<glm::vec2, glm::vec2> TextLayout::Block::Extent() const {
  // Starts inside out so the first line sets both corners; a block without lines returns it that
  // way.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const Line& l : lines) {
    lo = glm::min(lo, glm::vec2(l.pen.x, l.pen.y + descent));
    hi = glm::max(hi, glm::vec2(l.pen.x + l.width, l.pen.y + ascent));
  }
  return {lo, hi};
}

TextLayout::Block TextLayout::Break(const FontFace& face, const std::string& text, float pixelSize, float width,
                                    bool wrap) {
  Block b;
  b.pixelSize = pixelSize;
  const FontFace::Metrics m = face.MetricsAt(pixelSize);
  b.ascent = m.ascent;
  b.descent = m.descent;
  b.lineHeight = m.lineHeight;
  auto push = [&](const std::string& line) { b.lines.push_back({line, face.Measure(line, pixelSize), {}}); };
  size_t from = 0;
  // The <= gives empty text one empty line, and "a\n" two lines, "a" and an empty one.
  while (from <= text.size()) {
    const size_t nl = std::min(text.find('\n', from), text.size());
    const std::string para = text.substr(from, nl - from);
    std::string line;
    for (size_t i = 0; i <= para.size();) {
      // Splits at single spaces, so a double space yields an empty word that keeps the gap inside
      // a line, while leading spaces are dropped.
      const size_t sp = std::min(para.find(' ', i), para.size());
      const std::string word = para.substr(i, sp - i);
      const std::string candidate = line.empty() ? word : line + " " + word;
      // A word wider than the box stays whole on its own line, since only a line that already has
      // text is broken. If five letters fit, "aa bb cc" becomes "aa bb" and "cc".
      if (wrap && !line.empty() && face.Measure(candidate, pixelSize) > width) {
        push(line);
        line = word;
      } else {
        line = candidate;
      }
      i = sp + 1;
    }
    push(line);
    from = nl + 1;
  }
  return b;
}

bool TextLayout::Fits(const Block& block, glm::vec2 box) {
  return block.width() <= box.x + kSlack && block.height() <= box.y + kSlack;
}

TextLayout::Block TextLayout::Fit(const FontFace& face, const std::string& text, float pixelSize, float minPixelSize,
                                  glm::vec2 box, bool wrap) {
  const int top = std::max(1, static_cast<int>(std::lround(pixelSize)));
  // A minimum above the requested size is lowered to it, so the label is never enlarged.
  const int floor = std::clamp(static_cast<int>(std::lround(minPixelSize)), 1, top);
  Block best = Break(face, text, static_cast<float>(top), box.x, wrap);
  // Empty text keeps the full size even in a box lower than one line.
  if (text.empty() || Fits(best, box)) return best;
  // Wider sizes only ever need more room, so the largest size that fits is found by halving.
  int lo = floor, hi = top - 1;
  Block found;
  bool any = false;
  while (lo <= hi) {
    // Each size is broken anew because the wrap changes with it. From 20 down to 10, the tries are
    // 14, then 17 if 14 fits, then 15 if 17 does not.
    const int mid = (lo + hi) / 2;
    Block b = Break(face, text, static_cast<float>(mid), box.x, wrap);
    if (Fits(b, box)) {
      found = std::move(b);
      any = true;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (any) return found;
  // Also reached when the minimum equals the requested size and the loop has nothing to try.
  Block smallest = Break(face, text, static_cast<float>(floor), box.x, wrap);
  smallest.fits = false;
  return smallest;
}

void TextLayout::Place(Block& block, glm::vec2 lo, glm::vec2 hi, UiPainter::TextAlign align) {
  const int a = static_cast<int>(align);
  // Relies on TextAlign being numbered row by row: 5 gives column 2 and row 1, middle right.
  const int column = a % 3, row = a / 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
  float top = hi.y;
  if (row == 1) top = (lo.y + hi.y + block.height()) * 0.5f;
  if (row == 2) top = lo.y + block.height();
  // The block's ink (ascent .. descent of each line) is what gets centred, not the line gap.
  const float gap = block.lineHeight - (block.ascent - block.descent);
  // height() counts a gap below the last line too, which leaves the ink half a gap too high; this
  // moves it down by that much.
  if (row == 1) top -= gap * 0.5f;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    Line& l = block.lines[i];
    float x = lo.x;
    if (column == 1) x = (lo.x + hi.x - l.width) * 0.5f;
    if (column == 2) x = hi.x - l.width;
    // The first baseline lies one ascent below the top, and each further line one lineHeight
    // lower.
    l.pen = {std::round(x), std::round(top - block.ascent - block.lineHeight * static_cast<float>(i))};
  }
}

}  // namespace eng
