#pragma once
// A small software mixer: up to kVoices sounds at once, each a run of mono 16-bit samples
// played from its start to its end at full level into one stream. Overlapping sounds add up
// and a sum past full scale is clipped, as a sound card's mixer does. Not thread-safe: the
// sound backend calls Mix on its audio thread and the rest under its own lock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/AudioDevice.h"

namespace zr {

class VoiceMixer {
 public:
  static constexpr std::size_t kVoices = 16;  // quick taps and overlapping effects all sound

  // Starts the samples on a free voice; they must stay alive while they sound. Returns 0 when
  // there are none or every voice is busy.
  VoiceId Start(std::span<const std::int16_t> samples);
  // Silences that sound; an ended or unknown one (or 0) is ignored.
  void Stop(VoiceId voice);
  bool IsSounding(VoiceId voice) const;
  // Fills the stream with the next samples of every sounding voice (silence without any) and
  // frees the voices that reach their end.
  void Mix(std::span<std::int16_t> out);

 private:
  struct Voice {
    VoiceId Id = 0;  // 0: free
    std::span<const std::int16_t> Samples;
    std::size_t Position = 0;
  };
  Voice* Find(VoiceId voice);

  std::array<Voice, kVoices> Voices{};
  VoiceId LastVoice = 0;
};

}  // namespace zr
