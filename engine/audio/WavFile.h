#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

// 16-bit PCM WAV in memory. Kept free of other engine code: the build's sound generator links it too.
class WavFile {
 public:
  int sampleRate = 22050;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved

  double length() const;
  std::vector<std::uint8_t> Encode() const;
  // Throws std::runtime_error naming the file.
  void Write(const std::filesystem::path& file) const;
  static WavFile Decode(const std::vector<std::uint8_t>& bytes);
  static WavFile Read(const std::filesystem::path& file);
};

}  // namespace eng
