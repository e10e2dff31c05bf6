/*
 * Numbers the voices from 1 and keeps each one's clip name until it is stopped.
 */
#include "platform/headless/HeadlessAudio.h"

#include "platform/audio/AudioClip.h"

namespace zr {

VoiceId HeadlessAudio::PlayClip(const AudioClip& clip) {
  const VoiceId voice = ++LastVoice;
  PlayedClips.push_back(clip.Name);
  Sounding.emplace(voice, clip.Name);
  return voice;
}

void HeadlessAudio::StopVoice(VoiceId voice) {
  const auto found = Sounding.find(voice);
  // An unknown or already stopped voice is ignored, which keeps a sound from being listed twice.
  if (found == Sounding.end()) return;
  StoppedClips.push_back(std::move(found->second));
  Sounding.erase(found);
}

void HeadlessAudio::Clear() {
  PlayedClips.clear();
  StoppedClips.clear();
}

}  // namespace zr
