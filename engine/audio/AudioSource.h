#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

class AudioSystem;

// Plays clips from its object. Play restarts the source's own clip; PlayOneShot overlaps whatever
// the source plays without touching its clip. Audio runs in unscaled time: a time scale of 0
// pauses the game, not the sound.
class AudioSource : public Behaviour {
 public:
  float volume = 1.f;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip (or none) stops the source's own clip; one-shots go on.
  void setClip(std::shared_ptr<AudioClip> clip);

  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);
  // Stops the clip and every one-shot of this source.
  void Stop();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(ClassBuilder<AudioSource>& c);

 protected:
  void OnRemoved() override;

 private:
  AudioSystem* system() const;
  std::shared_ptr<AudioClip> clip_;
};

}  // namespace eng
