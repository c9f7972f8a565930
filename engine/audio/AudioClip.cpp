/*
 * Builds shared clips either from mono samples in memory, which leave the clip's file path empty,
 * or from a WAV file whose path the clip keeps.
 */
#include "engine/audio/AudioClip.h"

namespace eng {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> mono, int sampleRate) {
  WavFile w;
  w.sampleRate = sampleRate;
  w.channels = 1;
  w.samples = std::move(mono);
  return std::make_shared<AudioClip>(std::move(name), std::move(w));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string name, const std::filesystem::path& file) {
  return std::make_shared<AudioClip>(std::move(name), WavFile::Read(file), file);
}

}  // namespace eng
