#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/WavFile.h"

namespace eng {

// A sound by name: 16-bit samples (read from a WAV file or made in code).
class AudioClip {
 public:
  AudioClip(std::string name, WavFile data, std::filesystem::path file = {})
      : name_(std::move(name)), data_(std::move(data)), file_(std::move(file)) {}

  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> mono, int sampleRate);
  // Throws std::runtime_error naming the file when it cannot be read.
  static std::shared_ptr<AudioClip> Load(std::string name, const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }
  const WavFile& data() const { return data_; }
  double length() const { return data_.length(); }

 private:
  std::string name_;
  WavFile data_;
  std::filesystem::path file_;
};

}  // namespace eng
