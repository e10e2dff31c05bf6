/*
 * Copies the grid fields one by one into a Level, some under plural names, without checking the
 * grid.
 */
#include "data/Mirvela.h"

namespace zr {

Level MirvelaToLevel(const Mirvela& mirvela) {
  Level level;
  level.HorizontalCareaux = mirvela.HorizontalCareaux;
  level.VerticalCareaux = mirvela.VerticalCareaux;
  level.TypeCareaux = mirvela.TypeCareau;
  level.CareauxToUse = mirvela.CareauxToUse;
  level.Questions = mirvela.Question;
  level.Answers = mirvela.Answer;
  return level;
}

}  // namespace zr
