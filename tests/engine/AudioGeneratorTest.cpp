/*
 * Checks the sound generator's output in two ways. The WAV files already in the generated
 * directory are tested for presence, format, length and loudness, driven by one list of clip
 * names. The generator program is then run twice into separate temporary folders, and its files
 * are compared byte for byte with each other and with the generated directory. The last test needs
 * no files on disk: it sends samples through the WAV encoder and decoder in memory and feeds the
 * decoder damaged input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClips.h"
#include "engine/audio/WavFile.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Every clip field and clip list of the sound controller, plus its second jump clip.
std::vector<std::string> GameClipNames() {
  // Each string is a file name without its extension, so the odd spellings matter: correcting one
  // here would make the test look for a different file.
  std::vector<std::string> names = {"clickSound",
                                    "CarCatchFireSound",
                                    "CarExplosionSound",
                                    "CarHitSound",
                                    "DestEnabledSoun",
                                    "HealthCollectedSoundd",
                                    "keyAppearSound",
                                    "KeyollectedSound",
                                    "JumpSound1",
                                    "JumpSound",
                                    "BgSound",
                                    "RunSound",
                                    "Star1",
                                    "Star2",
                                    "Star3",
                                    "FinalLC",
                                    "MenuHitSound",
                                    "EnemyHurt",
                                    "EnemyDie",
                                    "MalePlayerHitSound",
                                    "FeMalePlayerHitSound",
                                    "RoboPlayerHitSound",
                                    "CharSelCamMove",
                                    "WeaponSwing",
                                    "ActionSound",
                                    "BossPopUp1",
                                    "BossPopUp2",
                                    "BossPopUp3",
                                    "BigMAnMsg1",
                                    "BigMAnMsg2",
                                    "BigMAnMsg3",
                                    "BigMAnMsg4",
                                    "FirstAssistantPopup1",
                                    "FirstAssistantPopup2",
                                    "SecondAssistantPopup1",
                                    "ThirdAssistantPopup1",
                                    "FourthAssistantPopup1",
                                    "Kidnap1",
                                    "kidnap2",
                                    "fallDown",
                                    "LetsPlaySound",
                                    "CharApeearSound",
                                    "CharDissaperSound",
                                    "LevelSelButtonSound",
                                    "LCSound",
                                    "LFSound",
                                    "CSSound"};
  // Numbering starts at 1, giving NewPunchSounds1 to NewPunchSounds10 and NewKickSounds1 to
  // NewKickSounds7.
  for (int i = 1; i <= 10; ++i) names.push_back("NewPunchSounds" + std::to_string(i));
  for (int i = 1; i <= 7; ++i) names.push_back("NewKickSounds" + std::to_string(i));
  return names;
}

// A file that cannot be opened gives an empty vector, not an error, so two missing files would
// compare equal. Callers have to check for emptiness themselves.
std::vector<char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The command goes through the shell, which splits the arguments at spaces and handles
// redirections such as 2>/dev/null. The status is only compared with zero, as its other values
// depend on the platform.
int RunSoundgen(const std::string& args) { return std::system((std::string(SKY_SOUNDGEN) + " " + args).c_str()); }

TEST(AudioGenerator, EveryClipTheGameNeedsIsThereAndAudible) {
  const fs::path dir = eng::AudioClips::GeneratedDir();
  for (const auto& name : GameClipNames()) {
    SCOPED_TRACE(name);
    const fs::path file = dir / (name + ".wav");
    // An assert, so the test ends here and never tries to read a file that is missing.
    ASSERT_TRUE(fs::exists(file));
    const eng::WavFile wav = eng::WavFile::Read(file);
    EXPECT_EQ(wav.sampleRate, 22050);
    EXPECT_EQ(wav.channels, 1);
    // At 22050 Hz mono, 0.04 s is 882 samples; a clip needs more than that.
    EXPECT_GT(wav.length(), 0.04);
    double sum = 0;
    int peak = 0;
    for (auto s : wav.samples) {
      // Squared as double: -32768 squared is 2^30, so an int sum would overflow after two such
      // samples.
      sum += double(s) * s;
      peak = std::max(peak, std::abs(int(s)));
    }
    // Peak and RMS catch different faults. A single sample of 20000 in an otherwise silent second
    // passes the peak check, but its RMS is only about 135.
    EXPECT_GT(peak, 16000);
    EXPECT_GT(std::sqrt(sum / wav.samples.size()), 1000.0) << "too quiet to hear";
  }
}

TEST(AudioGenerator, TheBackgroundTuneIsAWholeNumberOfBars) {
  const eng::WavFile wav = eng::WavFile::Read(eng::AudioClips::GeneratedDir() / "BgSound.wav");
  // Exactly 8 seconds, 176400 samples; one sample more or less fails.
  EXPECT_EQ(wav.samples.size(), 8u * 22050u);
}

TEST(AudioGenerator, OutputIsTheSameBytesOnEveryRun) {
  skytest::TempDir a, b;
  const std::string some = "BgSound NewPunchSounds3 BossPopUp1 CarExplosionSound";
  ASSERT_EQ(RunSoundgen(a.path().string() + " " + some), 0);
  ASSERT_EQ(RunSoundgen(b.path().string() + " " + some), 0);
  for (const std::string name : {"BgSound", "NewPunchSounds3", "BossPopUp1", "CarExplosionSound"}) {
    const auto first = Bytes(a.path() / (name + ".wav"));
    // Without this, the comparisons below would also hold for files that were never written.
    EXPECT_FALSE(first.empty()) << name;
    EXPECT_EQ(first, Bytes(b.path() / (name + ".wav"))) << name;
    EXPECT_EQ(first, Bytes(eng::AudioClips::GeneratedDir() / (name + ".wav"))) << name;
  }
  // Numbered variants must differ in sound, not just in name.
  EXPECT_NE(Bytes(a.path() / "NewPunchSounds3.wav"), Bytes(eng::AudioClips::GeneratedDir() / "NewPunchSounds4.wav"));
  EXPECT_NE(RunSoundgen(a.path().string() + " NoSuchClip 2>/dev/null"), 0);
}

TEST(AudioWavFile, EncodeDecodeRoundTripAndBadFilesAreRefused) {
  eng::WavFile w;
  w.sampleRate = 11025;
  w.channels = 2;
  // Holds both 16-bit extremes. Six samples over two channels are three frames, hence the length
  // of 3/11025 s.
  w.samples = {0, -32768, 32767, 5, -5, 1};
  const eng::WavFile back = eng::WavFile::Decode(w.Encode());
  EXPECT_EQ(back.sampleRate, 11025);
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.samples, w.samples);
  EXPECT_NEAR(back.length(), 3.0 / 11025, 1e-12);
  auto truncated = w.Encode();
  // Drops the last stereo frame, two samples of two bytes, while the header still announces all
  // six samples.
  truncated.resize(truncated.size() - 4);
  EXPECT_THROW(eng::WavFile::Decode(truncated), std::runtime_error);
  EXPECT_THROW(eng::WavFile::Decode({'R', 'I', 'F', 'F'}), std::runtime_error);
}

}  // namespace
