#pragma once
// A grid as the authoring side writes it. Only the grid fields reach the game (through
// MirvelaToLevel); Number, PhotosNames, Phota and url are carried along unread.
// Phota held texture references in the authoring tool; here each is kept as its name.

#include <cstdint>
#include <string>
#include <vector>

#include "data/Level.h"

namespace zr {

struct Mirvela {
  std::int32_t HorizontalCareaux = 0;
  std::int32_t VerticalCareaux = 0;
  std::int32_t Number = 0;
  CellCodeList TypeCareau;
  EntryList CareauxToUse;
  TextList Question;
  TextList Answer;
  std::vector<std::string> PhotosNames;
  std::vector<std::string> Phota;
  std::vector<std::string> url;

  bool operator==(const Mirvela&) const = default;
};

Level MirvelaToLevel(const Mirvela& mirvela);

}  // namespace zr
