#pragma once
// Loading a record from a file of the data folder, with the unreadable-file rule: a file whose
// text the parser refuses is moved aside (see MoveAside) and counts as missing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/storage/DataFolder.h"

namespace zr {

enum class RecordFileState {
  Missing,     // no such file: a normal case
  Loaded,      // Record holds the parsed record
  MovedAside,  // the file was unreadable and now lies at Detail; treat as missing
  Failed,      // the file could not be read or moved aside (logged, Detail says why); treat as
               // missing, knowing that the unreadable file is still in place
};

template <class T>
struct RecordFile {
  RecordFileState State = RecordFileState::Missing;
  std::optional<T> Record;
  std::string Detail;
};

namespace detail {
// The file's text when it exists; otherwise fills state and detail.
std::optional<std::string> ReadRecordText(const DataFolder& folder, std::string_view name,
                                          RecordFileState& state, std::string& detail);
// Moves the unreadable file aside; fills state and detail.
void SetAsideRecordFile(const DataFolder& folder, std::string_view name, const std::string& reason,
                        RecordFileState& state, std::string& detail);
}  // namespace detail

// Reads NAME of the folder and parses it. Give T explicitly: LoadRecordFile<DataSaver>(...).
template <class T>
RecordFile<T> LoadRecordFile(const DataFolder& folder, std::string_view name,
                             const std::function<Result<T>(std::string_view)>& parse) {
  RecordFile<T> out;
  std::optional<std::string> text = detail::ReadRecordText(folder, name, out.State, out.Detail);
  if (!text) return out;
  Result<T> parsed = parse(*text);
  if (parsed) {
    out.State = RecordFileState::Loaded;
    out.Record = std::move(parsed).Value();
    return out;
  }
  detail::SetAsideRecordFile(folder, name, parsed.ErrorMessage(), out.State, out.Detail);
  return out;
}

}  // namespace zr
