#pragma once
// Draws that give the same numbers on every standard library: std::mt19937 is fully
// specified, the std:: distributions are not, so the few draws the builder needs are
// done here by rejection on the raw 32-bit output.

#include <cstdint>
#include <random>

namespace zr::gridgen {

// A uniform integer in [0, bound); bound must be at least 1.
inline std::uint32_t UniformBelow(std::mt19937& rng, std::uint32_t bound) {
  const std::uint32_t limit = static_cast<std::uint32_t>(0xFFFFFFFFull - (0x100000000ull % bound));
  while (true) {
    const std::uint32_t draw = static_cast<std::uint32_t>(rng());
    if (draw <= limit) return draw % bound;
  }
}

}  // namespace zr::gridgen
