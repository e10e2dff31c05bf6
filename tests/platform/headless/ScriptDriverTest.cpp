#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessApp.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchBinder.h"

namespace zr {
namespace {

using Journal = std::vector<std::string>;

// The tiny game's controller: a menu whose "Late" button becomes pressable after one second,
// a board panel shown one second after Open, a typed word.
class Controller : public ComponentOf<Controller> {
 public:
  static constexpr std::string_view kClassName = "Controller";
  std::span<const Operation> Operations() const override {
    static constexpr Operation kOps[] = {
        ZR_OPERATION(Controller, Play),   ZR_OPERATION(Controller, Open),
        ZR_OPERATION(Controller, Reveal), ZR_OPERATION(Controller, Hidden),
        ZR_OPERATION(Controller, Delete), ZR_OPERATION(Controller, Late)};
    return kOps;
  }
  void Play() { Events.push_back("Play"); }
  void Open() { Invoke("Reveal", 1.0); }
  void Reveal() { BoardPanel->SetActive(true); }
  void Hidden() { Events.push_back("Hidden"); }
  void Late() { Events.push_back("Late"); }
  void Delete() {
    if (Typed.size() >= 2) Typed.resize(Typed.size() - 2);  // the letters here are 2 bytes
  }
  void Update() override {
    LateButton->Interactable = runtime().Time().Time >= 1.0;
    const TouchState& touches = runtime().services().Input->Touches();
    if (touches.Count() == 2)
      Events.push_back("2 fingers moved " +
                       std::to_string(static_cast<int>(touches.Get(1).Delta.X)));
  }
  void OnApplicationFocus(bool focus) override { Events.push_back(focus ? "focus" : "blur"); }

  Task Present() {
    co_await WaitForSeconds(0.5);
    Settled = true;
  }

  GameObject* BoardPanel = nullptr;
  Button* LateButton = nullptr;
  Journal Events;
  std::string Typed;
  bool Settled = true;
  int Writing = 0;
};

class Cell : public ComponentOf<Cell> {
 public:
  static constexpr std::string_view kClassName = "Cell";
  std::span<const Operation> Operations() const override {
    static constexpr Operation kOps[] = {ZR_OPERATION(Cell, OnDown), ZR_OPERATION(Cell, OnDrag),
                                         ZR_OPERATION(Cell, OnMouseUp)};
    return kOps;
  }
  void OnDown() { Game->Events.push_back("down " + gameObject().Name()); }
  void OnDrag() {
    Game->Events.push_back("drag " + gameObject().Name());
    if (Game->Settled) {
      Game->Settled = false;
      Game->StartTask(Game->Present());
    }
  }
  void OnMouseUp() { Game->Events.push_back("up " + gameObject().Name()); }
  Controller* Game = nullptr;
};

// A key writes its character one tenth of a second after its press.
class Key : public ComponentOf<Key> {
 public:
  static constexpr std::string_view kClassName = "Key";
  std::span<const Operation> Operations() const override {
    static constexpr Operation kOps[] = {ZR_OPERATION(Key, Click)};
    return kOps;
  }
  void Click() { StartTask(Write()); }
  Task Write() {
    ++Game->Writing;
    co_await WaitForSeconds(0.1);
    Game->Typed += Character;
    --Game->Writing;
  }
  std::string Character;
  Controller* Game = nullptr;
};

class ScriptDriverTest : public ::testing::Test {
 protected:
  ScriptDriverTest() {
    App.Engine().RegisterScene("Menu", [this](Scene& scene) { BuildMenu(scene); });
    App.Engine().RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Board"); });
    App.Engine().LoadScene("Menu");
    App.RunFrame();
  }

  static GameObject& Widget(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<Image>();
    return object;
  }
  Button& AddButton(GameObject& parent, const std::string& name, Component& target,
                    const char* op) {
    auto& button = Widget(parent, name).AddComponent<Button>();
    button.Bind(target, op);
    return button;
  }

  void BuildMenu(Scene& scene) {
    GameObject& root = scene.CreateObject("root");
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Canvas>();
    Game = &root.AddComponent<Controller>();
    AddButton(root, "play", *Game, "Play");
    AddButton(root, "open", *Game, "Open");
    Game->LateButton = &AddButton(root, "late", *Game, "Late");
    Game->BoardPanel = &root.CreateChild("BoardPanel");
    Game->BoardPanel->SetActive(false);
    AddButton(*Game->BoardPanel, "hidden", *Game, "Hidden");
    for (int i = 0; i < 3; ++i) {
      GameObject& cell = Widget(root, "c" + std::to_string(i));
      cell.AddComponent<Cell>().Game = Game;
      auto& binder = cell.AddComponent<TouchBinder>();
      binder.BindOperation(TouchEvent::Down, "OnDown");
      binder.BindOperation(TouchEvent::Drag, "OnDrag");
      binder.BindOperation(TouchEvent::Up, "OnMouseUp");
      Cells.push_back(&binder);
    }
    for (const char* character : {"\xd8\xa8", "\xd8\xaa"}) {  // two Arabic letters
      GameObject& key_object = Widget(root, std::string("key ") + character);
      auto& key = key_object.AddComponent<Key>();
      key.Character = character;
      key.Game = Game;
      auto& button = key_object.AddComponent<Button>();
      button.Bind(key, "Click");
      Keys.push_back(&button);
    }
    DeleteButton = &AddButton(root, "delete", *Game, "Delete");
  }

  ScriptHooks GameHooks() {
    ScriptHooks hooks;
    hooks.Cell = [this](int index) -> TouchBinder* {
      return index < static_cast<int>(Cells.size()) ? Cells[static_cast<std::size_t>(index)]
                                                    : nullptr;
    };
    hooks.SelectionSettled = [this] { return Game->Settled; };
    hooks.Key = [this](std::string_view character) -> Button* {
      for (Button* key : Keys)
        if (key->GetComponent<Key>()->Character == character) return key;
      return nullptr;
    };
    hooks.KeyWritten = [this] { return Game->Writing == 0; };
    hooks.DeleteKey = [this] { return DeleteButton; };
    hooks.Dump = [this] {
      return "{\"scene\":\"" + std::string(App.Engine().ActiveSceneName()) + "\"}";
    };
    return hooks;
  }

  int Run(const std::string& script, ScriptHooks hooks) {
    Out.str({});
    Err.str({});
    // The until- limits are timed on the game's own clock here, so the test is exact.
    ScriptDriver driver(App, std::move(hooks), Out, Err, &App.Clock());
    return driver.Run(script, "test.zs");
  }
  int Run(const std::string& script) { return Run(script, GameHooks()); }
  double GameTime() { return App.Clock().Now(); }

  HeadlessApp App{Services{}, RuntimeSettings{}};
  Controller* Game = nullptr;
  std::vector<TouchBinder*> Cells;
  std::vector<Button*> Keys;
  Button* DeleteButton = nullptr;
  std::ostringstream Out;
  std::ostringstream Err;
};

TEST(DumpValueTest, ReachesInsideObjectsAndGivesCompactJson) {
  const char* dump =
      R"({"scene":"Game","selected":[1, 2],"account":{"UserName":"Alpha Beta","UserID":""}})";
  EXPECT_EQ(DumpValue(dump, "scene"), "\"Game\"");
  EXPECT_EQ(DumpValue(dump, "selected"), "[1,2]");
  EXPECT_EQ(DumpValue(dump, "account.UserName"), "\"Alpha Beta\"");
  EXPECT_EQ(DumpValue(dump, "account"), R"({"UserName":"Alpha Beta","UserID":""})");
  EXPECT_FALSE(DumpValue(dump, "account.Missing"));
  EXPECT_FALSE(DumpValue(dump, "scene.Name")) << "a string has no keys";
  EXPECT_FALSE(DumpValue(dump, ""));
  EXPECT_FALSE(DumpValue("not json", "scene"));
}

TEST_F(ScriptDriverTest, FramesAndWaitAdvanceGameTime) {
  double start = GameTime();
  EXPECT_EQ(Run("# nothing but comments\n\n   \n"), 0);
  EXPECT_EQ(GameTime(), start);
  EXPECT_EQ(Run("frames 6\nwait 0.5\nwait 0"), 0);
  EXPECT_NEAR(GameTime() - start, 36.0 / 60.0, 1e-9);
  EXPECT_EQ(Err.str(), "");
}

TEST_F(ScriptDriverTest, ClickPressesTheActivePressableButtonBoundToTheOperation) {
  EXPECT_EQ(Run("click Controller.Play\nclick Controller.Play"), 0);
  EXPECT_EQ(Game->Events, (Journal{"Play", "Play"}));

  EXPECT_EQ(Run("click Controller.Late"), 1);  // not pressable for a second yet
  EXPECT_EQ(Err.str(),
            "script test.zs line 1: click Controller.Late: no active, pressable button bound to "
            "Controller.Late\n");
  EXPECT_EQ(Run("click Controller.Hidden"), 1);  // its panel is hidden
  EXPECT_EQ(Run("click Controller.Nothing"), 1);
  EXPECT_EQ(Run("click Other.Play"), 1);
  EXPECT_EQ(Game->Events, (Journal{"Play", "Play"}));
}

TEST_F(ScriptDriverTest, UntilCommandsWaitForTheirConditionOrFailAtTheLimit) {
  EXPECT_EQ(Run("until-clickable Controller.Late 3\nclick Controller.Late"), 0);
  EXPECT_EQ(Game->Events, (Journal{"Late"}));
  EXPECT_EQ(Run("click Controller.Open\nuntil-shown BoardPanel 0.5"), 1);
  EXPECT_EQ(Err.str(),
            "script test.zs line 2: until-shown BoardPanel 0.5: no active object named BoardPanel "
            "after 0.5 s\n");
  EXPECT_EQ(Run("until-shown BoardPanel 2\nclick Controller.Hidden"), 0);
  EXPECT_EQ(Run("until-scene Game 1"), 1);
  EXPECT_EQ(Err.str(),
            "script test.zs line 1: until-scene Game 1: the active scene is 'Menu' after 1 s\n");
  App.Engine().LoadScene("Game");
  EXPECT_EQ(Run("until-scene Game"), 0);
  EXPECT_EQ(Run("until-clickable Controller.Play 0.25"), 1);
  EXPECT_NE(Err.str().find("no active, pressable button bound to Controller.Play after 0.25 s"),
            std::string::npos);
}

TEST_F(ScriptDriverTest, ALimitIsTimedOnTheRealClock) {
  // With frames that take no real time, the limit is never reached: the clock is what counts.
  ManualClock frozen;
  ScriptDriver driver(App, GameHooks(), Out, Err, &frozen);
  int frames = 0;
  App.Engine().SetRenderHook([&] {
    if (++frames == 500) frozen.Advance(1.0);
  });
  EXPECT_EQ(driver.Run("until-scene Game 1", "s"), 1);
  EXPECT_EQ(frames, 500);
}

TEST_F(ScriptDriverTest, OpenLastLinkWaitsForANewLinkAndBrowsesIt) {
  ScriptHooks hooks = GameHooks();
  std::size_t links = 0;
  int browsed = 0;
  int frames = 0;
  App.Engine().SetRenderHook([&] {
    if (++frames == 90) ++links;  // the link comes a while after the script asked
  });
  hooks.LinksOpened = [&] { return links; };
  hooks.BrowseLastLink = [&]() -> Status {
    ++browsed;
    return browsed == 1 ? Success() : Status(Error{"the browser's request got HTTP 400"});
  };
  // The same link is not browsed twice: the second one waits for a new link, and says so.
  EXPECT_EQ(Run("open-last-link\nopen-last-link", hooks), 1);
  EXPECT_EQ(browsed, 1);
  EXPECT_GE(frames, 90);
  EXPECT_NE(Err.str().find("line 2: open-last-link: the game opened no new link within 30 s"),
            std::string::npos)
      << Err.str();
  EXPECT_EQ(Run("open-last-link", hooks), 1);
  EXPECT_NE(Err.str().find("got HTTP 400"), std::string::npos);
  EXPECT_EQ(Run("open-last-link"), 1);  // a run that records no links
  EXPECT_NE(Err.str().find("records no links"), std::string::npos);
}

TEST_F(ScriptDriverTest, PressDragReleaseGoThroughTheCellsBinders) {
  EXPECT_EQ(Run("press 0\ndrag 0\ndrag 1\ndrag 2\nrelease"), 0);
  EXPECT_EQ(Game->Events, (Journal{"down c0", "drag c0", "drag c1", "drag c2", "up c0"}));
  Game->Events.clear();
  Cells[1]->SetEnabled(false);  // as in move mode
  EXPECT_EQ(Run("press 1\ndrag 2\nrelease"), 0);
  EXPECT_EQ(Game->Events, (Journal{"drag c2"}));
}

TEST_F(ScriptDriverTest, FingerCommandsFailWithoutACellOrAFinger) {
  EXPECT_EQ(Run("release"), 1);
  EXPECT_EQ(Err.str(), "script test.zs line 1: release: no finger is down: press a cell first\n");
  EXPECT_EQ(Run("drag 1"), 1);
  EXPECT_EQ(Run("press 3"), 1);
  EXPECT_EQ(Err.str(), "script test.zs line 1: press 3: the board has no cell 3\n");
  EXPECT_EQ(Run("press 0", ScriptHooks{}), 1);
  EXPECT_EQ(Err.str(), "script test.zs line 1: press 0: the game has no board cells\n");
}

TEST_F(ScriptDriverTest, SwipeWaitsUntilTheSelectionSettles) {
  double start = GameTime();
  EXPECT_EQ(Run("swipe 1 2"), 0);
  EXPECT_EQ(Game->Events, (Journal{"down c1", "drag c2", "up c1"}));
  EXPECT_TRUE(Game->Settled);
  EXPECT_NEAR(GameTime() - start, 3.0 / 60.0 + 0.5, 1.5 / 60.0);

  ScriptHooks never = GameHooks();
  never.SelectionSettled = [] { return false; };
  EXPECT_EQ(Run("swipe 0 1", never), 1);
  EXPECT_EQ(Err.str(),
            "script test.zs line 1: swipe 0 1: the selection was neither shown nor refused within "
            "10 s\n");
}

TEST_F(ScriptDriverTest, TypePressesTheKeyOfEachCharacterAndWaitsForIt) {
  EXPECT_EQ(Run("type \xd8\xa8\xd8\xaa\xd8\xa8\ndelete\ntype \xd8\xaa"), 0);
  EXPECT_EQ(Game->Typed, "\xd8\xa8\xd8\xaa\xd8\xaa");
  EXPECT_EQ(Run("type \xd8\xa8x"), 1);  // the first letter is typed, then no key types x
  EXPECT_EQ(Err.str(), "script test.zs line 1: type \xd8\xa8x: no key types 'x'\n");
  Keys[0]->Interactable = false;
  EXPECT_EQ(Run("type \xd8\xa8"), 1);
  EXPECT_NE(Err.str().find("is not pressable"), std::string::npos);
  EXPECT_EQ(Run("delete", ScriptHooks{}), 1);
}

TEST_F(ScriptDriverTest, TouchesFocusDumpAndScreenshot) {
  EXPECT_EQ(Run("touch2 100 100 -5 0 300 300 7 0\nframes 1\nfocus 0\nfocus 1\ndump"), 0);
  EXPECT_EQ(Game->Events, (Journal{"2 fingers moved 7", "blur", "focus"}));
  EXPECT_EQ(Out.str(), "{\"scene\":\"Menu\"}\n");

  EXPECT_EQ(Run("dump", ScriptHooks{}), 1);
  EXPECT_EQ(Err.str(), "script test.zs line 1: dump: the game gives no state to dump\n");
  EXPECT_EQ(Run("screenshot shot.png"), 1);
  EXPECT_EQ(
      Err.str(),
      "script test.zs line 1: screenshot shot.png: this run has no renderer (headless without "
      "one): no screenshot\n");
  ScriptHooks with_renderer = GameHooks();
  std::string written;
  with_renderer.Screenshot = [&](const std::string& path) -> Status {
    written = path;
    if (path == "full.png") return Error{"cannot write full.png: no space left"};
    return Success();
  };
  EXPECT_EQ(Run("screenshot my shot.png", with_renderer), 0);
  EXPECT_EQ(written, "my shot.png");
  EXPECT_EQ(Run("screenshot full.png", with_renderer), 1);
  EXPECT_EQ(Err.str(),
            "script test.zs line 1: screenshot full.png: cannot write full.png: no space left\n");
}

TEST_F(ScriptDriverTest, PointerEventsReachWhatIsUnderTheMouse) {
  // The cells side by side along the top, 100 pixels each (the screen is 720 x 1280).
  for (std::size_t i = 0; i < Cells.size(); ++i) {
    auto* rect = Cells[i]->GetComponent<RectTransform>();
    rect->Pivot = {0, 0};
    rect->Place({0, 0}, {100, 100}, {100.0f * static_cast<float>(i), 0});
  }
  EXPECT_EQ(Run("pointer move 50 50\npointer down 50 50\npointer move 150 50\npointer up 150 50"),
            0);
  EXPECT_EQ(Game->Events, (Journal{"down c0", "drag c1", "up c0"}));
}

TEST_F(ScriptDriverTest, TextGoesToTheWindowsKeyboard) {
  std::vector<std::string> delivered;
  ScriptHooks hooks = GameHooks();
  hooks.TextInput = [&](std::string_view text) {
    delivered.emplace_back(text);
    return Success();
  };
  double start = GameTime();
  EXPECT_EQ(Run("text \xd8\xa3\ntext \xd8\xa8", hooks), 0);
  EXPECT_EQ(delivered, (std::vector<std::string>{"\xd8\xa3", "\xd8\xa8"}));
  EXPECT_NEAR(GameTime() - start, 2.0 / 60.0, 1e-9);  // one frame each
  EXPECT_EQ(Run("text \xd8\xa3"), 1);
  EXPECT_EQ(Err.str(),
            "script test.zs line 1: text \xd8\xa3: this run has no keyboard (no window backend)\n");
}

TEST_F(ScriptDriverTest, ABadLineFailsBeforeAnyFrameRuns) {
  double start = GameTime();
  EXPECT_EQ(Run("frames 100\nclick Controller.Play\njump 3"), 1);
  EXPECT_EQ(Err.str(), "script test.zs line 3: jump 3: unknown command 'jump'\n");
  EXPECT_EQ(GameTime(), start);
  EXPECT_TRUE(Game->Events.empty());
}

}  // namespace
}  // namespace zr
