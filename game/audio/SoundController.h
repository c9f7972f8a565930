#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Every sound of a scene goes through its one controller. Cues read "SoundBool" (effects) or
// "MusicBool" (music and jingles) at the moment they are called, so a switch turned off silences
// every later cue. Element 0 of audioSources is the music source, element 1 the effects source.
//
// Static is a weak handle: it reads empty once the scene that held the controller is gone, so
// callers use Cue() or test it: `SoundController::Cue(&SoundController::PlayClickSound);`.
class SoundController : public eng::Behaviour {
 public:
  using Clip = std::shared_ptr<eng::AudioClip>;

  static eng::Ref<SoundController> Static;
  // Runs the cue on the live controller; nothing when the scene has none.
  static void Cue(void (SoundController::*cue)());

  std::vector<eng::Ref<eng::AudioSource>> audioSources;

  Clip clickSound, CarCatchFireSound, CarExplosionSound, CarHitSound, DestEnabledSoun, HealthCollectedSoundd,
      keyAppearSound, KeyollectedSound, JumpSound, JumpSound1, BgSound, RunSound, Star1, Star2, Star3, FinalLC,
      MenuHitSound, EnemyHurt, EnemyDie, MalePlayerHitSound, FeMalePlayerHitSound, RoboPlayerHitSound, CharSelCamMove,
      WeaponSwing, ActionSound, BossPopUp1, BossPopUp2, BossPopUp3, BigMAnMsg1, BigMAnMsg2, BigMAnMsg3, BigMAnMsg4,
      FirstAssistantPopup1, FirstAssistantPopup2, SecondAssistantPopup1, ThirdAssistantPopup1, FourthAssistantPopup1,
      Kidnap1, kidnap2, fallDown, LetsPlaySound, CharApeearSound, CharDissaperSound, LevelSelButtonSound, LCSound,
      LFSound, CSSound;
  std::vector<Clip> NewPunchSounds, NewKickSounds;

  void Awake() override;

  // Effect cues: "SoundBool", one-shots on the effects source.
  void PlayClickSound() { Effect(clickSound); }
  void PlayCarCatchFireSound() { Effect(CarCatchFireSound); }
  void PlayCarExplosionSound() { Effect(CarExplosionSound); }
  void PlayCarHitSound() { Effect(CarHitSound); }
  void PlayDestEnabledSound() { Effect(DestEnabledSoun); }
  void PlayHealthCollectedSound() { Effect(HealthCollectedSoundd); }
  void PlaykeyAppearSound() { Effect(keyAppearSound); }
  void PlayKeyollectedSound() { Effect(KeyollectedSound); }
  void PlayKickSound() { RandomEffect(NewKickSounds, 7); }
  void PlayPunchSound() { RandomEffect(NewPunchSounds, 10); }
  void PlayJumpSound();
  void PlayRunSound() { Effect(RunSound); }
  void PlayStar1() { Effect(Star1); }
  void PlayStar2() { Effect(Star2); }
  void PlayStar3() { Effect(Star3); }
  void PlayFinalLc() { Effect(FinalLC); }
  void PlaymenuHitSund() { Effect(MenuHitSound); }
  void PlayEnemyHurtSund() { Effect(EnemyHurt); }
  void PlayEnemyDieSund() { Effect(EnemyDie); }
  void MalePlayerHitSund() { Effect(MalePlayerHitSound); }
  void FeMalePlayerHitSund() { Effect(FeMalePlayerHitSound); }
  void RoboPlayerHitSund() { Effect(RoboPlayerHitSound); }
  void CharSelCam() { Effect(CharSelCamMove); }
  void WeaponSwig() { Effect(WeaponSwing); }
  void PlayActionSound() { Effect(ActionSound); }
  void BossPopUp1Sound() { Effect(BossPopUp1); }
  void BossPopUp2Sound() { Effect(BossPopUp2); }
  void BossPopUp3Sound() { Effect(BossPopUp3); }
  void BigMAnMsg1Sound() { Effect(BigMAnMsg1); }
  void BigMAnMsg2Sound() { Effect(BigMAnMsg2); }
  void BigMAnMsg3Sound() { Effect(BigMAnMsg3); }
  void BigMAnMsg4Sound() { Effect(BigMAnMsg4); }
  void FirstAsstMsg1Sound() { Effect(FirstAssistantPopup1); }
  void FirstAsstMsg2Sound() { Effect(FirstAssistantPopup2); }
  void SecondAsstMsg1Sound() { Effect(SecondAssistantPopup1); }
  void ThirdAsstMsg1Sound() { Effect(ThirdAssistantPopup1); }
  void FourthAsstMsg1Sound() { Effect(FourthAssistantPopup1); }
  void Kidnap1Sound() { Effect(Kidnap1); }
  void Kidnap2Sound() { Effect(kidnap2); }
  void FAllDownSound() { Effect(fallDown); }
  void LetsPlaySnd() { Effect(LetsPlaySound); }
  void CharAppear() { Effect(CharApeearSound); }
  void CharDisppear() { Effect(CharDissaperSound); }
  void LevelSelBtn() { Effect(LevelSelButtonSound); }

  // Jingle cues: "MusicBool", one-shots on the music source, over the background music.
  void LevelComplete() { Jingle(LCSound); }
  void LevelFail() { Jingle(LFSound); }
  void CharSel() { Jingle(CSSound); }

  // Music: (re)starts BgSound from its beginning; Stopsound clears the music source's clip.
  void PlayBg();
  void Stopsound();

  // The music source (element 0), nullptr when the object has none.
  eng::AudioSource* musicSource() const;

  static void Describe(eng::ClassBuilder<SoundController>& c);

 private:
  eng::AudioSource* Source(size_t index) const;
  bool Switch(const char* key) const;
  void Effect(const Clip& clip);
  void Jingle(const Clip& clip);
  void RandomEffect(const std::vector<Clip>& clips, int count);
};
