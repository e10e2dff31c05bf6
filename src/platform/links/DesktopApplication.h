#pragma once
// Links and files on a desktop: the desktop's own opener (xdg-open) is started with the link
// or the file as its only argument, never through a shell, and is not waited for.

#include <string>

#include "platform/links/Application.h"

namespace zr {

class DesktopApplication : public Application {
 public:
  explicit DesktopApplication(std::string opener = "xdg-open") : Opener(std::move(opener)) {}
  ~DesktopApplication() override;
  void OpenURL(std::string_view url) override;
  void OpenFile(const std::string& path) override;
  // Blocks until every opener started so far has ended (tests, and a clean exit).
  void WaitForOpeners();

 private:
  void ReapFinished();
  void Start(std::string target);

  std::string Opener;
  std::vector<int> Running;  // process ids of openers not yet reaped
};

}  // namespace zr
