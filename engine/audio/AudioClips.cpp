/*
 * Resolves clip names to WAV files and keeps each loaded clip, so later loads of a name return the
 * same object. A failed load caches nothing, so the next call searches again.
 */
#include "engine/audio/AudioClips.h"

#include <stdexcept>

#include "engine/scene/Resources.h"

namespace eng {

std::filesystem::path AudioClips::GeneratedDir() {
#ifdef SKY_GENERATED_DIR
  return std::filesystem::path(SKY_GENERATED_DIR) / "audio";
#else
  return {};
#endif
}

std::optional<std::filesystem::path> AudioClips::Locate(Resources& resources, const std::string& name) {
  if (name.empty()) return std::nullopt;
  const auto dir = GeneratedDir();
  if (!dir.empty()) {
    // The error code keeps a file system error from throwing here; it counts as not found and the
    // search moves on to the resources.
    std::error_code ec;
    const auto generated = dir / (name + ".wav");
    if (std::filesystem::is_regular_file(generated, ec)) return generated;
  }
  return resources.Find("audio", name, {".wav"});
}

std::string AudioClips::MissingMessage(const std::string& name) {
  return "no audio clip named \"" + name + "\" (looked in " + GeneratedDir().string() + " and assets/audio/)";
}

std::shared_ptr<AudioClip> AudioClips::Load(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  const auto file = Locate(resources_, name);
  if (!file) throw std::runtime_error(MissingMessage(name));
  auto clip = AudioClip::Load(name, *file);
  cache_.emplace(name, clip);
  return clip;
}

bool AudioClips::Has(const std::string& name) { return cache_.count(name) || Locate(resources_, name); }

// Replaces a cached clip of the same name, and later loads return this one without looking for a
// file.
void AudioClips::Add(std::shared_ptr<AudioClip> clip) {
  const std::string key = clip->name();
  cache_[key] = std::move(clip);
}

}  // namespace eng
