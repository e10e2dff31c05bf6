#pragma once
// Loading a record from a file of the data folder, with the unreadable-file rule: a file whose
// text the parser refuses is moved aside (see MoveAside) and counts as missing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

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

// A record file's content for a parser that reads it piece by piece, so that a large record is
// never held whole, or whole when it prefers.
class RecordSource {
 public:
  RecordSource(FileReader reader, std::string path)
      : Reader(std::move(reader)), FilePath(std::move(path)) {}

  // Copies up to `size` more bytes to `into`; 0 at the end.
  Result<std::size_t> Read(char* into, std::size_t size);
  // The whole content, read again from its start.
  Result<std::string> Whole();
  // Why the file could not be read; empty while it could.
  const std::string& ReadError() const { return Failure; }

 private:
  FileReader Reader;
  std::string FilePath;
  std::string Failure;
};

namespace detail {
// The file's text when it exists; otherwise fills state and detail.
std::optional<std::string> ReadRecordText(const DataFolder& folder, std::string_view name,
                                          RecordFileState& state, std::string& detail);
// The file opened for reading when it exists; otherwise fills state and detail.
std::optional<RecordSource> OpenRecordSource(const DataFolder& folder, std::string_view name,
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

// As LoadRecordFile, for a parser that reads the file piece by piece.
template <class T>
RecordFile<T> LoadRecordFileInPieces(const DataFolder& folder, std::string_view name,
                                     const std::function<Result<T>(RecordSource&)>& parse) {
  RecordFile<T> out;
  std::optional<RecordSource> source =
      detail::OpenRecordSource(folder, name, out.State, out.Detail);
  if (!source) return out;
  Result<T> parsed = parse(*source);
  if (parsed) {
    out.State = RecordFileState::Loaded;
    out.Record = std::move(parsed).Value();
    return out;
  }
  if (!source->ReadError().empty()) {
    // Not read, so not known to be unreadable: the file stays.
    out.State = RecordFileState::Failed;
    out.Detail = source->ReadError();
    return out;
  }
  detail::SetAsideRecordFile(folder, name, parsed.ErrorMessage(), out.State, out.Detail);
  return out;
}

}  // namespace zr
