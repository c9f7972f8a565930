#include "engine/render/FontAtlas.h"

#include <spdlog/spdlog.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace eng {

namespace {
constexpr int kFirst = 32, kCount = 224;
}

std::vector<unsigned> DecodeUtf8(const std::string& text) {
  std::vector<unsigned> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned cp = extra == 0 ? c : (c & (0x3Fu >> extra));
    bool ok = i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (b & 0xC0) == 0x80;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok) {
      cp = c;
      extra = 0;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

const FontAtlas::Glyph* FontAtlas::Page::Find(unsigned codepoint) const {
  if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = '?';
  return &glyphs[codepoint - kFirst];
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    spdlog::error("UI text: cannot read the font {}; labels are not drawn (install fonts-dejavu-core)", file.string());
    return nullptr;
  }
  auto font = std::make_unique<FontAtlas>();
  font->file_.assign(std::istreambuf_iterator<char>(in), {});
  stbtt_fontinfo info;
  if (font->file_.empty() || !stbtt_InitFont(&info, font->file_.data(), 0)) {
    spdlog::error("UI text: {} is not a TrueType font; labels are not drawn", file.string());
    return nullptr;
  }
  return font;
}

FontAtlas::Page& FontAtlas::PageFor(float fontSize) {
  const int px = std::clamp(static_cast<int>(std::lround(fontSize)), 4, 256);
  auto [it, fresh] = pages_.try_emplace(px);
  Page& page = it->second;
  if (!fresh) return page;
  page.pixelSize = px;
  page.width = 1024;
  page.height = std::max(64, ((px * px * 10) / 1024 + px * 2 + 63) / 64 * 64);
  std::vector<stbtt_packedchar> chars(kCount);
  for (;;) {
    page.alpha.assign(static_cast<size_t>(page.width) * static_cast<size_t>(page.height), 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, page.alpha.data(), page.width, page.height, 0, 1, nullptr);
    const int ok = stbtt_PackFontRange(&pack, file_.data(), 0, static_cast<float>(px), kFirst, kCount, chars.data());
    stbtt_PackEnd(&pack);
    if (ok || page.height >= 4096) break;
    page.height *= 2;
  }
  stbtt_fontinfo info;
  stbtt_InitFont(&info, file_.data(), 0);
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(px));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  page.ascent = static_cast<float>(ascent) * scale;
  page.descent = static_cast<float>(descent) * scale;
  page.lineHeight = static_cast<float>(ascent - descent + gap) * scale;
  page.glyphs.resize(kCount);
  for (int i = 0; i < kCount; ++i) {
    const stbtt_packedchar& c = chars[static_cast<size_t>(i)];
    Glyph& g = page.glyphs[static_cast<size_t>(i)];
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

float FontAtlas::Measure(Page& page, const std::string& text) const {
  float w = 0.f;
  for (unsigned cp : DecodeUtf8(text)) w += page.Find(cp)->advance;
  return w;
}

}  // namespace eng
