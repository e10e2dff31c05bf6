/*
 * Finds the user's pictures folder by running a small tool and weighing its answer against HOME.
 * FindPicturesFolder gathers the two inputs, and ChoosePicturesFolder decides from them without
 * running or reading anything, so the choice can be tried with plain strings.
 */
#include "platform/share/PicturesFolder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

extern char** environ;

namespace zr {
namespace {

// The first line the tool prints, or empty when it cannot be run or fails.
std::string AskUserDirs() {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  char tool[] = "xdg-user-dir";
  char name[] = "PICTURES";
  char* argv[] = {tool, name, nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, tool, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end must be closed before reading, or read would wait forever for an end
  // of file.
  close(pipe_ends[1]);
  std::string out;
  if (failed == 0) {
    char buffer[512];
    for (;;) {
      const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      // Stops at the end of the output, at an error, or once more than 4096 bytes are held.
      if (got <= 0 || out.size() > 4096) break;
      out.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(pipe_ends[0]);
  if (failed != 0) return {};
  int status = 0;
  // Waits after the reading, since a tool blocked on a full pipe would not exit. It also clears
  // the finished child away.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return out.substr(0, out.find('\n'));
}

}  // namespace

Result<std::filesystem::path> ChoosePicturesFolder(std::string_view tool_answer,
                                                   std::string_view home) {
  if (home.empty() || home.front() != '/') return Error{"no home folder (HOME is not set)"};
  // Compared with a trailing separator on both, so "/home/a/" and "/home/a" are one folder.
  const std::filesystem::path home_path = (std::filesystem::path(home) / "").lexically_normal();
  const std::filesystem::path answer = std::filesystem::path(tool_answer);
  // With home "/home/a", the answer "/home/a/Bilder" is taken as it is, while "/home/a" or an
  // empty answer leads to "/home/a/Pictures".
  if (answer.is_absolute() && (answer / "").lexically_normal() != home_path)
    return answer.lexically_normal();
  return home_path / "Pictures";
}

Result<std::filesystem::path> FindPicturesFolder() {
  const char* home = std::getenv("HOME");
  return ChoosePicturesFolder(AskUserDirs(), home ? home : "");
}

}  // namespace zr
