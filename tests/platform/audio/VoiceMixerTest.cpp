#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/VoiceMixer.h"

namespace zr {
namespace {

using Samples = std::vector<std::int16_t>;

Samples MixOf(VoiceMixer& mixer, std::size_t count) {
  Samples out(count, 77);  // whatever was in the stream before
  mixer.Mix(out);
  return out;
}

struct SumCase {
  const char* Name;
  Samples First, Second, Mixed;
};

void PrintTo(const SumCase& c, std::ostream* os) {
  *os << c.Name;
}

class VoiceMixerSums : public testing::TestWithParam<SumCase> {};

TEST_P(VoiceMixerSums, AddsOverlappingSoundsAndClipsAtFullScale) {
  const SumCase& c = GetParam();
  VoiceMixer mixer;
  ASSERT_NE(mixer.Start(c.First), 0u);
  ASSERT_NE(mixer.Start(c.Second), 0u);
  EXPECT_EQ(MixOf(mixer, c.Mixed.size()), c.Mixed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceMixerSums,
    testing::Values(SumCase{"Plain", {100, -200, 300}, {1, 2, 3}, {101, -198, 303}},
                    SumCase{"ShorterEndsInSilence", {5, 5, 5, 5}, {1}, {6, 5, 5, 5, 0, 0}},
                    SumCase{"ClippedHigh", {30000, 20000}, {10000, 20000}, {32767, 32767}},
                    SumCase{"ClippedLow", {-30000, -1}, {-10000, 1}, {-32768, 0}}),
    [](const testing::TestParamInfo<SumCase>& info) { return info.param.Name; });

TEST(VoiceMixer, ASoundPlaysAcrossBuffersAndFreesItsVoiceAtItsEnd) {
  VoiceMixer mixer;
  const Samples clip{1, 2, 3, 4, 5};
  const VoiceId voice = mixer.Start(clip);
  EXPECT_EQ(MixOf(mixer, 2), (Samples{1, 2}));
  EXPECT_TRUE(mixer.IsSounding(voice));
  EXPECT_EQ(MixOf(mixer, 2), (Samples{3, 4}));
  EXPECT_EQ(MixOf(mixer, 2), (Samples{5, 0}));
  EXPECT_FALSE(mixer.IsSounding(voice));
  EXPECT_EQ(MixOf(mixer, 2), (Samples{0, 0}));
}

TEST(VoiceMixer, AFullMixerAndEmptySoundsAreRefused) {
  VoiceMixer mixer;
  const Samples clip(100, 1);
  EXPECT_EQ(mixer.Start({}), 0u);
  for (std::size_t i = 0; i < VoiceMixer::kVoices; ++i) EXPECT_NE(mixer.Start(clip), 0u);
  EXPECT_EQ(mixer.Start(clip), 0u);
  EXPECT_EQ(MixOf(mixer, 1), (Samples{static_cast<std::int16_t>(VoiceMixer::kVoices)}));
}

TEST(VoiceMixer, StoppingSilencesOnlyThatSoundAndAnOldHandleNeverCutsANewerOne) {
  VoiceMixer mixer;
  const Samples low(10, 1), high(10, 100);
  const VoiceId first = mixer.Start(low);
  const VoiceId second = mixer.Start(high);
  mixer.Stop(first);
  EXPECT_FALSE(mixer.IsSounding(first));
  EXPECT_TRUE(mixer.IsSounding(second));
  EXPECT_EQ(MixOf(mixer, 1), (Samples{100}));

  const VoiceId newer = mixer.Start(low);  // takes the freed voice
  EXPECT_NE(newer, first);
  mixer.Stop(first);
  mixer.Stop(0);
  EXPECT_TRUE(mixer.IsSounding(newer));
  EXPECT_FALSE(mixer.IsSounding(0));
  EXPECT_EQ(MixOf(mixer, 1), (Samples{101}));
}

}  // namespace
}  // namespace zr
