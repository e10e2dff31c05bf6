#include "shell/CheckedGrids.h"

#include "data/RecordJson.h"

namespace zr {

std::string GridFaultText(const GridFault& fault) {
  std::string text;
  if (fault.Grid >= 0) {
    text = "grid " + std::to_string(fault.Grid);
    if (fault.Entry >= 0) text += " entry " + std::to_string(fault.Entry);
    text += ": ";
  }
  return text + fault.Text;
}

std::string GridFaultsSummary(const std::vector<GridFault>& faults) {
  if (faults.empty()) return {};
  std::string text = GridFaultText(faults.front());
  if (faults.size() > 1) text += " (and " + std::to_string(faults.size() - 1) + " more faults)";
  return text;
}

Result<Levels> ReadCheckedLevels(std::string_view json) {
  Result<Levels> levels = ReadRecord<Levels>(json);
  if (!levels) return levels;
  if (levels.Value().level.empty()) return Error{"the grids record holds no grids"};
  std::vector<GridFault> faults = ValidateLevels(levels.Value());
  if (!faults.empty()) return Error{"the grids record breaks the grid rules: " + GridFaultsSummary(faults)};
  return levels;
}

}  // namespace zr
