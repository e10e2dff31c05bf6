#include "platform/audio/AudioClip.h"

#include <utility>

namespace zr {

AudioClip AudioClip::OnFirstUse(std::string name, std::function<AudioClip()> make) {
  AudioClip clip;
  clip.Name = std::move(name);
  clip.Make = std::move(make);
  return clip;
}

const AudioClip& AudioClip::Made() const {
  if (Make) {
    AudioClip made = std::exchange(Make, nullptr)();
    SampleRate = made.SampleRate;
    Samples = std::move(made.Samples);
  }
  return *this;
}

double AudioClip::Length() const {
  Made();
  return SampleRate > 0 ? static_cast<double>(Samples.size()) / SampleRate : 0.0;
}

}  // namespace zr
