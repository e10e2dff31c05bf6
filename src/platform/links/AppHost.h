#pragma once
// What the device does for the app beyond the screen: open a link in the device's link
// handler (store pages), and end the app.

#include <string>
#include <string_view>
#include <vector>

namespace zr {

class AppHost {
 public:
  virtual ~AppHost() = default;
  virtual void OpenURL(std::string_view url) = 0;
  // Asks for the app to end after the current frame.
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
};

// The headless host: opens nothing, remembers the links and the quit request.
class HeadlessAppHost : public AppHost {
 public:
  void OpenURL(std::string_view url) override { Links.emplace_back(url); }
  void Quit() override { Quitting = true; }
  bool QuitRequested() const override { return Quitting; }

  const std::vector<std::string>& Opened() const { return Links; }

 private:
  std::vector<std::string> Links;
  bool Quitting = false;
};

}  // namespace zr
