#include "shell/CheckedGrids.h"

#include <algorithm>

#include "data/GridsReader.h"
#include "data/RecordJson.h"
#include "platform/json/JsonDocument.h"
#include "platform/runtime/Log.h"

namespace zr {

std::string GridFaultText(const GridFault& fault) {
  std::string text;
  // A negative Grid means the fault belongs to the whole record, and a negative Entry that it
  // belongs to the whole grid; neither is printed.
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

// An index past the last grid has no verdict and gives true as well, so the caller must check the
// range.
bool CheckedLevels::Playable(std::size_t grid) const {
  return std::none_of(Unplayable.begin(), Unplayable.end(), [grid](const GridFault& fault) {
    return fault.Grid == static_cast<int>(grid);
  });
}

namespace {

// `faults`: what ValidateLevels finds in the grids.
Result<CheckedLevels> Check(Levels levels, std::vector<GridFault> faults) {
  if (levels.level.empty()) return Error{"the grids record holds no grids"};
  CheckedLevels checked{std::move(levels), {}};
  for (GridFault& fault : faults) {
    // A fault of the record as a whole would leave no grid to keep.
    if (fault.Grid < 0)
      return Error{"the grids record breaks the grid rules: " + GridFaultText(fault)};
    if (checked.Unplayable.empty() || checked.Unplayable.back().Grid != fault.Grid)
      checked.Unplayable.push_back(std::move(fault));
  }
  return checked;
}

Result<CheckedLevels> Check(CheckedPlainLevels read) {
  return Check(std::move(read.Grids), std::move(read.Faults));
}

// Any form but the one the game writes, or a fault the general reader words (the grid-by-grid
// reader has declined it already).
Result<CheckedLevels> ReadGenerally(std::string_view json) {
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{document.ErrorMessage()};
  Result<Levels> levels = ReadRecord<Levels>(document.Value().Root());
  if (!levels) return Error{levels.ErrorMessage()};
  std::vector<GridFault> faults = ValidateLevels(levels.Value());
  return Check(std::move(levels).Value(), std::move(faults));
}

}  // namespace

Result<CheckedLevels> ReadCheckedLevels(std::string_view json) {
  if (std::optional<CheckedPlainLevels> plain = ReadCheckedPlainLevels(json))
    return Check(std::move(*plain));
  return ReadGenerally(json);
}

Result<CheckedLevels> ReadCheckedLevelsInPieces(RecordSource& source) {
  Result<std::optional<CheckedPlainLevels>> plain = ReadCheckedPlainLevels(
      [&source](char* into, std::size_t size) { return source.Read(into, size); });
  if (!plain) return Error{plain.ErrorMessage()};
  if (plain.Value()) return Check(std::move(*plain.Value()));
  // The general reader reads the whole text.
  Result<std::string> text = source.Whole();
  if (!text) return Error{text.ErrorMessage()};
  return ReadGenerally(text.Value());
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
    // When both copies are equal there is nothing to restore, and the downloaded verdict holds for
    // the local grid too.
    if (grid < have && downloaded.Grids.level[grid] != local.level[grid]) {
      // A broken version of a grid the player has: the player keeps theirs.
      log::Error("the download breaks " + GridFaultText(fault) +
                 "; the grid on this device is kept");
      downloaded.Grids.level[grid] = local.level[grid];
      // The local grid may be broken in its own way. Its first fault then replaces the download's;
      // without one the verdict is dropped, because the grid now in place is playable.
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
