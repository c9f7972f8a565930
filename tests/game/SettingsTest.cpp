// Both settings screens: the classic knobs with their 0.5 s guards and music-gated click, and the
// services faces that follow the store every frame.

#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "audio/SettingsScript.h"
#include "engine/input/Input.h"

using nlohmann::json;

namespace {

// Works on a small made-up Settings scene: a case may store the switches first, then calls Load,
// then calls the script's own press method directly, so no pointer or button object takes part.
class ClassicSettings : public ::testing::Test {
 protected:
  ClassicSettings() : s({"Settings", "Menu"}) {}
  // Writes Menu as well as Settings, because the back cases need a scene to arrive in, and runs
  // one frame so that the knobs and music have settled before the first check. A failed ASSERT
  // here leaves only Load, not the test that called it.
  void Load() {
    s.w.WriteScene("Menu", json::array());
    // Values with a leading # refer to another object by its id, while the tests look objects up
    // by name; the two differ here, as with knobS and SoundBtn, so a change to one must not be
    // mistaken for a change to the other.
    s.w.WriteScene(
        "Settings",
        json::array({skytest::SoundObject({{"clickSound", "clickSound"}}),
                     {{"id", "knobS"}, {"name", "SoundBtn"}},
                     {{"id", "knobM"}, {"name", "MusicBtn"}},
                     {{"id", "player"},
                      {"name", "Player"},
                      {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "BgSound"}, {"loop", true}}}}}}},
                     {{"name", "Screen"},
                      {"components",
                       {{{"type", "SettingsScript"},
                         {"fields",
                          {{"SoundBtn", "#knobS"},
                           {"MusicBtn", "#knobM"},
                           {"SoundObj", "#player"},
                           {"BgSound", "BgSound"}}}}}}}}));
    ASSERT_TRUE(s.w.Load("Settings")) << s.w.engine().scenes().lastError();
    s.w.Frames(1);
  }
  // Looked up afresh on every call, since each Load builds the scene again; a reference kept from
  // before a Load would no longer point at the current screen.
  SettingsScript& screen() { return *s.w.world().Find("Screen")->GetComponent<SettingsScript>(); }
  glm::vec3 Knob(const char* name) { return s.w.world().Find(name)->transform().localPosition(); }
  eng::AudioSource& player() { return *s.w.world().Find("Player")->GetComponent<eng::AudioSource>(); }
  void Press(const char* button) { screen().SettingsButtonAction(button); }
  skytest::SoundWorld s;
};

TEST_F(ClassicSettings, KnobsFollowTheSwitchesEveryFrame) {
  s.Switches(1, 1);
  Load();
  EXPECT_EQ(Knob("SoundBtn"), SettingsScript::kSoundOn);
  EXPECT_EQ(Knob("MusicBtn"), SettingsScript::kMusicOn);
  // The store changes behind the screen's back, with no press, so only a screen that reads the
  // switches each frame can move its knobs on the next one.
  s.Switches(0, 0);
  s.w.Frames(1);
  EXPECT_EQ(Knob("SoundBtn"), SettingsScript::kSoundOff);
  EXPECT_EQ(Knob("MusicBtn"), SettingsScript::kMusicOff);
  EXPECT_EQ(player().clip(), nullptr) << "music off clears the screen's music";
}

TEST_F(ClassicSettings, MusicKnobStopsTheMusicAndTurnsItBackOn) {
  s.Switches(1, 1);
  Load();
  ASSERT_TRUE(player().isPlaying());
  Press("MusicBtn");
  s.w.Frames(1);
  EXPECT_EQ(s.prefs().GetInt("MusicBool"), 0);
  EXPECT_FALSE(player().isPlaying());
  EXPECT_FLOAT_EQ(Knob("MusicBtn").x, 245.7f);
  // Longer than the 0.5 s guard started by the first press; a shorter wait would have the second
  // press held back.
  s.w.Seconds(0.6);
  Press("MusicBtn");
  // No frame runs between the second press and these checks, so the stored switch, the playback
  // and the knob's place must all change inside the press itself.
  EXPECT_EQ(s.prefs().GetInt("MusicBool"), 1);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_FLOAT_EQ(Knob("MusicBtn").x, 187.7f);
}

TEST_F(ClassicSettings, PressesWithinHalfASecondOfAFlipDoNothing) {
  struct Case {
    const char* button;
    const char* key;
  };
  for (const Case& c : {Case{"SoundBtn", "SoundBool"}, Case{"MusicBtn", "MusicBool"}}) {
    SCOPED_TRACE(c.button);
    // Both switches go back to 1 and the screen is loaded again, so the Music case does not start
    // from what the Sound case left behind.
    s.Switches(1, 1);
    Load();
    Press(c.button);
    Press(c.button);
    EXPECT_EQ(s.prefs().GetInt(c.key), 0) << "the second press in the same frame is held back";
    s.w.Seconds(0.4);
    // Held back at 0.4 s, and this press must not restart the wait. The next one comes 0.6 s after
    // the flip but only 0.2 s after this one, so a guard renewed by blocked presses would fail the
    // last check.
    Press(c.button);
    EXPECT_EQ(s.prefs().GetInt(c.key), 0);
    s.w.Seconds(0.2);
    Press(c.button);
    EXPECT_EQ(s.prefs().GetInt(c.key), 1) << "re-armed after 0.5 s";
  }
}

TEST_F(ClassicSettings, ClicksOnlyWhileMusicIsOn) {
  struct Case {
    int sound, music;
    const char* button;
    bool click;
  };
  // The switches are those before the press. SoundBtn clicks at 1, 1 even though it is about to
  // turn sound off, and MusicBtn at 1, 0 stays silent even though it turns music on. Music on with
  // sound off is silent too, and so is an unknown name with both on.
  const std::vector<Case> cases = {{1, 1, "SoundBtn", true}, {1, 1, "BackBtn", true},   {1, 0, "SoundBtn", false},
                                   {1, 0, "BackBtn", false}, {1, 0, "MusicBtn", false}, {0, 1, "MusicBtn", false},
                                   {1, 1, "Other", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " sound=" + std::to_string(c.sound) + " music=" + std::to_string(c.music));
    s.Switches(c.sound, c.music);
    Load();
    // Loading may start the music, so the log is emptied to leave only what the press itself
    // plays.
    s.audio().ClearPlayLog();
    Press(c.button);
    EXPECT_EQ(s.Played(true).size(), c.click ? 1u : 0u);
    s.w.Frames(1);  // lets a requested load happen before the next case
  }
}

TEST_F(ClassicSettings, BackButtonAndBackKeyReturnToTheMenu) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "BackBtn");
    // Loaded on each pass, because the pass before ended in Menu.
    Load();
    if (key) {
      s.w.engine().input().FeedKey(eng::KeyCode::Escape, true);
    } else {
      Press("BackBtn");
    }
    s.w.Frames(1);
    EXPECT_EQ(s.w.engine().scenes().GetActiveScene().name, "Menu");
    // Runs on both passes, so that Escape is up again whichever way was tried, with a frame for
    // the input to take it in.
    s.w.engine().input().FeedKey(eng::KeyCode::Escape, false);
    s.w.Frames(1);
  }
}

// The same approach for the services screen, which differs in three ways: it leaves for MenuNew,
// its music belongs to the sound object, and each switch is shown by a pair of objects of which
// one is active.
class ServicesSettings : public ::testing::Test {
 protected:
  ServicesSettings() : s({"Settings", "MenuNew"}) {}
  void Load() {
    s.w.WriteScene("MenuNew", json::array());
    json objects = json::array({skytest::SoundObject({{"BgSound", "BgSound"}, {"clickSound", "clickSound"}})});
    for (const char* f : {"MusicOn", "MusicOff", "SoundOn", "SoundOff"}) objects.push_back({{"id", f}, {"name", f}});
    objects.push_back({{"name", "Screen"},
                       {"components",
                        {{{"type", "MySettings.Settings"},
                          {"fields",
                           {{"MusicOn", "#MusicOn"},
                            {"MusicOff", "#MusicOff"},
                            {"SoundOn", "#SoundOn"},
                            {"SoundOff", "#SoundOff"}}}}}}});
    s.w.WriteScene("Settings", objects);
    ASSERT_TRUE(s.w.Load("Settings")) << s.w.engine().scenes().lastError();
    s.w.Frames(1);
  }
  // Goes through the message name instead of a typed call, so these tests also depend on the
  // handler being reachable as ButtonActions.
  void Press(const char* b) { s.w.world().Find("Screen")->SendMessage("ButtonActions", std::string(b)); }
  // The order is fixed as MusicOn, MusicOff, SoundOn, SoundOff, and the expected lists in the
  // table rely on it. FindAny is used because two of the four are inactive in each expected state.
  std::vector<bool> Faces() {
    std::vector<bool> out;
    for (const char* f : {"MusicOn", "MusicOff", "SoundOn", "SoundOff"})
      out.push_back(s.w.world().FindAny(f)->activeSelf());
    return out;
  }
  skytest::SoundWorld s;
};

TEST_F(ServicesSettings, CreatesAbsentSwitchesAndStartsTheMusic) {
  // No switch is stored beforehand, so both values of 1 must come from the screen or its sound
  // object. The log must hold exactly one entry, which catches music started twice.
  Load();
  EXPECT_EQ(s.prefs().GetInt("MusicBool"), 1);
  EXPECT_EQ(s.prefs().GetInt("SoundBool"), 1);
  EXPECT_EQ(s.Played(false), std::vector<std::string>{"BgSound"}) << "absent at creation, so only the set-up plays";
}

TEST_F(ServicesSettings, AfterEachPressTheFacesShowTheSwitchState) {
  struct Case {
    const char* button;
    int sound, music;
    std::vector<bool> faces;
  };
  // The rows share one loaded screen and build on each other from 1, 1. MusicOff gives music 0
  // with sound still 1, hence MusicOff and SoundOn showing; MusicOn then restores 1, 1 for the
  // sound rows. Reordering the rows changes what they expect.
  const std::vector<Case> cases = {
      {"MusicOff", 1, 0, {false, true, true, false}}, {"MusicOn", 1, 1, {true, false, true, false}},
      {"SoundOff", 0, 1, {true, false, false, true}}, {"SoundOn", 1, 1, {true, false, true, false}},
      {"Unknown", 1, 1, {true, false, true, false}},
  };
  Load();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Press(c.button);
    s.w.Frames(1);
    EXPECT_EQ(s.prefs().GetInt("SoundBool"), c.sound);
    EXPECT_EQ(s.prefs().GetInt("MusicBool"), c.music);
    EXPECT_EQ(Faces(), c.faces);
  }
}

TEST_F(ServicesSettings, MusicOffStopsAndMusicOnRestartsTheMusic) {
  Load();
  Press("MusicOff");
  // Checked with no frame in between, so the handler itself must stop and restart the music rather
  // than leave it to the next update.
  EXPECT_FALSE(s.music().isPlaying());
  Press("MusicOn");
  EXPECT_TRUE(s.music().isPlaying());
}

TEST_F(ServicesSettings, BackAndHomeClickThenLeaveForTheServicesMenuHalfASecondLater) {
  for (const char* b : {"Back", "Home"}) {
    SCOPED_TRACE(b);
    Load();
    s.audio().ClearPlayLog();
    Press(b);
    EXPECT_EQ(s.Played(true), std::vector<std::string>{"clickSound"});
    // 0.45 s is just short of the half second and the further 0.1 s makes 0.55 s, so the two
    // checks close in on the delay from both sides.
    s.w.Seconds(0.45);
    EXPECT_EQ(s.w.engine().scenes().GetActiveScene().name, "Settings");
    s.w.Seconds(0.1);
    EXPECT_EQ(s.w.engine().scenes().GetActiveScene().name, "MenuNew");
  }
}

}  // namespace
