#pragma once
// The sound backend on SDL's own audio device, with a mixer of ours (VoiceMixer): SDL_mixer
// would bring a dozen decoders to play mono PCM. The device takes mono 16-bit samples at the
// clips' rate and SDL converts to whatever the sound card wants. A clip at another rate is
// converted once, on its first play, and kept keyed by its address (clips live as long as the
// device); the others are played from their own samples.

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/Result.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceMixer.h"

namespace zr {

class SdlAudio : public AudioDevice {
 public:
  // Opens the default sound output. Fails with SDL's reason (no sound card, no server); the
  // game then runs silent with a log line.
  static Result<std::unique_ptr<SdlAudio>> Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  VoiceId PlayClip(const AudioClip& clip) override;
  void StopVoice(VoiceId voice) override;

  // Whether the sound is still audible (for tests and the app's diagnostics).
  bool IsSounding(VoiceId voice) const;

 private:
  SdlAudio() = default;
  static void Fill(void* self, Uint8* stream, int bytes);
  std::span<const std::int16_t> SamplesFor(const AudioClip& clip);

  SDL_AudioDeviceID Device = 0;
  VoiceMixer Mixer;  // under the device's lock: the audio thread mixes from it
  std::unordered_map<const AudioClip*, std::vector<std::int16_t>> Converted;
};

}  // namespace zr
