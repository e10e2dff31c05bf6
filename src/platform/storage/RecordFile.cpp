#include "platform/storage/RecordFile.h"

#include <utility>

#include "platform/runtime/Log.h"
#include "platform/storage/CorruptFile.h"

namespace zr {

Result<std::size_t> RecordSource::Read(char* into, std::size_t size) {
  Result<std::size_t> got = Reader.Read(into, size);
  if (!got) {
    Failure = got.ErrorMessage();
    log::Error(Failure);
  }
  return got;
}

Result<std::string> RecordSource::Whole() {
  Result<std::string> text = ReadWholeFile(FilePath);
  if (!text) {
    Failure = text.ErrorMessage();
    log::Error(Failure);
  }
  return text;
}

namespace detail {
namespace {

// A failure both openings report the same way: the state, the reason kept and logged.
std::nullopt_t Failed(RecordFileState& state, std::string& detail, std::string reason) {
  state = RecordFileState::Failed;
  detail = std::move(reason);
  log::Error(detail);
  return std::nullopt;
}

// The file's full path when the name is allowed and the file is there; else the state says why.
std::optional<std::string> ExistingRecordPath(const DataFolder& folder, std::string_view name,
                                              RecordFileState& state, std::string& detail) {
  Result<std::string> path = folder.FilePath(name);
  if (!path) return Failed(state, detail, path.ErrorMessage());
  if (!folder.Exists(name)) {
    state = RecordFileState::Missing;
    return std::nullopt;
  }
  return std::move(path).Value();
}

}  // namespace

std::optional<std::string> ReadRecordText(const DataFolder& folder, std::string_view name,
                                          RecordFileState& state, std::string& detail) {
  if (!ExistingRecordPath(folder, name, state, detail)) return std::nullopt;
  Result<std::string> text = folder.Read(name);
  if (!text) return Failed(state, detail, text.ErrorMessage());
  return std::move(text).Value();
}

std::optional<RecordSource> OpenRecordSource(const DataFolder& folder, std::string_view name,
                                             RecordFileState& state, std::string& detail) {
  std::optional<std::string> path = ExistingRecordPath(folder, name, state, detail);
  if (!path) return std::nullopt;
  Result<FileReader> reader = FileReader::Open(*path);
  if (!reader) return Failed(state, detail, reader.ErrorMessage());
  return RecordSource(std::move(reader).Value(), std::move(*path));
}

void SetAsideRecordFile(const DataFolder& folder, std::string_view name, const std::string& reason,
                        RecordFileState& state, std::string& detail) {
  // Value is taken unchecked: the name must already have passed FilePath, as it has once
  // ReadRecordText returned a text.
  Result<std::string> moved = MoveAside(folder.FilePath(name).Value(), reason);
  state = moved ? RecordFileState::MovedAside : RecordFileState::Failed;
  detail = moved ? moved.Value() : moved.ErrorMessage();
}

}  // namespace detail
}  // namespace zr
