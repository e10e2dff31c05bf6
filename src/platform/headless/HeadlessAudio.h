#pragma once
// The test twin of the sound backend: plays nothing, remembers what was asked to sound.
// It has no clock, so a sound counts as sounding until it is stopped.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace zr {

class HeadlessAudio : public AudioDevice {
 public:
  VoiceId PlayClip(const AudioClip& clip) override;
  void StopVoice(VoiceId voice) override;

  // Clip names in the order they were started.
  const std::vector<std::string>& Played() const { return PlayedClips; }
  // Clip names in the order their sounds were stopped (each sound at most once).
  const std::vector<std::string>& Stopped() const { return StoppedClips; }
  // Forgets the lists; sounds started before can still be stopped (and are then listed).
  void Clear();

 private:
  std::vector<std::string> PlayedClips;
  std::vector<std::string> StoppedClips;
  std::unordered_map<VoiceId, std::string> Sounding;
  VoiceId LastVoice = 0;
};

}  // namespace zr
