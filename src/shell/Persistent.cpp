#include "shell/Persistent.h"

#include "data/FileNames.h"
#include "data/RecordJson.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Files.h"

namespace zr {

std::optional<Store> StoreNamed(std::string_view name) {
  if (name == "PlayStoree") return Store::PlayStoree;
  if (name == "Ios") return Store::Ios;
  if (name == "SumsangAndHuwawei") return Store::SumsangAndHuwawei;
  return std::nullopt;
}

Persistent* Persistent::instance = nullptr;
Connected Persistent::connected = Connected::NotSelected;

void Persistent::ResetStatics() {
  instance = nullptr;
  connected = Connected::NotSelected;
}

std::span<const Operation> Persistent::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(Persistent, Passe),
      ZR_OPERATION(Persistent, Play),
      ZR_OPERATION(Persistent, LoadDataSaver),
      ZR_OPERATION(Persistent, SaveDataSavedInGame),
      ZR_OPERATION(Persistent, SaveMirvelaToGame),
  };
  return kOperations;
}

void Persistent::Awake() {
  // The first object becomes the instance and outlives scene changes; a later one leaves both the
  // pointer and that role alone.
  if (instance == nullptr) {
    instance = this;
    runtime().DontDestroyOnLoad(gameObject());
  }
  const std::string& folder = runtime().Settings().DataPath;
  // Folder and name are joined as they stand, with no separator added.
  savedDataPath = folder + std::string(kProgressFileName);
  MirvelaDataPath = folder + std::string(kGridsFileName);
}

void Persistent::Start() {
  OldLastMirvela = 0;
  NewLastMirvela = 0;
  GameIsReady = false;
}

void Persistent::OnDisable() {
  WritePendingProgress();
}

void Persistent::OnDestroy() {
  WritePendingProgress();
  if (instance == this) instance = nullptr;
}

void Persistent::Passe() {
  connected = Connected::No;
  if (DSP) DSP->SetActive(true);
}

void Persistent::Play() {
  connected = Connected::Yes;
  // Outside test mode the identity fields keep what they already hold.
  if (test == Test::Yes) {
    UserID = testIdentity.UserID;
    UserName = testIdentity.UserName;
    UserEmail = testIdentity.UserEmail;
  }
  if (DSP) DSP->SetActive(true);
}

void Persistent::LoadDataSaver() {
  CloudDatabase* cloud = runtime().services().Cloud;
  if (!cloud) {
    log::Error("no cloud database: progress not read");
    return;
  }
  // The completion may run on the cloud's worker thread: it parses there, and hands the whole
  // record to the main thread, which replaces dataSaver in one step.
  MainThreadQueue& main_thread = runtime().MainThread();
  // UserID picks the node, so it must be set before this call. The queue is captured by reference
  // and has to outlive the read.
  cloud->Root().Child(kCloudProgress).Child(UserID).Read([&main_thread](CloudRead read) {
    // A failed read or a player with no stored progress leaves dataSaver untouched, without a log
    // line.
    if (read.Failed || !read.Exists) return;
    Result<DataSaver> record = ReadRecord<DataSaver>(read.Json);
    if (!record) {
      log::Error("cloud progress not usable: " + record.ErrorMessage());
      return;
    }
    main_thread.Post([saver = std::move(record).Value()]() mutable {
      // The instance is looked up when the posted step runs, not captured, because it may have
      // been destroyed in between.
      if (Persistent::instance) Persistent::instance->dataSaver = std::move(saver);
    });
  });
}

void Persistent::SaveDataSavedInGame() {
  SavePending = false;
  Status written = ReplaceFile(savedDataPath, WriteRecord(dataSaver));
  if (!written) log::Error("progress not saved: " + written.ErrorMessage());
}

Task Persistent::WriteProgressAtFrameEnd() {
  co_await WaitForEndOfFrame();
  SaveDataSavedInGame();
}

void Persistent::SaveProgressAtFrameEnd() {
  if (SavePending) return;
  if (!IsLive()) {  // no task of its own would run
    SaveDataSavedInGame();
    return;
  }
  SavePending = true;
  StartTask(WriteProgressAtFrameEnd());
}

void Persistent::WritePendingProgress() {
  if (SavePending) SaveDataSavedInGame();
}

void Persistent::SaveMirvelaToGame() {
  Status written = ReplaceFile(MirvelaDataPath, WriteRecord(levels));
  if (!written) {
    log::Error("grids not saved: " + written.ErrorMessage());
    return;
  }
  log::Info("MirvelaData saved in game");
}

// Only ever lengthens. With 12 grids and 10 entries it adds two; with 15 entries it drops none.
// The two lists are tested separately because their lengths may differ.
void Persistent::ExtendProgressToGrids() {
  std::size_t grids = levels.level.size();
  if (dataSaver.CharactersSaved.size() < grids) dataSaver.CharactersSaved.resize(grids);
  if (dataSaver.Points.size() < grids) dataSaver.Points.resize(grids, 0);
}

}  // namespace zr
