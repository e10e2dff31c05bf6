/*
 * Remembers the handles of the sounds it starts, one for Play and a ring of eight for one-shots,
 * so that Stop can silence them.
 */
#include "platform/audio/SoundPlayer.h"

#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Runtime.h"

namespace zr {

AudioDevice* SoundPlayer::Device() const {
  return IsLive() ? runtime().services().Audio : nullptr;
}

void SoundPlayer::Play() {
  AudioDevice* device = Device();
  if (!device || !Clip) return;
  device->StopVoice(Voice);
  Voice = device->PlayClip(*Clip);
}

void SoundPlayer::PlayOneShot(const AudioClip& clip) {
  AudioDevice* device = Device();
  if (!device) return;
  OneShots[NextOneShot] = device->PlayClip(clip);
  // The ninth one-shot overwrites the handle of the first, and Stop then no longer reaches that
  // sound.
  NextOneShot = (NextOneShot + 1) % kOneShotsKept;
}

void SoundPlayer::Stop() {
  AudioDevice* device = runtime().services().Audio;
  if (!device) return;
  device->StopVoice(Voice);
  Voice = 0;
  for (VoiceId& voice : OneShots) device->StopVoice(std::exchange(voice, 0));
}

double SoundPlayer::ClipLength() const {
  return Clip ? Clip->Length() : 0.0;
}

}  // namespace zr
