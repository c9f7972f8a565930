/*
 * Turns a component's play and stop requests into calls on the audio system, which holds the
 * voices; the component itself keeps just its clip and settings. Without an audio system the
 * requests do nothing and nothing counts as playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace eng {

AudioSystem* AudioSource::system() const { return engine().GetSystem<AudioSystem>(); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  if (auto* s = system()) s->StopClip(*this);
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  auto* s = system();
  if (!s || !clip_) return;
  // Ending the previous voice first makes a second Play restart the clip instead of layering it.
  s->StopClip(*this);
  s->Play(*this, clip_, 1.f, loop, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (auto* s = system(); s && clip) s->Play(*this, clip, volumeScale, false, true);
}

void AudioSource::Stop() {
  if (auto* s = system()) s->StopAll(*this);
}

bool AudioSource::isPlaying() const {
  const auto* s = system();
  return s && s->IsPlaying(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

// Unlike a clip change, disabling also cuts off one-shots.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnRemoved() { Stop(); }

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace eng
