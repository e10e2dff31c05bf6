#pragma once
// The state of one run, carried across both scenes: the grids, the player's progress, who
// is playing and how they entered, and the build's configuration. Every other part reaches it
// through the static `instance`.

#include <cstdint>
#include <optional>
#include <string>

#include "data/DataSaver.h"
#include "data/Levels.h"
#include "data/Message.h"
#include "data/User.h"
#include "platform/runtime/Component.h"

namespace zr {

enum class Connected : std::int32_t { NotSelected = 0, No = 1, Yes = 2 };
enum class Store : std::int32_t { PlayStoree = 0, Ios = 1, SumsangAndHuwawei = 2 };
enum class Test : std::int32_t { No = 0, Yes = 1 };
// The store by its name ("PlayStoree", "Ios", "SumsangAndHuwawei"), or none.
std::optional<Store> StoreNamed(std::string_view name);

// Who `Play` signs in as when the test switch is on: a scene setting.
struct TestIdentity {
  std::string UserID = "zerunda-test-user";
  std::string UserName = "Test Player";
  std::string UserEmail = "test.player@example.invalid";
};

class Persistent : public ComponentOf<Persistent> {
 public:
  static constexpr std::string_view kClassName = "Persistent";
  std::span<const Operation> Operations() const override;

  static Persistent* instance;
  static Connected connected;
  // Back to the state of a fresh process (tests).
  static void ResetStatics();

  bool GameIsReady = false;
  Store store = Store::PlayStoree;
  Test test = Test::No;
  std::string mirvelaToUpload;
  std::string LinkStore;
  std::int32_t OldLastMirvela = 0;
  std::int32_t NewLastMirvela = 0;
  Message message;
  User user;
  Levels levels;
  DataSaver dataSaver;
  std::string savedDataPath;
  std::string MirvelaDataPath;
  GameObject* Signin_Panel = nullptr;
  GameObject* DSP = nullptr;
  std::string UserID;
  std::string UserEmail;
  std::string UserImageUrl;
  std::string UserName;
  std::string My_Logo;  // sprite name of the user's picture once downloaded
  std::string Link_Mirvela_Classic;
  std::string Link_Mirvela_Arabe;
  std::string Link_Mirvela_Photos;
  std::string Link_Mirvela_Francais;

  TestIdentity testIdentity;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Passe();
  void Play();
  void LoadDataSaver();
  void SaveDataSavedInGame();
  void SaveMirvelaToGame();
  // The progress as it stands at the end of this frame, written once however many changes
  // the frame makes (a hint fills a word letter by letter). What is pending is written
  // at once when this object is disabled or destroyed, so leaving never drops it.
  void SaveProgressAtFrameEnd();
  bool ProgressSavePending() const { return SavePending; }

  // Makes the progress lists at least as long as the grids record, with empty strings and
  // zeros: grids may be added after a player's progress was first written.
  void ExtendProgressToGrids();

 private:
  Task WriteProgressAtFrameEnd();
  void WritePendingProgress();

  bool SavePending = false;
};

}  // namespace zr
