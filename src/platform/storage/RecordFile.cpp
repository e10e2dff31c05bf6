#include "platform/storage/RecordFile.h"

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

std::optional<std::string> ReadRecordText(const DataFolder& folder, std::string_view name,
                                          RecordFileState& state, std::string& detail) {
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

std::optional<RecordSource> OpenRecordSource(const DataFolder& folder, std::string_view name,
                                             RecordFileState& state, std::string& detail) {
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
  Result<FileReader> reader = FileReader::Open(path.Value());
  if (!reader) {
    state = RecordFileState::Failed;
    detail = reader.ErrorMessage();
    log::Error(detail);
    return std::nullopt;
  }
  return RecordSource(std::move(reader).Value(), path.Value());
}

void SetAsideRecordFile(const DataFolder& folder, std::string_view name, const std::string& reason,
                        RecordFileState& state, std::string& detail) {
  Result<std::string> moved = MoveAside(folder.FilePath(name).Value(), reason);
  state = moved ? RecordFileState::MovedAside : RecordFileState::Failed;
  detail = moved ? moved.Value() : moved.ErrorMessage();
}

}  // namespace detail
}  // namespace zr
