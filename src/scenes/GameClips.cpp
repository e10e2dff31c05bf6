#include "scenes/GameClips.h"

#include <array>
#include <cstddef>

namespace zr {

const AudioClip& GameSound(GameClip clip) {
  static const std::array<AudioClip, std::size(AllGameClips)> clips = [] {
    std::array<AudioClip, std::size(AllGameClips)> made;
    for (std::size_t i = 0; i < made.size(); ++i) {
      const GameClip which = AllGameClips[i];
      made[i] =
          AudioClip::OnFirstUse(GameClipName(which), [which] { return SynthGameClip(which); });
    }
    return made;
  }();
  return clips[static_cast<std::size_t>(clip)];
}

}  // namespace zr
