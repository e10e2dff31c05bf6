/*
 * The two steps around the parser in LoadRecordFile: fetching the text, and setting the file aside
 * when the parser refuses it. A returned text leaves the state untouched, because only the caller
 * learns whether it parses.
 */
#include "platform/storage/RecordFile.h"

#include "platform/runtime/Log.h"
#include "platform/storage/CorruptFile.h"

namespace zr::detail {

std::optional<std::string> ReadRecordText(const DataFolder& folder, std::string_view name,
                                          RecordFileState& state, std::string& detail) {
  // Checked before Exists, which would report a refused name as a missing file and hide the error.
  Result<std::string> path = folder.FilePath(name);
  if (!path) {
    state = RecordFileState::Failed;
    detail = path.ErrorMessage();
    log::Error(detail);
    return std::nullopt;
  }
  if (!folder.Exists(name)) {
    state = RecordFileState::Missing;
    return std::nullopt;
  }
  Result<std::string> text = folder.Read(name);
  if (!text) {
    state = RecordFileState::Failed;
    detail = text.ErrorMessage();
    log::Error(detail);
    return std::nullopt;
  }
  return std::move(text).Value();
}

void SetAsideRecordFile(const DataFolder& folder, std::string_view name, const std::string& reason,
                        RecordFileState& state, std::string& detail) {
  // Value is taken unchecked: the name must already have passed FilePath, as it has once
  // ReadRecordText returned a text.
  Result<std::string> moved = MoveAside(folder.FilePath(name).Value(), reason);
  state = moved ? RecordFileState::MovedAside : RecordFileState::Failed;
  detail = moved ? moved.Value() : moved.ErrorMessage();
}

}  // namespace zr::detail
