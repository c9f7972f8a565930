/*
 * Describes each sound as a name and a function that lays tones, noise, thumps, bells and
 * syllables onto a Synth at times in seconds. Small builders such as Click, Arpeggio and Whoosh
 * hold the shared shapes, and the tables in Effects, Voices and Jingles combine them. All joins
 * the tables and adds the numbered punches and kicks. Building the list makes no sound: the work
 * happens when a recipe's function is called with a Synth.
 */
#include "tools/soundgen/Recipes.h"

#include <cmath>

namespace soundgen {

namespace {

// Note 69 is 440 Hz and 12 semitones double it, so 81 gives 880 and 57 gives 220.
double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

void Click(Synth& s, double f) {
  s.Tone(0, 0.05, f, f * 0.7, Wave::Sine, 0.8f, {0.001, 60, 0.01});
  s.Noise(0, 0.015, 0.3f, 8000, 4000, {0.0005, 200, 0.005});
}

// Notes start `step` apart but last `hold`, so they overlap when hold is longer: with 0.09 and
// 0.35, the fifth note starts at 0.36 and ends at 0.71. A quieter bell an octave up marks each
// start.
void Arpeggio(Synth& s, std::vector<int> notes, double step, Wave w, float amp, double hold = 0.35) {
  for (size_t i = 0; i < notes.size(); ++i) {
    s.Tone(i * step, hold, Hz(notes[i]), Hz(notes[i]), w, amp, {0.005, 4, 0.08});
    s.Bell(i * step, Hz(notes[i] + 12), amp * 0.35f, 5);
  }
}

void Chord(Synth& s, double at, double dur, std::vector<int> notes, Wave w, float amp) {
  // The amplitude is per note and not shared out, so chords with more notes need a smaller amp.
  for (int n : notes) s.Tone(at, dur, Hz(n), Hz(n), w, amp, {0.02, 0.8, 0.3}, 5, 0.004);
}

void Whoosh(Synth& s, double dur, double f0, double f1, float amp) {
  // Attack and release scale with the length and leave a tenth of it at full level: 0.25 s rises
  // for 0.1, holds for 0.025 and fades for 0.125.
  s.Noise(0, dur, amp, f0, f1, {dur * 0.4, 0, dur * 0.5}, f0 * 0.3);
}

void Punch(Synth& s, int i) {
  // The start pitch repeats after five and the length after three, while the terms in plain i keep
  // growing. Punch 5 thus starts at 140 like punch 0 but still differs from it.
  const double f = 140 + 18 * (i % 5);
  s.Thump(0, f, 45 + 4 * i, 1.f, 0.22 + 0.02 * (i % 3));
  s.Noise(0, 0.05, 0.6f, 3500 + 400 * i, 900, {0.0005, 50, 0.01});
  if (i % 2) s.Noise(0, 0.12, 0.25f, 1800, 600, {0.01, 20, 0.03});  // a slap of cloth
}

void Kick(Synth& s, int i) {
  // The swing lasts 0.16 s and the blow lands at 0.12, while the swing is fading. The thump and
  // the noise share that time and must move together.
  Whoosh(s, 0.16, 600 + 100 * i, 3000, 0.35f);
  s.Thump(0.12, 110 + 15 * i, 40, 1.f, 0.3);
  s.Noise(0.12, 0.07, 0.5f, 2500 + 300 * i, 700, {0.0005, 45, 0.01});
}

void Explosion(Synth& s, double dur) {
  s.Thump(0, 80, 30, 1.f, 0.8);
  s.Noise(0, dur, 1.f, 2500, 120, {0.003, 2.2, 0.4});
  // Crackles start between 0.1 and 70% of the length: up to 0.42 for 0.6 s, up to 1.26 for 1.8 s.
  // A dur under about 0.15 would turn the range round.
  for (int i = 0; i < 12; ++i) s.Noise(s.Random(0.1, dur * 0.7), 0.05, 0.25f, 5000, 2000, {0.001, 60, 0.02});
}

void Grunt(Synth& s, double pitch, double dur, int vowel) {
  // The pitch falls from 1.25 to 0.8 of the given one (120 goes from 150 to 96). The second vowel
  // wraps within 0 to 4 and always differs from the first: 3 leads to 1.
  s.Syllable(0, dur, pitch * 1.25, pitch * 0.8, vowel, (vowel + 3) % 5, 0.9f, 0.25);
}

// Speech-like babble: syllables with a speaker's pitch and a rising or falling phrase.
void Speech(Synth& s, double pitch, int syllables, bool question) {
  double t = 0.05;
  for (int i = 0; i < syllables; ++i) {
    const double d = s.Random(0.11, 0.22);
    // The product with i is a double before the division, so nothing is truncated. Over 10
    // syllables a question climbs from 1 to 1.27 and a statement sinks from 1.1 to 0.875.
    const double contour = question ? 1 + 0.3 * i / syllables : 1.1 - 0.25 * i / syllables;
    const int v0 = s.RandomInt(0, 5), v1 = s.RandomInt(0, 5);
    s.Syllable(t, d, pitch * contour * s.Random(0.95, 1.08), pitch * contour * s.Random(0.85, 1.0), v0, v1, 0.8f);
    // A longer gap after every fourth syllable breaks the babble into word-like groups.
    t += d + ((i % 4 == 3) ? 0.18 : s.Random(0.02, 0.06));
  }
}

void Robot(Synth& s, double pitch, double dur) {
  s.Tone(0, dur, pitch, pitch * 0.6, Wave::Square, 0.5f, {0.005, 3, 0.05}, 30, 0.3);
  // Starts a fifth above the first tone and falls less, so the two drift apart: 220 ends at 132
  // while 330 ends at 220.
  s.Tone(0, dur, pitch * 1.5, pitch, Wave::Saw, 0.2f, {0.005, 4, 0.05});
}

// The looping background tune: 4 bars of 4 beats at 120 bpm over Am F C G.
void BackgroundTune(Synth& s) {
  const double beat = 0.5;
  // One root and one chord row per bar, in the same order; change them together.
  const int roots[4] = {45, 41, 48, 43};
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
  // A C D E G, one scale for all four bars, so the melody can pick notes without looking at the
  // chord.
  const int scale[5] = {69, 72, 74, 76, 79};
  for (int bar = 0; bar < 4; ++bar) {
    const double b0 = bar * 4 * beat;
    for (int e = 0; e < 8; ++e) {
      // The fourth and eighth half-beats jump up a fifth: 45 becomes 52 in the first bar.
      const int note = roots[bar] + ((e % 4 == 3) ? 7 : 0);
      s.Tone(b0 + e * beat / 2, beat / 2 * 0.9, Hz(note), Hz(note), Wave::Triangle, 0.5f, {0.005, 3, 0.03});
      s.Noise(b0 + e * beat / 2, 0.04, 0.08f, 9000, 7000, {0.001, 80, 0.01}, 5000);  // hats
    }
    // Thumps fall on beats 0 and 2, the noise bursts below on 1 and 3.
    for (int k = 0; k < 4; k += 2) s.Thump(b0 + k * beat, 120, 42, 0.7f, 0.25);
    for (int k = 1; k < 4; k += 2) s.Noise(b0 + k * beat, 0.15, 0.35f, 4000, 1500, {0.001, 25, 0.02}, 300);
    Chord(s, b0, 4 * beat * 0.98, {chords[bar][0], chords[bar][1], chords[bar][2]}, Wave::Saw, 0.06f);
    for (int n = 0; n < 6; ++n) {  // a pentatonic melody, its rhythm fixed by the seed
      // Sixteen slots of 0.125 s fill the 2 s bar; two notes may draw the same slot.
      const double at = b0 + s.RandomInt(0, 16) * beat / 4;
      // RandomInt must exclude its upper bound here, as scale ends at index 4.
      const int note = scale[s.RandomInt(0, 5)];
      s.Tone(at, beat * 0.6, Hz(note), Hz(note), Wave::Square, 0.12f, {0.01, 3, 0.05}, 6, 0.005);
    }
  }
  // The loop is 16 * 0.5 = 8 s long. This comes after all the notes because a melody note in the
  // last slot starts at 7.875 and runs on to 8.175.
  s.FoldLoop(16 * beat);
}

std::vector<Recipes::Recipe> Effects() {
  using R = Recipes::Recipe;
  return {
      R{"clickSound", [](Synth& s) { Click(s, 1400); }},
      R{"LevelSelButtonSound",
        [](Synth& s) {
          Click(s, 900);
          s.Tone(0.04, 0.08, 1350, 1350, Wave::Sine, 0.5f, {0.001, 30, 0.02});
        }},
      R{"MenuHitSound",
        [](Synth& s) {
          Whoosh(s, 0.25, 400, 2500, 0.5f);
          s.Thump(0.2, 160, 60, 0.8f, 0.25);
        }},
      R{"CarCatchFireSound",
        [](Synth& s) {
          Whoosh(s, 0.6, 200, 3000, 0.8f);
          // The burning noise runs from 0.3 to 1.7, and the crackles below start within that span.
          s.Noise(0.3, 1.4, 0.5f, 1200, 600, {0.2, 0.5, 0.4});
          for (int i = 0; i < 25; ++i) s.Noise(s.Random(0.3, 1.6), 0.02, 0.4f, 7000, 3000, {0.001, 100, 0.005});
        }},
      R{"CarExplosionSound", [](Synth& s) { Explosion(s, 1.8); }},
      R{"CarHitSound",
        [](Synth& s) {
          s.Thump(0, 180, 70, 0.9f, 0.3);
          // These partials are not whole multiples of the lowest (817 is about 1.56 times 523),
          // which makes the ring metallic instead of a clear note.
          for (double f : {523.0, 817.0, 1307.0, 1871.0})
            s.Tone(0, 0.6, f, f * 0.98, Wave::Sine, 0.25f, {0.001, 7, 0.05});
          s.Noise(0, 0.1, 0.5f, 6000, 2000, {0.001, 30, 0.02});
        }},
      R{"DestEnabledSoun",
        [](Synth& s) {
          Arpeggio(s, {60, 64, 67, 72, 76}, 0.09, Wave::Triangle, 0.5f);
        }},
      R{"HealthCollectedSoundd",
        [](Synth& s) {
          s.Tone(0, 0.4, Hz(72), Hz(84), Wave::Sine, 0.6f, {0.01, 3, 0.1}, 8, 0.01);
          Arpeggio(s, {76, 79, 84}, 0.07, Wave::Sine, 0.3f, 0.25);
        }},
      R{"keyAppearSound",
        [](Synth& s) {
          // Climbs 79, 82, 85, 88, then the same four again.
          for (int i = 0; i < 8; ++i) s.Bell(i * 0.06, Hz(79 + (i % 4) * 3), 0.3f, 4);
          s.Noise(0, 0.6, 0.15f, 9000, 9000, {0.1, 2, 0.2}, 6000);
        }},
      R{"KeyollectedSound",
        [](Synth& s) {
          s.Bell(0, Hz(84), 0.6f, 3);
          s.Bell(0.12, Hz(91), 0.6f, 2.5);
        }},
      R{"JumpSound",
        [](Synth& s) {
          s.Tone(0, 0.22, 220, 660, Wave::Square, 0.5f, {0.005, 5, 0.05});
        }},
      R{"JumpSound1",
        [](Synth& s) {
          Whoosh(s, 0.25, 500, 4000, 0.4f);
          s.Tone(0, 0.25, 180, 520, Wave::Triangle, 0.6f, {0.005, 4, 0.05});
        }},
      R{"RunSound",
        [](Synth& s) {
          // Steps alternate between 95 and 105, like two feet, with 0.07 s of rest between them.
          for (int i = 0; i < 6; ++i) s.Thump(i * 0.16, 95 + 10 * (i % 2), 50, 0.7f, 0.09);
        }},
      R{"Star1", [](Synth& s) { s.Bell(0, Hz(76), 0.7f, 2.5); }},
      R{"Star2",
        [](Synth& s) {
          s.Bell(0, Hz(79), 0.7f, 2.5);
          s.Bell(0.05, Hz(83), 0.3f, 3);
        }},
      R{"Star3",
        [](Synth& s) {
          s.Bell(0, Hz(84), 0.7f, 2.0);
          s.Bell(0.05, Hz(88), 0.35f, 2.5);
        }},
      R{"FinalLC",
        [](Synth& s) {
          Arpeggio(s, {60, 64, 67}, 0.12, Wave::Square, 0.3f, 0.3);
          // Enters at 3 * 0.12, right where a fourth arpeggio note would fall; keep it in line
          // with the step.
          Chord(s, 0.36, 1.2, {60, 64, 67, 72}, Wave::Saw, 0.12f);
          s.Bell(0.36, Hz(84), 0.4f, 1.5);
        }},
      R{"EnemyHurt", [](Synth& s) { Grunt(s, 120, 0.3, 0); }},
      R{"EnemyDie",
        [](Synth& s) {
          s.Syllable(0, 0.9, 150, 70, 0, 4, 0.9f, 0.3);
          // The body lands at 0.7, before the cry ends at 0.9.
          s.Thump(0.7, 90, 40, 0.6f, 0.3);
        }},
      R{"MalePlayerHitSound", [](Synth& s) { Grunt(s, 130, 0.25, 3); }},
      R{"FeMalePlayerHitSound", [](Synth& s) { Grunt(s, 260, 0.25, 1); }},
      R{"RoboPlayerHitSound",
        [](Synth& s) {
          Robot(s, 220, 0.3);
          s.Noise(0, 0.05, 0.4f, 7000, 3000, {0.001, 60, 0.01});
        }},
      R{"CharSelCamMove", [](Synth& s) { Whoosh(s, 0.7, 250, 2200, 0.7f); }},
      R{"WeaponSwing", [](Synth& s) { Whoosh(s, 0.3, 900, 6000, 0.8f); }},
      R{"ActionSound",
        [](Synth& s) {
          s.Tone(0, 0.5, 110, 440, Wave::Saw, 0.4f, {0.01, 1, 0.05});
          Explosion(s, 0.6);
        }},
      R{"fallDown",
        [](Synth& s) {
          s.Thump(0, 100, 35, 1.f, 0.4);
          s.Thump(0.18, 80, 35, 0.6f, 0.3);
        }},
      R{"CharApeearSound",
        [](Synth& s) {
          s.Tone(0, 0.8, 300, 1200, Wave::Sine, 0.5f, {0.05, 1, 0.2}, 9, 0.02);
          // Each bell is a semitone above the last, from 84 to 93, along with the rising tone.
          for (int i = 0; i < 10; ++i) s.Bell(i * 0.07, Hz(84 + i), 0.15f, 6);
        }},
      R{"CharDissaperSound",
        [](Synth& s) {
          s.Tone(0, 0.8, 1200, 250, Wave::Sine, 0.5f, {0.01, 1, 0.2}, 9, 0.02);
          Whoosh(s, 0.8, 3000, 300, 0.3f);
        }},
  };
}

std::vector<Recipes::Recipe> Voices() {
  using R = Recipes::Recipe;
  // Boss low and slow, the big man deep, the assistants lighter; each line its own phrase.
  return {
      R{"BossPopUp1", [](Synth& s) { Speech(s, 85, 12, false); }},
      R{"BossPopUp2", [](Synth& s) { Speech(s, 80, 10, true); }},
      R{"BossPopUp3", [](Synth& s) { Speech(s, 90, 14, false); }},
      R{"BigMAnMsg1", [](Synth& s) { Speech(s, 105, 11, false); }},
      R{"BigMAnMsg2", [](Synth& s) { Speech(s, 110, 9, true); }},
      R{"BigMAnMsg3", [](Synth& s) { Speech(s, 100, 12, false); }},
      R{"BigMAnMsg4", [](Synth& s) { Speech(s, 108, 10, false); }},
      R{"FirstAssistantPopup1", [](Synth& s) { Speech(s, 200, 12, false); }},
      R{"FirstAssistantPopup2", [](Synth& s) { Speech(s, 210, 10, true); }},
      R{"SecondAssistantPopup1", [](Synth& s) { Speech(s, 170, 12, false); }},
      R{"ThirdAssistantPopup1", [](Synth& s) { Speech(s, 230, 11, false); }},
      R{"FourthAssistantPopup1", [](Synth& s) { Speech(s, 150, 12, true); }},
      R{"Kidnap1",
        [](Synth& s) {
          Chord(s, 0, 2.0, {45, 48, 52}, Wave::Saw, 0.15f);
          s.Syllable(0.3, 0.9, 520, 700, 0, 2, 0.5f, 0.3);  // a scream
          s.Thump(0, 70, 35, 0.8f, 0.6);
        }},
      R{"kidnap2",
        [](Synth& s) {
          Chord(s, 0, 2.0, {43, 46, 50}, Wave::Saw, 0.15f);
          Speech(s, 95, 6, false);
          Whoosh(s, 1.0, 300, 2000, 0.3f);
        }},
      R{"LetsPlaySound",
        [](Synth& s) {
          s.Syllable(0, 0.18, 180, 200, 1, 1, 0.9f);
          s.Syllable(0.2, 0.3, 210, 160, 1, 4, 0.9f);
          Arpeggio(s, {72, 76, 79, 84}, 0.07, Wave::Triangle, 0.3f, 0.3);
        }},
  };
}

std::vector<Recipes::Recipe> Jingles() {
  using R = Recipes::Recipe;
  return {
      R{"LCSound",
        [](Synth& s) {
          Arpeggio(s, {60, 64, 67, 72, 67, 72, 76}, 0.13, Wave::Square, 0.3f, 0.3);
          // Starts at 7 * 0.13, one step after the last arpeggio note.
          Chord(s, 0.91, 1.4, {60, 64, 67, 72, 76}, Wave::Saw, 0.1f);
        }},
      R{"LFSound",
        [](Synth& s) {
          Arpeggio(s, {67, 66, 65, 64}, 0.3, Wave::Triangle, 0.45f, 0.5);
          // Takes over after the four falling semitones (4 * 0.3) and sinks a whole tone further
          // down.
          s.Tone(1.2, 1.2, Hz(52), Hz(50), Wave::Saw, 0.25f, {0.02, 1, 0.4}, 5, 0.01);
        }},
      R{"CSSound",
        [](Synth& s) {
          Arpeggio(s, {67, 71, 74, 79, 74, 79, 83}, 0.1, Wave::Triangle, 0.35f, 0.3);
        }},
      R{"BgSound", BackgroundTune, true},
  };
}

}  // namespace

std::uint32_t Recipes::Seed(const std::string& name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // Bytes are read as unsigned so that non-ASCII names hash alike whether char is signed or not.
  // The product wraps at 32 bits on purpose, and an empty name returns the start value.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

std::vector<Recipes::Recipe> Recipes::All() {
  std::vector<Recipe> all = Effects();
  for (auto& r : Voices()) all.push_back(std::move(r));
  for (auto& r : Jingles()) all.push_back(std::move(r));
  // Names count from 1 but Punch from 0, so NewPunchSounds1 plays Punch(s, 0). i is captured by
  // value because the function outlives the loop.
  for (int i = 0; i < 10; ++i)
    all.push_back({"NewPunchSounds" + std::to_string(i + 1), [i](Synth& s) { Punch(s, i); }});
  for (int i = 0; i < 7; ++i) all.push_back({"NewKickSounds" + std::to_string(i + 1), [i](Synth& s) { Kick(s, i); }});
  return all;
}

}  // namespace soundgen
