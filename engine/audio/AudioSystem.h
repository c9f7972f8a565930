#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioPlayRecord.h"
#include "engine/core/Ref.h"

namespace eng {

class AudioClip;
class AudioSource;
class Engine;

// Voices of the audio sources, timed in unscaled time, the clip cache and the play log.
// Every play is logged whatever the backend, so headless runs and tests can check what sounded.
class AudioSystem : public EngineSystem {
 public:
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  const char* name() const override { return "audio"; }

  // SDL2_mixer when there is a window and a device opens, else the null backend.
  static std::unique_ptr<AudioBackend> CreateBackend(bool headless);

  void OnEndOfFrame() override;

  int Play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot);
  void StopAll(const AudioSource& source);
  void StopClip(const AudioSource& source);  // the source's own clip, not its one-shots
  bool IsPlaying(const AudioSource& source) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  AudioClips& clips() { return clips_; }
  AudioBackend& backend() { return *backend_; }
  const std::vector<AudioPlayRecord>& playLog() const { return log_; }
  void ClearPlayLog() { log_.clear(); }
  // The play log as a JSON array (one object per play).
  std::string DumpPlayLog() const;

 private:
  struct Voice {
    int handle;
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    bool oneShot;
    bool loop;
    double start;
    float volumeScale;
  };
  bool Sounding(const Voice& v, double now) const;
  template <class Pred>
  void StopIf(Pred&& pred);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  AudioClips clips_;
  std::vector<Voice> voices_;
  std::vector<AudioPlayRecord> log_;
};

}  // namespace eng
