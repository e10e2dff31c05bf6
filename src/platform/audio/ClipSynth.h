#pragma once
// The game's sound effects are computed, not shipped: soft sine and triangle tones with
// smooth rises and falls, so no clip clicks where it starts or ends. The same samples come
// out on every run.

#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace zr {

enum class Waveform { Sine, Triangle };

struct Tone {
  double Start = 0.0;         // seconds into the clip
  double Duration = 0.1;      // seconds, rise and fall included
  double Frequency = 440.0;   // Hz at the start
  double EndFrequency = 0.0;  // Hz at the end; 0 holds the pitch (glides make drops and thuds)
  double Level = 1.0;         // loudness relative to the other tones of the clip
  double Attack = 0.005;      // seconds of smooth rise; then the tone falls away to silence
  Waveform Wave = Waveform::Sine;
};

constexpr int ClipSampleRate = 44100;

// Mixes the tones and scales the mix so that its loudest sample is `peak` of full scale.
AudioClip SynthTones(std::string name, std::span<const Tone> tones, double peak,
                     int sample_rate = ClipSampleRate);

// The clips the scenes set: the six effects of the game controller and the keys' click.
// The board's `Selected` clip is the controller's `Selected`.
enum class GameClip {
  SuccesAnswer,         // bright rising two-note chime
  WrangAnswer,          // buzzy step down in the middle register
  DelleteOneCharacter,  // short soft tick
  SuccesLevel,          // happy arpeggio, about a second
  Selected,             // very short blip; its length paces the selection display
  WrangSelected,        // short dull knock
  KeyClick,             // the on-screen keys; its length delays each typed letter
};

inline constexpr GameClip AllGameClips[] = {
    GameClip::SuccesAnswer, GameClip::WrangAnswer, GameClip::DelleteOneCharacter,
    GameClip::SuccesLevel,  GameClip::Selected,    GameClip::WrangSelected,
    GameClip::KeyClick};

// The clip's name: the scene field it fills ("SuccesAnswer", ...; "KeyClick" for the keys).
const char* GameClipName(GameClip clip);

AudioClip SynthGameClip(GameClip clip);

}  // namespace zr
