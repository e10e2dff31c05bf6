#include "shell/AuthoringUpload.h"

#include <charconv>
#include <cstdint>

#include "data/FileNames.h"
#include "data/RecordJson.h"
#include "platform/storage/Files.h"
#include "shell/CheckedGrids.h"

namespace zr {

Result<Mirvela> ReadAuthoringGrid(const std::string& path) {
  Result<std::string> text = ReadWholeFile(path);
  if (!text) return Error{text.ErrorMessage()};
  Result<Mirvela> grid = ReadRecord<Mirvela>(text.Value());
  if (!grid) return Error{path + ": " + grid.ErrorMessage()};
  return grid;
}

bool IsGridKey(std::string_view key) {
  if (key.empty() || key.size() > 10) return false;
  if (key.size() > 1 && key.front() == '0') return false;
  std::int64_t value = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= INT32_MAX;
}

void UploadLevel(CloudDatabase& cloud, std::string_view key, const Mirvela& mirvela,
                 CloudWriteDone done) {
  if (!done) done = [](CloudWrite) {};
  if (!IsGridKey(key)) {
    done(CloudWrite{true, "refused grid key \"" + std::string(key.substr(0, 64)) +
                              "\": not a grid index in decimal digits"});
    return;
  }
  Level level = MirvelaToLevel(mirvela);
  // A broken grid in the cloud would make every player's download refuse the whole record.
  std::vector<GridFault> faults = ValidateLevel(level);
  if (!faults.empty()) {
    done(CloudWrite{true, "refused grid: " + GridFaultsSummary(faults)});
    return;
  }
  CloudRef grids = cloud.Root().Child(kCloudLevels).Child(kCloudLevel);
  std::string json = WriteRecord(level);
  if (key == "0") {
    grids.Child(key).Write(std::move(json), std::move(done));
    return;
  }
  // A grid past a gap would turn the list into one with a missing grid, which every player's
  // download refuses whole: the grid before it must be there already.
  std::int64_t index = 0;
  std::from_chars(key.data(), key.data() + key.size(), index);  // a grid key: digits only
  const std::string before = std::to_string(index - 1);
  grids.Child(before).Read([grids, key = std::string(key), before, json = std::move(json),
                            done = std::move(done)](CloudRead read) mutable {
    if (read.Failed) {
      done(CloudWrite{true, "grid " + before + " could not be looked for: " + read.ErrorText});
    } else if (!read.Exists) {
      done(CloudWrite{true, "refused grid key " + key + ": grid " + before +
                                " is not in the cloud, and grids follow each other without gaps"});
    } else {
      grids.Child(key).Write(std::move(json), std::move(done));
    }
  });
}

void UploadMessage(CloudDatabase& cloud, const Message& message, CloudWriteDone done) {
  cloud.Root().Child(kCloudMessage).Write(WriteRecord(message), std::move(done));
}

}  // namespace zr
