#pragma once
// The grids record in the form the game writes it ({"level":[{...},{...}]}, whitespace
// allowed), read one grid at a time straight into the compact records: no tape of the whole
// text, and a parser the size of one grid. The text may come in pieces, so that a large file is
// never held whole, and a large record is read on a few threads, in batches of whole grids.
// Anything else (another shape, a value of the wrong type or range, text that is not JSON) is
// declined, and the general reader (RecordJson.h) reads it and words its error: for every text
// this reader accepts, both give the same record.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data/GridValidator.h"
#include "data/Levels.h"
#include "platform/Result.h"

namespace zr {

// How many threads read a record's grids: min(cores, 4), at least 1.
unsigned GridReadThreads();

// The grids of a whole text; nullopt when declined.
std::optional<Levels> ReadPlainLevels(std::string_view text, unsigned threads = GridReadThreads());

// Copies up to `size` more bytes of a text to `into`; 0 at its end.
using ReadMore = std::function<Result<std::size_t>(char* into, std::size_t size)>;

// The grids of a text read in pieces; nullopt when declined; an error when a piece could not be
// read.
Result<std::optional<Levels>> ReadPlainLevels(const ReadMore& more,
                                              unsigned threads = GridReadThreads());

// The grids of a record and what ValidateLevels finds in them.
struct CheckedPlainLevels {
  Levels Grids;
  std::vector<GridFault> Faults;
};

// The same reads with every grid checked as it is read.
std::optional<CheckedPlainLevels> ReadCheckedPlainLevels(std::string_view text,
                                                         unsigned threads = GridReadThreads());
Result<std::optional<CheckedPlainLevels>> ReadCheckedPlainLevels(
    const ReadMore& more, unsigned threads = GridReadThreads());

}  // namespace zr
