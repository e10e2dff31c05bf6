#pragma once
// A sound clip: mono 16-bit samples at a sample rate, named after the scene setting it fills.
// A clip may instead be computed on its first use (OnFirstUse): the scenes take its address
// when they are built, and its samples are made when it is first played or its length first
// asked, so that a start which plays nothing computes nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zr {

struct AudioClip {
  std::string Name;
  mutable int SampleRate = 44100;
  mutable std::vector<std::int16_t> Samples;          // mono, signed 16-bit; see Made
  mutable std::function<AudioClip()> Make = nullptr;  // set while a clip made on first use waits

  // A clip of that name whose rate and samples `make` computes when first needed.
  static AudioClip OnFirstUse(std::string name, std::function<AudioClip()> make);
  // The clip with its samples, computing them now if they wait for their first use. Main
  // thread only, like everything that plays clips.
  const AudioClip& Made() const;

  // Seconds the clip lasts; waits of the game are measured in clip lengths.
  double Length() const;
};

}  // namespace zr
