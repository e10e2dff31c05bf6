/*
 * Plays clips as one-shot sounds on a fixed set of mixer channels. PlayClip gets the clip's chunk
 * from ChunkFor, which converts on a miss, then starts it on a free channel and records a fresh
 * handle in ChannelVoice. StopVoice and IsSounding go back from handle to channel through
 * ChannelOf. Open comes first, because the conversion needs the output format it reads from the
 * mixer.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Log.h"

namespace zr {
namespace {

constexpr int kMixChannels = 16;  // quick taps and overlapping effects all sound
constexpr int kChunkBytes = 1024;

}  // namespace

void SdlAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  if (!chunk) return;
  SDL_free(chunk->abuf);
  chunk->abuf = nullptr;
  Mix_FreeChunk(chunk);
}

Result<std::unique_ptr<SdlAudio>> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return Error{std::string("sound output unavailable: ") + SDL_GetError()};
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
    // Copied before the shutdown below, because a later SDL call may replace the message.
    std::string reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Error{"sound output unavailable: " + reason};
  }
  // The device may open with another rate or channel count than asked, and chunks must match what
  // it really uses.
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kMixChannels);
  return std::unique_ptr<SdlAudio>(new SdlAudio(frequency, format, channels));
}

SdlAudio::SdlAudio(int frequency, unsigned short format, int channels)
    : DeviceFrequency(frequency),
      DeviceFormat(format),
      DeviceChannels(channels),
      ChannelVoice(kMixChannels, 0) {}

SdlAudio::~SdlAudio() {
  // Channels stop before the sample buffers they read are freed, and the chunks go while the mixer
  // is still open.
  Mix_HaltChannel(-1);
  Chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip) {
  if (const auto found = Chunks.find(&clip); found != Chunks.end()) return found->second.get();
  if (clip.Samples.empty() || clip.SampleRate <= 0) return nullptr;

  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, clip.SampleRate, DeviceFormat,
                        static_cast<Uint8>(DeviceChannels), DeviceFrequency) < 0) {
    log::Error(std::string("sound clip cannot be converted: ") + SDL_GetError());
    return nullptr;
  }
  const int bytes = static_cast<int>(clip.Samples.size() * sizeof(std::int16_t));
  convert.len = bytes;
  // Conversion works in place, so the buffer must hold the grown result: 1000 mono samples at
  // 22050 Hz are 2000 bytes and become about 8000 as 16-bit stereo at 44100 Hz.
  auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * convert.len_mult));
  if (!buffer) return nullptr;
  std::memcpy(buffer, clip.Samples.data(), static_cast<size_t>(bytes));
  convert.buf = buffer;
  if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
    SDL_free(buffer);
    log::Error(std::string("sound clip cannot be converted: ") + SDL_GetError());
    return nullptr;
  }
  const Uint32 length =
      convert.needed ? static_cast<Uint32>(convert.len_cvt) : static_cast<Uint32>(bytes);
  // QuickLoad does not own the buffer: the deleter frees it with the chunk.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, length);
  if (!chunk) {
    SDL_free(buffer);
    return nullptr;
  }
  return Chunks.emplace(&clip, Chunk(chunk)).first->second.get();
}

VoiceId SdlAudio::PlayClip(const AudioClip& clip) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  // With all 16 channels busy the mixer gives -1, and the caller gets 0, the handle of no sound.
  if (channel < 0 || channel >= static_cast<int>(ChannelVoice.size())) return 0;
  const VoiceId voice = ++LastVoice;
  ChannelVoice[static_cast<size_t>(channel)] = voice;
  return voice;
}

int SdlAudio::ChannelOf(VoiceId voice) const {
  // Unused channels hold 0, so handle 0 would otherwise match one of them.
  if (voice == 0) return -1;
  for (size_t channel = 0; channel < ChannelVoice.size(); ++channel)
    if (ChannelVoice[channel] == voice) return static_cast<int>(channel);
  return -1;
}

void SdlAudio::StopVoice(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel >= 0 && Mix_Playing(channel)) Mix_HaltChannel(channel);
}

bool SdlAudio::IsSounding(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  // A finished sound keeps its entry until the channel is reused, so the mixer is asked as well.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace zr
