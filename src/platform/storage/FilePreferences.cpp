/*
 * Loads the stored values into the map inherited from the memory store, so reads never touch the
 * disk. Each accepted change goes to that map first and is then written out as the complete
 * object. When loading ends as Failed, writing is switched off for the life of the object and only
 * the map changes.
 */
#include "platform/storage/FilePreferences.h"

#include <simdjson.h>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonWriter.h"
#include "platform/runtime/Log.h"
#include "platform/storage/RecordFile.h"

namespace zr {

FilePreferences::FilePreferences(DataFolder folder) : Folder(std::move(folder)) {
  // A missing or moved-aside file leaves the map empty and saving on, so the next change creates a
  // new file.
  RecordFile<ValueMap> file = LoadRecordFile<ValueMap>(Folder, kFileName, Parse);
  if (file.Record) Values = std::move(*file.Record);
  if (file.State == RecordFileState::Failed) {
    // The file is still there and may hold the player's values: never write over it.
    KeepFile = true;
    log::Error("Preferences are kept for this run only: " + file.Detail);
  }
}

Result<FilePreferences::ValueMap> FilePreferences::Parse(std::string_view json) {
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{"preferences are " + document.ErrorMessage()};
  simdjson::dom::object object;
  // get returns an error code, so a true condition means that the root is not an object.
  if (document.Value().Root().get(object)) {
    return Error{std::string("preferences are ") + JsonKindName(document.Value().Root()) +
                 ", not an object"};
  }
  ValueMap values;
  for (auto [key, value] : object) {
    int32_t number = 0;
    // One bad value refuses the whole text, which makes the loader set the file aside instead of
    // keeping half of the values.
    if (!GetInt32(value, number)) {
      std::string message = "preference ";
      AppendJsonString(message, key);
      return Error{message + " is not a 32-bit integer"};
    }
    // A repeated key takes its last value: {"a":1,"a":2} gives 2.
    values.insert_or_assign(std::string(key), number);
  }
  return values;
}

std::string FilePreferences::ToJson(const ValueMap& values) {
  std::string out = "{";
  for (const auto& [key, value] : values) {
    // Longer than the opening brace means that an entry is already there, so a comma is due.
    if (out.size() > 1) out.push_back(',');
    AppendJsonString(out, key);
    out.push_back(':');
    out += std::to_string(value);
  }
  out.push_back('}');
  return out;
}

void FilePreferences::SetInt(std::string_view key, int32_t value) {
  // A key that is not UTF-8 would make the whole file unreadable the next time.
  if (!simdjson::validate_utf8(key.data(), key.size())) {
    log::Error("Preference key refused: it is not UTF-8 text");
    return;
  }
  MemoryPreferences::SetInt(key, value);
  Save();
}

void FilePreferences::DeleteAll() {
  MemoryPreferences::DeleteAll();
  Save();
}

void FilePreferences::Save() const {
  if (KeepFile) return;
  Status written = Folder.Write(kFileName, ToJson(Values));
  // The failure stops here: the new value stays in the map, and the next change tries the full set
  // again.
  if (!written) log::Error("Preferences not saved: " + written.ErrorMessage());
}

}  // namespace zr
