#pragma once
// The sound backend on SDL2_mixer. Each clip is converted once, on its first play, from its
// mono 16-bit samples to the mixer's own format and kept as a chunk keyed by the clip's
// address (clips live as long as the device). Every sound gets a mixer channel; a handle
// remembers its channel, and a channel remembers the last handle it played, so stopping an
// old handle never cuts a newer sound on the same channel.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Result.h"
#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace zr {

class SdlAudio : public AudioDevice {
 public:
  // Opens the default sound output. Fails with the mixer's reason (no sound card, no
  // server); the game then runs silent with a log line.
  static Result<std::unique_ptr<SdlAudio>> Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  VoiceId PlayClip(const AudioClip& clip) override;
  void StopVoice(VoiceId voice) override;

  // Whether the sound is still audible (for tests and the app's diagnostics).
  bool IsSounding(VoiceId voice) const;

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

  SdlAudio(int frequency, unsigned short format, int channels);
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelOf(VoiceId voice) const;

  int DeviceFrequency;
  unsigned short DeviceFormat;
  int DeviceChannels;
  std::unordered_map<const AudioClip*, Chunk> Chunks;
  std::vector<VoiceId> ChannelVoice;  // the last handle started on each channel
  VoiceId LastVoice = 0;
};

}  // namespace zr
