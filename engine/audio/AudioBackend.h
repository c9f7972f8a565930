#pragma once

#include <memory>

namespace eng {

class AudioClip;

// Where voices are heard. Timing and bookkeeping stay in AudioSystem; a backend only makes sound.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Returns a handle for Stop/SetVolume.
  virtual int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(int handle) = 0;
  virtual void SetVolume(int handle, float volume) = 0;
};

}  // namespace eng
