#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace MySettings {

// The services settings screen: each switch is a pair of on/off faces; the faces follow the store
// every frame, so a change made elsewhere shows at once.
class Settings : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> MusicOn, MusicOff, SoundOn, SoundOff;
  std::shared_ptr<eng::AudioClip> BgSound;
  eng::Ref<eng::GameObject> BgImage, HomeBtn, BackBtn;

  void Start() override;
  void Update() override;
  void ButtonActions(std::string ClickedBtn);
  void BackBtnAction();
  void HomeBtnAction();

  static void Describe(eng::ClassBuilder<Settings>& c);

 private:
  static void Faces(const eng::Ref<eng::GameObject>& shown, const eng::Ref<eng::GameObject>& hidden);
  void ShowSwitch(const char* key, const eng::Ref<eng::GameObject>& on, const eng::Ref<eng::GameObject>& off);
};

}  // namespace MySettings
