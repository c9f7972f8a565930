#pragma once

#include "engine/audio/AudioBackend.h"

namespace eng {

// Headless runs: nothing is heard; AudioSystem's play log still records every play.
class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  int Play(const std::shared_ptr<AudioClip>& /*clip*/, float /*volume*/, bool /*loop*/) override { return ++last_; }
  void Stop(int /*handle*/) override {}
  void SetVolume(int /*handle*/, float /*volume*/) override {}

 private:
  int last_ = 0;
};

}  // namespace eng
