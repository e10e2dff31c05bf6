#pragma once
// The player's progress: entry i of both lists belongs to grid i of the grids record.
// A progress string has one character per cell ("0" for a clue cell or an empty letter
// cell); an empty string, or one of another length, means no saved progress.

#include <cstdint>
#include <string>
#include <vector>

namespace zr {

struct DataSaver {
  std::vector<std::string> CharactersSaved;
  std::vector<std::int32_t> Points;

  bool operator==(const DataSaver&) const = default;
};

}  // namespace zr
