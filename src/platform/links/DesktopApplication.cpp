/*
 * Checks a link or path, then spawns the opener with it and keeps the process id. Finished openers
 * are reaped at the start of each open request and on destruction, so no thread or signal handler
 * is needed for that.
 */
#include "platform/links/DesktopApplication.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/runtime/Log.h"

extern char** environ;

namespace zr {

DesktopApplication::~DesktopApplication() {
  ReapFinished();
}

void DesktopApplication::ReapFinished() {
  // With WNOHANG, waitpid gives 0 while the child still runs, so only those ids stay. An error
  // also drops the id, as there is nothing left to wait for.
  std::erase_if(Running, [](int pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

void DesktopApplication::WaitForOpeners() {
  for (int pid : Running) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  Running.clear();
}

void DesktopApplication::OpenURL(std::string_view url) {
  ReapFinished();
  if (!IsWebLink(url)) {
    log::Error("link not opened: only http and https links are opened");
    return;
  }
  Start(std::string(url));
}

void DesktopApplication::OpenFile(const std::string& path) {
  ReapFinished();
  // An absolute path cannot be taken for one of the opener's options.
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) {
    log::Error("file not opened: only absolute paths are opened");
    return;
  }
  Start(path);
}

void DesktopApplication::Start(std::string target) {
  // argv takes writable char pointers, which is why target is a copy owned by this function.
  char* argv[] = {Opener.data(), target.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns the error number itself, so errno is not consulted.
  const int failed = posix_spawnp(&pid, Opener.c_str(), nullptr, nullptr, argv, environ);
  if (failed != 0) {
    log::Error("not opened: " + Opener + ": " + std::strerror(failed) +
               " (install the Debian package xdg-utils)");
    return;
  }
  Running.push_back(pid);
}

}  // namespace zr
