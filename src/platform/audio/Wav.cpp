#include "platform/audio/Wav.h"

#include <string_view>

namespace zr {
namespace {

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// WAV is little-endian whatever the machine.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> WriteWav(const AudioClip& unmade) {
  const AudioClip& clip = unmade.Made();
  constexpr std::uint32_t Channels = 1, BytesPerSample = 2;
  const auto rate = static_cast<std::uint32_t>(clip.SampleRate > 0 ? clip.SampleRate : 0);
  const auto data_size = static_cast<std::uint32_t>(clip.Samples.size() * BytesPerSample);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_size);
  PutText(out, "RIFF");
  PutLittle(out, 36 + data_size, 4);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutLittle(out, 16, 4);  // size of the PCM format block
  PutLittle(out, 1, 2);   // PCM
  PutLittle(out, Channels, 2);
  PutLittle(out, rate, 4);
  PutLittle(out, rate * Channels * BytesPerSample, 4);
  PutLittle(out, Channels * BytesPerSample, 2);
  PutLittle(out, 8 * BytesPerSample, 2);
  PutText(out, "data");
  PutLittle(out, data_size, 4);
  for (std::int16_t sample : clip.Samples) PutLittle(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

}  // namespace zr
