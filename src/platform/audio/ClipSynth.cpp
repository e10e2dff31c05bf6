#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace zr {
namespace {

constexpr double Pi = std::numbers::pi;

// Smooth rise (zero slope at the first sample), then a quadratic fall that reaches silence
// with zero slope at the tone's end: neither edge can click.
double Envelope(double t, double duration, double attack) {
  // An attack longer than the tone is cut to its duration. The fall time is then 0, and the rise
  // is returned alone instead of dividing by it.
  const double rise_time = std::clamp(attack, 0.0, duration);
  double rise = 1.0;
  if (t < rise_time) {
    const double s = std::sin(0.5 * Pi * t / rise_time);
    rise = s * s;
  }
  const double fall_time = duration - rise_time;
  if (fall_time <= 0.0 || t <= rise_time) return rise;
  // With duration 0.30 and attack 0.004, t = 0.152 is halfway down the fall: left is 0.5 and the
  // result 0.25.
  const double left = 1.0 - std::min(1.0, (t - rise_time) / fall_time);
  return rise * left * left;
}

// The arcsine of a sine runs in straight lines between -pi/2 and pi/2; the factor 2/pi stretches
// that to -1..1, a triangle in step with the sine.
double Wave(Waveform wave, double phase) {
  const double s = std::sin(phase);
  return wave == Waveform::Sine ? s : (2.0 / Pi) * std::asin(s);
}

void AddTone(const Tone& tone, int sample_rate, std::vector<double>& mix) {
  const auto first = static_cast<std::size_t>(std::llround(tone.Start * sample_rate));
  const auto count = static_cast<std::size_t>(std::llround(tone.Duration * sample_rate));
  // An end frequency of 0 becomes the start frequency, so the glide is log 1 = 0 and the pitch
  // holds.
  const double end_frequency = tone.EndFrequency > 0.0 ? tone.EndFrequency : tone.Frequency;
  // Pitch glides evenly in musical steps (exponentially in Hz).
  const double glide = std::log(end_frequency / tone.Frequency);
  double phase = 0.0;
  // Start and duration are rounded separately, so their sum can pass the end of the buffer by a
  // sample; the bound on first + i stops that write.
  for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    mix[first + i] += tone.Level * Envelope(t, tone.Duration, tone.Attack) * Wave(tone.Wave, phase);
    // Halfway through a glide from 1400 to 900 Hz this gives their geometric mean, about 1122 Hz.
    const double frequency = tone.Frequency * std::exp(glide * t / tone.Duration);
    // The phase is summed step by step, not computed from t, so a changing pitch bends the wave
    // without a jump. Wrapping at 2 pi keeps the number small and is inaudible, as both waves
    // repeat there.
    phase = std::fmod(phase + 2.0 * Pi * frequency / sample_rate, 2.0 * Pi);
  }
}

bool IsPlayable(const Tone& tone) {
  return tone.Start >= 0.0 && tone.Duration > 0.0 && tone.Frequency > 0.0 &&
         tone.EndFrequency >= 0.0;
}

// Equal-tempered pitches used below.
constexpr double A4 = 440.00, C5 = 523.25, E5 = 659.26, G5 = 783.99, A5 = 880.00, B5 = 987.77,
                 C6 = 1046.50;

}  // namespace

// Bad input asserts; with asserts compiled out, a bad rate gives an empty clip and a bad tone is
// left out of both the length and the mix.
AudioClip SynthTones(std::string name, std::span<const Tone> tones, double peak, int sample_rate) {
  assert(sample_rate > 0 && "SynthTones: give a positive sample rate");
  AudioClip clip{std::move(name), sample_rate, {}};
  if (sample_rate <= 0) return clip;
  double end = 0.0;
  for (const Tone& tone : tones) {
    assert(IsPlayable(tone) && "SynthTones: tones need Start >= 0, Duration > 0 and pitches > 0");
    if (IsPlayable(tone)) end = std::max(end, tone.Start + tone.Duration);
  }
  std::vector<double> mix(static_cast<std::size_t>(std::ceil(end * sample_rate)), 0.0);
  for (const Tone& tone : tones)
    if (IsPlayable(tone)) AddTone(tone, sample_rate, mix);

  double loudest = 0.0;
  for (double v : mix) loudest = std::max(loudest, std::abs(v));
  // A silent mix gets gain 0 instead of a division by zero. Clamping the peak to 1 keeps every
  // sample within 32767, so the 16-bit cast fits. If the loudest is 1.6 and the peak 0.4, the gain
  // is 0.25 and that sample becomes 13107.
  const double gain = loudest > 0.0 ? std::clamp(peak, 0.0, 1.0) / loudest : 0.0;
  clip.Samples.reserve(mix.size());
  for (double v : mix)
    clip.Samples.push_back(static_cast<std::int16_t>(std::lround(v * gain * 32767.0)));
  return clip;
}

const char* GameClipName(GameClip clip) {
  switch (clip) {
    case GameClip::SuccesAnswer:
      return "SuccesAnswer";
    case GameClip::WrangAnswer:
      return "WrangAnswer";
    case GameClip::DelleteOneCharacter:
      return "DelleteOneCharacter";
    case GameClip::SuccesLevel:
      return "SuccesLevel";
    case GameClip::Selected:
      return "Selected";
    case GameClip::WrangSelected:
      return "WrangSelected";
    case GameClip::KeyClick:
      return "KeyClick";
  }
  return "";
}

AudioClip SynthGameClip(GameClip clip) {
  using enum Waveform;
  std::vector<Tone> tones;
  double peak = 0.4;
  switch (clip) {
    case GameClip::SuccesAnswer:  // E5 then B5, each with a faint octave for sparkle
      tones = {{0.00, 0.30, E5, 0, 1.0, 0.004, Sine},
               {0.00, 0.30, 2 * E5, 0, 0.2, 0.004, Sine},
               {0.11, 0.45, B5, 0, 1.0, 0.004, Sine},
               {0.11, 0.45, 2 * B5, 0, 0.2, 0.004, Sine}};
      peak = 0.45;
      break;
    case GameClip::WrangAnswer:
      // A buzzy step down, E5 onto A4: a detuned twin buzzes, the octave keeps it clear on a
      // phone speaker, which drops everything low.
      tones = {{0.00, 0.20, E5, E5 * 0.96, 1.0, 0.010, Triangle},
               {0.00, 0.20, E5 + 4.0, E5 * 0.96 + 4.0, 0.6, 0.010, Triangle},
               {0.00, 0.20, 2 * E5, 2 * E5 * 0.96, 0.25, 0.010, Sine},
               {0.16, 0.30, A4, A4 * 0.95, 1.0, 0.012, Triangle},
               {0.16, 0.30, A4 + 3.0, A4 * 0.95 + 3.0, 0.6, 0.012, Triangle},
               {0.16, 0.30, 2 * A4, 2 * A4 * 0.95, 0.3, 0.012, Sine}};
      peak = 0.42;
      break;
    case GameClip::DelleteOneCharacter:
      tones = {{0.0, 0.045, 1400.0, 900.0, 1.0, 0.002, Sine}};
      peak = 0.32;
      break;
    case GameClip::SuccesLevel:  // C major broken upwards, then the chord rings out
      tones = {{0.00, 0.28, C5, 0, 1.0, 0.006, Triangle}, {0.10, 0.28, E5, 0, 1.0, 0.006, Triangle},
               {0.20, 0.28, G5, 0, 1.0, 0.006, Triangle}, {0.30, 0.70, C6, 0, 1.0, 0.006, Sine},
               {0.30, 0.70, G5, 0, 0.5, 0.006, Sine},     {0.30, 0.70, E5, 0, 0.5, 0.006, Sine}};
      peak = 0.45;
      break;
    case GameClip::Selected:
      tones = {{0.0, 0.10, A5, A5 * 1.12, 1.0, 0.004, Sine},
               {0.0, 0.10, 2 * A5, 2 * A5 * 1.12, 0.15, 0.004, Sine}};
      peak = 0.3;
      break;
    case GameClip::WrangSelected:
      // A dull knock that falls from the middle register; its octave carries it on a phone.
      tones = {{0.0, 0.16, 520.0, 330.0, 1.0, 0.003, Triangle},
               {0.0, 0.12, 1040.0, 660.0, 0.35, 0.003, Sine}};
      peak = 0.45;
      break;
    case GameClip::KeyClick:
      tones = {{0.0, 0.05, 1000.0, 800.0, 1.0, 0.0015, Triangle}};
      peak = 0.3;
      break;
  }
  return SynthTones(GameClipName(clip), tones, peak);
}

}  // namespace zr
