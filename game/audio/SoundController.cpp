/*
 * Plays the game's sounds through the audio sources of one object, which other classes reach
 * through the static Cue. Awake publishes the instance, collects the sources and starts the music.
 * Source 0 carries the background music and the jingles, which obey "MusicBool"; source 1 carries
 * the effects, which obey "SoundBool". The switches are read from the preference store at each
 * play, so a change needs no notice here, except that music already playing has to be stopped with
 * Stopsound.
 */
#include "audio/SoundController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/store/PrefStore.h"

// The controller that Cue talks to. Each Awake overwrites it, so the one created last wins.
eng::Ref<SoundController> SoundController::Static;

// Takes a pointer to a member function and calls it on the current controller. With no controller
// the cue is dropped silently, so callers need no check of their own, for instance in a scene
// without sound.
void SoundController::Cue(void (SoundController::*cue)()) {
  if (SoundController* s = Static.get()) (s->*cue)();
}

// Runs at creation, before any set-up of the scene, so every Start can already use Static.
void SoundController::Awake() {
  Static = eng::Ref<SoundController>(this);
  // Emptied first, so that the indexes start at 0 even if Awake runs again.
  audioSources.clear();
  // The order of the components decides their role: the first becomes the music source and the
  // second the effects source. Reordering them on the object would swap the two.
  for (eng::AudioSource* s : gameObject().GetComponents<eng::AudioSource>()) audioSources.emplace_back(s);
  // Has to come last, as it needs source 0 from the list just filled.
  PlayBg();
}

// Returns null for an index past the end, so an object with a single source has music but no
// effects, and nothing fails.
eng::AudioSource* SoundController::Source(size_t index) const {
  return index < audioSources.size() ? audioSources[index].get() : nullptr;
}

eng::AudioSource* SoundController::musicSource() const { return Source(0); }

// Any value other than exactly 1 counts as off.
bool SoundController::Switch(const char* key) const { return prefs().GetInt(key) == 1; }

// Plays nothing when the sound switch is off or the clip is not assigned, so a cue may be sent
// without checking either.
void SoundController::Effect(const Clip& clip) {
  if (!Switch("SoundBool") || !clip) return;
  // Effects stay off source 0, so Stopsound, which clears that source's clip, does not touch the
  // source they use.
  if (eng::AudioSource* s = Source(1)) s->PlayOneShot(clip);
}

// Like Effect, but for short pieces that belong to the music: they follow "MusicBool" and share
// the music's source, so they can sound while the effects are off.
void SoundController::Jingle(const Clip& clip) {
  if (!Switch("MusicBool") || !clip) return;
  if (eng::AudioSource* s = Source(0)) s->PlayOneShot(clip);
}

// The draw comes first, so the random sequence does not depend on the switch.
void SoundController::RandomEffect(const std::vector<Clip>& clips, int count) {
  // The range comes from the caller's count, not from the size of the list. A negative draw would
  // turn into a huge index here and be rejected by the test below.
  const size_t pick = static_cast<size_t>(random().Range(0, count));
  // A draw past the end plays nothing. With three clips, a draw of 1 plays the second one and a
  // draw of 4 is silent, so a short list makes some calls silent instead of failing.
  if (pick < clips.size()) Effect(clips[pick]);
}

// Only the two characters with a jump voice get one.
void SoundController::PlayJumpSound() {
  const int selected = prefs().GetInt("SelectedChar");
  // Characters 3 and 9 share the one clip, which still goes through Effect and so obeys the sound
  // switch.
  if (selected == 3 || selected == 9) Effect(JumpSound1);
}

// Puts the background clip on the music source and starts it. Callers that turn the music on must
// store "MusicBool" as 1 before they call this.
void SoundController::PlayBg() {
  eng::AudioSource* music = Source(0);
  // Leaves the source as it is when the switch is off. Calling this with the music off therefore
  // does not stop a clip that is already playing; that is the job of Stopsound.
  if (!Switch("MusicBool") || !BgSound || !music) return;
  music->setClip(BgSound);
  music->Play();
}

// Ignores the switch, so it may be called before or after "MusicBool" is written. It takes the
// clip off the source, so the music comes back only through PlayBg, which sets the clip again.
void SoundController::Stopsound() {
  if (eng::AudioSource* music = Source(0)) music->setClip(nullptr);
}

// The strings are the names under which fields and methods are registered, separate from the C++
// identifiers. A member can be renamed in C++ without harm as long as its string stays the same,
// including the unusual spellings. Note that a clip and the method that plays it often differ in
// name: the field is "Kidnap1" and the method "Kidnap1Sound".
void SoundController::Describe(eng::ClassBuilder<SoundController>& c) {
  c.Field("clickSound", &SoundController::clickSound)
      .Field("CarCatchFireSound", &SoundController::CarCatchFireSound)
      .Field("CarExplosionSound", &SoundController::CarExplosionSound)
      .Field("CarHitSound", &SoundController::CarHitSound)
      .Field("DestEnabledSoun", &SoundController::DestEnabledSoun)
      .Field("HealthCollectedSoundd", &SoundController::HealthCollectedSoundd)
      .Field("keyAppearSound", &SoundController::keyAppearSound)
      .Field("KeyollectedSound", &SoundController::KeyollectedSound)
      .Field("JumpSound", &SoundController::JumpSound)
      .Field("JumpSound1", &SoundController::JumpSound1)
      .Field("BgSound", &SoundController::BgSound)
      .Field("RunSound", &SoundController::RunSound)
      .Field("Star1", &SoundController::Star1)
      .Field("Star2", &SoundController::Star2)
      .Field("Star3", &SoundController::Star3)
      .Field("FinalLC", &SoundController::FinalLC)
      .Field("MenuHitSound", &SoundController::MenuHitSound)
      .Field("EnemyHurt", &SoundController::EnemyHurt)
      .Field("EnemyDie", &SoundController::EnemyDie)
      .Field("MalePlayerHitSound", &SoundController::MalePlayerHitSound)
      .Field("FeMalePlayerHitSound", &SoundController::FeMalePlayerHitSound)
      .Field("RoboPlayerHitSound", &SoundController::RoboPlayerHitSound)
      .Field("CharSelCamMove", &SoundController::CharSelCamMove)
      .Field("WeaponSwing", &SoundController::WeaponSwing)
      .Field("ActionSound", &SoundController::ActionSound)
      .Field("BossPopUp1", &SoundController::BossPopUp1)
      .Field("BossPopUp2", &SoundController::BossPopUp2)
      .Field("BossPopUp3", &SoundController::BossPopUp3)
      .Field("BigMAnMsg1", &SoundController::BigMAnMsg1)
      .Field("BigMAnMsg2", &SoundController::BigMAnMsg2)
      .Field("BigMAnMsg3", &SoundController::BigMAnMsg3)
      .Field("BigMAnMsg4", &SoundController::BigMAnMsg4)
      .Field("FirstAssistantPopup1", &SoundController::FirstAssistantPopup1)
      .Field("FirstAssistantPopup2", &SoundController::FirstAssistantPopup2)
      .Field("SecondAssistantPopup1", &SoundController::SecondAssistantPopup1)
      .Field("ThirdAssistantPopup1", &SoundController::ThirdAssistantPopup1)
      .Field("FourthAssistantPopup1", &SoundController::FourthAssistantPopup1)
      .Field("Kidnap1", &SoundController::Kidnap1)
      .Field("kidnap2", &SoundController::kidnap2)
      .Field("fallDown", &SoundController::fallDown)
      .Field("LetsPlaySound", &SoundController::LetsPlaySound)
      .Field("CharApeearSound", &SoundController::CharApeearSound)
      .Field("CharDissaperSound", &SoundController::CharDissaperSound)
      .Field("LevelSelButtonSound", &SoundController::LevelSelButtonSound)
      .Field("LCSound", &SoundController::LCSound)
      .Field("LFSound", &SoundController::LFSound)
      .Field("CSSound", &SoundController::CSSound)
      .Field("NewPunchSounds", &SoundController::NewPunchSounds)
      .Field("NewKickSounds", &SoundController::NewKickSounds)
      .Method("PlayClickSound", &SoundController::PlayClickSound)
      .Method("PlayCarCatchFireSound", &SoundController::PlayCarCatchFireSound)
      .Method("PlayCarExplosionSound", &SoundController::PlayCarExplosionSound)
      .Method("PlayCarHitSound", &SoundController::PlayCarHitSound)
      .Method("PlayDestEnabledSound", &SoundController::PlayDestEnabledSound)
      .Method("PlayHealthCollectedSound", &SoundController::PlayHealthCollectedSound)
      .Method("PlaykeyAppearSound", &SoundController::PlaykeyAppearSound)
      .Method("PlayKeyollectedSound", &SoundController::PlayKeyollectedSound)
      .Method("PlayKickSound", &SoundController::PlayKickSound)
      .Method("PlayPunchSound", &SoundController::PlayPunchSound)
      .Method("PlayJumpSound", &SoundController::PlayJumpSound)
      .Method("PlayRunSound", &SoundController::PlayRunSound)
      .Method("PlayStar1", &SoundController::PlayStar1)
      .Method("PlayStar2", &SoundController::PlayStar2)
      .Method("PlayStar3", &SoundController::PlayStar3)
      .Method("PlayFinalLc", &SoundController::PlayFinalLc)
      .Method("PlaymenuHitSund", &SoundController::PlaymenuHitSund)
      .Method("PlayEnemyHurtSund", &SoundController::PlayEnemyHurtSund)
      .Method("PlayEnemyDieSund", &SoundController::PlayEnemyDieSund)
      .Method("MalePlayerHitSund", &SoundController::MalePlayerHitSund)
      .Method("FeMalePlayerHitSund", &SoundController::FeMalePlayerHitSund)
      .Method("RoboPlayerHitSund", &SoundController::RoboPlayerHitSund)
      .Method("CharSelCam", &SoundController::CharSelCam)
      .Method("WeaponSwig", &SoundController::WeaponSwig)
      .Method("PlayActionSound", &SoundController::PlayActionSound)
      .Method("BossPopUp1Sound", &SoundController::BossPopUp1Sound)
      .Method("BossPopUp2Sound", &SoundController::BossPopUp2Sound)
      .Method("BossPopUp3Sound", &SoundController::BossPopUp3Sound)
      .Method("BigMAnMsg1Sound", &SoundController::BigMAnMsg1Sound)
      .Method("BigMAnMsg2Sound", &SoundController::BigMAnMsg2Sound)
      .Method("BigMAnMsg3Sound", &SoundController::BigMAnMsg3Sound)
      .Method("BigMAnMsg4Sound", &SoundController::BigMAnMsg4Sound)
      .Method("FirstAsstMsg1Sound", &SoundController::FirstAsstMsg1Sound)
      .Method("FirstAsstMsg2Sound", &SoundController::FirstAsstMsg2Sound)
      .Method("SecondAsstMsg1Sound", &SoundController::SecondAsstMsg1Sound)
      .Method("ThirdAsstMsg1Sound", &SoundController::ThirdAsstMsg1Sound)
      .Method("FourthAsstMsg1Sound", &SoundController::FourthAsstMsg1Sound)
      .Method("Kidnap1Sound", &SoundController::Kidnap1Sound)
      .Method("Kidnap2Sound", &SoundController::Kidnap2Sound)
      .Method("FAllDownSound", &SoundController::FAllDownSound)
      .Method("LetsPlaySnd", &SoundController::LetsPlaySnd)
      .Method("CharAppear", &SoundController::CharAppear)
      .Method("CharDisppear", &SoundController::CharDisppear)
      .Method("LevelSelBtn", &SoundController::LevelSelBtn)
      .Method("LevelComplete", &SoundController::LevelComplete)
      .Method("LevelFail", &SoundController::LevelFail)
      .Method("CharSel", &SoundController::CharSel)
      .Method("PlayBg", &SoundController::PlayBg)
      .Method("Stopsound", &SoundController::Stopsound);
}
