#pragma once
// A file that cannot be used (not JSON, not the record's shape) is never overwritten: it is
// renamed to NAME.corrupt-STAMP next to where it was, and the game goes on without it.

#include <ctime>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace zr {

// Renames the file to PATH.corrupt-YYYYMMDDTHHMMSSZ (UTC), adding -1, -2, ... when that name is
// taken; an existing file is never replaced. Logs an error line naming the file, the new name
// and the reason. Returns the new path, or the error (also logged) when the file could not move.
Result<std::string> MoveAside(const std::string& path, std::string_view reason,
                              std::time_t now = std::time(nullptr));

}  // namespace zr
