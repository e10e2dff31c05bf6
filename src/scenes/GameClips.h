#pragma once
// The game's sound effects, each computed on its first use and kept for the whole run: the
// sound device may read a clip as long as it lives, so clips are never made per scene.

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynth.h"

namespace zr {

const AudioClip& GameSound(GameClip clip);

}  // namespace zr
