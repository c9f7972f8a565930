/*
 * Runs a settings screen whose two knobs slide between fixed positions. Update places them from
 * the preference store on each frame, while presses write the store and move the knob straight
 * away. After a flip the matching flag, SoundBool or MusicBool, goes false and a timed call sets
 * it true again. These flags are only press guards; the switches themselves live in the store
 * under the same names.
 */
#include "audio/SettingsScript.h"

#include "audio/SoundController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"

namespace {
// Seconds for which a switch ignores presses after a flip.
constexpr float kGuard = 0.5f;
}

void SettingsScript::Start() {
  // Both guards start open, whatever values the scene gave these registered fields.
  SoundBool = true;
  MusicBool = true;
}

void SettingsScript::Place(const eng::Ref<eng::GameObject>& knob, glm::vec3 at) {
  if (knob) knob->transform().setLocalPosition(at);
}

// Null when SoundObj is not wired, so callers test the result.
eng::AudioSource* SettingsScript::MusicSource() const {
  return SoundObj ? SoundObj->GetComponent<eng::AudioSource>() : nullptr;
}

void SettingsScript::Update() {
  if (input().BackKeyDown()) scenes().LoadScene("Menu");
  const int sound = prefs().GetInt("SoundBool");
  if (sound == 1) Place(SoundBtn, kSoundOn);
  if (sound == 0) Place(SoundBtn, kSoundOff);
  const int music = prefs().GetInt("MusicBool");
  if (music == 1) Place(MusicBtn, kMusicOn);
  if (music == 0) {
    // Repeats on each frame while the music is off. This is what silences the source after
    // PressMusic has stored 0.
    if (eng::AudioSource* s = MusicSource()) s->setClip(nullptr);
    Place(MusicBtn, kMusicOff);
  }
}

// This screen clicks only while the music is on (and, inside the cue, the sound too).
void SettingsScript::ClickIfMusicOn() {
  if (prefs().GetInt("MusicBool") == 1) SoundController::Cue(&SoundController::PlayClickSound);
}

void SettingsScript::PressMusic() {
  if (!MusicBool) return;
  const int music = prefs().GetInt("MusicBool");
  if (music == 0) {
    if (eng::AudioSource* s = MusicSource()) {
      s->setClip(BgSound);
      s->Play();
    }
    prefs().SetInt("MusicBool", 1);
    Place(MusicBtn, kMusicOn);
  } else if (music == 1) {
    prefs().SetInt("MusicBool", 0);
    Place(MusicBtn, kMusicOff);
  } else {
    // A value other than 0 or 1 changes nothing and leaves the guard open.
    return;
  }
  MusicBool = false;
  Invoke("MakeMusicTrue", kGuard);
}

void SettingsScript::PressSound() {
  if (!SoundBool) return;
  const int sound = prefs().GetInt("SoundBool");
  if (sound != 0 && sound != 1) return;
  prefs().SetInt("SoundBool", sound == 0 ? 1 : 0);
  // Uses the value read before the flip: a stored 0 becomes 1, and the knob goes to kSoundOn.
  Place(SoundBtn, sound == 0 ? kSoundOn : kSoundOff);
  SoundBool = false;
  Invoke("MakeSoundTrue", kGuard);
}

void SettingsScript::SettingsButtonAction(std::string Button) {
  if (Button != "MusicBtn" && Button != "SoundBtn" && Button != "BackBtn") return;
  // Comes before the flip, so turning the music off still clicks and turning it on does not. A
  // press that the guard then ignores can click too.
  ClickIfMusicOn();
  if (Button == "MusicBtn") PressMusic();
  if (Button == "SoundBtn") PressSound();
  if (Button == "BackBtn") scenes().LoadScene("Menu");
}

void SettingsScript::Describe(eng::ClassBuilder<SettingsScript>& c) {
  c.Field("SoundBtn", &SettingsScript::SoundBtn)
      .Field("MusicBtn", &SettingsScript::MusicBtn)
      .Field("SoundBool", &SettingsScript::SoundBool)
      .Field("MusicBool", &SettingsScript::MusicBool)
      .Field("SoundObj", &SettingsScript::SoundObj)
      .Field("BgSound", &SettingsScript::BgSound)
      .Method("SettingsButtonAction", &SettingsScript::SettingsButtonAction)
      .Method("MakeMusicTrue", &SettingsScript::MakeMusicTrue)
      .Method("MakeSoundTrue", &SettingsScript::MakeSoundTrue);
}
