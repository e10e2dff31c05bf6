#include "shell/CheckedGrids.h"

#include <algorithm>

#include "data/GridsReader.h"
#include "data/RecordJson.h"
#include "platform/runtime/Log.h"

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

bool CheckedLevels::Playable(std::size_t grid) const {
  return std::none_of(Unplayable.begin(), Unplayable.end(), [grid](const GridFault& fault) {
    return fault.Grid == static_cast<int>(grid);
  });
}

namespace {

Result<CheckedLevels> Check(Result<Levels> levels) {
  if (!levels) return Error{levels.ErrorMessage()};
  if (levels.Value().level.empty()) return Error{"the grids record holds no grids"};
  CheckedLevels checked{std::move(levels).Value(), {}};
  for (GridFault& fault : ValidateLevels(checked.Grids)) {
    // A fault of the record as a whole would leave no grid to keep.
    if (fault.Grid < 0)
      return Error{"the grids record breaks the grid rules: " + GridFaultText(fault)};
    if (checked.Unplayable.empty() || checked.Unplayable.back().Grid != fault.Grid)
      checked.Unplayable.push_back(std::move(fault));
  }
  return checked;
}

}  // namespace

Result<CheckedLevels> ReadCheckedLevels(std::string_view json) {
  return Check(ReadRecord<Levels>(json));
}

Result<CheckedLevels> ReadCheckedLevelsInPieces(RecordSource& source) {
  Result<std::optional<Levels>> plain =
      ReadPlainLevels([&source](char* into, std::size_t size) { return source.Read(into, size); });
  if (!plain) return Error{plain.ErrorMessage()};
  if (plain.Value()) return Check(std::move(*plain.Value()));
  // Another form, or a fault the general reader words: it reads the whole text.
  Result<std::string> text = source.Whole();
  if (!text) return Error{text.ErrorMessage()};
  return ReadCheckedLevels(text.Value());
}

void LogUnplayableGrids(const std::vector<GridFault>& unplayable) {
  for (const GridFault& fault : unplayable)
    log::Error("grid " + std::to_string(fault.Grid) + " cannot be played" +
               (fault.Entry >= 0 ? ", entry " + std::to_string(fault.Entry) : std::string()) +
               ": " + fault.Text);
}

Result<CheckedLevels> MergeDownloadedLevels(const Levels& local, CheckedLevels downloaded) {
  const std::size_t have = local.level.size();
  const std::size_t got = downloaded.Grids.level.size();
  if (got < have)
    return Error{"the download holds " + std::to_string(got) + " grids, fewer than the " +
                 std::to_string(have) + " on this device"};
  std::vector<GridFault> unplayable;
  for (GridFault& fault : downloaded.Unplayable) {
    const auto grid = static_cast<std::size_t>(fault.Grid);
    if (grid < have && downloaded.Grids.level[grid] != local.level[grid]) {
      // A broken version of a grid the player has: the player keeps theirs.
      log::Error("the download breaks " + GridFaultText(fault) +
                 "; the grid on this device is kept");
      downloaded.Grids.level[grid] = local.level[grid];
      std::vector<GridFault> kept = ValidateLevel(local.level[grid], fault.Grid);
      if (kept.empty()) continue;
      fault = std::move(kept.front());
    }
    unplayable.push_back(std::move(fault));
  }
  downloaded.Unplayable = std::move(unplayable);
  return downloaded;
}

}  // namespace zr
