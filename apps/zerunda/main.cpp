// zerunda: the game. For now it parses its options and runs a script headless against a
// runtime with no scenes yet; the scenes are wired here once they exist.

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/GameOptions.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/links/DesktopApplication.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/ui/PointerInput.h"

namespace {

bool ReadScript(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  return static_cast<bool>(file) || file.eof();
}

// The game in a window, with real time and real sound, until it is closed or quits.
int RunWindow(const zr::GameOptions& options, zr::Services services) {
  zr::SdlAppOptions window;
  window.Width = options.Width;
  window.Height = options.Height;
  auto screen = zr::SdlApp::Create(window);
  if (!screen) {
    std::cerr << "zerunda: " << screen.ErrorMessage() << "\n";
    return 1;
  }
  zr::HeadlessAudio silent;
  auto sound = zr::SdlAudio::Open();
  if (sound) {
    services.Audio = sound.Value().get();
  } else {
    zr::log::Error(sound.ErrorMessage());
    services.Audio = &silent;
  }
  zr::DesktopApplication desktop;
  services.App = &desktop;
  zr::SteadyClock clock;
  zr::RuntimeSettings settings;
  settings.Headless = false;
  zr::Runtime runtime(clock, services, settings);
  zr::PointerInput input(runtime);
  const int status = screen.Value()->Run(runtime, input, desktop);
  zr::log::Flush();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  zr::Result<zr::GameOptions> parsed = zr::ParseGameOptions(args);
  if (!parsed) {
    std::cerr << "zerunda: " << parsed.ErrorMessage() << "\n" << zr::GameOptionsHelp();
    return zr::kExitBadArguments;
  }
  const zr::GameOptions& options = parsed.Value();
  if (options.Help) {
    std::cout << zr::GameOptionsHelp();
    return 0;
  }
  if (!options.Headless) return RunWindow(options, zr::Services{});
  std::string script;
  if (!options.Script.empty() && !ReadScript(options.Script, script)) {
    std::cerr << "zerunda: cannot read the script " << options.Script << "\n";
    return zr::kExitBadArguments;
  }

  zr::HeadlessAudio audio;
  zr::Services services;
  services.Audio = &audio;
  zr::RecordedApplication links;
  services.App = &links;
  zr::HeadlessApp app(services, zr::RuntimeSettings{}, options.Width, options.Height);
  // Screenshots: the window's renderer on the offscreen video driver.
  zr::SdlAppOptions offscreen;
  offscreen.Width = options.Width;
  offscreen.Height = options.Height;
  offscreen.Headless = true;
  auto screen = zr::SdlApp::Create(offscreen);
  if (screen) screen.Value()->Attach(app.Engine(), app.Input());
  zr::ScriptHooks hooks;
  hooks.Screenshot = [&screen](const std::string& path) -> zr::Status {
    if (!screen) return zr::Error{screen.ErrorMessage()};
    return screen.Value()->Screenshot(path);
  };
  int status = 0;
  if (!options.Script.empty()) {
    zr::ScriptDriver driver(app, hooks, std::cout, std::cerr);
    status = driver.Run(script, options.Script == "-" ? "stdin" : options.Script);
  }
  zr::log::Flush();
  return status;
}
