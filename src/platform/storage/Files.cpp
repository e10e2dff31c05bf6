#include "platform/storage/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/storage/AfterReplace.h"
#include "platform/storage/StorageAlerts.h"

namespace zr {
namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Error PathError(std::string_view what, const std::string& path, int error_number) {
  return Error{std::string(what) + " " + path + ": " + ErrnoText(error_number)};
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The file about to be replaced, held open so that the rename does not free its blocks on
// this thread (see AfterReplace.h); -1 when there is none. Only a regular file is
// held: O_NONBLOCK keeps a FIFO in its place from stalling the open.
int HoldReplacedFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string ErrnoText(int error_number) {
  return std::generic_category().message(error_number);
}

bool FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Result<FileReader> FileReader::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return PathError("cannot open", path, errno);
  return FileReader(fd, path);
}

FileReader::FileReader(FileReader&& other) noexcept
    : Fd(std::exchange(other.Fd, -1)), FilePath(std::move(other.FilePath)) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
  if (this != &other) {
    if (Fd >= 0) ::close(Fd);
    Fd = std::exchange(other.Fd, -1);
    FilePath = std::move(other.FilePath);
  }
  return *this;
}

FileReader::~FileReader() {
  if (Fd >= 0) ::close(Fd);
}

Result<std::size_t> FileReader::Read(char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(Fd, into, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return PathError("cannot read", FilePath, errno);
  }
}

Result<std::string> ReadWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return PathError("cannot open", path, errno);
  // Read straight into a string of the file's size (a grids file is tens of MB: growing a
  // string piece by piece would hold two copies at its last step); a file that grows while
  // it is read is still read to its end.
  std::string content;
  struct stat info;
  const std::size_t expected =
      ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  content.resize(expected + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) content.resize(content.size() * 2);
    ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      return PathError("cannot read", path, saved);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  content.resize(filled);
  ::close(fd);
  return content;
}

namespace {

bool IsTemporaryName(std::string_view name, std::string_view name_prefix) {
  constexpr std::string_view kMarker = ".tmp-";
  constexpr std::size_t kUnique = 6;  // the XXXXXX of mkostemp
  if (name.size() < 1 + name_prefix.size() + kMarker.size() + kUnique || name.front() != '.')
    return false;
  if (name.substr(1, name_prefix.size()) != name_prefix) return false;
  const std::size_t marker = name.size() - kUnique - kMarker.size();
  if (marker < 2 || name.substr(marker, kMarker.size()) != kMarker) return false;
  for (char c : name.substr(marker + kMarker.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

int RemoveLeftoverTemporaries(const std::string& folder, std::string_view name_prefix) {
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryName(entry->d_name, name_prefix)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0)
      ++removed;
  }
  ::closedir(listing);
  return removed;
}

Status ReplaceFile(const std::string& path, std::string_view content) {
  // mkostemp makes the name unique and opens with O_EXCL, so two writers never share one; no
  // program the game starts (a browser, a share sheet) inherits the descriptor.
  std::string folder = FolderOf(path);
  std::string temp = folder + "/." + BaseOf(path) + ".tmp-XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    const int error_number = errno;
    RaiseStorageAlert(StorageAlert::NotSaved);
    return PathError("cannot create a temporary file for", path, error_number);
  }
  temp.assign(name.data());

  auto fail = [&](std::string_view what, int error_number) -> Status {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    RaiseStorageAlert(StorageAlert::NotSaved);
    return PathError(what, path, error_number);
  };
  if (!WriteAll(fd, content)) return fail("cannot write", errno);
  if (::fsync(fd) != 0) return fail("cannot flush", errno);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("cannot write", errno);
  const int replaced = HoldReplacedFile(path);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error_number = errno;
    if (replaced >= 0) ::close(replaced);
    return fail("cannot replace", error_number);
  }
  CloseReplacedFileLater(replaced);
  FlushFolderLater(std::move(folder), path);
  return Success();
}

}  // namespace zr
