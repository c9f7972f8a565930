/*
 * Exercises audio sources, the audio system and clip loading without a sound device. The fixture
 * builds a test world with audio installed and one Speaker object, and time moves only when a test
 * steps frames or seconds. Results are read back from the play log, the voice count and the
 * source's playing state. Most tests play clips made in memory by Beep; the later ones load clips
 * by name, directly or through the fields of a scene file.
 */
#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;

// A scene behaviour with clip fields, as the game's sound controller has.
class ClipHolder : public eng::Behaviour {
 public:
  std::shared_ptr<AudioClip> single;
  std::vector<std::shared_ptr<AudioClip>> list;
  // Ties the names used in scene JSON to the members, so one scene can fill both a single clip
  // field and a list.
  static void Describe(eng::ClassBuilder<ClipHolder>& c) {
    c.Field("single", &ClipHolder::single).Field("list", &ClipHolder::list);
  }
};

// Only the length matters to the tests: 2.0 seconds become 44100 samples, all of the same value. A
// fractional sample count is cut off.
std::shared_ptr<AudioClip> Beep(const std::string& name, double seconds) {
  std::vector<std::int16_t> s(static_cast<size_t>(seconds * 22050), 1000);
  return AudioClip::FromSamples(name, std::move(s), 22050);
}

class Audio : public ::testing::Test {
 protected:
  // The types are registered while the world is built, so that scene files can name them later.
  Audio()
      : w([](eng::TypeRegistry& r) {
          eng::RegisterAudioTypes(r);
          r.Add<ClipHolder>("ClipHolder");
        }) {
    eng::InstallAudio(w.engine());
    auto* go = w.world().CreateObject("Speaker");
    source = go->AddComponent<AudioSource>();
    // Left on, the source would start its clip by itself, as the scene test below shows, and add
    // an entry to the log that the test did not ask for.
    source->playOnAwake = false;
  }
  eng::AudioSystem& audio() { return *w.engine().GetSystem<eng::AudioSystem>(); }

  skytest::TestWorld w;
  // Owned by the world, not the fixture; it dangles once the Speaker object has been destroyed.
  AudioSource* source;
};

TEST_F(Audio, HeadlessRunsUseTheNullBackendAndLogEveryPlay) {
  EXPECT_STREQ(audio().backend().name(), "null");
  source->setClip(Beep("Music", 2.0));
  // Three frames first, so the logged frame and time are not zero: frame 3 at 60 frames a second
  // is 0.05 s.
  w.Frames(3);
  source->Play();
  source->PlayOneShot(Beep("Punch", 0.2), 0.5f);
  const auto& log = audio().playLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].source, "Speaker");
  EXPECT_EQ(log[0].clip, "Music");
  EXPECT_FALSE(log[0].oneShot);
  EXPECT_EQ(log[0].frame, 3);
  EXPECT_NEAR(log[0].time, 3.0 / 60, 1e-6);
  EXPECT_EQ(log[1].clip, "Punch");
  EXPECT_TRUE(log[1].oneShot);
  EXPECT_FLOAT_EQ(log[1].volume, 0.5f);
  // The dump is JSON text with the same entries in the same order as the log.
  const auto dump = nlohmann::json::parse(audio().DumpPlayLog());
  ASSERT_EQ(dump.size(), 2u);
  EXPECT_EQ(dump[1]["clip"], "Punch");
  EXPECT_EQ(dump[1]["oneShot"], true);
}

TEST_F(Audio, OneShotsOverlapWhilePlayRestartsTheSourcesClip) {
  source->setClip(Beep("Music", 5.0));
  source->Play();
  source->Play();
  EXPECT_EQ(audio().voiceCount(), 1) << "Play restarts instead of stacking";
  const auto punch = Beep("Punch", 1.0);
  source->PlayOneShot(punch);
  source->PlayOneShot(punch);
  // One voice for the clip plus one for each one-shot, even though both one-shots share the same
  // clip object.
  EXPECT_EQ(audio().voiceCount(), 3);
  EXPECT_EQ(source->clip()->name(), "Music") << "one-shots leave the clip alone";
  // Longer than the 1 s one-shots, shorter than the 5 s clip.
  w.Seconds(1.2);
  EXPECT_EQ(audio().voiceCount(), 1) << "finished one-shots are gone";
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(Audio, ClearingTheClipStopsItButNotItsOneShots) {
  source->setClip(Beep("Music", 5.0));
  source->loop = true;
  source->Play();
  source->PlayOneShot(Beep("Jingle", 1.0));
  // Ends the looping music voice, which would otherwise never finish. The jingle goes on, and
  // isPlaying stays true because one-shots count too.
  source->setClip(nullptr);
  EXPECT_EQ(audio().voiceCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  w.Seconds(1.1);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // nothing to play
  // The two entries are Music and Jingle; Play without a clip logs nothing.
  EXPECT_EQ(audio().playLog().size(), 2u);
}

TEST_F(Audio, TimeScaleDoesNotAffectSound) {
  // With game time frozen the 1 s clip must still run out: playing at 0.9 s, over at 1.1 s.
  w.engine().time().setTimeScale(0.f);
  source->setClip(Beep("Line", 1.0));
  source->Play();
  w.Seconds(0.9);
  EXPECT_TRUE(source->isPlaying());
  w.Seconds(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, StopDisableAndDestroyEndEveryVoiceOfTheSource) {
  const auto clip = Beep("Loop", 1.0);
  struct Case {
    const char* what;
    std::function<void(AudioSource&)> end;
  };
  const Case cases[] = {{"Stop", [](AudioSource& s) { s.Stop(); }},
                        {"disable", [](AudioSource& s) { s.setEnabled(false); }},
                        {"deactivate", [](AudioSource& s) { s.gameObject().SetActive(false); }}};
  for (const auto& c : cases) {
    // Undoes what the previous case did to the source or its object, so each case starts from a
    // source that can play.
    source->setEnabled(true);
    source->gameObject().SetActive(true);
    source->setClip(clip);
    source->loop = true;
    source->Play();
    source->PlayOneShot(clip);
    c.end(*source);
    EXPECT_EQ(audio().voiceCount(), 0) << c.what;
    EXPECT_FALSE(source->isPlaying()) << c.what;
  }
  source->setEnabled(true);
  source->Play();
  w.world().Destroy(source->gameObject());
  w.Frames(1);
  EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(Audio, MuteAndVolumeReachTheLog) {
  source->volume = 0.25f;
  source->PlayOneShot(Beep("A", 0.1));
  source->mute = true;
  source->PlayOneShot(Beep("B", 0.1));
  // A muted play is still logged, with volume 0, so the second entry exists.
  EXPECT_FLOAT_EQ(audio().playLog()[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(audio().playLog()[1].volume, 0.f);
}

TEST_F(Audio, ClipsLoadByNameFromTheGeneratedSoundsAndAMissingNameIsNamed) {
  const auto click = audio().clips().Load("clickSound");
  EXPECT_EQ(click->name(), "clickSound");
  EXPECT_GT(click->length(), 0.0);
  // Compares pointers: the second load has to return the same clip object, not an equal copy.
  EXPECT_EQ(audio().clips().Load("clickSound"), click) << "cached";
  // Caught by hand because the message is checked too: it must contain the clip's name in quotes.
  try {
    audio().clips().Load("NoSuchClip");
    ADD_FAILURE() << "missing clip loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"NoSuchClip\""), std::string::npos) << e.what();
  }
}

TEST_F(Audio, AssetsAudioFolderIsSearchedAfterTheGeneratedOne) {
  eng::WavFile wav;
  // 2205 samples at the default rate of 22050 Hz last 0.1 s.
  wav.samples.assign(2205, 500);
  std::filesystem::create_directories(w.assets().path() / "audio/extra");
  wav.Write(w.assets().path() / "audio/extra/Custom.wav");
  // Asked for by bare name, with neither the subfolder nor the extension.
  EXPECT_NEAR(audio().clips().Load("Custom")->length(), 0.1, 1e-9);
}

TEST_F(Audio, SceneFieldsReadClipNamesAndUnknownNamesFailTheLoad) {
  w.WriteScene("Main",
               {{{"name", "Sound"},
                 {"components",
                  {{{"type", "AudioSource"}, {"fields", {{"clip", "BgSound"}, {"loop", true}}}},
                   {{"type", "ClipHolder"},
                    {"fields", {{"single", "CarHitSound"}, {"list", {"NewPunchSounds1", "NewPunchSounds10"}}}}}}}}});
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  auto* go = w.world().Find("Sound");
  auto* holder = go->GetComponent<ClipHolder>();
  ASSERT_EQ(holder->list.size(), 2u);
  EXPECT_EQ(holder->list[1]->name(), "NewPunchSounds10");
  EXPECT_EQ(holder->single->name(), "CarHitSound");
  // The scene leaves playOnAwake out, so this shows that it is on by default.
  ASSERT_EQ(audio().playLog().size(), 1u) << "playOnAwake";
  EXPECT_EQ(audio().playLog()[0].clip, "BgSound");
  EXPECT_TRUE(go->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(holder->single, audio().clips().Load("CarHitSound")) << "scene clips come from the engine's cache";
  // Holding this pointer keeps the clip alive through the reload, so a new clip cannot land at the
  // same address and make the comparison pass by chance.
  const auto first = holder->list[0];
  ASSERT_TRUE(w.Load("Main"));
  EXPECT_EQ(w.world().Find("Sound")->GetComponent<ClipHolder>()->list[0], first) << "read once per run";

  // One good name and one bad: a single unknown name in a list fails the whole load.
  w.WriteScene("Main", {{{"name", "Sound"},
                         {"components", {{{"type", "ClipHolder"}, {"fields", {{"list", {"clickSound", "Nope"}}}}}}}}});
  EXPECT_FALSE(w.Load("Main"));
  EXPECT_NE(w.engine().scenes().lastError().find("\"Nope\""), std::string::npos) << w.engine().scenes().lastError();
}

}  // namespace
