#pragma once
// Small playable grids for the shell's tests.

#include <string>

#include "data/Levels.h"
#include "data/Mirvela.h"
#include "data/RecordJson.h"

namespace zr::test {

// 2x2: a clue cell and two crossing two-letter words.
//   QNA  م
//   ب    ن
inline Level SmallLevel() {
  return Level{2, 2, {"QNA", "", "", ""}, {"1 3", "2 3"}, {"سؤال", "جواب"}, {"من", "بن"}};
}

inline Levels SomeGrids(int count) {
  Levels levels;
  for (int i = 0; i < count; ++i) levels.level.push_back(SmallLevel());
  return levels;
}

inline std::string SomeGridsJson(int count) {
  return WriteRecord(SomeGrids(count));
}

// The same grid as the authoring side writes it, with every authoring-only field filled.
inline Mirvela SmallMirvela() {
  Level level = SmallLevel();
  Mirvela grid;
  grid.HorizontalCareaux = level.HorizontalCareaux;
  grid.VerticalCareaux = level.VerticalCareaux;
  grid.Number = 41;
  grid.TypeCareau = level.TypeCareaux;
  grid.CareauxToUse = level.CareauxToUse;
  grid.Question = level.Questions;
  grid.Answer = level.Answers;
  grid.PhotosNames = {"photo-1"};
  grid.Phota = {"texture-1"};
  grid.url = {"https://example.invalid/p.png"};
  return grid;
}

}  // namespace zr::test
