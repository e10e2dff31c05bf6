#include "platform/sdl/SdlApp.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <cstdlib>
#include <future>
#include <utility>

#include "platform/links/Application.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/ArabicKeys.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/PngWriter.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerInput.h"

namespace zr {
namespace {

constexpr Uint64 kFrameMilliseconds = 16;      // pacing when the display gives no vertical sync
constexpr Uint64 kIdleWakeMilliseconds = 100;  // the longest sleep of a still screen

}  // namespace

KeyHandlers OnScreenKeys(Runtime& runtime, std::function<Button*(std::string_view)> key_for,
                         std::function<Button*()> delete_key,
                         std::function<void(std::string_view)> hidden_key) {
  KeyHandlers keys;
  // The key is looked up twice: now, to tell the caller whether the letter has one, and again when
  // the posted input runs, because the scene's keys may have changed in between. The letter is
  // copied into a string since the view may not live that long.
  keys.TypeLetter = [&runtime, key_for, hidden_key](std::string_view letter) {
    if (!key_for || !key_for(letter)) return false;
    runtime.PostInput([key_for, hidden_key, typed = std::string(letter)] {
      Button* key = key_for(typed);
      if (key && !key->Click() && hidden_key) hidden_key(typed);
    });
    return true;
  };
  keys.Delete = [&runtime, delete_key] {
    runtime.PostInput([delete_key] {
      if (Button* key = delete_key ? delete_key() : nullptr) key->Click();
    });
  };
  return keys;
}

Result<std::unique_ptr<SdlApp>> SdlApp::Create(const SdlAppOptions& options) {
  if (options.Width <= 0 || options.Height <= 0) return Error{"window size must be positive"};
  // The font folders are walked while SDL opens the window (their names are read from the
  // environment here: SDL sets variables meanwhile).
  std::future<Result<FontFiles>> found_fonts = std::async(
      std::launch::async, [folders = SystemFontFolders()] { return FindFonts(folders); });
  if (options.Headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The software renderer draws straight into the offscreen window: no GL stack is loaded.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Fingers are fingers and the mouse is the mouse: no made-up events of one from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return Error{std::string("no display: ") + SDL_GetError() +
                 " (run under a desktop session, or use --headless)"};

  std::unique_ptr<SdlApp> app(new SdlApp());
  app->Headless = options.Headless;
  // The offscreen and dummy drivers bring no input, and SDL waits for their events by
  // polling every millisecond: a plain sleep does the same for nothing.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  app->EventsWake = driver != "offscreen" && driver != "dummy";
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.Headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  int width = options.Width;
  int height = options.Height;
  if (!options.Headless) {
    // A portrait window that fits the desktop: shrink it, keeping its shape.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h - 40) {
      const float shrink = static_cast<float>(usable.h - 40) / height;
      width = std::max(1, static_cast<int>(width * shrink));
      height = std::max(1, static_cast<int>(height * shrink));
    }
  }
  app->Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!app->Window) return Error{std::string("window cannot be opened: ") + SDL_GetError()};
  // Letters come from text input, the layout's own with Shift applied: keep it on.
  SDL_StartTextInput();

  if (!options.Headless)
    app->Render = SDL_CreateRenderer(
        app->Window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (app->Render) {
    app->VSync = true;
  } else {
    app->Render = SDL_CreateRenderer(app->Window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!app->Render) return Error{std::string("renderer cannot be made: ") + SDL_GetError()};
  SDL_SetRenderDrawBlendMode(app->Render, SDL_BLENDMODE_BLEND);

  Result<FontFiles> fonts = found_fonts.get();
  if (!fonts) return Error{fonts.ErrorMessage()};
  auto glyphs = TextCache::Create(app->Render, std::move(fonts.Value()));
  if (!glyphs) return Error{glyphs.ErrorMessage()};
  app->Glyphs = std::move(glyphs.Value());
  app->Paint = std::make_unique<Painter>(app->Render);
  static const SpriteBook kNoSprites;
  app->Widgets = std::make_unique<WidgetRenderer>(*app->Paint, *app->Glyphs,
                                                  options.Sprites ? *options.Sprites : kNoSprites,
                                                  options.Style, options.SpriteFolder);

  int pixel_width = 0;
  int pixel_height = 0;
  SDL_GetRendererOutputSize(app->Render, &pixel_width, &pixel_height);
  if (Status made = app->MakeFrame(pixel_width, pixel_height); !made)
    return Error{made.ErrorMessage()};
  return app;
}

// The order matters: the widgets were built on the painter and the glyph cache, textures belong to
// the renderer, and the renderer draws into the window. The null checks serve an app whose Create
// stopped halfway.
SdlApp::~SdlApp() {
  Widgets.reset();
  Glyphs.reset();
  Paint.reset();
  if (Frame) SDL_DestroyTexture(Frame);
  if (Render) SDL_DestroyRenderer(Render);
  if (Window) SDL_DestroyWindow(Window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Status SdlApp::MakeFrame(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (Frame) SDL_DestroyTexture(Frame);
  Frame = nullptr;
  Mapping = ScreenMapping::Fit(width, height);
  if (Input) Input->SetScreen(Mapping);
  if (Widgets) Widgets->Forget();
  // A headless frame is drawn only for a screenshot: its texture, cleared pixel by pixel when
  // made, waits for the first one.
  return Headless ? Success() : MakeFrameTexture();
}

Status SdlApp::MakeFrameTexture() {
  if (Frame) return Success();
  Frame = SDL_CreateTexture(Render, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                            Mapping.PixelWidth, Mapping.PixelHeight);
  if (!Frame) return Error{std::string("frame cannot be made: ") + SDL_GetError()};
  return Success();
}

void SdlApp::Attach(Runtime& runtime, PointerInput& input) {
  Engine = &runtime;
  Input = &input;
  Input->SetScreen(Mapping);
  runtime.services().Capture = this;
  runtime.services().Copy = &Clip;
  if (!Headless) runtime.SetRenderHook([this] { Drawn = RenderFrame(*Engine) || Drawn; });
}

bool SdlApp::RenderFrame(const Runtime& runtime) {
  if (Status made = MakeFrameTexture(); !made) {
    log::Error(made.ErrorMessage());
    return false;
  }
  SDL_SetRenderTarget(Render, Frame);
  const bool drew = Widgets->Update(runtime, Mapping);
  SDL_SetRenderTarget(Render, nullptr);
  Glyphs->EndFrame();
  Widgets->EndFrame();
  return drew;
}

void SdlApp::Present() {
  if (!Frame) return;
  SDL_SetRenderTarget(Render, nullptr);
  SDL_RenderCopy(Render, Frame, nullptr, nullptr);
  SDL_RenderPresent(Render);
}

Status SdlApp::Screenshot(const std::string& path) {
  if (Status made = MakeFrameTexture(); !made) return made;
  if (Headless && Engine) RenderFrame(*Engine);
  SDL_SetRenderTarget(Render, Frame);
  Status saved = SaveRenderTargetPng(Render, path);
  SDL_SetRenderTarget(Render, nullptr);
  return saved;
}

// Draws the widgets again under a mapping fitted to the larger texture instead of stretching the
// frame. A 720 x 1280 frame with factor 2 gives 1440 x 2560. The earlier target is put back at the
// end, so a call made while another texture is being drawn to does not divert that drawing.
Status SdlApp::Capture(const std::string& path, int size_factor) {
  if (!Engine) return Error{"screen capture failed: no game is attached"};
  if (size_factor < 1 || size_factor > 8)
    return Error{"screen capture failed: size factor out of range"};
  const int width = Mapping.PixelWidth * size_factor;
  const int height = Mapping.PixelHeight * size_factor;
  SDL_Texture* large =
      SDL_CreateTexture(Render, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!large) return Error{std::string("screen capture failed: ") + SDL_GetError()};
  SDL_Texture* previous = SDL_GetRenderTarget(Render);
  SDL_SetRenderTarget(Render, large);
  Widgets->Draw(*Engine, ScreenMapping::Fit(width, height));
  Status saved = SaveRenderTargetPng(Render, path);
  SDL_SetRenderTarget(Render, previous);
  SDL_DestroyTexture(large);
  return saved;
}

// Mouse events count window units, the mapping counts pixels: with a window 360 units wide and 720
// pixels across, x = 100 becomes 200.
Vec2 SdlApp::MousePixel(int x, int y) const {
  int window_width = 1;
  int window_height = 1;
  SDL_GetWindowSize(Window, &window_width, &window_height);
  return {static_cast<float>(x) * Mapping.PixelWidth / std::max(1, window_width),
          static_cast<float>(y) * Mapping.PixelHeight / std::max(1, window_height)};
}

// Gives a touch a small number that it keeps until it lifts. Numbers start again at 1 once no
// finger is left: if 1 and 2 are down and 1 lifts, the next touch gets 3, so it cannot be confused
// with the finger still down.
int SdlApp::FingerOf(std::int64_t touch_finger) {
  const auto found = Fingers.find(touch_finger);
  if (found != Fingers.end()) return found->second;
  const int finger = NextFinger++;
  Fingers.emplace(touch_finger, finger);
  return finger;
}

void SdlApp::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      QuitEvent = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && Engine)
        Engine->SetApplicationFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Engine)
        Engine->SetApplicationFocus(false);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) ShowAgain = true;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(Render, &width, &height);
        if (Status made = MakeFrame(width, height); !made) log::Error(made.ErrorMessage());
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      Widgets->Forget();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      MouseDown = true;
      if (Input)
        Input->PointerDown(PointerInput::kMainFinger, MousePixel(event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (!Input || event.wheel.which == SDL_TOUCH_MOUSEID) break;
      float steps = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
      Input->Wheel(MousePixel(event.wheel.mouseX, event.wheel.mouseY), steps, ctrl);
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !MouseDown) break;
      if (Input)
        Input->PointerMove(PointerInput::kMainFinger, MousePixel(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (!MouseDown) break;
      MouseDown = false;
      if (Input)
        Input->PointerUp(PointerInput::kMainFinger, MousePixel(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!Input) break;
      const Vec2 pixel{event.tfinger.x * Mapping.PixelWidth, event.tfinger.y * Mapping.PixelHeight};
      const int finger = FingerOf(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) Input->PointerDown(finger, pixel);
      if (event.type == SDL_FINGERMOTION) Input->PointerMove(finger, pixel);
      if (event.type == SDL_FINGERUP) {
        Input->PointerUp(finger, pixel);
        Fingers.erase(event.tfinger.fingerId);
        if (Fingers.empty()) NextFinger = 1;
      }
      break;
    }
    case SDL_KEYDOWN:
      KeyDown(event);
      break;
    case SDL_TEXTINPUT:
      TextInput(event.text.text);
      break;
    default:
      break;
  }
}

// Decides who gets a key, in a fixed order: a focused field, the shortcuts, Backspace, zoom, then
// letters.
void SdlApp::KeyDown(const SDL_Event& event) {
  if (InputField::Focused && Engine) {
    if (event.key.keysym.sym == SDLK_BACKSPACE)
      Engine->PostInput([] {
        // Focus is checked again because the field may have lost it, or be gone, by the time the
        // posted input runs.
        if (InputField::Focused) InputField::Focused->Backspace();
      });
    return;  // the field takes the keys; letters come as text input
  }
  // This stands below the field's branch, so a held Backspace goes on deleting in a field but
  // presses an on-screen key once.
  if (event.key.repeat) return;
  // Cleared at each fresh press, so a mark left by a key that brought no text cannot swallow the
  // text of a later one.
  TypedByPosition = false;
  const SDL_Keysym& key = event.key.keysym;
  if (Keys.Shortcut) {
    KeyChord chord{SDL_GetKeyName(key.sym), (key.mod & KMOD_CTRL) != 0, (key.mod & KMOD_SHIFT) != 0,
                   (key.mod & KMOD_ALT) != 0};
    if (Keys.Shortcut(chord)) return;
  }
  if (key.sym == SDLK_BACKSPACE) {
    if (Keys.Delete) Keys.Delete();
    return;
  }
  if ((key.mod & KMOD_CTRL) != 0 && Keys.Zoom) {
    if (key.sym == SDLK_EQUALS || key.sym == SDLK_PLUS || key.sym == SDLK_KP_PLUS) Keys.Zoom(1);
    if (key.sym == SDLK_MINUS || key.sym == SDLK_KP_MINUS) Keys.Zoom(-1);
    if (key.sym == SDLK_0 || key.sym == SDLK_KP_0) Keys.Zoom(0);
  }
  if ((key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return;
  // An Arabic layout's letter comes with its text-input event, shifted as the layout shifts.
  if (IsArabicLetterKeycode(key.sym)) return;
  const std::string_view letters =
      ArabicLetterOfScancode(key.scancode, (key.mod & KMOD_SHIFT) != 0);
  if (letters.empty()) return;
  // Set even without a letter handler: the same press also brings a text event, which TextInput
  // must then skip or the letter would be typed twice.
  TypedByPosition = true;
  if (Keys.TypeLetter)
    for (const std::string& letter : ArabicLettersOfText(letters)) Keys.TypeLetter(letter);
}

void SdlApp::TextInput(std::string_view text) {
  // Typed text goes to a focused input field (a form), in any script the layout gives.
  if (InputField::Focused && Engine) {
    Engine->PostInput([typed = std::string(text)] {
      if (InputField::Focused) InputField::Focused->Append(typed);
    });
    return;
  }
  // Reads the mark and clears it in one step, so it holds back a single text event.
  if (std::exchange(TypedByPosition, false)) return;
  if (!Keys.TypeLetter) return;
  for (const std::string& letter : ArabicLettersOfText(text)) Keys.TypeLetter(letter);
}

std::string SdlApp::PressKey(std::string_view keys) {
  static constexpr std::pair<std::string_view, std::string_view> kSigns[] = {
      {"equals", "="}, {"minus", "-"},      {"plus", "+"},        {"period", "."},
      {"comma", ","},  {"slash", "/"},      {"semicolon", ";"},   {"apostrophe", "'"},
      {"grave", "`"},  {"backslash", "\\"}, {"bracketleft", "["}, {"bracketright", "]"}};
  auto lower = [](std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  Uint16 mods = KMOD_NONE;
  std::string_view rest = keys;
  // Strips prefixes until no plus sign is left or the one found ends the text, which makes it the
  // key itself: "ctrl++" sets Ctrl, leaves "+" and stops there.
  for (;;) {
    const std::size_t plus = rest.find('+');
    if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
    const std::string prefix = lower(rest.substr(0, plus));
    if (prefix == "ctrl")
      mods |= KMOD_LCTRL;
    else if (prefix == "shift")
      mods |= KMOD_LSHIFT;
    else if (prefix == "alt")
      mods |= KMOD_LALT;
    else
      return "unknown key prefix '" + std::string(rest.substr(0, plus)) + "' (ctrl+, shift+, alt+)";
    rest.remove_prefix(plus + 1);
  }
  std::string name(rest);
  for (const auto& [alias, sign] : kSigns)
    if (lower(rest) == alias) name = std::string(sign);
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) return "unknown key '" + std::string(rest) + "'";
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  // KeyDown finds letters by key position, so the event needs the scancode that the current layout
  // gives this key.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  event.key.keysym.mod = mods;
  HandleEvent(event);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  HandleEvent(event);
  return {};
}

void SdlApp::TypeText(std::string_view text) {
  // An event holds a few characters: longer text comes in several, cut between characters.
  while (!text.empty()) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::size_t length = 0;
    while (length < text.size()) {
      const std::size_t next = DecodeUtf8(text.substr(length)).Length;
      // Stops one byte short so that the zeroed event keeps its closing null. In SDL's 32-byte
      // field, letters of two bytes go 15 to an event, since a sixteenth would make 32.
      if (next == 0 || length + next >= sizeof(event.text.text)) break;
      length += next;
    }
    if (length == 0) return;  // not UTF-8
    text.copy(event.text.text, length);
    text.remove_prefix(length);
    HandleEvent(event);
  }
}

// Events are handled before BeginFrame and RunFrame, so a frame sees the input that came before
// it. Drawn is cleared just ahead of the frame, and the render hook sets it again.
int SdlApp::Run(Runtime& runtime, PointerInput& input, Application& application) {
  Attach(runtime, input);
  while (!QuitEvent && !application.QuitRequested()) {
    const Uint64 started = SDL_GetTicks64();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (QuitEvent) break;
    input.BeginFrame();
    Drawn = false;
    runtime.RunFrame();
    if (Drawn || ShowAgain) Present();
    ShowAgain = false;
    const Uint64 spent = SDL_GetTicks64() - started;
    if (Drawn) {
      // With vertical sync the present has already waited for the display; without it, the rest of
      // the 16 ms is slept here.
      if (!VSync && spent < kFrameMilliseconds)
        SDL_Delay(static_cast<Uint32>(kFrameMilliseconds - spent));
      continue;
    }
    // The screen stands still: sleep until the next timed call or task step, or an event,
    // never past kIdleWakeMilliseconds (workers may leave flags that an update reads).
    const double until_due = (runtime.NextDueTime() - runtime.Time().Time) * 1000.0;
    const double frame_left =
        spent < kFrameMilliseconds ? static_cast<double>(kFrameMilliseconds - spent) : 0.0;
    // Example after a 4 ms turn, with 12 ms left: a call due in 40 ms waits 40, one overdue waits
    // 12, one due in 500 waits 100. The lower bound is at most 16, so it stays below the upper
    // one, as clamp requires.
    const double wait =
        std::clamp(until_due, frame_left, static_cast<double>(kIdleWakeMilliseconds));
    if (EventsWake) {
      // The wait takes the event off the queue, so it must be handled here or it would be lost.
      if (SDL_WaitEventTimeout(&event, static_cast<int>(wait))) HandleEvent(event);
    } else {
      SDL_Delay(static_cast<Uint32>(wait));
    }
  }
  return 0;
}

}  // namespace zr
