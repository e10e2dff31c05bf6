#pragma once
// A grid as the authoring side writes it. Only the grid fields reach the game (through
// MirvelaToLevel); Number, PhotosNames, Phota and url are carried along unread.
// Phota held texture references in the authoring tool; here each is kept as its name.

#include <cstdint>
#include <string>
#include <vector>

#include "data/Level.h"

namespace zr {

// A field of the authoring engine that nothing here reads: its text items are carried along,
// anything else in it (an engine reference such as {"instanceID":12345}, a field that is not
// even a list) is dropped on reading, so that it never refuses a grid.
struct AuthoringList : std::vector<std::string> {
  using std::vector<std::string>::vector;
};

struct Mirvela {
  std::int32_t HorizontalCareaux = 0;
  std::int32_t VerticalCareaux = 0;
  std::int32_t Number = 0;
  CellCodeList TypeCareau;
  EntryList CareauxToUse;
  TextList Question;
  TextList Answer;
  AuthoringList PhotosNames;
  AuthoringList Phota;
  AuthoringList url;

  bool operator==(const Mirvela&) const = default;
};

Level MirvelaToLevel(const Mirvela& mirvela);

}  // namespace zr
