// The in-level sound panel: faces at set-up follow the switches; each handler writes its switch,
// swaps the faces and starts or stops the music.

#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "audio/InGameSoundControl.h"

using nlohmann::json;

namespace {

// Builds a plain object whose id equals its name: the panel's fields refer to a face by id, while
// the tests look it up by name. The tests set the two switches, load the scene so that the panel
// picks its faces from them, then call the handlers directly and read back preferences, faces and
// music. The faces are authored visible, so a hidden one was hidden by the panel.
json Face(const std::string& name) { return {{"id", name}, {"name", name}}; }

class SoundPanel : public ::testing::Test {
 protected:
  // Call this after setting the switches, since the panel reads them while the scene comes up.
  // Each call replaces the whole scene, so faces hidden by an earlier case are visible again.
  void Load() {
    json objects = json::array({skytest::SoundObject({{"BgSound", "BgSound"}}), Face("MusicOn"), Face("MusicOff"),
                                Face("SoundOn"), Face("SoundOff")});
    objects.push_back({{"name", "Panel"},
                       {"components",
                        {{{"type", "InGameSoundControl"},
                          {"fields",
                           {{"MusicOn", "#MusicOn"},
                            {"MusicOff", "#MusicOff"},
                            {"SoundOn", "#SoundOn"},
                            {"SoundOff", "#SoundOff"}}}}}}});
    s.w.WriteScene("Main", objects);
    ASSERT_TRUE(s.w.Load("Main")) << s.w.engine().scenes().lastError();
    s.w.Frames(1);
  }
  // Which faces show, in the order MusicOn, MusicOff, SoundOn, SoundOff.
  std::vector<bool> Faces() {
    std::vector<bool> out;
    // The result is dereferenced for hidden faces too, so the lookup must also reach inactive
    // objects.
    for (const char* f : {"MusicOn", "MusicOff", "SoundOn", "SoundOff"})
      out.push_back(s.w.world().FindAny(f)->activeSelf());
    return out;
  }
  InGameSoundControl& panel() { return *s.w.world().Find("Panel")->GetComponent<InGameSoundControl>(); }
  skytest::SoundWorld s;
};

TEST_F(SoundPanel, SetUpShowsTheOnFaceOfEachSwitchThatIsOn) {
  struct Case {
    int sound, music;
    std::vector<bool> faces;
  };
  // For {1, 0}, sound on shows SoundOn and music off shows MusicOff, giving {false, true, true,
  // false} in the order that Faces reports.
  const std::vector<Case> cases = {
      {1, 1, {true, false, true, false}},
      {0, 0, {false, true, false, true}},
      {1, 0, {false, true, true, false}},
      {7, 7, {true, true, true, true}},  // other values leave the scene's faces
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sound) + "/" + std::to_string(c.music));
    s.Switches(c.sound, c.music);
    Load();
    EXPECT_EQ(Faces(), c.faces);
  }
}

TEST_F(SoundPanel, HandlersWriteTheSwitchSwapTheFacesAndDriveTheMusic) {
  s.Switches(1, 1);
  Load();
  panel().OnMusicOffBtnClicked();
  EXPECT_EQ(s.prefs().GetInt("MusicBool"), 0);
  EXPECT_FALSE(s.music().isPlaying());
  EXPECT_EQ(Faces(), (std::vector<bool>{true, false, true, false}));
  // Drops the entry made when the music started with the scene, so the check below sees only the
  // start caused by the handler.
  s.audio().ClearPlayLog();
  panel().OnMusicOnBtnClikced();
  EXPECT_EQ(s.prefs().GetInt("MusicBool"), 1);
  EXPECT_EQ(s.Played(false), std::vector<std::string>{"BgSound"});
  EXPECT_EQ(Faces(), (std::vector<bool>{false, true, true, false}));
  // The sound handlers may change only the last two faces; the first two must stay as the music
  // handlers left them.
  panel().OnSoundOffBtnClicked();
  EXPECT_EQ(s.prefs().GetInt("SoundBool"), 0);
  EXPECT_EQ(Faces(), (std::vector<bool>{false, true, true, false}));
  panel().OnSoundOnBtnClicked();
  EXPECT_EQ(s.prefs().GetInt("SoundBool"), 1);
  EXPECT_EQ(Faces(), (std::vector<bool>{false, true, false, true}));
}

}  // namespace
