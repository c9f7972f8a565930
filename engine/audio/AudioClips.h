#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace eng {

class Resources;

// Clips by name, each read once: first the build's generated sounds, then assets/audio/.
class AudioClips {
 public:
  explicit AudioClips(Resources& resources) : resources_(resources) {}

  // Throws std::runtime_error naming the clip when there is none of that name.
  std::shared_ptr<AudioClip> Load(const std::string& name);
  bool Has(const std::string& name);
  void Add(std::shared_ptr<AudioClip> clip);

  static std::optional<std::filesystem::path> Locate(Resources& resources, const std::string& name);
  // Where the build writes its generated sounds (empty when this build has none).
  static std::filesystem::path GeneratedDir();
  static std::string MissingMessage(const std::string& name);

 private:
  Resources& resources_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache_;
};

}  // namespace eng
