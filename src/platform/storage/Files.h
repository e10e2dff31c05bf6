#pragma once
// Whole-file operations on full paths. Every write replaces the file atomically: a crash
// leaves the old content or the new content, never a part of either.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace zr {

// True when the path names a regular file (following links).
bool FileExists(const std::string& path);

// The whole content of the file.
Result<std::string> ReadWholeFile(const std::string& path);

// A file read from its start piece by piece, so that a large one is never held whole.
class FileReader {
 public:
  static Result<FileReader> Open(const std::string& path);
  FileReader(FileReader&& other) noexcept;
  FileReader& operator=(FileReader&& other) noexcept;
  ~FileReader();

  // Copies up to `size` more bytes to `into`; 0 at the end of the file.
  Result<std::size_t> Read(char* into, std::size_t size);

 private:
  FileReader(int fd, std::string path) : Fd(fd), FilePath(std::move(path)) {}
  int Fd = -1;
  std::string FilePath;
};

// Writes the content to a new temporary file in the same folder, flushes it to disk and renames
// it over the path; the folder is flushed right after on a worker (AfterReplace.h), which logs
// a failure and raises the NotSaved alert. On failure the old file is left as it was, the
// temporary file is removed and the error names the path and the cause. The new file is
// private to the player (0600).
Status ReplaceFile(const std::string& path, std::string_view content);

// Removes what writers killed before their rename left in the folder: the temporary files
// ReplaceFile makes (".NAME.tmp-XXXXXX") whose NAME starts with name_prefix (empty: any name).
// Call only while no writer runs there (under the folder's lock). Returns how many went.
int RemoveLeftoverTemporaries(const std::string& folder, std::string_view name_prefix);

// The text of an errno value, for error messages.
std::string ErrnoText(int error_number);

}  // namespace zr
