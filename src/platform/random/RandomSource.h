#pragma once
// The one source of random draws of a run (revealed letters, the random grid). Seeded once, so
// that the same seed gives the same run; the engine is fixed by the standard, and the draw
// below does not depend on the library's distributions.

#include <cstdint>
#include <random>

namespace zr {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : Engine(seed) {}

  // A whole number from min up to, but not including, max; min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Engine() % span));
  }

 private:
  std::mt19937_64 Engine;
};

}  // namespace zr
