#include "board/GridSolved.h"

#include <string>

#include "data/AnswerEntries.h"
#include "platform/text/Utf16.h"

namespace zr {

bool IsGridSolved(const Level& grid, std::string_view progress) {
  const std::u16string cells = Utf8ToUtf16(progress);
  const long long count =
      static_cast<long long>(grid.HorizontalCareaux) * static_cast<long long>(grid.VerticalCareaux);
  if (grid.Answers.size() == 0 || count <= 0 || static_cast<long long>(cells.size()) != count)
    return false;
  const std::vector<std::vector<int>> entries = ParseAllEntries(grid.CareauxToUse);
  for (std::size_t k = 0; k < entries.size() && k < grid.Answers.size(); ++k) {
    const std::u16string letters = Utf8ToUtf16(RemoveSpaces(grid.Answers[k]));
    if (entries[k].size() != letters.size()) return false;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const int cell = entries[k][i];
      if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size() ||
          cells[static_cast<std::size_t>(cell)] != letters[i])
        return false;
    }
  }
  return true;
}

bool IsSeriesSolved(const Levels& grids, const DataSaver& progress) {
  if (grids.level.empty() || progress.CharactersSaved.size() < grids.level.size()) return false;
  // From the newest: an unsolved grid is most likely among the last ones.
  for (std::size_t i = grids.level.size(); i-- > 0;)
    if (!IsGridSolved(grids.level[i], progress.CharactersSaved[i])) return false;
  return true;
}

}  // namespace zr
