/*
 * Starts plays on the backend, keeps a voice for each until it is stopped or runs out, and logs
 * every play. A voice's end is worked out from the engine's unscaled clock and the clip length,
 * never asked of the backend, so timing is the same with or without a device. The end of each
 * frame drops finished voices, then passes current volumes on.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"

namespace eng {

namespace {
// The source's volume is clamped but the scale is not: volume 1.5 with scale 0.5 gives 0.5. Muting
// yields 0 without ending the voice, so unmuting lets it be heard again midway.
float Loudness(const AudioSource& s, float scale) { return s.mute ? 0.f : std::clamp(s.volume, 0.f, 1.f) * scale; }
}  // namespace

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine),
      backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      clips_(engine.resources()) {}

AudioSystem::~AudioSystem() {
  // The backend is still alive here, since members are destroyed after this body.
  for (const Voice& v : voices_) backend_->Stop(v.handle);
}

std::unique_ptr<AudioBackend> AudioSystem::CreateBackend(bool headless) {
  if (!headless)
    if (auto sdl = SdlMixerBackend::Open()) return sdl;
  return std::make_unique<NullAudioBackend>();
}

bool AudioSystem::Sounding(const Voice& v, double now) const {
  if (!v.source || v.source->destroyPending()) return false;
  // A one-second clip started at 2.0 sounds up to, but not at, 3.0; a looping voice ends only by a
  // stop or with its source.
  return v.loop || now < v.start + v.clip->length();
}

int AudioSystem::Play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                      bool oneShot) {
  const Time& t = engine_.time();
  const int handle = backend_->Play(clip, Loudness(source, volume), loop);
  voices_.push_back(Voice{handle, Ref<AudioSource>(&source), clip, oneShot, loop, t.unscaledTime(), volume});
  log_.push_back(AudioPlayRecord{source.name(), clip->name(), oneShot, t.unscaledTime(), t.frameCount(),
                                 Loudness(source, volume)});
  return handle;
}

template <class Pred>
void AudioSystem::StopIf(Pred&& pred) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (!pred(v)) return false;
    // The handle is lost once the voice is erased, so the backend must be told first.
    backend_->Stop(v.handle);
    return true;
  });
}

void AudioSystem::StopAll(const AudioSource& source) {
  StopIf([&](const Voice& v) { return v.source.rawPointer() == &source; });
}

void AudioSystem::StopClip(const AudioSource& source) {
  StopIf([&](const Voice& v) { return v.source.rawPointer() == &source && !v.oneShot; });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  const double now = engine_.time().unscaledTime();
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source.get() == &source && Sounding(v, now); });
}

void AudioSystem::OnEndOfFrame() {
  const double now = engine_.time().unscaledTime();
  // This must come before the volume loop, which dereferences each voice's source: voices whose
  // source is gone are removed here.
  StopIf([&](const Voice& v) { return !Sounding(v, now); });
  for (const Voice& v : voices_) backend_->SetVolume(v.handle, Loudness(*v.source, v.volumeScale));
}

std::string AudioSystem::DumpPlayLog() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& r : log_)
    out.push_back({{"source", r.source},
                   {"clip", r.clip},
                   {"oneShot", r.oneShot},
                   {"time", r.time},
                   {"frame", r.frame},
                   {"volume", r.volume}});
  return out.dump(1);
}

}  // namespace eng
