#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

// Plays through SDL2_mixer on the default device.
class SdlMixerBackend : public AudioBackend {
 public:
  // nullptr (and one log line) when no device opens.
  static std::unique_ptr<SdlMixerBackend> Open();
  ~SdlMixerBackend() override;

  const char* name() const override { return "sdl2_mixer"; }
  int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void Stop(int handle) override;
  void SetVolume(int handle, float volume) override;

 private:
  SdlMixerBackend() = default;
  Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip);
  int ChannelOf(int handle) const;

  // Clips are held so their addresses stay unique keys.
  std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<AudioClip>, Mix_Chunk*>> chunks_;
  std::vector<int> channelOwner_;  // handle now playing on each channel
  int last_ = 0;
};

}  // namespace eng
