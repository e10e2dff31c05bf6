#pragma once
// The desktop backend: one window (portrait 720 x 1280 by default, resizable, the layout
// letterboxed into it), its renderer, and the loop that feeds the runtime. With `Headless`
// the same window and renderer exist on SDL's offscreen video driver, so a screenshot shows
// exactly what the window would.
//
// Use:
//   auto app = SdlApp::Create(options);           // fails naming what is missing (fonts...)
//   PointerInput input(runtime);
//   app->Attach(runtime, input);                  // window mode: draws at each frame
//   app->Run(runtime, input, application);        // until the window closes or Quit
// Headless runs drive frames themselves and call Screenshot(path), which draws the frame.
//
// Mouse and fingers go to PointerInput (the mouse is the main finger; each touch its own),
// the window's focus to the runtime's focus callback, and the physical keyboard's letters
// (ArabicKeys: the layout's own letters from text input, else the key's position), its
// Backspace and its shortcuts to the key handlers.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WidgetRenderer.h"
#include "platform/ui/KeyChord.h"
#include "platform/ui/RenderStyle.h"
#include "platform/ui/ScreenCapture.h"
#include "platform/ui/ScreenMapping.h"
#include "platform/ui/SpriteBook.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace zr {

class Application;
class Button;
class PointerInput;
class Runtime;

struct SdlAppOptions {
  int Width = 720;
  int Height = 1280;
  bool Headless = false;
  std::string Title = "Zerunda";
  std::filesystem::path SpriteFolder;   // pictures NAME.png for sprite names; empty: none
  const SpriteBook* Sprites = nullptr;  // sprites drawn by code; null: none
  RenderStyle Style;
};

struct KeyHandlers {
  // Presses the on-screen key that types this letter; false when there is none.
  std::function<bool(std::string_view letter)> TypeLetter;
  std::function<void()> Delete;
  // Ctrl + and Ctrl - (steps 1 and -1) zoom the view, Ctrl 0 (steps 0) brings it back.
  std::function<void(int steps)> Zoom;
  // Offered every key press first, named as SDL names its key ("=", "H", "Backspace"), with
  // its modifiers; true when it was a shortcut and is taken.
  std::function<bool(const KeyChord& chord)> Shortcut;
};

// Keys that press the scene's on-screen keys, at the next frame's input step like a tap.
// `key_for` finds the key that types a letter, `delete_key` the delete key (either may
// return null: nothing happens then); `hidden_key`, when given, gets the letters whose key
// exists but cannot be pressed now (its keyboard is hidden).
KeyHandlers OnScreenKeys(Runtime& runtime, std::function<Button*(std::string_view)> key_for,
                         std::function<Button*()> delete_key,
                         std::function<void(std::string_view)> hidden_key = {});

class SdlApp : public ScreenCapture {
 public:
  static Result<std::unique_ptr<SdlApp>> Create(const SdlAppOptions& options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Draws into the frame at each render step of the runtime (window mode), and keeps the
  // pointer's screen mapping in step with the window's size. It becomes the runtime's screen
  // capture and clipboard.
  void Attach(Runtime& runtime, PointerInput& input);
  void SetKeyHandlers(KeyHandlers handlers) { Keys = std::move(handlers); }

  // Runs frames until the window is closed or the game asks to quit. Returns the exit status.
  int Run(Runtime& runtime, PointerInput& input, Application& application);

  // A key pressed and released, by its SDL name with optional ctrl+, shift+, alt+ prefixes
  // (`ctrl+equals`, `BackSpace`; a few X11 names stand for their signs). The reason it cannot
  // be pressed, or empty.
  std::string PressKey(std::string_view keys);

  // Handles one SDL event (the loop's step; tests feed events through it).
  void HandleEvent(const SDL_Event& event);
  // A text-input event made as the window makes it (scripts), cut into several when long.
  void TypeText(std::string_view text);

  // Brings the frame up to date with the screens, drawing again only the parts that
  // changed since it was last drawn (a still screen costs no drawing); true when it drew.
  bool RenderFrame(const Runtime& runtime);
  // Writes the last drawn frame as a PNG of the window's pixel size.
  Status Screenshot(const std::string& path);
  // The screens drawn anew at size_factor times the frame's pixel size, written as a PNG.
  Status Capture(const std::string& path, int size_factor) override;

  const ScreenMapping& Screen() const { return Mapping; }
  SDL_Renderer* Renderer() const { return Render; }
  bool QuitRequested() const { return QuitEvent; }

 private:
  SdlApp() = default;
  Status MakeFrame(int width, int height);
  Status MakeFrameTexture();  // for the screen as it is mapped now
  void Present();
  void KeyDown(const SDL_Event& event);
  void TextInput(std::string_view text);
  Vec2 MousePixel(int x, int y) const;
  int FingerOf(std::int64_t touch_finger);

  SDL_Window* Window = nullptr;
  SDL_Renderer* Render = nullptr;
  SDL_Texture* Frame = nullptr;  // kept between frames, updated where it changed, shown or saved
  bool Headless = false;
  bool VSync = false;
  ScreenMapping Mapping;
  std::unique_ptr<Painter> Paint;
  std::unique_ptr<TextCache> Glyphs;
  std::unique_ptr<WidgetRenderer> Widgets;

  Runtime* Engine = nullptr;
  PointerInput* Input = nullptr;
  KeyHandlers Keys;
  SdlClipboard Clip;
  bool MouseDown = false;
  bool TypedByPosition = false;  // the last key down typed its letter: its text is not typed again
  bool QuitEvent = false;
  bool Drawn = false;                   // this loop turn drew a new frame
  bool ShowAgain = false;               // the window needs the shown frame once more
  bool EventsWake = true;               // the video driver can bring input while we sleep
  std::map<std::int64_t, int> Fingers;  // SDL finger to PointerInput finger
  int NextFinger = 1;                   // 0 is the mouse
};

}  // namespace zr
