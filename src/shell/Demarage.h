#pragma once
// The controller of the "Game" scene: the mode menu and the board panel, the four play modes,
// the next grid after a solved one, the return to the menu, the sound switch and the store
// links. Its static fields are the game-wide counters that the board and the ad controller
// read and write; its sound routines are the short effects the board triggers.

#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"

namespace zr {

struct AudioClip;
class Image;
class InstintiateCareaux;
class SoundPlayer;

enum class TypeMirvela : std::int32_t { All = 0, Today = 1, Weak = 2, Random = 3 };

// The name a mode has in logs and dumps: "All", "Today", "Weak", "Random".
std::string_view TypeMirvelaName(TypeMirvela mode);

class Demarage : public ComponentOf<Demarage> {
 public:
  static constexpr std::string_view kClassName = "Demarage";
  std::span<const Operation> Operations() const override;

  // Game-wide state, 0 or false until the controller starts.
  static bool MouveIt;
  static bool PlayerWhantHelp;
  static std::int32_t Sound;  // 0 = effects on
  static std::int32_t ScorGenerale;
  static std::int32_t IndexAll;
  static std::int32_t IndexToday;
  static std::int32_t IndexWeak;
  static std::int32_t IndexRandom;
  static std::int32_t CountClickForads;
  static void ResetStatics();  // tests: back to a fresh process

  // The grid index of a mode, and of the current one.
  static std::int32_t IndexOf(TypeMirvela mode);
  std::int32_t GridIndex() const { return IndexOf(typeMirvela); }
  // The index that the next and previous grid move in a mode: IndexAll, IndexWeak; none in
  // the modes that show one grid (Today, Random).
  static std::int32_t* WalkIndex(TypeMirvela mode);
  // The number of grids loaded.
  static std::int32_t GridCount();

  TypeMirvela typeMirvela = TypeMirvela::All;
  std::int32_t MaxCharactersToView = 3;
  GameObject* SuccesPanel = nullptr;
  SoundPlayer* source = nullptr;
  const AudioClip* SuccesAnswer = nullptr;
  const AudioClip* WrangAnswer = nullptr;
  const AudioClip* DelleteOneCharacter = nullptr;
  const AudioClip* SuccesLevel = nullptr;
  const AudioClip* Selected = nullptr;
  const AudioClip* WrangSelected = nullptr;

  GameObject* FillAndVerificateButton = nullptr;
  GameObject* NextButton = nullptr;
  GameObject* Menu = nullptr;
  GameObject* MirvelaPanel = nullptr;
  GameObject* WriteButton = nullptr;
  GameObject* MouveButton = nullptr;
  Image* SoundButtonDown = nullptr;
  InstintiateCareaux* instintiateCareaux = nullptr;
  GameObject* AideOuPanel = nullptr;
  // Shown on the menu once the last grid is solved and there is no next one.
  GameObject* AllSolvedNotice = nullptr;
  // The developer's page of the store, opened by `More` (a scene setting).
  std::string DeveloperPage;

  void Awake() override;
  void Start() override;
  void Update() override;

  void PlayAll();
  void PlayToday();
  void PlayWeeak();
  void PlayRandom();
  void playmirvela();
  void Write();
  void Mouuve();
  void Mouve();
  void Homee();
  void NextLevel();
  void SoundManager();
  void To_Persistent();
  void Quit();
  void Rate();
  void More();

  void SuccesAnswerSound();
  void WrangAnswerSound();
  void DelleteOneCharacterSound();
  void SuccesLevelSound();
  void SelectedSound();
  void WrangSelectedSound();
  void LevelCompleted();

 private:
  void PlayEffect(const AudioClip* clip);
  void ClearBoard();
  void ShowMenu();
  bool ShowAd();
};

}  // namespace zr
