#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynth.h"
#include "platform/runtime/Log.h"

namespace zr {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms: taps sound at once

// Locks the device's callback out for a scope.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : Device(device) { SDL_LockAudioDevice(Device); }
  ~DeviceLock() { SDL_UnlockAudioDevice(Device); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID Device;
};

}  // namespace

Result<std::unique_ptr<SdlAudio>> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return Error{std::string("sound output unavailable: ") + SDL_GetError()};
  std::unique_ptr<SdlAudio> audio(new SdlAudio());  // quits the subsystem again if dropped
  SDL_AudioSpec wanted{};
  wanted.freq = ClipSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = Fill;
  wanted.userdata = audio.get();
  // No changes allowed: SDL converts our format to the card's.
  audio->Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (audio->Device == 0) return Error{std::string("sound output unavailable: ") + SDL_GetError()};
  SDL_PauseAudioDevice(audio->Device, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (Device != 0) SDL_CloseAudioDevice(Device);  // waits for the callback to end
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->Mixer.Mix({reinterpret_cast<std::int16_t*>(stream),
                    static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

std::span<const std::int16_t> SdlAudio::SamplesFor(const AudioClip& unmade) {
  const AudioClip& clip = unmade.Made();
  if (clip.Samples.empty() || clip.SampleRate <= 0) return {};
  if (clip.SampleRate == ClipSampleRate) return clip.Samples;
  if (const auto found = Converted.find(&clip); found != Converted.end()) return found->second;

  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, clip.SampleRate, AUDIO_S16SYS, 1,
                        ClipSampleRate) < 0) {
    log::Error(std::string("sound clip cannot be converted: ") + SDL_GetError());
    return {};
  }
  const std::size_t bytes = clip.Samples.size() * sizeof(std::int16_t);
  std::vector<Uint8> buffer(bytes * static_cast<std::size_t>(convert.len_mult));
  std::memcpy(buffer.data(), clip.Samples.data(), bytes);
  convert.buf = buffer.data();
  convert.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&convert) != 0) {
    log::Error(std::string("sound clip cannot be converted: ") + SDL_GetError());
    return {};
  }
  std::vector<std::int16_t> samples(static_cast<std::size_t>(convert.len_cvt) /
                                    sizeof(std::int16_t));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
  return Converted.emplace(&clip, std::move(samples)).first->second;
}

VoiceId SdlAudio::PlayClip(const AudioClip& clip) {
  const std::span<const std::int16_t> samples = SamplesFor(clip);
  DeviceLock lock(Device);
  return Mixer.Start(samples);
}

void SdlAudio::StopVoice(VoiceId voice) {
  DeviceLock lock(Device);
  Mixer.Stop(voice);
}

bool SdlAudio::IsSounding(VoiceId voice) const {
  DeviceLock lock(Device);
  return Mixer.IsSounding(voice);
}

}  // namespace zr
