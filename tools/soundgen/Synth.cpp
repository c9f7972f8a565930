/*
 * Builds each clip by adding sounds into one growing float buffer, then scales the sum to 16-bit
 * samples. Tone, Noise and Syllable compute one value per sample, shape it with Envelope and add
 * it through At, while Bell and Thump only combine those calls. Sounds may overlap and be added in
 * any time order, but the noisy ones draw from one shared generator, so reordering them changes
 * their samples. FoldLoop belongs after the last sound and before Finish, since a later sound
 * could lengthen the buffer again.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Shape(Wave w, double phase) {  // phase in [0, 1)
  switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * phase);
    case Wave::Square: return phase < 0.5 ? 0.7 : -0.7;
    case Wave::Saw: return 2 * phase - 1;
    case Wave::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
  }
  return 0;
}

// Multiplies three factors, with the decay running from t = 0 rather than from the end of the
// attack. A zero attack or release skips its factor, which also avoids dividing by zero.
double Envelope(const Env& e, double t, double dur) {
  double v = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
  v *= std::exp(-e.decay * t);
  if (e.release > 0) v *= std::clamp((dur - t) / e.release, 0.0, 1.0);
  return v;
}

// Formants (F1, F2) of a, e, i, o, u.
constexpr double kVowels[5][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}};

// Band-pass biquad with its coefficients recomputed as the formant moves.
struct BandPass {
  // The last two inputs and outputs; each formant needs its own instance, kept for the whole
  // syllable.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x, double f, double q) {
    const double w = 2 * kPi * f / Synth::kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    const double y = (alpha * x - alpha * x2 + 2 * std::cos(w) * y1 - (1 - alpha) * y2) / a0;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

}  // namespace

double Synth::Random() {
  // Zero would map to itself forever, so the constructor replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Keeps the top 24 bits and divides by 2^24, so the result stays below 1.
  return (state_ >> 8) / 16777216.0;
}

int Synth::RandomInt(int lo, int hiExclusive) { return lo + static_cast<int>(Random() * (hiExclusive - lo)); }

float& Synth::At(std::size_t i) {
  // Gaps are filled with silence. Growth can move the buffer, so a returned reference is good only
  // until the next call.
  if (i >= buffer_.size()) buffer_.resize(i + 1, 0.f);
  return buffer_[i];
}

void Synth::Tone(double at, double dur, double f0, double f1, Wave wave, float amp, Env env, double vibratoHz,
                 double vibratoDepth) {
  const auto start = static_cast<std::size_t>(at * kRate), n = static_cast<std::size_t>(dur * kRate);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Equal times give equal pitch ratios: 400 to 100 Hz passes 200 halfway. Both ends must be
    // above zero.
    double f = f0 * std::pow(f1 / f0, t / dur);
    if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(2 * kPi * vibratoHz * t);
    // Summing per-sample steps keeps the wave continuous while the frequency changes.
    phase += f / kRate;
    phase -= std::floor(phase);
    At(start + i) += static_cast<float>(amp * Shape(wave, phase) * Envelope(env, t, dur));
  }
}

void Synth::Noise(double at, double dur, float amp, double lp0, double lp1, Env env, double hp) {
  const auto start = static_cast<std::size_t>(at * kRate), n = static_cast<std::size_t>(dur * kRate);
  double low = 0, high = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double cutoff = lp0 * std::pow(lp1 / lp0, t / dur);
    const double x = Random() * 2 - 1;
    low += (1 - std::exp(-2 * kPi * cutoff / kRate)) * (x - low);
    double y = low;
    if (hp > 0) {
      // Tracks the slow part of the signal, which is then subtracted to leave what lies above hp.
      high += (1 - std::exp(-2 * kPi * hp / kRate)) * (y - high);
      y -= high;
    }
    At(start + i) += static_cast<float>(amp * y * Envelope(env, t, dur));
  }
}

void Synth::Syllable(double at, double dur, double pitch0, double pitch1, int vowelFrom, int vowelTo, float amp,
                     double breath) {
  const auto start = static_cast<std::size_t>(at * kRate), n = static_cast<std::size_t>(dur * kRate);
  const auto& a = kVowels[vowelFrom % 5];
  const auto& b = kVowels[vowelTo % 5];
  BandPass f1, f2;
  double phase = 0;
  const Env env{0.02, 0.0, dur * 0.35};
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate, u = t / dur;
    const double pitch = pitch0 * std::pow(pitch1 / pitch0, u) * (1 + 0.02 * std::sin(2 * kPi * 5.5 * t));
    phase += pitch / kRate;
    phase -= std::floor(phase);
    const double source = (2 * phase - 1) + breath * (Random() * 2 - 1);
    // Formants move linearly: F1 from 730 to 270 is 500 halfway.
    const double s = f1.Run(source, a[0] + (b[0] - a[0]) * u, 6) + 0.6 * f2.Run(source, a[1] + (b[1] - a[1]) * u, 9);
    At(start + i) += static_cast<float>(amp * 3 * s * Envelope(env, t, dur));
  }
}

void Synth::Bell(double at, double freq, float amp, double decay) {
  constexpr double ratios[] = {1.0, 2.01, 2.76, 5.4};
  constexpr float gains[] = {1.f, 0.5f, 0.3f, 0.15f};
  // Higher partials die faster: a decay of 3 becomes 3, 4.8, 6.6 and 8.4.
  for (int i = 0; i < 4; ++i)
    Tone(at, std::min(3.0, 4.0 / decay + 0.2), freq * ratios[i], freq * ratios[i], Wave::Sine, amp * gains[i],
         Env{0.002, decay * (1 + i * 0.6), 0.05});
}

void Synth::Thump(double at, double f0, double f1, float amp, double length) {
  // Dividing by length brings the tone to about e^-6 at its end, however long it is.
  Tone(at, length, f0, f1, Wave::Sine, amp, Env{0.002, 6.0 / length, 0.02});
  Noise(at, std::min(length, 0.08), amp * 0.8f, 6000, 1500, Env{0.001, 40, 0.01});
}

void Synth::FoldLoop(double seconds) {
  const auto n = static_cast<std::size_t>(seconds * kRate);
  if (n == 0) return;
  // Tails longer than the loop wrap repeatedly; only samples before n are written, so no source is
  // altered before it is read.
  for (std::size_t i = n; i < buffer_.size(); ++i) buffer_[i % n] += buffer_[i];
  buffer_.resize(n, 0.f);
}

std::vector<std::int16_t> Synth::Finish(float peak, bool loop) {
  float maxAbs = 0.f;
  for (float s : buffer_) maxAbs = std::max(maxAbs, std::abs(s));
  // A silent buffer gets zero gain instead of a division by zero.
  const float gain = maxAbs > 0.f ? peak / maxAbs : 0.f;
  // 110 samples; a loop has none, as fades would make a dip at the join.
  const std::size_t fade = loop ? 0 : static_cast<std::size_t>(0.005 * kRate);
  std::vector<std::int16_t> out(buffer_.size());
  for (std::size_t i = 0; i < buffer_.size(); ++i) {
    float g = gain;
    if (fade && i < fade) g *= static_cast<float>(i) / fade;
    if (fade && buffer_.size() - i <= fade) g *= static_cast<float>(buffer_.size() - i - 1) / fade;
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(buffer_[i] * g, -1.f, 1.f) * 32767.f));
  }
  return out;
}

}  // namespace soundgen
