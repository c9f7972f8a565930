#pragma once

// A throwaway engine with the game's classes and the audio system, and a controller object whose
// clip fields carry the generated clip of the same name.

#include <string>
#include <vector>

#include "GameTypes.h"
#include "audio/SoundController.h"
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/store/PrefStore.h"
#include "support/TestWorld.h"

namespace skytest {

inline std::vector<std::string> Numbered(const std::string& stem, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

// The controller with two sources; `clips` maps field names to clip names.
inline nlohmann::json SoundObject(const nlohmann::json& clips) {
  nlohmann::json fields = clips;
  fields["NewPunchSounds"] = Numbered("NewPunchSounds", 10);
  fields["NewKickSounds"] = Numbered("NewKickSounds", 7);
  return {{"name", "SoundController"},
          {"components",
           {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}, {"loop", true}}}},
            {{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}},
            {{"type", "SoundController"}, {"fields", fields}}}}};
}

class SoundWorld {
 public:
  explicit SoundWorld(const std::vector<std::string>& build = {"Main", "Other"}) : w(RegisterGameTypes, build) {
    eng::InstallAudio(w.engine());
  }
  eng::PrefStore& prefs() { return w.engine().prefs(); }
  eng::AudioSystem& audio() { return *w.engine().GetSystem<eng::AudioSystem>(); }
  SoundController& controller() { return *SoundController::Static; }
  eng::AudioSource& music() { return *controller().audioSources.at(0); }
  eng::AudioSource& effects() { return *controller().audioSources.at(1); }
  std::vector<std::string> Played(bool oneShot) {
    std::vector<std::string> out;
    for (const auto& r : audio().playLog())
      if (r.oneShot == oneShot) out.push_back(r.clip);
    return out;
  }
  void Switches(int sound, int music) {
    prefs().SetInt("SoundBool", sound);
    prefs().SetInt("MusicBool", music);
  }
  TestWorld w;
};

}  // namespace skytest
