#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class AudioSource;
}

// The classic settings screen: two sliding knobs for sound effects and music. Each switch has a
// guard, so presses within 0.5 s of a flip do nothing.
class SettingsScript : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> SoundBtn, MusicBtn;
  bool SoundBool = true;
  bool MusicBool = true;
  eng::Ref<eng::GameObject> SoundObj;  // carries this screen's music source
  std::shared_ptr<eng::AudioClip> BgSound;

  static constexpr glm::vec3 kSoundOn{-198.f, -173.f, 0.f}, kSoundOff{-138.4f, -173.f, 0.f};
  static constexpr glm::vec3 kMusicOn{187.7f, -173.f, 0.f}, kMusicOff{245.7f, -173.f, 0.f};

  void Start() override;
  void Update() override;
  void SettingsButtonAction(std::string Button);
  void MakeMusicTrue() { MusicBool = true; }
  void MakeSoundTrue() { SoundBool = true; }

  static void Describe(eng::ClassBuilder<SettingsScript>& c);

 private:
  void PressMusic();
  void PressSound();
  void ClickIfMusicOn();
  eng::AudioSource* MusicSource() const;
  static void Place(const eng::Ref<eng::GameObject>& knob, glm::vec3 at);
};
