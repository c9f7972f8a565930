// The sound controller: which switch gates each cue, which source plays it, the random picks, the
// jump rule and the music operations.

#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/core/Random.h"

using nlohmann::json;

namespace {

// Each row pairs a cue with the clip and source it should use, and the tests compare that with the
// audio system's play log. A cue is called by its string name, while `clip` serves as both the
// controller's field name and the clip name, so a log entry shows directly which field was played.
// The log separates one-shots, which cues produce, from a source's own clip, which is the
// background music. Switches are plain integer preferences that tests set directly, before the
// scene loads whenever start-up behaviour matters.
struct CueCase {
  const char* cue;
  const char* clip;
  bool jingle;  // "MusicBool" and the music source, else "SoundBool" and the effects source
};

// Both strings are matched literally against reflected names and scene fields, so their spelling
// has to stay exactly as the controller has it. Punches, kicks and the jump are left out because
// their clip depends on a random draw or the selected character.
const std::vector<CueCase> kCues = {
    {"PlayClickSound", "clickSound", false},
    {"PlayCarCatchFireSound", "CarCatchFireSound", false},
    {"PlayCarExplosionSound", "CarExplosionSound", false},
    {"PlayCarHitSound", "CarHitSound", false},
    {"PlayDestEnabledSound", "DestEnabledSoun", false},
    {"PlayHealthCollectedSound", "HealthCollectedSoundd", false},
    {"PlaykeyAppearSound", "keyAppearSound", false},
    {"PlayKeyollectedSound", "KeyollectedSound", false},
    {"PlayRunSound", "RunSound", false},
    {"PlayStar1", "Star1", false},
    {"PlayStar2", "Star2", false},
    {"PlayStar3", "Star3", false},
    {"PlayFinalLc", "FinalLC", false},
    {"PlaymenuHitSund", "MenuHitSound", false},
    {"PlayEnemyHurtSund", "EnemyHurt", false},
    {"PlayEnemyDieSund", "EnemyDie", false},
    {"MalePlayerHitSund", "MalePlayerHitSound", false},
    {"FeMalePlayerHitSund", "FeMalePlayerHitSound", false},
    {"RoboPlayerHitSund", "RoboPlayerHitSound", false},
    {"CharSelCam", "CharSelCamMove", false},
    {"WeaponSwig", "WeaponSwing", false},
    {"PlayActionSound", "ActionSound", false},
    {"BossPopUp1Sound", "BossPopUp1", false},
    {"BossPopUp2Sound", "BossPopUp2", false},
    {"BossPopUp3Sound", "BossPopUp3", false},
    {"BigMAnMsg1Sound", "BigMAnMsg1", false},
    {"BigMAnMsg2Sound", "BigMAnMsg2", false},
    {"BigMAnMsg3Sound", "BigMAnMsg3", false},
    {"BigMAnMsg4Sound", "BigMAnMsg4", false},
    {"FirstAsstMsg1Sound", "FirstAssistantPopup1", false},
    {"FirstAsstMsg2Sound", "FirstAssistantPopup2", false},
    {"SecondAsstMsg1Sound", "SecondAssistantPopup1", false},
    {"ThirdAsstMsg1Sound", "ThirdAssistantPopup1", false},
    {"FourthAsstMsg1Sound", "FourthAssistantPopup1", false},
    {"Kidnap1Sound", "Kidnap1", false},
    {"Kidnap2Sound", "kidnap2", false},
    {"FAllDownSound", "fallDown", false},
    {"LetsPlaySnd", "LetsPlaySound", false},
    {"CharAppear", "CharApeearSound", false},
    {"CharDisppear", "CharDissaperSound", false},
    {"LevelSelBtn", "LevelSelButtonSound", false},
    {"LevelComplete", "LCSound", true},
    {"LevelFail", "LFSound", true},
    {"CharSel", "CSSound", true},
};

// BgSound is deliberately not among these clips: with it assigned, the music could start by itself
// and put entries in the log that no cue caused.
json AllCueClips() {
  json clips = json::object();
  for (const auto& c : kCues) clips[c.clip] = c.clip;
  clips["JumpSound1"] = "JumpSound1";
  return clips;
}

class Sound : public ::testing::Test {
 protected:
  // Writes and loads "Main" again on each call, so a test may call it repeatedly to get a new
  // controller. The ASSERT only leaves this helper, not the calling test. Switches that should
  // affect start-up must be set before the call.
  void LoadWith(json clips) {
    s.w.WriteScene("Main", json::array({skytest::SoundObject(clips)}));
    ASSERT_TRUE(s.w.Load("Main")) << s.w.engine().scenes().lastError();
    s.w.Frames(1);
  }
  // Clearing the log is not enough between rounds: a source still sounding from the last cue would
  // make the next `isPlaying` check true for the wrong reason.
  void Quiet() {
    s.music().Stop();
    s.effects().Stop();
    s.audio().ClearPlayLog();
  }
  skytest::SoundWorld s;
};

TEST_F(Sound, EveryCuePlaysItsClipOnlyWhenItsSwitchIsExactlyOne) {
  LoadWith(AllCueClips());
  struct Switches {
    int sound, music;
  };
  for (const auto& c : kCues) {
    // The mixed pairs show which of the two switches a cue listens to, and {2, 2} shows that a
    // nonzero value other than 1 counts as off.
    for (Switches sw : {Switches{1, 1}, Switches{0, 1}, Switches{1, 0}, Switches{2, 2}, Switches{0, 0}}) {
      SCOPED_TRACE(std::string(c.cue) + " sound=" + std::to_string(sw.sound) + " music=" + std::to_string(sw.music));
      Quiet();
      s.Switches(sw.sound, sw.music);
      ASSERT_TRUE(s.controller().CallMethod(c.cue)) << "no reflected cue of that name";
      // With sound 0 and music 1, "LevelComplete" is a jingle, reads music and is expected to
      // play, while "PlayClickSound" reads sound and stays silent.
      const bool gateOn = (c.jingle ? sw.music : sw.sound) == 1;
      EXPECT_EQ(s.Played(true), gateOn ? std::vector<std::string>{c.clip} : std::vector<std::string>{});
      EXPECT_TRUE(s.Played(false).empty()) << "a cue never replaces a source's own clip";
      // The log does not say which source played, so the playing state of both sources settles it:
      // at most one may be running, and it must be the cue's own.
      EXPECT_EQ(s.music().isPlaying(), gateOn && c.jingle);
      EXPECT_EQ(s.effects().isPlaying(), gateOn && !c.jingle);
    }
  }
}

// Both switches are on, so silence can only come from the missing clips. SoundObject still fills
// the punch and kick lists, which is why those cues are not called here.
TEST_F(Sound, AnUnassignedClipPlaysNothing) {
  LoadWith(json::object());
  s.Switches(1, 1);
  for (const auto& c : kCues) s.controller().CallMethod(c.cue);
  s.controller().PlayBg();
  EXPECT_TRUE(s.audio().playLog().empty());
}

TEST_F(Sound, BackgroundMusicStartsAtCreationOnlyWithMusicOn) {
  // The switch has to be written before LoadWith, because the music starts while the scene comes
  // up. The log is cleared first so that the second pass does not count the plays of the first.
  for (int music : {1, 0}) {
    SCOPED_TRACE(music);
    s.audio().ClearPlayLog();
    s.Switches(1, music);
    LoadWith({{"BgSound", "BgSound"}});
    EXPECT_EQ(s.Played(false), music == 1 ? std::vector<std::string>{"BgSound"} : std::vector<std::string>{});
    s.controller().PlayBg();
    // With music on, the start at creation and this call make two entries; with it off, neither
    // adds one.
    EXPECT_EQ(s.Played(false).size(), music == 1 ? 2u : 0u) << "PlayBg obeys the switch too";
  }
}

TEST_F(Sound, PlayBgRestartsTheMusicAndStopsoundClearsIt) {
  s.Switches(1, 1);
  LoadWith({{"BgSound", "BgSound"}});
  // This gap makes the restart visible: the second entry must be more than 0.9 s later than the
  // first, leaving a tenth of a second for frame timing.
  s.w.Seconds(1.0);
  s.controller().PlayBg();
  const auto& log = s.audio().playLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_GT(log[1].time, log[0].time + 0.9) << "started again from the beginning";
  EXPECT_EQ(s.audio().voiceCount(), 1) << "the restart replaces the running music";
  s.controller().Stopsound();
  EXPECT_EQ(s.music().clip(), nullptr);
  EXPECT_FALSE(s.music().isPlaying());
}

// Effects are off and music is on, so the jingle must pass and the click must not. The voice count
// of two is the background music plus the jingle, which is played as a one-shot and so does not
// replace the music's clip.
TEST_F(Sound, TheLevelCompleteJinglePlaysOverTheMusicWhileEffectsAreOff) {
  s.Switches(0, 1);
  LoadWith({{"BgSound", "BgSound"}, {"LCSound", "LCSound"}, {"clickSound", "clickSound"}});
  s.controller().LevelComplete();
  s.controller().PlayClickSound();
  EXPECT_EQ(s.Played(true), std::vector<std::string>{"LCSound"});
  ASSERT_NE(s.music().clip(), nullptr);
  EXPECT_EQ(s.music().clip()->name(), "BgSound") << "the jingle leaves the music's clip alone";
  EXPECT_EQ(s.audio().voiceCount(), 2) << "music and jingle sound together";
}

TEST_F(Sound, PunchesAndKicksPickTheirClipFromTheSharedGeneratorBeforeTheSwitch) {
  LoadWith(json::object());
  struct Pick {
    // A member pointer lets one loop body drive both methods. `count` must equal the length of the
    // list SoundObject builds for that stem, or the mirrored draws would use another range.
    void (SoundController::*cue)();
    const char* stem;
    int count;
  };
  for (const Pick& p : {Pick{&SoundController::PlayPunchSound, "NewPunchSounds", 10},
                        Pick{&SoundController::PlayKickSound, "NewKickSounds", 7}}) {
    SCOPED_TRACE(p.stem);
    // The engine's generator and the mirror start from the same seed and must then draw in step.
    // No frame runs inside the loop, so nothing but the cues can draw from the shared generator in
    // between.
    s.w.engine().random().Seed(1234);
    eng::Random mirror(1234);
    s.audio().ClearPlayLog();
    s.Switches(0, 1);
    (s.controller().*p.cue)();  // silent, but draws
    // Discards the draw that the silent cue made. If the controller checked its switch before
    // drawing, the mirror would be one draw ahead and the names below would differ.
    mirror.Range(0, p.count);
    s.Switches(1, 1);
    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i) {  // two in one frame both sound
      (s.controller().*p.cue)();
      // Clip names count from 1 and draws from 0, so a punch draw of 0 expects "NewPunchSounds1"
      // and a draw of 9 expects "NewPunchSounds10".
      expected.push_back(p.stem + std::to_string(mirror.Range(0, p.count) + 1));
    }
    EXPECT_EQ(s.Played(true), expected);
  }
  // Two punches and two kicks. Clearing the log between the passes leaves the voices alone, and no
  // time passes in which the punches could end.
  EXPECT_EQ(s.audio().voiceCount(), 4) << "one-shots overlap";
}

TEST_F(Sound, OnlyCharactersThreeAndNineHaveAJumpSound) {
  // "JumpSound" is supplied as well, so that a controller choosing it would show up in the log
  // instead of merely staying silent.
  LoadWith({{"JumpSound1", "JumpSound1"}, {"JumpSound", "JumpSound"}});
  s.Switches(1, 1);
  for (int selected : {0, 1, 2, 3, 4, 8, 9, 10}) {
    SCOPED_TRACE(selected);
    s.audio().ClearPlayLog();
    // The preference changes without a reload, so PlayJumpSound has to read it on each call. The
    // values next to 3 and 9 guard against a range test in place of the two exact matches.
    s.prefs().SetInt("SelectedChar", selected);
    s.controller().PlayJumpSound();
    const bool voiced = selected == 3 || selected == 9;
    EXPECT_EQ(s.Played(true), voiced ? std::vector<std::string>{"JumpSound1"} : std::vector<std::string>{});
  }
}

TEST_F(Sound, CuesThroughAGoneControllerDoNothing) {
  s.Switches(1, 1);
  LoadWith({{"clickSound", "clickSound"}});
  // This scene has no sound controller, so loading it leaves none alive. The switch is on and the
  // click clip was assigned, which leaves the missing controller as the only reason for silence.
  s.w.WriteScene("Other", json::array({{{"name", "Quiet"}}}));
  ASSERT_TRUE(s.w.Load("Other"));
  s.audio().ClearPlayLog();
  EXPECT_FALSE(SoundController::Static) << "the handle empties with its scene";
  // Goes through the static Cue because the fixture's `controller()` dereferences the handle,
  // which is empty here.
  SoundController::Cue(&SoundController::PlayClickSound);
  EXPECT_TRUE(s.audio().playLog().empty());
}

TEST_F(Sound, TheNewestControllerTakesOver) {
  s.Switches(1, 1);
  s.w.WriteScene("Main", json::array({skytest::SoundObject({{"clickSound", "clickSound"}})}));
  // The same field carries a different clip in each scene, so the name in the log tells which
  // controller answered.
  s.w.WriteScene("Other", json::array({skytest::SoundObject({{"clickSound", "MenuHitSound"}})}));
  ASSERT_TRUE(s.w.Load("Main"));
  ASSERT_TRUE(s.w.Load("Other"));
  s.w.Frames(1);
  SoundController::Cue(&SoundController::PlayClickSound);
  EXPECT_EQ(s.Played(true), std::vector<std::string>{"MenuHitSound"});
}

}  // namespace
