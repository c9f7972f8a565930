#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace eng {

// One TrueType or OpenType (CFF) font file with its unscaled metrics. Measuring needs no glyph
// pictures, so text can be laid out headless exactly as the painter will draw it.
class FontFace {
 public:
  struct Metrics {
    float ascent = 0.f, descent = 0.f, lineHeight = 0.f;  // pixels at one size; descent is negative
  };

  // nullptr (and an error line naming the file) when it cannot be read or is not a font.
  static std::shared_ptr<FontFace> Load(const std::filesystem::path& file);
  ~FontFace();

  Metrics MetricsAt(float pixelSize) const;
  // Advance of one code point at this size; code points outside Latin-1 measure as '?'.
  float Advance(unsigned codepoint, float pixelSize) const;
  float Measure(const std::string& utf8, float pixelSize) const;

  const std::vector<unsigned char>& bytes() const { return bytes_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  FontFace() = default;
  float Scale(float pixelSize) const;

  std::filesystem::path file_;
  std::vector<unsigned char> bytes_;
  std::unique_ptr<stbtt_fontinfo> info_;
  std::vector<int> advances_;  // font units, code points 32..255
  int ascent_ = 0, descent_ = 0, gap_ = 0;
};

// UTF-8 to code points; bytes that are not valid UTF-8 pass as Latin-1.
std::vector<unsigned> DecodeUtf8(const std::string& text);

}  // namespace eng
