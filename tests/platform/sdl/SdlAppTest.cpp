#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/AspectLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "scenes/GameArt.h"
#include "scenes/Palette.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

using test::Near;

// Keeps every focus value it is told, in order, so that a test can check the sequence and not just
// the last state.
class FocusProbe : public ComponentOf<FocusProbe> {
 public:
  static constexpr std::string_view kClassName = "FocusProbe";
  void OnApplicationFocus(bool focus) override { Seen.push_back(focus); }
  std::vector<bool> Seen;
};

// The real backend on the offscreen driver, in a window of 360 x 800 pixels (9:20): the
// layout's screen is 720 x 1600, drawn at half size over the whole window.
class SdlAppTest : public test::UiFixture {
 protected:
  // Where the backend cannot be created the test is skipped, and App stays null. TearDown still
  // runs after a skip, so it may touch only what it has checked.
  void SetUp() override {
    SdlAppOptions options;
    options.Width = 360;
    options.Height = 800;
    options.Headless = true;
    options.Sprites = &GameSprites();
    options.Style = GameRenderStyle();
    auto created = SdlApp::Create(options);
    if (!created) GTEST_SKIP() << created.ErrorMessage();
    App = std::move(created.Value());
    App->Attach(Engine, Input);
  }
  // The frame as drawn, read back from its PNG.
  Rgba ShotPixel(int x, int y) {
    // The first call takes the screenshot and later calls reuse it. Scene changes must therefore
    // come before a test's first ShotPixel; a later change would not be seen.
    if (!Shot) {
      const std::string path = Folder / "shot.png";
      EXPECT_TRUE(App->Screenshot(path).Ok());
      SDL_Surface* loaded = IMG_Load(path.c_str());
      Shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
    const auto* p = static_cast<const Uint8*>(Shot->pixels) + y * Shot->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  void TearDown() override {
    if (Shot) SDL_FreeSurface(Shot);
  }
  void Send(SDL_Event event) { App->HandleEvent(event); }
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    }
    return event;
  }
  static SDL_Event Key(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = mod;
    return event;
  }

  // The event's text buffer is a fixed array, and SDL_strlcpy cuts whatever does not fit, so texts
  // passed here must be short.
  static SDL_Event TextEvent(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    return event;
  }

  // Members are destroyed in reverse order: the app goes before the folder, and both before the
  // base fixture.
  testing::TempFolder Folder;
  std::unique_ptr<SdlApp> App;
  SDL_Surface* Shot = nullptr;
};

TEST_F(SdlAppTest, ScreenshotIsTheWindowWithTheLayoutFillingIt) {
  StartScene("Screen", [](Scene& scene) {
    GameObject& root = AddCanvas(scene, "Root");
    AddBox(root, "Box", {100, 200, 200, 100}).GetComponent<Image>()->Color = {200, 40, 40, 255};
  });
  const std::string path = Folder / "shot.png";
  ASSERT_TRUE(App->Screenshot(path).Ok());
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 360);
  EXPECT_EQ(loaded->h, 800);
  SDL_FreeSurface(loaded);

  // No bars: the top row is the layout's ground, not the deep colour of a bar.
  EXPECT_FALSE(Near(ShotPixel(180, 1), palette::BackgroundDeep, 2));
  // Layout (100, 200) to (300, 300) lands at pixels (50, 100) to (150, 150).
  EXPECT_EQ(ShotPixel(100, 125), (Rgba{200, 40, 40, 255}));
  EXPECT_EQ(ShotPixel(52, 102), (Rgba{200, 40, 40, 255}));
  EXPECT_FALSE(ShotPixel(47, 125) == (Rgba{200, 40, 40, 255}));
  EXPECT_FALSE(ShotPixel(100, 153) == (Rgba{200, 40, 40, 255}));
}

// A capture draws the screens anew at twice the size: an edge at layout x = 101 falls on
// pixel 101 there, between two pixels of the shown frame, where no enlarged copy could put it.
TEST_F(SdlAppTest, CaptureDrawsTheScreenAtTwiceTheWindowsSize) {
  StartScene("Screen", [](Scene& scene) {
    GameObject& root = AddCanvas(scene, "Root");
    AddBox(root, "Box", {101, 200, 200, 100}).GetComponent<Image>()->Color = {200, 40, 40, 255};
  });
  EXPECT_EQ(Engine.services().Capture, App.get());
  const std::string path = Folder / "capture.png";
  ASSERT_TRUE(App->Capture(path, 2).Ok());
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* big = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(big->w, 720);
  EXPECT_EQ(big->h, 1600);
  auto pixel = [big](int x, int y) {
    const auto* p = static_cast<const Uint8*>(big->pixels) + y * big->pitch + x * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  // One pixel a layout unit: layout y 200 to 300 is pixels 200 to 300.
  EXPECT_EQ(pixel(101, 240), (Rgba{200, 40, 40, 255}));
  EXPECT_FALSE(pixel(100, 240) == (Rgba{200, 40, 40, 255}));
  EXPECT_EQ(pixel(300, 299), (Rgba{200, 40, 40, 255}));
  EXPECT_FALSE(pixel(301, 240) == (Rgba{200, 40, 40, 255}));
  SDL_FreeSurface(big);
  EXPECT_EQ(ShotPixel(100, 125), (Rgba{200, 40, 40, 255})) << "the shown frame is left as it was";
  EXPECT_EQ(Shot->w, 360);
}

// A window made wider than tall turns the layout's screen: an anchored screen is laid out
// again for landscape before the next frame is drawn, and clicks land where it now is.
TEST_F(SdlAppTest, AResizedWindowTurnsTheLayoutAndClicksFollow) {
  int clicks = 0;
  StartScene("Screen", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "Root");
    auto& layout = root.AddComponent<AspectLayout>();
    GameObject& box = AddBox(root, "Button", {});
    box.GetComponent<Image>()->Color = {200, 40, 40, 255};
    box.AddComponent<Button>().AddListener([&] { ++clicks; });
    // At the foot in portrait, at the right end in landscape.
    layout.Add(*box.GetComponent<RectTransform>(),
               Anchoring::Spanning({0, 1}, {1, 1}, {0, -200}, {0, 0}),
               Anchoring::Spanning({1, 0}, {1, 1}, {-200, 0}, {0, 0}));
  });
  SDL_Window* window = SDL_RenderGetWindow(App->Renderer());
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 640, 400);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Send(resized);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(App->Renderer(), &width, &height);
  if (width != 640) GTEST_SKIP() << "this video driver keeps the window's size";
  EXPECT_EQ(Input.Screen().LayoutSize, (Vec2{1280, 800}));
  Frame();
  EXPECT_EQ(ShotPixel(600, 200), (Rgba{200, 40, 40, 255})) << "the right end: 200 of 1280 units";
  EXPECT_FALSE(ShotPixel(300, 380) == (Rgba{200, 40, 40, 255})) << "no longer at the foot";
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 600, 200));
  Send(Mouse(SDL_MOUSEBUTTONUP, 600, 200));
  InputFrame();
  EXPECT_EQ(clicks, 1);
}

// Latin and Arabic in one string must come back byte for byte. SDL returns a newly allocated copy,
// which the caller frees with SDL_free.
TEST_F(SdlAppTest, TheClipboardTakesTextForOtherPrograms) {
  ASSERT_NE(Engine.services().Copy, nullptr);
  ASSERT_TRUE(Engine.services().Copy->SetText("Zerunda حملها من هنا: https://x").Ok());
  char* pasted = SDL_GetClipboardText();
  EXPECT_STREQ(pasted, "Zerunda حملها من هنا: https://x");
  SDL_free(pasted);
}

TEST_F(SdlAppTest, ButtonsShowPressedAndDisabledLooks) {
  Button* pressed = nullptr;
  StartScene("Screen", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "Root");
    for (int i = 0; i < 3; ++i) {
      GameObject& box = AddBox(root, "Button", {40.0f + i * 220, 400, 200, 120});
      box.GetComponent<Image>()->Color = palette::Accent;
      box.GetComponent<Image>()->Sprite = std::string(sprite::Button);
      auto& button = box.AddComponent<Button>();
      if (i == 1) pressed = &button;
      if (i == 2) button.Interactable = false;
    }
  });
  pressed->SetPressed(true);
  // Centres of the three faces, and just under the raised one's face (its lip).
  const Rgba normal = ShotPixel(70, 230);
  const Rgba held = ShotPixel(180, 230);
  const Rgba disabled = ShotPixel(290, 230);
  EXPECT_TRUE(Near(normal, palette::Accent, 24));
  EXPECT_LT(held.R + held.G + held.B, normal.R + normal.G + normal.B);  // darker, sunk
  // Greyed: nearer the disabled grey than the button's own colour.
  auto distance = [](Rgba a, Rgba b) {
    return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
  };
  EXPECT_LT(distance(disabled, palette::Disabled), distance(disabled, palette::Accent));
}

// A window draws only frames that differ from the one shown: a still screen costs nothing.
TEST_F(SdlAppTest, AStillScreenIsDrawnOnce) {
  Text* label = nullptr;
  Button* button = nullptr;
  StartScene("Screen", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "Root");
    GameObject& box = AddBox(root, "Button", {100, 200, 200, 100});
    button = &box.AddComponent<Button>();
    label = &AddBox(box, "Label", {0, 0, 200, 100}).AddComponent<Text>();
    label->Value = "one";
  });
  EXPECT_TRUE(App->RenderFrame(Engine));
  EXPECT_FALSE(App->RenderFrame(Engine));
  label->Value = "two";
  EXPECT_TRUE(App->RenderFrame(Engine));
  EXPECT_FALSE(App->RenderFrame(Engine));
  button->SetPressed(true);
  EXPECT_TRUE(App->RenderFrame(Engine));
  label->gameObject().SetActive(false);
  EXPECT_TRUE(App->RenderFrame(Engine));
  EXPECT_FALSE(App->RenderFrame(Engine));
}

TEST_F(SdlAppTest, MouseClicksAButtonUnderThePointer) {
  int clicks = 0;
  StartScene("Screen", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "Root");
    AddBox(root, "Button", {100, 200, 200, 100}).AddComponent<Button>().AddListener([&] {
      ++clicks;
    });
  });
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 125));
  Send(Mouse(SDL_MOUSEBUTTONUP, 100, 125));
  InputFrame();
  EXPECT_EQ(clicks, 1);
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));  // nothing there
  Send(Mouse(SDL_MOUSEBUTTONUP, 10, 20));
  SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 100, 125);
  synthetic.button.which = SDL_TOUCH_MOUSEID;  // made from a touch: the touch counts instead
  Send(synthetic);
  synthetic.type = SDL_MOUSEBUTTONUP;
  Send(synthetic);
  InputFrame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlAppTest, FingersTapAndFillTheTouchList) {
  int clicks = 0;
  StartScene("Screen", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "Root");
    AddBox(root, "Button", {100, 200, 200, 100}).AddComponent<Button>().AddListener([&] {
      ++clicks;
    });
  });
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 100.0f / 360;
  finger.tfinger.y = 125.0f / 800;
  Send(finger);
  SDL_Event second = finger;
  second.tfinger.fingerId = 78;
  second.tfinger.x = 0.9f;
  second.tfinger.y = 0.9f;
  Send(second);
  InputFrame();
  ASSERT_EQ(Input.Touches().Count(), 2);
  EXPECT_NEAR(Input.Touches().Get(1).Position.X, 324.0f, 0.5f);
  EXPECT_NEAR(Input.Touches().Get(1).Position.Y, 720.0f, 0.5f);
  finger.type = SDL_FINGERUP;
  Send(finger);
  second.type = SDL_FINGERUP;
  Send(second);
  InputFrame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlAppTest, KeyboardTypesArabicLettersAndDeletes) {
  std::vector<std::string> typed;
  int deletes = 0;
  // The handlers are given by position: letter, delete, zoom, shortcut.
  App->SetKeyHandlers({[&](std::string_view letter) {
                         typed.emplace_back(letter);
                         return true;
                       },
                       [&] { ++deletes; },
                       {},
                       {}});
  // A Latin layout: by key position, Shift included; its own text is not typed.
  Send(Key(SDL_SCANCODE_Q, SDLK_q));
  // The key press has already typed its Arabic letter. Typing from this text as well would add an
  // entry to the list.
  Send(TextEvent("q"));
  Send(Key(SDL_SCANCODE_H, SDLK_h, KMOD_LSHIFT));
  Send(TextEvent("H"));
  Send(Key(SDL_SCANCODE_N, SDLK_n, KMOD_RSHIFT));
  Send(Key(SDL_SCANCODE_Q, SDLK_q, KMOD_LSHIFT));  // Shift+Q is a mark, not a letter
  Send(Key(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL));   // a shortcut types nothing
  Send(Key(SDL_SCANCODE_1, SDLK_1));               // no letter there
  // The repeat of a held key types nothing; otherwise a second "ض" would end the list.
  SDL_Event repeat = Key(SDL_SCANCODE_Q, SDLK_q);
  repeat.key.repeat = 1;
  Send(repeat);
  Send(Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
  EXPECT_EQ(typed, (std::vector<std::string>{"ض", "أ", "آ"}));
  EXPECT_EQ(deletes, 1);
}

TEST_F(SdlAppTest, CtrlPlusMinusAndZeroZoomAndTypeNothing) {
  std::vector<int> zooms;
  std::vector<std::string> typed;
  App->SetKeyHandlers({[&](std::string_view letter) {
                         typed.emplace_back(letter);
                         return true;
                       },
                       {},
                       [&](int steps) { zooms.push_back(steps); },
                       {}});
  // The equals key counts as plus without Shift, and either Ctrl key will do. Zero is passed on as
  // 0 steps, which tells it apart from plus (1) and minus (-1).
  Send(Key(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LCTRL));
  Send(Key(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_RCTRL));
  Send(Key(SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LCTRL));
  Send(Key(SDL_SCANCODE_0, SDLK_0, KMOD_LCTRL));
  Send(Key(SDL_SCANCODE_EQUALS, SDLK_EQUALS));  // without Ctrl: no zoom
  EXPECT_EQ(zooms, (std::vector<int>{1, 1, -1, 0}));
  EXPECT_TRUE(typed.empty());
}

TEST_F(SdlAppTest, KeysPressedByNameGoThroughTheKeyboardPath) {
  std::vector<int> zooms;
  int deletes = 0;
  // Handlers may be left empty, as the letter and shortcut ones are here, so the app has to do
  // without them.
  App->SetKeyHandlers({{}, [&] { ++deletes; }, [&](int steps) { zooms.push_back(steps); }, {}});
  // PressKey returns an empty string on success and otherwise a message that quotes the part it
  // did not know. The prefix is matched in either case, "ctrl" or "Ctrl".
  EXPECT_EQ(App->PressKey("ctrl+equals"), "");
  EXPECT_EQ(App->PressKey("Ctrl+minus"), "");
  EXPECT_EQ(App->PressKey("ctrl+0"), "");
  EXPECT_EQ(App->PressKey("BackSpace"), "");
  EXPECT_EQ(zooms, (std::vector<int>{1, -1, 0}));
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(App->PressKey("hyper+a"), "unknown key prefix 'hyper' (ctrl+, shift+, alt+)");
  EXPECT_EQ(App->PressKey("ctrl+nosuchkey"), "unknown key 'nosuchkey'");
}

TEST_F(SdlAppTest, TheWheelReachesTheInputWithCtrlAndWhere) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2;
  wheel.wheel.mouseX = 100;
  wheel.wheel.mouseY = 300;
  // A wheel event carries no modifier keys, so Ctrl has to come from SDL's global key state. That
  // state outlives the event and is cleared again before the second one is sent.
  SDL_SetModState(KMOD_LCTRL);
  Send(wheel);
  SDL_SetModState(KMOD_NONE);
  // The same 2 steps with the direction flipped must arrive as -2.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Send(wheel);
  InputFrame();
  ASSERT_EQ(Input.Wheels().size(), 2u);
  EXPECT_EQ(Input.Wheels()[0].Steps, 2.0f);
  EXPECT_TRUE(Input.Wheels()[0].Ctrl);
  // The position stays in window pixels; it is not turned into layout units.
  EXPECT_EQ(Input.Wheels()[0].Position, (Vec2{100, 300}));
  EXPECT_EQ(Input.Wheels()[1].Steps, -2.0f);
  EXPECT_FALSE(Input.Wheels()[1].Ctrl);
  InputFrame();
  EXPECT_TRUE(Input.Wheels().empty()) << "a step lasts one frame";
}

TEST_F(SdlAppTest, AnArabicLayoutTypesTheLettersOfItsTextInputShiftedOnesToo) {
  std::vector<std::string> typed;
  App->SetKeyHandlers({[&](std::string_view letter) {
                         typed.emplace_back(letter);
                         return true;
                       },
                       [] {},
                       {},
                       {}});
  // رأي: Shift+H gives أ in the text while the key still says ا.
  Send(Key(SDL_SCANCODE_V, 0x0631));
  // The keycode sent above is the letter's own code point, yet the letter comes from this text
  // alone. If both typed, the list would hold six letters and not three.
  Send(TextEvent("ر"));
  Send(Key(SDL_SCANCODE_H, 0x0627, KMOD_LSHIFT));
  Send(TextEvent("أ"));
  Send(Key(SDL_SCANCODE_D, 0x064A));
  Send(TextEvent("ي"));
  EXPECT_EQ(typed, (std::vector<std::string>{"ر", "أ", "ي"}));
  // Cleared so that the second list holds only what the bare text events type, with no key press
  // before them.
  typed.clear();
  // Every hamza form and the two final letters; the lam-alef ligature key gives two letters;
  // marks and Latin text type nothing.
  Send(TextEvent("إآؤئءةى"));
  Send(TextEvent("\uFEF7"));
  Send(TextEvent("\u064Ea1"));
  EXPECT_EQ(typed, (std::vector<std::string>{"إ", "آ", "ؤ", "ئ", "ء", "ة", "ى", "ل", "أ"}));
}

TEST_F(SdlAppTest, ScriptedKeysAndTextArriveAsTheWindowsOwn) {
  std::vector<std::string> typed;
  std::vector<KeyChord> shortcuts;
  App->SetKeyHandlers({[&](std::string_view letter) {
                         typed.emplace_back(letter);
                         return true;
                       },
                       [&] { typed.emplace_back("delete"); },
                       {},
                       [&](const KeyChord& chord) {
                         // Turning down chords without Ctrl leaves shift+h and BackSpace to the
                         // letter and delete handlers.
                         if (!chord.Ctrl) return false;
                         shortcuts.push_back(chord);
                         return true;
                       }});
  EXPECT_EQ(App->PressKey("shift+h"), "");
  EXPECT_EQ(App->PressKey("BackSpace"), "");
  EXPECT_EQ(App->PressKey("ctrl+equals"), "");
  // Longer than one event holds: cut between letters, none lost.
  App->TypeText("ضصثقفغعهخحجدشسيبلا");
  // The 18 letters take two bytes each, 36 in all, more than SDL's 32-byte event text holds. A cut
  // at a plain byte count could split a letter, which would spoil the count or the last entry.
  EXPECT_EQ(typed.size(), 2u + 18u);
  EXPECT_EQ(typed[0], "أ");
  EXPECT_EQ(typed[1], "delete");
  EXPECT_EQ(typed.back(), "ا");
  ASSERT_EQ(shortcuts.size(), 1u);
  // The chord names the key by its character, "=", though it was pressed as "equals".
  EXPECT_EQ(shortcuts[0], (KeyChord{"=", true, false, false}));
}

TEST_F(SdlAppTest, PhysicalKeysPressTheOnScreenKeysAtTheNextFrame) {
  std::vector<std::string> pressed;
  Button* letter_key = nullptr;
  Button* erase_key = nullptr;
  StartScene("Screen", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "Root");
    letter_key = &AddBox(root, "Key", {0, 0, 80, 80}).AddComponent<Button>();
    letter_key->AddListener([&] { pressed.push_back("ض"); });
    erase_key = &AddBox(root, "Delete", {100, 0, 80, 80}).AddComponent<Button>();
    erase_key->AddListener([&] { pressed.push_back("delete"); });
  });
  // OnScreenKeys turns the two lookups into key handlers that press the button found. A null
  // button means the screen has no such key, and the press is dropped.
  App->SetKeyHandlers(OnScreenKeys(
      Engine, [&](std::string_view letter) { return letter == "ض" ? letter_key : nullptr; },
      [&] { return erase_key; }));
  Send(Key(SDL_SCANCODE_Q, SDLK_q));
  Send(Key(SDL_SCANCODE_W, SDLK_w));  // ص: no such key on this screen
  Send(Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
  EXPECT_TRUE(pressed.empty());  // nothing runs between frames
  // One frame carries out both waiting presses, in the order the keys were sent.
  Frame();
  EXPECT_EQ(pressed, (std::vector<std::string>{"ض", "delete"}));
}

TEST_F(SdlAppTest, WindowFocusReachesTheFocusCallbackAndCloseEndsTheLoop) {
  FocusProbe* probe = nullptr;
  StartScene("Screen", [&](Scene& scene) {
    probe = &scene.CreateObject("Probe").AddComponent<FocusProbe>();
  });
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(focus);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Send(focus);
  Frame();
  // Both changes must be seen although they came before the same frame; keeping only the latest
  // state would lose the false.
  EXPECT_EQ(probe->Seen, (std::vector<bool>{false, true}));

  // Losing and regaining focus must not ask the app to quit; only SDL_QUIT, sent next, does so
  // here.
  EXPECT_FALSE(App->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  EXPECT_TRUE(App->QuitRequested());
}

}  // namespace
}  // namespace zr
