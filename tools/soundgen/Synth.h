#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/Env.h"

namespace soundgen {

enum class Wave { Sine, Square, Saw, Triangle };

// A mono float buffer at 22050 Hz and the few sound sources the clips are made of. Everything
// random comes from the synth's own generator, so a clip is the same bytes on every run.
class Synth {
 public:
  static constexpr int kRate = 22050;
  explicit Synth(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

  // A tone gliding exponentially from f0 to f1, with optional vibrato.
  void Tone(double at, double dur, double f0, double f1, Wave wave, float amp, Env env = {}, double vibratoHz = 0,
            double vibratoDepth = 0);
  // Noise through a one-pole low-pass gliding from lp0 to lp1 Hz (and a high-pass above hp).
  void Noise(double at, double dur, float amp, double lp0, double lp1, Env env = {}, double hp = 0);
  // A voiced syllable: a buzzing source through two formant filters moving between two vowels.
  void Syllable(double at, double dur, double pitch0, double pitch1, int vowelFrom, int vowelTo, float amp,
                double breath = 0.05);
  // A struck bell: inharmonic partials with long decays.
  void Bell(double at, double freq, float amp, double decay = 3.0);
  // A low thump of a hit: pitch drop plus a noisy crack.
  void Thump(double at, double f0, double f1, float amp, double length);

  double Random();  // [0, 1)
  double Random(double lo, double hi) { return lo + (hi - lo) * Random(); }
  int RandomInt(int lo, int hiExclusive);

  // Wraps everything past `seconds` onto the start, so a loop has no gap and no cut-off tails.
  void FoldLoop(double seconds);

  double length() const { return static_cast<double>(buffer_.size()) / kRate; }
  // Normalised to `peak`, with 5 ms fades at both ends unless `loop`.
  std::vector<std::int16_t> Finish(float peak = 0.85f, bool loop = false);

 private:
  float& At(std::size_t i);
  std::uint32_t state_;
  std::vector<float> buffer_;
};

}  // namespace soundgen
