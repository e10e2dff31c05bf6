#pragma once
// Cell codes of a grid: these nine, compared exactly and case-sensitively, are clue
// cells; every other text, the empty one included, is a letter cell. ("B" is a clue
// code here even though the board's own type "B" means a letter cell; "b" is a letter.)

#include <algorithm>
#include <array>
#include <string_view>

namespace zr {

inline constexpr std::array<std::string_view, 9> kClueCodes = {"A",   "B",   "C",    "KK",  "kk",
                                                               "QNA", "QNB", "QNAA", "QNBB"};

constexpr bool IsClueCode(std::string_view code) {
  return std::find(kClueCodes.begin(), kClueCodes.end(), code) != kClueCodes.end();
}

}  // namespace zr
