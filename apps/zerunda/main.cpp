// zerunda: the game. In a window by default; with --headless it runs a script against the
// same scenes, rendering offscreen for screenshots.

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "app/GameScenes.h"
#include "app/GameServices.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/headless/StopSignals.h"
#include "platform/links/Application.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/ui/PointerInput.h"
#include "scenes/GameArt.h"
#include "scenes/GameScriptHooks.h"
#include "scenes/PersistentScene.h"
#include "share/PanZoom.h"

namespace {

// Reads the whole script before the game starts. With "-" that means waiting for the end of
// standard input, so lines typed there do not run one by one.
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

zr::RuntimeSettings SettingsFor(const zr::GameServices& services, bool headless) {
  zr::RuntimeSettings settings;
  settings.DataPath = services.Folder().Path();
  settings.Headless = headless;
  return settings;
}

// The physical keyboard: letters and Backspace press the on-screen keys, Ctrl + - 0 zoom.
zr::KeyHandlers GameKeys(zr::Runtime& runtime, const zr::ScriptHooks& hooks) {
  // A letter whose key is hidden waits for the word being presented, if any.
  zr::KeyHandlers keys = zr::OnScreenKeys(
      runtime, hooks.Key, hooks.DeleteKey,
      [&runtime](std::string_view letter) { zr::TypeWithKeyboardHidden(runtime, letter); });
  // steps counts zoom steps: 0 resets, 2 zooms by twice kDesktopStep, and a negative count gives a
  // negative amount. The work is posted as input, so PanZoom is looked up when that input runs; if
  // none exists then, the key does nothing.
  keys.Zoom = [&runtime](int steps) {
    runtime.PostInput([&runtime, steps] {
      zr::PanZoom* zoom = runtime.FindObjectOfType<zr::PanZoom>();
      if (!zoom) return;
      if (steps == 0)
        zoom->ResetZoom();
      else
        zoom->ZoomBy(static_cast<float>(steps) * zr::PanZoom::kDesktopStep);
    });
  };
  return keys;
}

// The game in a window, with real time and real sound, until it is closed or quits.
int RunWindow(const zr::GameOptions& options, zr::GameServices& services) {
  zr::SdlAppOptions window;
  window.Width = options.Width;
  window.Height = options.Height;
  window.Sprites = &zr::GameSprites();
  window.SpriteFolder = services.Assets().Path() / "sprites";
  window.Style = zr::GameRenderStyle();
  auto screen = zr::SdlApp::Create(window);
  if (!screen) {
    std::cerr << "zerunda: " << screen.ErrorMessage() << "\n";
    return 1;
  }
  zr::Services view = services.View();
  // Used when SdlAudio cannot open, so the game runs on without sound. silent and sound are both
  // declared ahead of the runtime because view.Audio is a bare pointer to one of them, and they
  // must outlive it.
  zr::HeadlessAudio silent;
  auto sound = zr::SdlAudio::Open();
  if (sound) {
    view.Audio = sound.Value().get();
  } else {
    zr::log::Error(sound.ErrorMessage());
    view.Audio = &silent;
  }
  zr::SteadyClock clock;
  int status = 0;
  {
    // The inner block destroys the runtime before the log is flushed, while the clock, sound and
    // screen it works with still exist.
    zr::Runtime runtime(clock, view, SettingsFor(services, false));
    zr::PointerInput input(runtime);
    zr::StartGame(runtime, services, options);
    zr::ScriptHooks hooks = zr::MakeGameScriptHooks(runtime);
    screen.Value()->Attach(runtime, input);
    // ConnectShare needs the runtime, so Share cannot be part of the view the runtime is built
    // from; it is filled in here, before Run.
    runtime.services().Share = services.ConnectShare(runtime);
    screen.Value()->SetKeyHandlers(GameKeys(runtime, hooks));
    status = screen.Value()->Run(runtime, input, *view.App);
    services.StopWorkers();  // their completions post to this runtime
  }
  zr::log::Flush();
  return status;
}

// A script against the game without a window: fixed 1/60 s frames, screenshots offscreen.
int RunScript(const zr::GameOptions& options, zr::GameServices& services) {
  std::string script;
  // Read before anything is started, so an unreadable script ends with status 2 without the game
  // having begun. An empty path means no script.
  if (!options.Script.empty() && !ReadScript(options.Script, script)) {
    std::cerr << "zerunda: cannot read the script " << options.Script << "\n";
    return zr::kExitBadArguments;
  }
  zr::Services view = services.View();
  zr::HeadlessAudio audio;
  view.Audio = &audio;
  int status = 0;
  {
    zr::HeadlessApp app(view, SettingsFor(services, true), options.Width, options.Height);
    zr::StartGame(app.Engine(), services, options);
    zr::SdlAppOptions offscreen;
    offscreen.Width = options.Width;
    offscreen.Height = options.Height;
    offscreen.Headless = true;
    offscreen.Sprites = &zr::GameSprites();
    offscreen.SpriteFolder = services.Assets().Path() / "sprites";
    offscreen.Style = zr::GameRenderStyle();
    auto screen = zr::SdlApp::Create(offscreen);
    // A screen that cannot be created is not fatal here, unlike in RunWindow: the script still
    // runs, and the hooks that need the screen return its error message.
    if (screen) screen.Value()->Attach(app.Engine(), app.Input());
    zr::CatchStopSignals();  // after SDL, whose own handlers would turn them into an unread quit
    app.Engine().services().Share = services.ConnectShare(app.Engine());
    zr::Runtime& engine = app.Engine();
    zr::ScriptHooks hooks = zr::MakeGameScriptHooks(engine);
    // Captures screen by reference, which holds because hooks is declared after screen and so is
    // destroyed first.
    hooks.Screenshot = [&screen](const std::string& path) -> zr::Status {
      if (!screen) return zr::Error{screen.ErrorMessage()};
      return screen.Value()->Screenshot(path);
    };
    if (screen) screen.Value()->SetKeyHandlers(GameKeys(engine, hooks));
    hooks.PhysicalKey = [&screen](std::string_view keys) -> std::string {
      if (!screen) return "this run has no keyboard: " + screen.ErrorMessage();
      return screen.Value()->PressKey(keys);
    };
    hooks.TextInput = [&screen](std::string_view text) -> zr::Status {
      if (!screen) return zr::Error{"this run has no keyboard: " + screen.ErrorMessage()};
      screen.Value()->TypeText(text);
      return zr::Success();
    };
    // With no script the game is started and shut down again, and the status stays 0.
    if (!options.Script.empty()) {
      zr::ScriptDriver driver(app, hooks, std::cout, std::cerr);
      status = driver.Run(script, options.Script == "-" ? "stdin" : options.Script);
    }
    // Same order as in RunWindow: the workers stop while app and its engine still exist.
    services.StopWorkers();
  }
  zr::log::Flush();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Leaves out the program's name. The views point into argv, which lasts as long as main.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  zr::Result<zr::GameOptions> parsed = zr::ParseGameOptions(args);
  if (!parsed) {
    std::cerr << "zerunda: " << parsed.ErrorMessage() << "\n" << zr::GameOptionsHelp();
    return zr::kExitBadArguments;
  }
  const zr::GameOptions& options = parsed.Value();
  // Answered before the services are opened, so --help works even while another game holds the
  // data folder.
  if (options.Help) {
    std::cout << zr::GameOptionsHelp();
    return 0;
  }
  bool folder_in_use = false;
  // folder_in_use tells a data folder held by another run from the other failures, which end with
  // status 2.
  auto services = zr::GameServices::Open(options, &folder_in_use);
  if (!services) {
    std::cerr << "zerunda: " << services.ErrorMessage() << "\n";
    // A second window on the same folder is no fault: the first one plays. A script that could
    // not run has failed.
    if (folder_in_use) return options.Headless ? 1 : 0;
    return zr::kExitBadArguments;
  }
  // services stays owned by main and outlives either run, which gets just a reference.
  return options.Headless ? RunScript(options, *services.Value())
                          : RunWindow(options, *services.Value());
}
