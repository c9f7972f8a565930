/*
 * Reads a font file into memory and measures text from horizontal advances, without drawing
 * glyphs. Load stores the advances in font units once; the measuring calls look them up and
 * multiply by the scale for the requested pixel size.
 */
#include "engine/ui/FontFace.h"

#include <spdlog/spdlog.h>
#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

namespace eng {

namespace {
constexpr unsigned kFirst = 32, kCount = 224;
}

std::vector<unsigned> DecodeUtf8(const std::string& text) {
  std::vector<unsigned> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, and the shifted mask keeps its payload bits: 0xC3
    // has extra 1 and mask 0x1F, leaving 3, and a following 0xA9 adds 41, so cp is 3 * 64 + 41 =
    // 233.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned cp = extra == 0 ? c : (c & (0x3Fu >> extra));
    // Keeps a sequence cut short by the end of the text from being read past it.
    bool ok = i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (b & 0xC0) == 0x80;
      cp = (cp << 6) | (b & 0x3F);
    }
    // On failure just the lead byte is consumed, so the bytes after it are decoded afresh.
    if (!ok) {
      cp = c;
      extra = 0;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    spdlog::error("UI text: cannot read the font {}", file.string());
    return nullptr;
  }
  std::shared_ptr<FontFace> face(new FontFace());
  face->file_ = file;
  face->bytes_.assign(std::istreambuf_iterator<char>(in), {});
  face->info_ = std::make_unique<stbtt_fontinfo>();
  // stb_truetype keeps a pointer into this buffer, not a copy, so bytes_ must stay unchanged for
  // as long as info_ is used.
  if (face->bytes_.empty() || !stbtt_InitFont(face->info_.get(), face->bytes_.data(), 0)) {
    spdlog::error("UI text: {} is not a TrueType or OpenType font", file.string());
    return nullptr;
  }
  stbtt_GetFontVMetrics(face->info_.get(), &face->ascent_, &face->descent_, &face->gap_);
  face->advances_.resize(kCount);
  for (unsigned i = 0; i < kCount; ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(face->info_.get(), static_cast<int>(kFirst + i), &advance, &bearing);
    face->advances_[i] = advance;
  }
  return face;
}

float FontFace::Scale(float pixelSize) const { return stbtt_ScaleForPixelHeight(info_.get(), pixelSize); }

FontFace::Metrics FontFace::MetricsAt(float pixelSize) const {
  const float s = Scale(pixelSize);
  // descent_ is negative, so subtracting it adds its depth: 800, -200 and a gap of 100 give 1100
  // units per line.
  return {static_cast<float>(ascent_) * s, static_cast<float>(descent_) * s,
          static_cast<float>(ascent_ - descent_ + gap_) * s};
}

float FontFace::Advance(unsigned codepoint, float pixelSize) const {
  if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = '?';
  return static_cast<float>(advances_[codepoint - kFirst]) * Scale(pixelSize);
}

float FontFace::Measure(const std::string& utf8, float pixelSize) const {
  float units = 0.f;
  for (unsigned cp : DecodeUtf8(utf8)) {
    // Keeps the index inside advances_, as in Advance; a newline also falls below kFirst and is
    // measured as '?'.
    if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
    units += static_cast<float>(advances_[cp - kFirst]);
  }
  return units * Scale(pixelSize);
}

}  // namespace eng
