#pragma once
// An exclusive lock on a lock file, held for the object's life: one program per data folder
// (or per server root), so that two never overwrite each other's files. The lock is the
// system's (flock), so it goes with the process however the process ends, and a lock file left
// behind locks nothing.

#include <string>

namespace zr {

class FileLock {
 public:
  enum class State { Held, InUse, Failed };

  // Tries once and never waits; creates the lock file when missing.
  explicit FileLock(std::string path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State Outcome() const { return Taken; }
  // Why the lock is not held (InUse, Failed).
  const std::string& ErrorText() const { return Problem; }

 private:
  std::string Path;
  int Descriptor = -1;
  State Taken = State::Failed;
  std::string Problem;
};

}  // namespace zr
