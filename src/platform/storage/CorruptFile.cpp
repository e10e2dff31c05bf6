/*
 * Renames an unusable file to a time-stamped name beside it, trying numbered variants until one is
 * free. The rename itself refuses a taken target, so there is no separate existence check that
 * another program could slip past. Success is logged and raises the alert for the player; failure
 * is logged and returned.
 */
#include "platform/storage/CorruptFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/StorageAlerts.h"

namespace zr {
namespace {

constexpr int kMaxCounter = 1000;

std::string UtcStamp(std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames without replacing an existing target. Falls back to link + unlink where the file
// system has no such rename.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two values mean that the flag is not supported here. Anything else, EEXIST included,
  // goes back in errno for MoveAside to judge.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

Result<std::string> MoveAside(const std::string& path, std::string_view reason, std::time_t now) {
  std::string base = path + ".corrupt-" + UtcStamp(now);
  for (int counter = 0; counter <= kMaxCounter; ++counter) {
    std::string target = counter == 0 ? base : base + "-" + std::to_string(counter);
    if (RenameNoReplace(path, target) == 0) {
      log::Error("Moved unreadable file " + path + " aside to " + target + ": " +
                 std::string(reason));
      RaiseStorageAlert(StorageAlert::MovedAside);
      return target;
    }
    // Only a taken name is worth another try: with the base and -1 taken, the third round tries
    // -2.
    if (errno != EEXIST) break;
  }
  std::string error = "Could not move unreadable file " + path + " aside (" + std::string(reason) +
                      "): " + ErrnoText(errno);
  log::Error(error);
  return Error{error};
}

}  // namespace zr
