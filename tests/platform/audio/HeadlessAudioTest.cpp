/*
 * Checks the audio device that plays nothing and records the names of started and stopped clips,
 * which other tests rely on. PlayClip gives a nonzero handle, and StopVoice uses it to find the
 * clip name to record.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/headless/HeadlessAudio.h"

namespace zr {
namespace {

using Names = std::vector<std::string>;

TEST(HeadlessAudio, RecordsPlaysAndStopsInOrder) {
  HeadlessAudio audio;
  const AudioClip selected{"Selected", 44100, {0, 0}};
  const AudioClip wrang{"WrangSelected", 44100, {0}};
  const VoiceId first = audio.PlayClip(selected);
  const VoiceId second = audio.PlayClip(wrang);
  const VoiceId third = audio.PlayClip(selected);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_EQ(audio.Played(), (Names{"Selected", "WrangSelected", "Selected"}));

  audio.StopVoice(third);
  // Stopping twice, stopping 0 and stopping an unknown handle are ignored, so just two of the five
  // calls are recorded.
  audio.StopVoice(third);  // already stopped
  audio.StopVoice(0);      // nothing
  audio.StopVoice(999);    // never started
  audio.StopVoice(first);
  EXPECT_EQ(audio.Stopped(), (Names{"Selected", "Selected"}));
}

TEST(HeadlessAudio, ClearKeepsSoundsStoppableAndHandlesFresh) {
  HeadlessAudio audio;
  const AudioClip click{"KeyClick", 44100, {0}};
  const VoiceId before = audio.PlayClip(click);
  // Clear empties the records but forgets neither the running voices nor the handles given out:
  // the old handle still stops its own sound and is not reused.
  audio.Clear();
  EXPECT_TRUE(audio.Played().empty());
  const VoiceId after = audio.PlayClip(click);
  EXPECT_NE(before, after);
  audio.StopVoice(before);
  EXPECT_EQ(audio.Played(), (Names{"KeyClick"}));
  EXPECT_EQ(audio.Stopped(), (Names{"KeyClick"}));
}

}  // namespace
}  // namespace zr
