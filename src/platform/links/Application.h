#pragma once
// What the game asks of the device around it: open a link in the device's link handler,
// and end the app. The desktop opens links with the desktop's opener; the headless runs
// record them. Quitting only asks: the program's loop ends after the current frame, and
// every file is already written when it was changed.

#include <string>
#include <string_view>
#include <vector>

namespace zr {

class Application {
 public:
  virtual ~Application() = default;
  // Only http and https links are opened; anything else is refused with a log line.
  virtual void OpenURL(std::string_view url) = 0;
  // Opens a file of ours (a picture) in the device's viewer; only absolute paths.
  virtual void OpenFile(const std::string& path) = 0;
  virtual void Quit() { QuitAsked = true; }
  bool QuitRequested() const { return QuitAsked; }

 private:
  bool QuitAsked = false;
};

// The test twin: remembers the links it was asked to open.
class RecordedApplication : public Application {
 public:
  void OpenURL(std::string_view url) override { Opened.emplace_back(url); }
  void OpenFile(const std::string& path) override { Files.push_back(path); }
  const std::vector<std::string>& OpenedLinks() const { return Opened; }
  const std::vector<std::string>& OpenedFiles() const { return Files; }

 private:
  std::vector<std::string> Opened;
  std::vector<std::string> Files;
};

// Whether a link may be handed to the desktop: http:// or https:// (any letter case), with
// a host, and no control characters or spaces.
bool IsWebLink(std::string_view url);

}  // namespace zr
