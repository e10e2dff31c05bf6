/*
 * Checks the bytes of a written WAV file field by field against the RIFF layout: a 44-byte header,
 * then the samples.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Wav.h"

namespace zr {
namespace {

// Reads the four-character chunk tag at the given offset, which must have four bytes after it.
std::string Text(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// Puts a little-endian number together from its highest byte down, whatever the byte order of the
// machine. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

TEST(Wav, HeaderDescribesMono16BitPcm) {
  const AudioClip clip{"tick", 44100, {0, 1, -1, 32767, -32768}};
  const std::vector<std::uint8_t> wav = WriteWav(clip);
  // Five samples of two bytes follow the header. The RIFF size leaves out its own first 8 bytes,
  // so it is 46 here.
  ASSERT_EQ(wav.size(), 44u + 10u);
  EXPECT_EQ(Text(wav, 0), "RIFF");
  EXPECT_EQ(Little(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(Text(wav, 8), "WAVE");
  EXPECT_EQ(Text(wav, 12), "fmt ");
  EXPECT_EQ(Little(wav, 16, 4), 16u);
  EXPECT_EQ(Little(wav, 20, 2), 1u);      // PCM
  EXPECT_EQ(Little(wav, 22, 2), 1u);      // mono
  EXPECT_EQ(Little(wav, 24, 4), 44100u);  // sample rate
  // 44100 frames of 2 bytes each make 88200 bytes per second.
  EXPECT_EQ(Little(wav, 28, 4), 88200u);  // bytes per second
  EXPECT_EQ(Little(wav, 32, 2), 2u);      // bytes per frame
  EXPECT_EQ(Little(wav, 34, 2), 16u);     // bits per sample
  EXPECT_EQ(Text(wav, 36), "data");
  EXPECT_EQ(Little(wav, 40, 4), 10u);
  // Samples little-endian, two's complement.
  const std::vector<std::uint8_t> samples(wav.begin() + 44, wav.end());
  EXPECT_EQ(samples, (std::vector<std::uint8_t>{0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F,
                                                0x00, 0x80}));
}

TEST(Wav, EmptyClipIsAValidEmptyFile) {
  const std::vector<std::uint8_t> wav = WriteWav(AudioClip{"none", 22050, {}});
  ASSERT_EQ(wav.size(), 44u);
  // Without samples the RIFF size is the header less 8 bytes, 44 - 8 = 36.
  EXPECT_EQ(Little(wav, 4, 4), 36u);
  EXPECT_EQ(Little(wav, 24, 4), 22050u);
  EXPECT_EQ(Little(wav, 40, 4), 0u);
}

}  // namespace
}  // namespace zr
