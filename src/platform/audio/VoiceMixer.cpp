#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <limits>

namespace zr {

VoiceId VoiceMixer::Start(std::span<const std::int16_t> samples) {
  if (samples.empty()) return 0;
  const auto free =
      std::find_if(Voices.begin(), Voices.end(), [](const Voice& voice) { return voice.Id == 0; });
  if (free == Voices.end()) return 0;
  *free = Voice{++LastVoice, samples, 0};
  return free->Id;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) {
  if (voice == 0) return nullptr;
  for (Voice& sounding : Voices)
    if (sounding.Id == voice) return &sounding;
  return nullptr;
}

void VoiceMixer::Stop(VoiceId voice) {
  if (Voice* sounding = Find(voice)) *sounding = Voice{};
}

bool VoiceMixer::IsSounding(VoiceId voice) const {
  return voice != 0 && std::any_of(Voices.begin(), Voices.end(),
                                   [voice](const Voice& sounding) { return sounding.Id == voice; });
}

void VoiceMixer::Mix(std::span<std::int16_t> out) {
  constexpr int kLow = std::numeric_limits<std::int16_t>::min();
  constexpr int kHigh = std::numeric_limits<std::int16_t>::max();
  for (std::size_t i = 0; i < out.size(); ++i) {
    int sum = 0;
    for (const Voice& voice : Voices)
      if (voice.Id != 0 && voice.Position + i < voice.Samples.size())
        sum += voice.Samples[voice.Position + i];
    out[i] = static_cast<std::int16_t>(std::clamp(sum, kLow, kHigh));
  }
  for (Voice& voice : Voices) {
    if (voice.Id == 0) continue;
    voice.Position += out.size();
    if (voice.Position >= voice.Samples.size()) voice = Voice{};
  }
}

}  // namespace zr
