#pragma once
// A small "Game" scene for the board's tests: the state object with the grids and progress
// the test gives, the ad controller, the game controller, the board with its two cell
// templates, panels, labels, a key for every letter the fixture grids use and a delete key.
// Clips have fixed lengths, so that waits are known.

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "board/Careau.h"
#include "board/ClavierButtons.h"
#include "board/InstintiateCareaux.h"
#include "data/DataSaver.h"
#include "data/Levels.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/random/RandomSource.h"
#include "platform/runtime/Log.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchBinder.h"
#include "scenes/GameScene.h"
#include "scenes/Palette.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"
#include "support/GameFixture.h"

namespace zr::test {

inline AudioClip ClipOfLength(std::string name, double seconds) {
  AudioClip clip;
  clip.Name = std::move(name);
  clip.SampleRate = 1000;
  clip.Samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
  return clip;
}

inline constexpr Color ToColor(Rgba c) {
  return {c.R, c.G, c.B, c.A};
}
inline constexpr Color kSelectedColor = ToColor(palette::Selected);
inline constexpr Color kNormalColor = ToColor(palette::LetterCell);

class BoardFixture : public GameFixture {
 protected:
  static constexpr double kSelectedLength = 0.1;
  static constexpr double kKeyLength = 0.05;
  static constexpr float kCell = 60.0f;

  BoardFixture()
      : SelectedClip(ClipOfLength("Selected", kSelectedLength)),
        KeyClip(ClipOfLength("KeyClick", kKeyLength)),
        EffectClips{ClipOfLength("SuccesAnswer", 0.2), ClipOfLength("WrangAnswer", 0.2),
                    ClipOfLength("DelleteOneCharacter", 0.05), ClipOfLength("SuccesLevel", 1.0),
                    ClipOfLength("WrangSelected", 0.1)} {
    ResetGameStatics();
  }
  ~BoardFixture() override { ResetGameStatics(); }

  // Builds the scene with these grids and this progress; the menu is shown.
  void Build(Levels levels, DataSaver progress = {}, zr::Test test = zr::Test::No) {
    StartScene("Game", [&](Scene& scene) {
      State = &scene.CreateObject("Persistent").AddComponent<Persistent>();
      State->levels = std::move(levels);
      State->dataSaver = std::move(progress);
      State->test = test;
      State->LinkStore = "https://store.example/zerunda";
      Ads_ = &scene.CreateObject("AdManager").AddComponent<AdManager>();

      GameObject& controller = scene.CreateObject("Demarage");
      controller.AddComponent<SoundPlayer>();
      Controller = &controller.AddComponent<Demarage>();
      Controller->MaxCharactersToView = 3;
      Controller->SuccesAnswer = &EffectClips[0];
      Controller->WrangAnswer = &EffectClips[1];
      Controller->DelleteOneCharacter = &EffectClips[2];
      Controller->SuccesLevel = &EffectClips[3];
      Controller->Selected = &SelectedClip;
      Controller->WrangSelected = &EffectClips[4];

      Menu = &scene.CreateObject("Menu");
      AllSolved = &Menu->CreateChild("AllSolvedNotice");
      AllSolved->SetActive(false);
      Panel = &scene.CreateObject("MirvelaPanel");
      Success = &scene.CreateObject("SuccesPanel");
      Success->SetActive(false);
      Help = &scene.CreateObject("AideOuPanel");
      Help->SetActive(false);
      Interstitial = &scene.CreateObject("InterstitialInWay");
      Interstitial->SetActive(false);
      Write = &Panel->CreateChild("WriteButton");
      Move = &Panel->CreateChild("MouveButton");
      FillButton = &Panel->CreateChild("FillAndVerificateButton");
      NextTestButton = &Panel->CreateChild("NextButton");
      SoundSprite = &Panel->CreateChild("SoundButton").AddComponent<Image>();

      GameObject& board_object = Panel->CreateChild("Board");
      // One cell in size: the board grows to the grid and the layout fills its rows.
      board_object.AddComponent<RectTransform>().Place({0.5f, 0.3f}, {kCell, kCell});
      GridLayout& layout = board_object.AddComponent<GridLayout>();
      layout.CellSize = {kCell, kCell};
      layout.StartCorner = GridCorner::UpperLeft;
      board_object.AddComponent<SoundPlayer>();
      Board = &board_object.AddComponent<InstintiateCareaux>();
      Board->demarage = Controller;
      Board->Selected = &SelectedClip;
      Board->SelectedColor = kSelectedColor;
      Board->NormalColor = kNormalColor;
      Board->PrefabB = &CellTemplate(scene, "PrefabB", kNormalColor, true);
      Board->PrefabN = &CellTemplate(scene, "PrefabN", ToColor(palette::ClueCell), false);
      Board->Question = &Panel->CreateChild("Question").AddComponent<Text>();
      Board->scors = &Panel->CreateChild("scors").AddComponent<Text>();
      Board->MirvelaNumber = &Panel->CreateChild("MirvelaNumber").AddComponent<Text>();
      Board->QuestionPanel = &Panel->CreateChild("QuestionPanel");
      Board->Answer = &Board->QuestionPanel->CreateChild("Answer").AddComponent<Text>();
      Board->QuestionPanel->SetActive(false);
      Board->ClavierPanel = &Panel->CreateChild("ClavierPanel");
      Board->AideOuPanel = Help;
      Board->InterstitialInWay = Interstitial;
      for (const char* letter : kLetters) {
        GameObject& key = Board->ClavierPanel->CreateChild(std::string("Key ") + letter);
        key.AddComponent<SoundPlayer>().Clip = &KeyClip;
        key.AddComponent<ClavierButtons>().character = letter;
      }
      Board->ClavierPanel->SetActive(false);

      Controller->SuccesPanel = Success;
      Controller->Menu = Menu;
      Controller->MirvelaPanel = Panel;
      Controller->WriteButton = Write;
      Controller->MouveButton = Move;
      Controller->FillAndVerificateButton = FillButton;
      Controller->NextButton = NextTestButton;
      Controller->SoundButtonDown = SoundSprite;
      Controller->instintiateCareaux = Board;
      Controller->AideOuPanel = Help;
      Controller->AllSolvedNotice = AllSolved;
      Controller->DeveloperPage = "https://store.example/developer";
    });
  }

  // Builds the scene and opens the All mode on grid `index`.
  void Open(Levels levels, DataSaver progress = {}, int index = 0, zr::Test test = zr::Test::No) {
    Prefs.SetInt("MyIndexAllll", index);
    Build(std::move(levels), std::move(progress), test);
    Controller->PlayAll();
    Frame();  // the cells go live
  }

  GameObject& CellTemplate(Scene& scene, std::string name, Color color, bool letter) {
    GameObject& cell = scene.CreateTemplate(std::move(name));
    cell.AddComponent<RectTransform>();
    cell.AddComponent<Image>().Color = color;
    BindCellTouches(cell.AddComponent<TouchBinder>(), letter);
    cell.AddComponent<Careau>();
    cell.CreateChild("Label").AddComponent<Text>();
    return cell;
  }

  Careau& Cell(int index) {
    return *Board->instintiatedCareaux.at(static_cast<std::size_t>(index));
  }
  std::string Shown(int index) { return Cell(index).Shown(); }
  Color ColorOf(int index) { return Cell(index).gameObject().GetComponent<Image>()->Color; }
  std::vector<int> Selected() {
    std::vector<int> numbers;
    for (Careau* cell : Board->CareauxSelected) numbers.push_back(cell->Number);
    return numbers;
  }

  // A finger pressed on a, reaching b, lifted; then frames until the selection is settled.
  void Swipe(int a, int b) {
    Cell(a).OnDown();
    Cell(a).OnDrag();
    Cell(b).OnDrag();
    Cell(a).OnMouseUp();
    Settle();
  }
  void Settle() {
    for (int frame = 0; frame < 600 && Board->IsPresentingSelection(); ++frame) Frame();
  }

  ClavierButtons& Key(std::string_view letter) {
    for (ClavierButtons* key : Engine.FindObjectsOfType<ClavierButtons>())
      if (key->character == letter) return *key;
    ADD_FAILURE() << "no key for " << letter;
    return *Engine.FindObjectsOfType<ClavierButtons>().front();
  }
  // Presses the keys of each letter in turn, waiting for each to write.
  void Type(const std::vector<std::string>& letters) {
    for (const std::string& letter : letters) {
      ClavierButtons& key = Key(letter);
      key.ClickCharacter();
      for (int frame = 0; frame < 600 && key.PendingPresses() > 0; ++frame) Frame();
    }
  }

  std::string Label(Text* text) { return text ? text->Value : std::string(); }

  static constexpr const char* kLetters[] = {
      "ا", "ب", "ت", "ث", "ج", "ح", "خ", "د", "ذ", "ر", "ز", "س", "ش", "ص", "ض", "ط", "ظ", "ع",
      "غ", "ف", "ق", "ك", "ل", "م", "ن", "ه", "و", "ي", "ء", "أ", "إ", "آ", "ؤ", "ئ", "ة", "ى"};

  LogCapture Quiet;  // the controller logs every frame; tests look at lines they capture themselves
  AudioClip SelectedClip;
  AudioClip KeyClip;
  AudioClip EffectClips[5];

  Persistent* State = nullptr;
  AdManager* Ads_ = nullptr;
  Demarage* Controller = nullptr;
  InstintiateCareaux* Board = nullptr;
  GameObject* Menu = nullptr;
  GameObject* AllSolved = nullptr;
  GameObject* Panel = nullptr;
  GameObject* Success = nullptr;
  GameObject* Help = nullptr;
  GameObject* Interstitial = nullptr;
  GameObject* Write = nullptr;
  GameObject* Move = nullptr;
  GameObject* FillButton = nullptr;
  GameObject* NextTestButton = nullptr;
  Image* SoundSprite = nullptr;
};

// Grids of the tests.
namespace grids {

// 3x3, the clue cell in the middle:   ك ت ب / ل _ ح / م ط ر
// entries: 0 "0 1 2" كتب, 1 "0 3 6" كلم, 2 "2 5 8" بحر, 3 "6 7 8" مطر
inline Level Ring() {
  return Level{3,
               3,
               {"", "", "", "", "QNA", "", "", "", ""},
               {"0 1 2", "0 3 6", "2 5 8", "6 7 8"},
               {"كتب سؤال", "كلم سؤال", "بحر سؤال", "مطر سؤال"},
               {"كتب", "كلم", "بحر", "مطر"}};
}

// 4x2: one answer of two words over the top row, clue cells below.
inline Level TwoWords() {
  return Level{4, 2, {"", "", "", "", "A", "B", "C", "KK"}, {"0 1 2 3"}, {"كلمتان"}, {"من ذا"}};
}

}  // namespace grids

inline Levels LevelsOf(std::vector<Level> grids) {
  return Levels{std::move(grids)};
}

inline DataSaver FreshProgress(std::size_t grids) {
  return DataSaver{std::vector<std::string>(grids), std::vector<std::int32_t>(grids, 0)};
}

}  // namespace zr::test
