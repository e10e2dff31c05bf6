#pragma once
// A sound clip: mono 16-bit samples at a sample rate, named after the scene setting it fills.

#include <cstdint>
#include <string>
#include <vector>

namespace zr {

struct AudioClip {
  std::string Name;
  int SampleRate = 44100;
  std::vector<std::int16_t> Samples;  // mono, signed 16-bit

  // Seconds the clip lasts; waits of the game are measured in clip lengths.
  double Length() const {
    return SampleRate > 0 ? static_cast<double>(Samples.size()) / SampleRate : 0.0;
  }
};

}  // namespace zr
