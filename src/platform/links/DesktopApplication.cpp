#include "platform/links/DesktopApplication.h"

#include "platform/runtime/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace zr {

DesktopApplication::~DesktopApplication() { ReapFinished(); }

void DesktopApplication::ReapFinished() {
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
  std::string link(url);
  char* argv[] = {Opener.data(), link.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, Opener.c_str(), nullptr, nullptr, argv, environ);
  if (failed != 0) {
    log::Error("link not opened: " + Opener + ": " + std::strerror(failed) +
               " (install the Debian package xdg-utils)");
    return;
  }
  Running.push_back(pid);
}

}  // namespace zr
