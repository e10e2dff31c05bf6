#pragma once
// The tree keeps a list as children "0", "1", ... and gives it back as an array only while more
// than half of its places are filled; a sparser list comes back as an object
// ({"0":...,"40":...}). Records are read from lists, so a read hands the game every such object
// as the array it stands for, null in the gaps (a null grid is a missing grid, at its index).

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace zr {

// Gap places a read may fill with null, in all; a node that needs more fails to read, so that a
// far index ("levels"/"level"/99999999) cannot make the game build a huge list.
inline constexpr size_t kMaxListGaps = 1 << 20;

// Whether the key names a list position ("0", or digits without a leading zero; at most 9 of
// them), and which.
bool CloudListIndex(std::string_view key, size_t& index);

// The JSON with every non-empty object whose keys are all list indices ("0" or digits without a
// leading zero) written as an array. Other values are kept as they are (compact).
Result<std::string> SparseListsAsArrays(std::string_view json);

}  // namespace zr
