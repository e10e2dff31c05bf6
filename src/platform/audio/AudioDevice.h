#pragma once
// What a sound backend offers the game: start a clip, and stop one sound it started.
// Sound players are built on these two calls: "play" stops the player's previous sound and
// starts the clip again, "play once" starts it over whatever is still sounding.

#include <cstdint>

namespace zr {

struct AudioClip;

// One started sound. 0 is never a sound: it is what a start that could not sound returns.
// Handles are not reused, so stopping an old handle can never cut a newer sound.
using VoiceId = std::uint32_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts the clip from its beginning, mixed with everything else that is sounding.
  // The device may read the clip while it sounds and keep a converted copy keyed by its
  // address: clips are made once at start and must stay alive and unchanged as long as the
  // device. Returns 0 when the clip cannot sound (no free channel, backend failure).
  virtual VoiceId PlayClip(const AudioClip& clip) = 0;

  // Silences that sound at once. A sound that already ended, or 0, is ignored.
  virtual void StopVoice(VoiceId voice) = 0;
};

}  // namespace zr
