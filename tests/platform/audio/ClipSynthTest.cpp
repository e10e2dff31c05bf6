/*
 * Checks the sounds that are computed from tones instead of loaded from files. One table runs each
 * listed game clip through limits on name, length, loudness and soft edges. The other tests give
 * SynthTones small tone lists whose sample count and peak can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/audio/ClipSynth.h"

namespace zr {
namespace {

// The expected name and the allowed length of one game clip. The length limits are inclusive.
struct ClipCase {
  GameClip Clip;
  const char* Name;
  double MinLength, MaxLength;  // seconds
};

// GoogleTest finds this by argument-dependent lookup and prints the clip name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.Name;
}

class GameClips : public testing::TestWithParam<ClipCase> {};

constexpr int FullScale = 32767;

int Peak(const AudioClip& clip) {
  int peak = 0;
  // Samples are widened to int first, because the magnitude of -32768 does not fit in 16 bits.
  for (std::int16_t s : clip.Samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST_P(GameClips, AreShortSoftAndClickFree) {
  const ClipCase& c = GetParam();
  const AudioClip clip = SynthGameClip(c.Clip);
  EXPECT_EQ(clip.Name, c.Name);
  EXPECT_EQ(clip.SampleRate, 44100);
  EXPECT_GE(clip.Length(), c.MinLength);
  EXPECT_LE(clip.Length(), c.MaxLength);

  const int peak = Peak(clip);
  // With integer division the peak must lie above 3276 and below 19660.
  EXPECT_GT(peak, FullScale / 10) << "too quiet to hear";
  EXPECT_LT(peak, FullScale * 6 / 10) << "too loud for an effect";

  // A jump from or to silence at either edge is heard as a click.
  ASSERT_GE(clip.Samples.size(), 16u);
  for (std::size_t i = 0; i < 8; ++i) {
    // The start may reach 1637 and the end just 326, so a clip has to fade out further than it has
    // to fade in.
    EXPECT_LT(std::abs(clip.Samples[i]), FullScale / 20) << "sample " << i;
    EXPECT_LT(std::abs(clip.Samples[clip.Samples.size() - 1 - i]), FullScale / 100)
        << "sample " << i << " from the end";
  }
  EXPECT_EQ(clip.Samples.front(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ClipSynth, GameClips,
    testing::Values(ClipCase{GameClip::SuccesAnswer, "SuccesAnswer", 0.3, 0.8},
                    ClipCase{GameClip::WrangAnswer, "WrangAnswer", 0.3, 0.7},
                    ClipCase{GameClip::DelleteOneCharacter, "DelleteOneCharacter", 0.03, 0.1},
                    ClipCase{GameClip::SuccesLevel, "SuccesLevel", 0.8, 1.3},
                    // played once per selected cell: its length paces the selection display
                    ClipCase{GameClip::Selected, "Selected", 0.08, 0.12},
                    ClipCase{GameClip::WrangSelected, "WrangSelected", 0.08, 0.25},
                    ClipCase{GameClip::KeyClick, "KeyClick", 0.03, 0.07}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.Name); });

// Compares two fresh renderings sample by sample, so a synthesis that used unseeded random noise
// would fail.
TEST(ClipSynth, SameSamplesEveryTime) {
  for (GameClip clip : AllGameClips) {
    EXPECT_EQ(SynthGameClip(clip).Samples, SynthGameClip(clip).Samples) << GameClipName(clip);
  }
}

TEST(ClipSynth, MixIsScaledToThePeak) {
  // Two loud tones on top of each other still land on the requested peak, not above it.
  const Tone tones[] = {{0.0, 0.05, 440.0, 0.0, 1.0, 0.002, Waveform::Sine},
                        {0.0, 0.05, 440.0, 0.0, 1.0, 0.002, Waveform::Sine}};
  const AudioClip clip = SynthTones("twice", tones, 0.5);
  // Half of full scale is 16383, and one step of rounding is allowed.
  EXPECT_NEAR(Peak(clip), FullScale / 2, 1);
  EXPECT_EQ(clip.Samples.size(), 2205u);  // 0.05 s at 44100 Hz
}

TEST(ClipSynth, LateToneLeavesSilenceBeforeIt) {
  // The tone starts at 0.01 s and lasts 0.02 s. At 44100 Hz that is 441 silent samples and 1323 in
  // all.
  const Tone tones[] = {{0.01, 0.02, 660.0, 0.0, 1.0, 0.002, Waveform::Triangle}};
  const AudioClip clip = SynthTones("late", tones, 0.4);
  ASSERT_EQ(clip.Samples.size(), 1323u);  // ends at 0.03 s
  EXPECT_TRUE(std::all_of(clip.Samples.begin(), clip.Samples.begin() + 441,
                          [](std::int16_t s) { return s == 0; }));
  EXPECT_NEAR(Peak(clip), FullScale * 4 / 10, 1);
}

TEST(ClipSynth, NoTonesGiveAnEmptyClip) {
  const AudioClip clip = SynthTones("none", {}, 0.5);
  EXPECT_TRUE(clip.Samples.empty());
  EXPECT_EQ(clip.Length(), 0.0);
}

}  // namespace
}  // namespace zr
