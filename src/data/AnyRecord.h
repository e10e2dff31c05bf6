#pragma once
// One of the records a grid or progress file can hold, read with its kind given or told
// from its keys. The grid tool works on these; the game always knows what it reads.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/DataSaver.h"
#include "data/GridValidator.h"
#include "data/Level.h"
#include "data/Levels.h"
#include "data/Mirvela.h"
#include "platform/Result.h"

namespace zr {

enum class RecordKind { Levels, Level, Mirvela, Progress };

// "levels", "level", "mirvela", "progress".
std::optional<RecordKind> RecordKindFromName(std::string_view name);
std::string_view RecordKindName(RecordKind kind);

// The alternatives are in RecordKind order.
using AnyRecord = std::variant<Levels, Level, Mirvela, DataSaver>;
inline RecordKind KindOf(const AnyRecord& record) {
  return static_cast<RecordKind>(record.index());
}

// Without a kind, the keys decide: "level" makes a grids record; a Mirvela-only key
// ("TypeCareau", "Question", "Answer", "Number", "PhotosNames", "Phota", "url") an
// authoring grid; another grid key a level; "CharactersSaved" or "Points" progress.
Result<AnyRecord> ReadAnyRecord(std::string_view json, std::optional<RecordKind> kind);
std::string WriteAnyRecord(const AnyRecord& record);

// Grid rules for the grid kinds; for progress, the rules of the record on its own.
std::vector<GridFault> ValidateAnyRecord(const AnyRecord& record);
// Grids in the record; for progress, the number of grids it has entries for.
std::size_t GridCount(const AnyRecord& record);

}  // namespace zr
