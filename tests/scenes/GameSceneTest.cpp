#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>

#include "ads/AdManager.h"
#include "ads/BannerStrip.h"
#include "board/BoardFixture.h"
#include "board/Careau.h"
#include "board/ClavierButtons.h"
#include "board/InstintiateCareaux.h"
#include "data/ArabicLetters.h"
#include "data/RecordJson.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/links/Application.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenMapping.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "scenes/GameScriptHooks.h"
#include "scenes/Palette.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"
#include "shell/PlayManager.h"
#include "support/FakeGameServices.h"
#include "support/GameStatics.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

namespace grids = test::grids;

// The real "Game" scene in a headless app, entered from a small first scene that holds the
// run's state object and ad controller, as the "Persistent" scene does.
class GameSceneTest : public ::testing::Test, protected test::FakeGameServices {
 protected:
  GameSceneTest() : App(View(), RuntimeSettings{.DataPath = Folder.Path()}) { Reset(); }
  ~GameSceneTest() override { Reset(); }
  static void Reset() { test::ResetGameStatics(); }

  // `before_game` sets up the state object as the loader would leave it.
  void Start(Levels levels, DataSaver progress,
             const std::function<void(Persistent&)>& before_game = {}) {
    Runtime& engine = App.Engine();
    engine.RegisterScene("Persistent", [&](Scene& scene) {
      Persistent& state = scene.CreateObject("Persistent").AddComponent<Persistent>();
      state.levels = levels;
      state.dataSaver = progress;
      scene.CreateObject("AdManager").AddComponent<AdManager>();
    });
    engine.RegisterScene("Game", [](Scene& scene) { BuildGameScene(scene); });
    engine.LoadScene("Persistent");
    // The frame carries out the load. Only after it does Persistent::instance point to the new
    // state, which before_game receives by reference.
    App.RunFrame();
    if (before_game) before_game(*Persistent::instance);
    // The state must be complete by now, because the game scene reads it as it starts. A change
    // made after this frame would come too late for what is decided at the start, such as which
    // menu buttons show.
    engine.LoadScene("Game");
    App.RunFrame();
  }

  // Runs the script; the output lines it printed, and the exit status.
  int Run(const std::string& script) {
    std::ostringstream err;
    // Cleared so that Output holds the lines of the latest script only. The app itself is not
    // reset: a second Run goes on from where the first one left the scene.
    Output.str("");
    ScriptDriver driver(App, MakeGameScriptHooks(App.Engine()), Output, err);
    int status = driver.Run(script, "test");
    Errors = err.str();
    return status;
  }

  HeadlessApp App;
  std::ostringstream Output;
  std::string Errors;
  LogCapture Quiet;
};

TEST_F(GameSceneTest, TheBoardTheKeyboardAndEveryButtonStayAboveTheBannerStrip) {
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1));
  // Layout units are the same at every window size: the screen mapping only scales them.
  const float floor = ScreenMapping::kLayoutHeight - kBannerStripHeight;
  // Counts the rectangles really checked. Objects are picked by name or by having a button, so a
  // renamed panel would drop out without a word; the lower bound at the end catches a scene where
  // hardly anything matched.
  int checked = 0;
  for (GameObject* object : App.Engine().AllObjects()) {
    const bool placed = object->Name() == "BoardArea" || object->Name() == "ClavierPanel" ||
                        object->Name() == "QuestionPanel" ||
                        object->GetComponent<Button>() != nullptr;
    const auto* rect = object->GetComponent<RectTransform>();
    if (!placed || !rect) continue;
    const Rect box = rect->WorldRect();
    // Y grows downwards, so Y + Height is the lower edge and must not pass the top of the strip.
    EXPECT_LE(box.Y + box.Height, floor + 0.01f) << object->Name();
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

TEST_F(GameSceneTest, KeyboardTypesEveryAnswerLetterAndDeletes) {
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1));
  ScriptHooks hooks = MakeGameScriptHooks(App.Engine());
  // A set, so two keys with the same letter count once. Equal sizes together with every expected
  // letter being present mean that the keys type exactly the keyboard's letters and nothing else.
  std::set<std::u16string> typed;
  for (GameObject* object : App.Engine().AllObjects())
    if (auto* key = object->GetComponent<ClavierButtons>()) {
      EXPECT_NE(object->GetComponent<Button>(), nullptr);
      EXPECT_TRUE(object->GetComponent<Button>()->IsBoundTo("ClavierButtons", "ClickCharacter"));
      typed.insert(Utf8ToUtf16(key->character));
    }
  EXPECT_EQ(typed.size(), kKeyboardLetters.size());
  for (char16_t letter : kKeyboardLetters) {
    EXPECT_TRUE(typed.contains(std::u16string(1, letter)))
        << Utf16ToUtf8(std::u16string(1, letter));
    EXPECT_NE(hooks.Key(Utf16ToUtf8(std::u16string(1, letter))), nullptr);
  }
  EXPECT_NE(hooks.DeleteKey(), nullptr);
}

TEST_F(GameSceneTest, EveryButtonReachesAnOperationOfTheScene) {
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1));
  // Collects "Class.Operation" names, the form the script's click command takes. The comparison
  // goes one way: each listed operation needs a button, while a button bound to something not
  // listed goes unnoticed.
  std::set<std::string> bound;
  for (GameObject* object : App.Engine().AllObjects())
    if (auto* button = object->GetComponent<Button>())
      for (const ButtonBinding& binding : button->Bindings())
        bound.insert(std::string(binding.Target->ClassName()) + "." + binding.Operation);
  for (const char* operation : {"Demarage.PlayAll",
                                "Demarage.PlayToday",
                                "Demarage.PlayWeeak",
                                "Demarage.PlayRandom",
                                "Demarage.Homee",
                                "Demarage.NextLevel",
                                "Demarage.SoundManager",
                                "Demarage.Mouuve",
                                "Demarage.Write",
                                "Demarage.Rate",
                                "Demarage.More",
                                "LogoName.Signin",
                                "Demarage.Quit",
                                "InstintiateCareaux.Next",
                                "InstintiateCareaux.Precedent",
                                "InstintiateCareaux.RequestAide",
                                "InstintiateCareaux.ContinueAfterAds",
                                "InstintiateCareaux.VerifierAll",
                                "InstintiateCareaux.NextForTest",
                                "InstintiateCareaux.DeleteOneCharacter",
                                "InstintiateCareaux.DelleteAll",
                                "InstintiateCareaux.FillAll",
                                "LoadNew.LoadJson",
                                "PlayManager.MouveSprite"})
    EXPECT_TRUE(bound.contains(operation)) << operation;
}

TEST_F(GameSceneTest, ScriptSwipesAndTypesOneAnswer) {
  DataSaver progress = test::FreshProgress(1);
  // One character for each of the nine cells, with 0 for a cell not yet filled. Once letters are
  // in, the length in bytes differs from the number of cells: three Arabic letters and six zeros
  // make 3 * 2 + 6 = 12 bytes in UTF-8.
  progress.CharactersSaved[0] = "000000000";
  Start(test::LevelsOf({grids::Ring()}), progress);
  ASSERT_EQ(Run("click Demarage.PlayAll\n"
                "frames 2\n"
                "swipe 0 1\n"
                "dump\n"
                "type كتب\n"
                "dump\n"),
            0)
      << Errors;
  // Each dump prints one line, so the first line shows the board after the swipe and the second
  // after typing.
  std::string first, second;
  std::istringstream lines(Output.str());
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_NE(first.find("\"scene\":\"Game\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"slots\":[\"_ \",\"_ \",\"_ \"]"), std::string::npos) << first;
  // The swipe touched cells 0 and 1 only, but the selection holds the whole answer, 0 to 2.
  EXPECT_NE(first.find("\"selected\":[0,1,2]"), std::string::npos) << first;
  EXPECT_NE(first.find("\"ClavierPanel\""), std::string::npos) << first;
  EXPECT_NE(second.find("\"fill\":\"كتب000000\""), std::string::npos) << second;
  EXPECT_NE(second.find("\"score\":3"), std::string::npos) << second;
  // The last letter completes the answer, and the keyboard is put away without a further command.
  EXPECT_EQ(second.find("\"ClavierPanel\""), std::string::npos) << second;
  EXPECT_EQ(Persistent::instance->dataSaver.CharactersSaved[0], "كتب000000");
}

TEST_F(GameSceneTest, StartingTheGridOverIsAskedFirst) {
  DataSaver progress = test::FreshProgress(1);
  progress.CharactersSaved[0] = "كتب000000";
  Start(test::LevelsOf({grids::Ring()}), progress);
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\n"), 0) << Errors;
  Scene& scene = *App.Engine().ActiveScene();
  // Finds a button by its object's name, while the script's click goes by the bound operation. The
  // result tells whether the click was accepted.
  auto click = [&](std::string_view name) {
    return scene.FindObject(name)->GetComponent<Button>()->Click();
  };
  auto shown = [&] { return scene.FindObject("DelleteAllPanel")->ActiveSelf(); };

  ASSERT_TRUE(click("ClearGridButton"));
  EXPECT_TRUE(shown());
  ASSERT_TRUE(click("KeepButton"));
  EXPECT_FALSE(shown());
  // Opening the question and declining it must leave the saved letters untouched; they may go only
  // after the confirmation below.
  EXPECT_EQ(Persistent::instance->dataSaver.CharactersSaved[0], "كتب000000");

  ASSERT_TRUE(click("ClearGridButton"));
  ASSERT_EQ(Run("click InstintiateCareaux.DelleteAll\nframes 1\n"), 0) << Errors;
  EXPECT_FALSE(shown());
  EXPECT_EQ(Persistent::instance->dataSaver.CharactersSaved[0], "");
  // The saved text and the cells on the board are separate copies of the progress, so both are
  // checked.
  for (Careau* cell : App.Engine().FindObjectOfType<InstintiateCareaux>()->BlanCareaux)
    EXPECT_TRUE(cell->IsEmpty());
}

TEST_F(GameSceneTest, QuitAsksFirstAndATapBesideTheCardKeepsPlaying) {
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1));
  Scene& scene = *App.Engine().ActiveScene();
  GameObject& panel = *scene.FindObject("QuitConfirmPanel");
  // The menu's quit button only asks.
  EXPECT_NE(Run("click Demarage.Quit\n"), 0) << "no exit button before the question";
  ASSERT_EQ(Run("click QuitConfirm.Ask\nframes 1\n"), 0) << Errors;
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_FALSE(Links.QuitRequested());
  ASSERT_EQ(Run("click QuitConfirm.Stay\nframes 1\n"), 0) << Errors;
  EXPECT_FALSE(panel.ActiveSelf());

  // A press on the card keeps it; a press beside it closes it.
  ASSERT_EQ(Run("click QuitConfirm.Ask\nframes 1\n"), 0) << Errors;
  const Rect card = panel.FindChild("QuitConfirmCard")->GetComponent<RectTransform>()->WorldRect();
  const Vec2 on_card{card.X + 20, card.Y + 20};
  const Vec2 beside{card.X + 20, card.Y - 60};
  for (auto [where, stays] : {std::pair{on_card, true}, std::pair{beside, false}}) {
    App.Input().PointerDown(PointerInput::kMainFinger, where);
    App.RunFrame();
    App.Input().PointerUp(PointerInput::kMainFinger, where);
    App.RunFrame();
    EXPECT_EQ(panel.ActiveSelf(), stays);
  }
  EXPECT_FALSE(Links.QuitRequested());

  ASSERT_EQ(Run("click QuitConfirm.Ask\nclick Demarage.Quit\n"), 0) << Errors;
  EXPECT_TRUE(Links.QuitRequested());
}

TEST_F(GameSceneTest, TheSuccessCardCountsTheGridAndItsPointsAndLeavesTheGridInSight) {
  DataSaver progress = test::FreshProgress(2);
  progress.CharactersSaved[1] = "كتبل0حم00";  // the second grid lacks ط and ر
  Start(test::LevelsOf({grids::Ring(), grids::Ring()}), progress);
  Prefs.SetInt("MyScor", 40);
  Prefs.SetInt("MyIndexAllll", 1);
  App.Engine().LoadScene("Game");  // the controller reads the preferences as it starts
  App.RunFrame();
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\nswipe 6 7\ntype طر\nframes 2\n"), 0) << Errors;
  Scene& scene = *App.Engine().ActiveScene();
  GameObject& panel = *scene.FindObject("SuccesPanel");
  ASSERT_TRUE(panel.ActiveSelf());
  auto value = [&](std::string_view stat) {
    return panel.FindChild("Card")
        ->FindChild(stat)
        ->FindChild("Value")
        ->GetComponent<Text>()
        ->Value;
  };
  EXPECT_EQ(value("GridStat"), "2") << "counted from 1";
  EXPECT_EQ(value("WonStat"), "+2");
  EXPECT_EQ(value("TotalStat"), "42");
  // Nothing of the solved board is under the card.
  const Rect card = panel.FindChild("Card")->GetComponent<RectTransform>()->WorldRect();
  const Rect board = scene.FindObject("Board")->GetComponent<RectTransform>()->WorldRect();
  EXPECT_GE(card.Y, board.Y + board.Height);
  EXPECT_LE(card.Y + card.Height, ScreenMapping::kLayoutHeight - kBannerStripHeight);
  ASSERT_EQ(Run("click Demarage.NextLevel\nframes 1\n"), 0) << Errors;
}

TEST_F(GameSceneTest, TheMenuSaysSoEveryTimeOnceEveryGridIsSolved) {
  DataSaver progress = test::FreshProgress(2);
  progress.CharactersSaved = {"كتبل0حمطر", "كتبل0حمط0"};
  Start(test::LevelsOf({grids::Ring(), grids::Ring()}), progress);
  auto notice_shown = [&] {
    Output.str("");
    EXPECT_EQ(Run("dump\n"), 0) << Errors;
    return Output.str().find("\"AllSolvedNotice\"") != std::string::npos;
  };
  EXPECT_FALSE(notice_shown()) << "grid 2 is not solved yet";

  // The last word of the last grid: the next button finds no grid after it.
  ASSERT_EQ(Run("click Demarage.PlayToday\nframes 2\nswipe 6 7\ntype ر\nframes 2\n"
                "click Demarage.NextLevel\nframes 2\n"),
            0)
      << Errors;
  EXPECT_TRUE(notice_shown());
  // Each return to the menu says it again, and the notice offers today's grid and a random one.
  for (const char* offer : {"Demarage.PlayToday", "Demarage.PlayRandom"}) {
    ASSERT_EQ(Run(std::string("click ") + offer + "\nframes 2\n"), 0) << Errors;
    EXPECT_FALSE(notice_shown()) << "on the board";
    ASSERT_EQ(Run("click Demarage.Homee\nframes 2\n"), 0) << Errors;
    EXPECT_TRUE(notice_shown()) << offer;
  }
  App.Engine().LoadScene("Game");
  App.RunFrame();
  EXPECT_TRUE(notice_shown()) << "in a new game scene too";
  Scene& scene = *App.Engine().ActiveScene();
  for (const char* offer : {"SolvedPlayToday", "SolvedPlayRandom"})
    EXPECT_TRUE(scene.FindObject(offer)->GetComponent<Button>()->IsPressable()) << offer;
}

// The boxes of a row of answer slots that are shown, from the first slot on.
std::vector<GameObject*> ShownBoxes(GameObject& row) {
  std::vector<GameObject*> shown;
  for (const auto& box : row.Children())
    if (box->ActiveSelf()) shown.push_back(box.get());
  return shown;
}

TEST_F(GameSceneTest, EachAnswerSlotHasItsOwnBoxWithTheLetterCentredFromTheRight) {
  DataSaver progress = test::FreshProgress(2);
  progress.CharactersSaved[0] = "ك000000ط0";
  Start(test::LevelsOf({grids::Ring(), grids::TwoWords()}), progress);
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\nswipe 0 1\n"), 0) << Errors;
  Scene& scene = *App.Engine().ActiveScene();
  GameObject& row = *scene.FindObject("QuestionPanel")->FindChild("Slots");
  const Rect strip = scene.FindObject("QuestionPanel")->GetComponent<RectTransform>()->WorldRect();
  std::vector<GameObject*> boxes = ShownBoxes(row);
  ASSERT_EQ(boxes.size(), 3u) << "slots ك _ _";
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Rect box = boxes[i]->GetComponent<RectTransform>()->WorldRect();
    EXPECT_GE(box.X, strip.X);
    EXPECT_LE(box.X + box.Width, strip.X + strip.Width);
    EXPECT_GE(box.Y, strip.Y) << "inside the strip, nothing hangs below it";
    EXPECT_LE(box.Y + box.Height, strip.Y + strip.Height);
    if (i > 0) {
      const Rect before = boxes[i - 1]->GetComponent<RectTransform>()->WorldRect();
      EXPECT_LE(box.X + box.Width, before.X) << "slot " << i << " left of slot " << i - 1;
    }
    GameObject& letter = *boxes[i]->FindChild("Letter");
    const Text& text = *letter.GetComponent<Text>();
    EXPECT_EQ(text.Align, TextAlign::Center);
    EXPECT_EQ(text.VerticalAlign, TextVerticalAlign::Middle);
    const Rect inside = letter.GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(inside.X, box.X, 0.01f);
    EXPECT_NEAR(inside.Width, box.Width, 0.01f);
  }
  ASSERT_EQ(Run("type ت\n"), 0) << Errors;
  boxes = ShownBoxes(row);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0]->FindChild("Letter")->GetComponent<Text>()->Value, ShapeArabic("ك"));
  EXPECT_EQ(boxes[1]->FindChild("Letter")->GetComponent<Text>()->Value, ShapeArabic("ت"));
  EXPECT_EQ(boxes[2]->FindChild("Letter")->GetComponent<Text>()->Value, "");
  EXPECT_FALSE(scene.FindObject("Answer")->GetComponent<Text>()->IsEnabled())
      << "the boxes stand for the answer label";
  Output.str("");
  ASSERT_EQ(Run("dump\n"), 0) << Errors;
  EXPECT_NE(Output.str().find("\"slots\":[\"ك\",\"ت\",\"_ \"]"), std::string::npos) << Output.str();

  // Two words: the space between them is a gap, not a box.
  ASSERT_EQ(Run("press 4\nrelease\nclick Demarage.Homee\nframes 2\nclick Demarage.PlayToday\n"
                "frames 2\nswipe 0 1\n"),
            0)
      << Errors;
  boxes = ShownBoxes(row);
  ASSERT_EQ(boxes.size(), 4u) << "من ذا: four letters in five slots";
  const Rect second = boxes[1]->GetComponent<RectTransform>()->WorldRect();
  const Rect third = boxes[2]->GetComponent<RectTransform>()->WorldRect();
  const Rect first = boxes[0]->GetComponent<RectTransform>()->WorldRect();
  EXPECT_GT(second.X - (third.X + third.Width), first.X - (second.X + second.Width) + 10.0f);
}

TEST_F(GameSceneTest, ARefusedWordShakesInRedAMomentThenGoesAndChangesNothing) {
  DataSaver progress = test::FreshProgress(1);
  progress.CharactersSaved[0] = "ك000000ط0";
  Start(test::LevelsOf({grids::Ring()}), progress);
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\nswipe 0 1\ntype تم\ndump\n"), 0) << Errors;
  const std::string at_once = Output.str();
  Scene& scene = *App.Engine().ActiveScene();
  GameObject& refused = *scene.FindObject("RefusedWord");
  ASSERT_TRUE(refused.ActiveSelf()) << "the word stays to be read";
  std::vector<GameObject*> boxes = ShownBoxes(refused);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2]->FindChild("Letter")->GetComponent<Text>()->Value, ShapeArabic("م"));
  for (GameObject* box : boxes) EXPECT_EQ(box->GetComponent<Image>()->Color, palette::Error);
  EXPECT_FALSE(scene.FindObject("QuestionPanel")->ActiveSelf()) << "closed as the check does";

  float widest = 0.0f;
  auto& rect = *refused.GetComponent<RectTransform>();
  for (int frame = 0; frame < 20; ++frame) {
    App.RunFrame();
    widest = std::max(widest, std::abs(rect.AnchoredPosition.X));
  }
  EXPECT_GT(widest, 4.0f) << "it shakes from side to side";
  Output.str("");
  ASSERT_EQ(Run("wait 1\ndump\n"), 0) << Errors;
  EXPECT_FALSE(refused.ActiveSelf());
  EXPECT_EQ(rect.AnchoredPosition.X, 0.0f);
  EXPECT_EQ(Output.str(), at_once) << "the same state before and after";
  EXPECT_EQ(Persistent::instance->dataSaver.CharactersSaved[0], "ك000000ط0");

  // A new word at once ends the refused one's moment.
  ASSERT_EQ(Run("swipe 0 1\ntype تم\nswipe 0 3\nframes 1\n"), 0) << Errors;
  EXPECT_FALSE(refused.ActiveSelf());
}

TEST_F(GameSceneTest, AnAcceptedWordsNewLettersPopIntoTheirCells) {
  DataSaver progress = test::FreshProgress(1);
  progress.CharactersSaved[0] = "ك000000ط0";
  Start(test::LevelsOf({grids::Ring()}), progress);
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\nswipe 0 1\ntype تب\n"), 0) << Errors;
  InstintiateCareaux& board = *App.Engine().FindObjectOfType<InstintiateCareaux>();
  auto scale = [&](int cell) {
    return board.instintiatedCareaux.at(static_cast<std::size_t>(cell))
        ->gameObject()
        .FindChild("Label")
        ->GetComponent<RectTransform>()
        ->LocalScale.X;
  };
  EXPECT_LT(scale(1), 0.9f) << "a new letter starts small";
  EXPECT_LT(scale(2), 0.9f);
  EXPECT_EQ(scale(0), 1.0f) << "the letter that was there stays";
  Output.str("");
  ASSERT_EQ(Run("dump\nwait 0.5\ndump\n"), 0) << Errors;
  EXPECT_EQ(scale(1), 1.0f);
  EXPECT_EQ(scale(2), 1.0f);
  std::istringstream lines(Output.str());
  std::string during, after;
  std::getline(lines, during);
  std::getline(lines, after);
  EXPECT_EQ(during, after) << "cells are where they were, at every moment";
}

TEST_F(GameSceneTest, AnArmedHintIsMarkedAndTheHelpCardGoesWithATapBesideIt) {
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1),
        [](Persistent& state) { state.test = zr::Test::Yes; });
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\n"), 0) << Errors;
  Scene& scene = *App.Engine().ActiveScene();
  GameObject& caption = *scene.FindObject("HintArmedCaption");
  const Image& button = *scene.FindObject("HintButton")->GetComponent<Image>();
  EXPECT_FALSE(caption.ActiveSelf());
  EXPECT_EQ(button.Color, palette::AccentSoft);

  ASSERT_EQ(Run("click InstintiateCareaux.RequestAide\nframes 1\n"), 0) << Errors;
  EXPECT_TRUE(caption.ActiveSelf());
  EXPECT_EQ(button.Color, palette::Selected);
  GameObject& help = *scene.FindObject("AideOuPanel");
  ASSERT_TRUE(help.ActiveSelf());
  const Rect card = help.FindChild("Card")->GetComponent<RectTransform>()->WorldRect();
  for (auto [where, stays] : {std::pair{Vec2{card.X + 30, card.Y + 30}, true},
                              std::pair{Vec2{card.X + 30, card.Y - 80}, false}}) {
    App.Input().PointerDown(PointerInput::kMainFinger, where);
    App.RunFrame();
    App.Input().PointerUp(PointerInput::kMainFinger, where);
    App.RunFrame();
    EXPECT_EQ(help.ActiveSelf(), stays);
  }
  EXPECT_TRUE(caption.ActiveSelf()) << "closing the card keeps the hint";

  ASSERT_EQ(Run("swipe 0 1\nframes 1\n"), 0) << Errors;
  EXPECT_FALSE(Demarage::PlayerWhantHelp);
  EXPECT_FALSE(caption.ActiveSelf());
  EXPECT_EQ(button.Color, palette::AccentSoft);
}

TEST_F(GameSceneTest, PlayButtonIconIsIdleWhenTheMenuComesBack) {
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1));
  Scene& scene = *App.Engine().ActiveScene();
  // This pointer is used again after the trip to the board and back, so the test relies on both
  // being views of one scene that stays loaded.
  auto* icon = scene.FindObject("PlayIcon")->GetComponent<PlayManager>();
  ASSERT_EQ(Run("frames 1\n"), 0) << Errors;
  EXPECT_EQ(icon->image->Sprite, "play");
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\n"), 0) << Errors;
  EXPECT_TRUE(icon->go) << "the press started the loading sign";
  ASSERT_EQ(Run("click Demarage.Homee\nframes 2\n"), 0) << Errors;
  EXPECT_FALSE(icon->go);
  EXPECT_EQ(icon->image->Sprite, "play");
  // The angle must be put back as well as the picture, or the idle icon would come back tilted.
  EXPECT_EQ(icon->rect->Rotation, 0.0f);
}

TEST_F(GameSceneTest, ClueCellPressCancelsThroughItsBinder) {
  DataSaver progress = test::FreshProgress(1);
  progress.CharactersSaved[0] = "000000000";
  Start(test::LevelsOf({grids::Ring()}), progress);
  // The swipe selects an answer and opens its slots. The press on clue cell 4 then has to undo
  // both: no slots left and no keyboard shown.
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\nswipe 2 5\npress 4\nrelease\ndump\n"), 0)
      << Errors;
  EXPECT_NE(Output.str().find("\"slots\":[]"), std::string::npos) << Output.str();
  EXPECT_EQ(Output.str().find("\"ClavierPanel\""), std::string::npos) << Output.str();
}

TEST_F(GameSceneTest, NewGridsButtonShowsWhenTheCloudHasMoreAndDownloadsThem) {
  const Levels cloud_grids = test::LevelsOf({grids::Ring(), grids::Ring(), grids::TwoWords()});
  ASSERT_TRUE(Cloud.Seed({"levels"}, WriteRecord(cloud_grids)));
  Net.SetReachability(InternetReachability::ReachableViaLocalAreaNetwork);
  // The loader saw grid 2 in the cloud, past the last local grid 1.
  Start(test::LevelsOf({grids::Ring(), grids::Ring()}), test::FreshProgress(2),
        [](Persistent& state) {
          // These are the indexes of the last grids, counted from 0: two local grids end at 1,
          // three in the cloud end at 2. The button shows because 2 is greater than 1.
          state.OldLastMirvela = 1;
          state.NewLastMirvela = 2;
        });
  // The download takes more than the click itself, so ten frames are run before the second dump.
  ASSERT_EQ(Run("dump\nclick LoadNew.LoadJson\nframes 10\ndump\n"), 0) << Errors;
  std::string before, after;
  std::istringstream lines(Output.str());
  std::getline(lines, before);
  std::getline(lines, after);
  EXPECT_NE(before.find("\"shown\":[\"Menu\",\"LoadNewButton\"]"), std::string::npos) << before;
  EXPECT_NE(after.find("\"shown\":[\"Menu\"]"), std::string::npos) << after;
  EXPECT_NE(after.find("\"grids\":3"), std::string::npos) << after;
  EXPECT_EQ(Persistent::instance->levels, cloud_grids);
  // The local index has caught up with the one in the cloud, which is what keeps the button away
  // from now on.
  EXPECT_EQ(Persistent::instance->OldLastMirvela, 2);
  // The new grids must also be on disk, as the very record the cloud holds, or they would be lost
  // when the app closes.
  Result<std::string> file = ReadWholeFile(Folder.Path() + "/mirvelaDadasa.json");
  ASSERT_TRUE(file);
  EXPECT_EQ(file.Value(), WriteRecord(cloud_grids));

  // Back on the menu after a grid, the button stays away: nothing newer is announced.
  ASSERT_EQ(Run("click Demarage.PlayToday\nframes 2\nclick Demarage.Homee\nframes 2\ndump\n"), 0)
      << Errors;
  EXPECT_NE(Output.str().find("\"shown\":[\"Menu\"]"), std::string::npos) << Output.str();
}

TEST_F(GameSceneTest, NewGridsButtonStaysHiddenWhenNothingNewIsKnown) {
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1));  // offline at start: both 0
  ASSERT_EQ(Run("dump\n"), 0) << Errors;
  EXPECT_NE(Output.str().find("\"shown\":[\"Menu\"]"), std::string::npos) << Output.str();
  // A script click on a button that is not shown fails with a non-zero status instead of reaching
  // the operation behind it.
  EXPECT_NE(Run("click LoadNew.LoadJson\n"), 0);
}

// A grid of that size, clue cells but for one word of two letters in the first row.
Level GridOfSize(int width, int height) {
  Level grid{
      width,   height, std::vector<std::string>(static_cast<std::size_t>(width * height), "QNA"),
      {"0 1"}, {"?"},  {"كت"}};
  // Every cell starts with the clue mark "QNA"; taking it off cells 0 and 1 makes them the letter
  // cells that the entry "0 1" refers to. The width must be at least 2 for both to lie in the
  // first row.
  grid.TypeCareaux.Set(0, "");
  grid.TypeCareaux.Set(1, "");
  return grid;
}

class BoardSizeTest : public GameSceneTest,
                      public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BoardSizeTest, BoardFillsItsAreaAndStaysAboveTheClue) {
  auto [width, height] = GetParam();
  Start(test::LevelsOf({GridOfSize(width, height)}), test::FreshProgress(1));
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\n"), 0) << Errors;
  Scene& scene = *App.Engine().ActiveScene();
  auto world = [&](std::string_view name) {
    return scene.FindObject(name)->GetComponent<RectTransform>()->WorldRect();
  };
  const Rect board = world("Board");
  const Rect area = world("BoardArea");
  const Rect clue = world("Question");
  const Rect tools = world("ToolBar");
  // World positions are sums and products of floats, so edges that should meet may differ by a
  // tiny amount.
  constexpr float kSlack = 0.01f;
  EXPECT_GE(board.X, area.X - kSlack);
  EXPECT_LE(board.X + board.Width, area.X + area.Width + kSlack);
  EXPECT_GE(board.Y, tools.Y + tools.Height - kSlack);
  EXPECT_LE(board.Y + board.Height, clue.Y + kSlack);
  // Centred, and as large as the area allows (small grids up to a limit).
  EXPECT_NEAR(board.X + board.Width / 2, area.X + area.Width / 2, 0.5f);
  // A board is large enough if it fills the area's width, or fills its height, or has cells at
  // least 90 wide. The last case is for small grids: a 3 x 3 board with cells of 90 is only 270
  // wide and may leave room on both sides.
  EXPECT_TRUE(std::abs(board.Width - area.Width) < 0.5f ||
              std::abs(board.Height - area.Height) < 0.5f || board.Width / width >= 90.0f)
      << board.Width << " x " << board.Height;
}

TEST_F(GameSceneTest, FingerOnTheScaledBoardReachesTheCellsUnderIt) {
  // 10 x 12 cells do not fit at their layout size: the board is shrunk, and a finger must
  // still find the cell it is drawn over.
  Start(test::LevelsOf({GridOfSize(10, 12)}), test::FreshProgress(1));
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\n"), 0) << Errors;
  InstintiateCareaux& board = *App.Engine().FindObjectOfType<InstintiateCareaux>();
  // The centre comes from the world rectangle, so it includes the board's scale. It is later
  // passed as a window pixel, which is right as long as the window shows the layout at its own
  // size.
  auto centre = [&](int cell) {
    Rect rect = board.instintiatedCareaux.at(static_cast<std::size_t>(cell))
                    ->GetComponent<RectTransform>()
                    ->WorldRect();
    return Vec2{rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
  };
  // A precondition: if the cells were not shrunk, the test would pass without trying the scaled
  // case.
  ASSERT_LT(board.instintiatedCareaux[0]->GetComponent<RectTransform>()->WorldRect().Width, 59.0f);
  App.Input().PointerDown(PointerInput::kMainFinger, centre(1));
  App.RunFrame();
  App.Input().PointerMove(PointerInput::kMainFinger, centre(0));
  App.RunFrame();
  App.Input().PointerUp(PointerInput::kMainFinger, centre(0));
  App.RunFrame();
  // The cells are kept in the order the finger met them, 1 then 0, and still match answer 0, which
  // is written "0 1".
  EXPECT_EQ(board.FirstCareauxDraged, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(InstintiateCareaux::CurrentCareauxToUse, 0);
}

TEST_F(GameSceneTest, ASlideOnAZoomedAndMovedBoardSelectsTheCellsUnderTheFinger) {
  Start(test::LevelsOf({GridOfSize(10, 12)}), test::FreshProgress(1));
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\nwheel 5 ctrl\ndump\nwheel 10 ctrl\ndump\n"), 0)
      << Errors;
  std::string first_zoom, second_zoom;
  std::istringstream dumps(Output.str());
  std::getline(dumps, first_zoom);
  std::getline(dumps, second_zoom);
  EXPECT_NE(first_zoom.find("\"zoom\":[1.5,1.5]"), std::string::npos) << first_zoom;
  // The second turn of the wheel is twice as large and changes nothing, so 1.5 is the upper limit.
  EXPECT_NE(second_zoom.find("\"zoom\":[1.5,1.5]"), std::string::npos)
      << "no further: " << second_zoom;

  Scene& scene = *App.Engine().ActiveScene();
  auto world = [&](std::string_view name) {
    return scene.FindObject(name)->GetComponent<RectTransform>()->WorldRect();
  };
  const Rect area = world("BoardArea");
  // A board that fits its area would have nothing to move, and the drag below would prove nothing.
  ASSERT_GT(world("Board").Width, area.Width);
  // Move mode: the board's upper-left corner is dragged into view, and no further.
  ASSERT_EQ(Run("click Demarage.Mouuve\n"), 0) << Errors;
  const Vec2 middle = area.Center();
  App.Input().PointerDown(PointerInput::kMainFinger, middle);
  App.RunFrame();
  // A drag of 600 each way would carry the board well past the area's corner. Meeting that corner
  // within 0.01 shows that the move is held back at the edge.
  App.Input().PointerMove(PointerInput::kMainFinger, middle + Vec2{600, 600});
  App.RunFrame();
  App.Input().PointerUp(PointerInput::kMainFinger, middle + Vec2{600, 600});
  App.RunFrame();
  const Rect board = world("Board");
  EXPECT_NEAR(board.X, area.X, 0.01f);
  EXPECT_NEAR(board.Y, area.Y, 0.01f);
  // Until writing is switched on again, a drag would move the board instead of selecting cells.
  ASSERT_EQ(Run("click Demarage.Write\n"), 0) << Errors;

  // Cell i lies in column i % 10 and row i / 10 of the board as it is now placed.
  auto centre = [&](int cell) {
    const float w = board.Width / 10;
    const float h = board.Height / 12;
    // For cell 1 that is column 1, row 0: 1.5 cell widths from the left and half a cell height
    // from the top. Cells 0 and 1 lie in the corner just brought into view, so the finger can
    // reach them.
    return Vec2{board.X + (static_cast<float>(cell % 10) + 0.5f) * w,
                board.Y + (static_cast<float>(cell / 10) + 0.5f) * h};
  };
  InstintiateCareaux& grid = *App.Engine().FindObjectOfType<InstintiateCareaux>();
  App.Input().PointerDown(PointerInput::kMainFinger, centre(1));
  App.RunFrame();
  App.Input().PointerMove(PointerInput::kMainFinger, centre(0));
  App.RunFrame();
  App.Input().PointerUp(PointerInput::kMainFinger, centre(0));
  App.RunFrame();
  EXPECT_EQ(grid.FirstCareauxDraged, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(InstintiateCareaux::CurrentCareauxToUse, 0);
}

TEST_F(GameSceneTest, FirstBundledGridReadsRightToLeftWithItsClueColumnOnTheRight) {
  // As the grids are built: column 0 at the left edge, the clue column at the right, and an
  // across answer ("10 9 8 7") running from right to left, as Arabic reads.
  const Result<std::string> text = ReadWholeFile(ZR_ASSET_DIR "/grids/levels.json");
  // Stops here with the reader's message if the file cannot be read, because Value is taken right
  // after; the parsed record is handled in the same way.
  ASSERT_TRUE(text) << text.ErrorMessage();
  const Result<Levels> series = ReadRecord<Levels>(text.Value());
  ASSERT_TRUE(series) << series.ErrorMessage();
  const Level grid = series.Value().level.at(0);
  Start(test::LevelsOf({grid}), test::FreshProgress(1));
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\n"), 0) << Errors;
  InstintiateCareaux& board = *App.Engine().FindObjectOfType<InstintiateCareaux>();
  auto left = [&](int cell) {
    return board.instintiatedCareaux.at(static_cast<std::size_t>(cell))
        ->GetComponent<RectTransform>()
        ->WorldRect()
        .X;
  };
  const int width = grid.HorizontalCareaux;
  EXPECT_LT(left(0), left(width - 1));
  int across = 0;
  for (const std::string& entry : grid.CareauxToUse) {
    std::vector<int> cells;
    std::istringstream items(entry);
    // An entry is a list of cell numbers separated by spaces; the loop ends when no further number
    // can be read.
    for (int cell = 0; items >> cell;) cells.push_back(cell);
    // Dividing by the width gives a cell's row. With a width of 11, cells 10 and 9 are both in row
    // 0, so the answer runs across; 10 and 21 are in rows 0 and 1, so it runs down and is skipped.
    if (cells.size() < 2 || cells[0] / width != cells[1] / width) continue;
    ++across;
    for (std::size_t j = 1; j < cells.size(); ++j)
      EXPECT_LT(left(cells[j]), left(cells[j - 1])) << entry;
  }
  // Without at least one across answer the loop above would have compared nothing.
  EXPECT_GT(across, 0);
}

// From 9 cells to 225, with one board higher than wide and one wider than high, since the shape
// decides which side of the area limits the size.
INSTANTIATE_TEST_SUITE_P(GameScene, BoardSizeTest,
                         ::testing::Values(std::pair{3, 3}, std::pair{6, 6}, std::pair{10, 12},
                                           std::pair{15, 15}, std::pair{12, 6}));

class StoreButtonsTest : public GameSceneTest, public ::testing::WithParamInterface<Store> {};

TEST_P(StoreButtonsTest, RateAndMoreShowOnlyForTheMainStore) {
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1), [](Persistent& state) {
    state.store = GetParam();
    state.LinkStore = "https://store.example/zerunda";
  });
  const int expected = GetParam() == Store::PlayStoree ? 0 : 1;
  EXPECT_EQ(Run("click Demarage.Rate\n"), expected) << Errors;
  EXPECT_EQ(Run("click Demarage.More\n"), expected) << Errors;
  EXPECT_EQ(Run("click QuitConfirm.Ask\n"), 0) << "the other buttons stay: " << Errors;
}

TEST_F(GameSceneTest, AStoreLinkLeftUnsetHidesItsButton) {
  struct Case {
    std::string store_link;
    std::string developer_page;
    bool rate_shown, more_shown;
  };
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1));
  for (const Case& c : {Case{"", "https://store.example/dev", false, true},
                        Case{"https://store.example/zerunda", "", true, false}}) {
    App.Engine().RegisterScene("Game", [&c](Scene& scene) {
      BuildGameScene(scene, GameSceneSettings{.DeveloperPage = c.developer_page});
    });
    Persistent::instance->LinkStore = c.store_link;
    App.Engine().LoadScene("Game");
    App.RunFrame();
    EXPECT_EQ(Run("click Demarage.Rate\n") == 0, c.rate_shown) << c.store_link;
    EXPECT_EQ(Run("click Demarage.More\n") == 0, c.more_shown) << c.developer_page;
  }
  EXPECT_EQ(Links.OpenedLinks(), (std::vector<std::string>{"https://store.example/dev",
                                                           "https://store.example/zerunda"}));
}

// The stores are listed by hand, so a new value of Store is tested only once it is added here.
INSTANTIATE_TEST_SUITE_P(GameScene, StoreButtonsTest,
                         ::testing::Values(Store::PlayStoree, Store::Ios,
                                           Store::SumsangAndHuwawei));

}  // namespace
}  // namespace zr
