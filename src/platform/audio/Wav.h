#pragma once
// WAV form of a clip (RIFF, PCM, 16-bit mono), for backends that load sounds from memory
// and for listening to the clips outside the game.

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace zr {

std::vector<std::uint8_t> WriteWav(const AudioClip& clip);

}  // namespace zr
