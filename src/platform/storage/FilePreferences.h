#pragma once
// Preferences kept in one compact JSON object file of the data folder, {"MyScor":12,...}.
// Every change rewrites the whole file atomically, so a value set survives a crash right after.

#include <map>
#include <string>

#include "platform/Result.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/MemoryPreferences.h"

namespace zr {

class FilePreferences : public MemoryPreferences {
 public:
  static constexpr std::string_view kFileName = "/preferences.json";

  // Reads the file when present. An unreadable file (not a JSON object of 32-bit integers) is
  // moved aside and the store starts empty. A file that can be neither read nor moved aside is
  // left alone: the values then live in memory for this run only.
  explicit FilePreferences(DataFolder folder);

  void SetInt(std::string_view key, int32_t value) override;
  void DeleteAll() override;

  static Result<ValueMap> Parse(std::string_view json);
  static std::string ToJson(const ValueMap& values);

 private:
  void Save() const;

  DataFolder Folder;
  bool KeepFile = false;
};

}  // namespace zr
