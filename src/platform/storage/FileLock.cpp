/*
 * Takes the lock once in the constructor and keeps the descriptor open as the proof of holding it.
 * An open descriptor after construction means Held; both other outcomes leave it at -1.
 */
#include "platform/storage/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/Files.h"

namespace zr {

FileLock::FileLock(std::string path) : Path(std::move(path)) {
  Descriptor = ::open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (Descriptor < 0) {
    Problem = "cannot open the lock file " + Path + ": " + ErrnoText(errno);
    return;
  }
  if (::flock(Descriptor, LOCK_EX | LOCK_NB) == 0) {
    Taken = State::Held;
    return;
  }
  // Saved at once, since building the message and closing the file may change errno.
  const int error = errno;
  Taken = error == EWOULDBLOCK ? State::InUse : State::Failed;
  Problem = error == EWOULDBLOCK ? Path + " is held by another program"
                                 : "cannot lock " + Path + ": " + ErrnoText(error);
  ::close(Descriptor);
  // Keeps the destructor from closing a number that may by then belong to another file.
  Descriptor = -1;
}

FileLock::~FileLock() {
  if (Descriptor >= 0) ::close(Descriptor);  // closing releases the lock
}

}  // namespace zr
