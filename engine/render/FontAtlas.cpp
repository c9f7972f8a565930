/*
 * Bakes glyph atlases on demand with stb_truetype, one page per whole pixel size, and keeps each
 * for the life of the atlas. PageFor packs the range into an alpha bitmap, then converts the
 * packed boxes to quads and texture coordinates that Find serves by code point.
 */
#include "engine/render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/FontFace.h"

namespace eng {

namespace {
constexpr int kFirst = 32, kCount = 224;
}

const FontAtlas::Glyph* FontAtlas::Page::Find(unsigned codepoint) const {
  // Code points outside 32 to 255 fall back to the question mark, so the result is never null on a
  // baked page.
  if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = '?';
  return &glyphs[codepoint - kFirst];
}

FontAtlas::Page& FontAtlas::PageFor(float fontSize) {
  // Sizes 15.6 and 16.2 both share page 16.
  const int px = std::clamp(static_cast<int>(std::lround(fontSize)), 4, 256);
  auto [it, fresh] = pages_.try_emplace(px);
  Page& page = it->second;
  if (!fresh) return page;
  page.pixelSize = px;
  page.width = 1024;
  // A first guess rounded to a multiple of 64: at 32 pixels, 10 + 64 + 63 = 137 gives 128. The
  // loop below doubles it when packing fails, stopping once the height has reached 4096.
  page.height = std::max(64, ((px * px * 10) / 1024 + px * 2 + 63) / 64 * 64);
  std::vector<stbtt_packedchar> chars(kCount);
  const unsigned char* font = face_->bytes().data();
  for (;;) {
    page.alpha.assign(static_cast<size_t>(page.width) * static_cast<size_t>(page.height), 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, page.alpha.data(), page.width, page.height, 0, 1, nullptr);
    const int ok = stbtt_PackFontRange(&pack, font, 0, static_cast<float>(px), kFirst, kCount, chars.data());
    stbtt_PackEnd(&pack);
    if (ok || page.height >= 4096) break;
    page.height *= 2;
  }
  page.glyphs.resize(kCount);
  for (int i = 0; i < kCount; ++i) {
    const stbtt_packedchar& c = chars[static_cast<size_t>(i)];
    Glyph& g = page.glyphs[static_cast<size_t>(i)];
    // stb measures y downwards from the baseline; negating swaps top and bottom, so yoff2 supplies
    // the minimum.
    g.min = {c.xoff, -c.yoff2};
    g.max = {c.xoff2, -c.yoff};
    g.uvMin = {static_cast<float>(c.x0) / static_cast<float>(page.width),
               static_cast<float>(c.y0) / static_cast<float>(page.height)};
    g.uvMax = {static_cast<float>(c.x1) / static_cast<float>(page.width),
               static_cast<float>(c.y1) / static_cast<float>(page.height)};
    g.advance = c.xadvance;
  }
  return page;
}

}  // namespace eng
