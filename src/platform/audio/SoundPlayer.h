#pragma once
// A sound player on a scene object, with a clip: Play restarts its clip (its previous sound
// stops), PlayOneShot starts a clip over whatever is sounding. It reaches the sound device
// through the runtime's services; without one (or while not live) it stays silent. Its sounds
// stop when it is disabled or destroyed. Clips must outlive the device (see AudioDevice).

#include "platform/audio/AudioDevice.h"
#include "platform/runtime/Component.h"

namespace zr {

struct AudioClip;

class SoundPlayer : public ComponentOf<SoundPlayer> {
 public:
  static constexpr std::string_view kClassName = "SoundPlayer";
  SoundPlayer() = default;
  SoundPlayer(const SoundPlayer& other) : ComponentOf(other), Clip(other.Clip) {}  // no sounds

  const AudioClip* Clip = nullptr;

  void Play();
  void PlayOneShot(const AudioClip& clip);
  void Stop();  // every sound this player started
  // Seconds of the clip; 0 without one.
  double ClipLength() const;

  void OnDisable() override { Stop(); }

 private:
  AudioDevice* Device() const;
  // The restartable sound, and the latest one-shots (older ones have long ended).
  static constexpr int kOneShotsKept = 8;
  VoiceId Voice = 0;
  VoiceId OneShots[kOneShotsKept] = {};
  int NextOneShot = 0;
};

}  // namespace zr
