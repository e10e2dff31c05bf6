#include "shell/DataSaved_Loader.h"

#include "data/FileNames.h"
#include "data/RecordJson.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/net/Network.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/RecordFile.h"
#include "shell/CheckedGrids.h"
#include "shell/CloudReads.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

constexpr std::string_view kGameScene = "Game";

// A record file of the data folder named by its full path (Persistent's paths), loaded with
// `load` (LoadRecordFile or LoadRecordFileInPieces).
template <class T, class Parse>
RecordFile<T> LoadPathRecord(const std::string& path, const Parse& parse, auto load) {
  std::size_t slash = path.rfind('/');
  std::string folder_path = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  std::string name = slash == std::string::npos ? path : path.substr(slash);
  Result<DataFolder> folder = DataFolder::Open(folder_path);
  if (!folder) {
    log::Error(folder.ErrorMessage());
    return {RecordFileState::Failed, std::nullopt, folder.ErrorMessage()};
  }
  return load(folder.Value(), name, parse);
}

Result<DataSaver> ParseProgress(std::string_view json) {
  return ReadRecord<DataSaver>(json);
}

}  // namespace

std::span<const Operation> DataSaved_Loader::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(DataSaved_Loader, Retry),
                                              ZR_OPERATION(DataSaved_Loader, PlayWithLocalGrids)};
  return kOperations;
}

Persistent* DataSaved_Loader::State() {
  return Persistent::instance;
}

void DataSaved_Loader::OnEnable() {
  Begin();
}

void DataSaved_Loader::OnDestroy() {
  // Cleared only while it still points at this object, so a link that has since been set to
  // another one survives.
  if (State() && State()->DSP == &gameObject()) State()->DSP = nullptr;
}

void DataSaved_Loader::Retry() {
  if (!IsStopped && !IsOffering) return;
  // A slow read may still be waiting here. Its task must end first, or it could raise a flag in
  // the new run.
  StopAllTasks();
  Begin();
}

void DataSaved_Loader::PlayWithLocalGrids() {
  if (!IsOffering || !GridsOnHand()) return;
  // Ends the task that waits for the slow read, so its answer can no longer raise a flag or stop
  // the loader while the scene opens.
  StopAllTasks();
  HideWayOut();
  log::Info("playing with the grids on this device");
  OpenGame();
}

bool DataSaved_Loader::GridsOnHand() {
  return State() && !State()->levels.level.empty() && !State()->dataSaver.CharactersSaved.empty();
}

void DataSaved_Loader::OfferWayOut() {
  IsOffering = true;
  if (RetryButton) RetryButton->SetActive(true);
  // Begin reads the progress only while there is none in memory, so an offer made during that read
  // shows Retry alone.
  if (PlayLocalButton) PlayLocalButton->SetActive(GridsOnHand());
}

void DataSaved_Loader::HideWayOut() {
  IsOffering = false;
  if (RetryButton) RetryButton->SetActive(false);
  if (PlayLocalButton) PlayLocalButton->SetActive(false);
}

void DataSaved_Loader::Begin() {
  IsStopped = false;
  HideWayOut();
  if (Info) Info->Value.clear();
  DataSaved_Empty = false;
  DataSaved_From_Game = false;
  DataSaved_From_Server = false;
  // Cleared too: a grids flag left from a visit cut short would start a second run of the
  // steps beside this one.
  MirvelaData_Loaded = false;
  MirvelaData_Loaded_Cloud = false;
  New_Mirvela_Loaded = false;
  DataSaved_Not_Exist_in_Cloud = false;
  if (Loading_Panel) Loading_Panel->SetActive(true);

  if (!State()) {
    log::Error("no Persistent object: the loader cannot start");
    Stop(kErrorToLoading);
    return;
  }
  // No saved characters stands for "no progress loaded yet".
  if (State()->dataSaver.CharactersSaved.empty()) {
    Load_DataSaved();
  } else {
    // The progress is already known (a sign-in read it, or this is a later visit).
    LoadMirvelaFromGame();
  }
}

void DataSaved_Loader::Stop(std::string_view message) {
  StopAllTasks();
  // This hides the retry button too, so it has to come before the lines that show it.
  HideWayOut();
  IsStopped = true;
  if (Info) Info->Value = std::string(message);
  if (RetryButton) RetryButton->SetActive(true);
}

void DataSaved_Loader::Load_DataSaved() {
  if (!State()) return;
  Persistent& state = *State();
  RecordFile<DataSaver> file =
      LoadPathRecord<DataSaver>(state.savedDataPath, ParseProgress, LoadRecordFile<DataSaver>);
  if (file.State == RecordFileState::Loaded) {
    state.dataSaver = std::move(*file.Record);
    DataSaved_From_Game = true;
    log::Info("DataSaved Exist");
    log::Info("DataSaved Loaded from app");
    return;
  }
  if (file.State == RecordFileState::Failed) {
    // The file is there but could not be read or set aside: writing a fresh record now would
    // destroy the player's progress.
    log::Error("DataSaved cannot be read: " + file.Detail);
    Stop(kErrorToLoading);
    return;
  }
  log::Info("DataSaved Not Exist");

  if (Persistent::connected == Connected::Yes && state.UserID.empty()) {
    // Signed in without an identity: there is no cloud record to look for, and the read of
    // "New_Data_Saved"/"" would only fail.
    log::Error("no user ID: the cloud progress is not read");
    DataSaved_Not_Exist_in_Cloud = true;
    return;
  }
  if (Persistent::connected == Connected::Yes) {
    Check_Connection([this](bool online) {
      if (!online) {
        Stop(kInternetNotExist);
        return;
      }
      log::Info("Internet Exist");
      StartTask(ReadCloudProgress());
    });
    return;
  }
  ParseBuiltInProgress();
  DataSaved_Empty = true;
  log::Info("DataSaved Loaded from file");
}

void DataSaved_Loader::ParseBuiltInProgress() {
  Result<DataSaver> built_in = ReadRecord<DataSaver>(DataSavedFile);
  if (built_in) {
    State()->dataSaver = std::move(built_in).Value();
  } else {
    log::Error("the built-in progress is not usable: " + built_in.ErrorMessage());
    // An empty record lets the start-up go on, and replaces whatever progress was in memory.
    State()->dataSaver = DataSaver{};
  }
}

Task DataSaved_Loader::ReadCloudProgress() {
  Async<ParsedRead<DataSaver>> request = ReadParsed<DataSaver>(
      runtime().services().Cloud, {std::string(kCloudProgress), State()->UserID}, ParseProgress);
  // The two waits add up to one limit: 15 s before the offer, then 180 - 15 = 165 s more. If the
  // read completes during the first, the second has nothing left to wait for. In a headless run
  // neither has a deadline, so no offer appears.
  co_await Completion(request, runtime(), kSlowReadSeconds);
  if (!request.Ready()) OfferWayOut();
  co_await Completion(request, runtime(), kCloudReadTimeLimit - kSlowReadSeconds);
  // The offer ends with the wait, whether the read was answered or timed out.
  HideWayOut();
  if (!request.Ready()) {
    log::Error("New_Data_Saved read timed out");
    log::Info("New_Data_Saved Exist But we cant load it!!");
    Stop(kErrorToLoading);
    co_return;
  }

  ParsedRead<DataSaver> read = request.Take();
  using Kind = ParsedRead<DataSaver>::Kind;
  switch (read.What) {
    case Kind::Failed:
      log::Error("New_Data_Saved read failed: " + read.Detail);
      log::Info("New_Data_Saved Exist But we cant load it!!");
      Stop(kErrorToLoading);
      break;
    case Kind::Found:
      log::Info("New_Data_Saved Exist");
      State()->dataSaver = std::move(read.Record);
      DataSaved_From_Server = true;
      log::Info("New_Data_Saved Loaded");
      break;
    case Kind::Unusable:
      // Retrying would meet the same node; the built-in progress lets the player go on, and
      // the game never writes this node, so nothing of it is lost.
      log::Error("New_Data_Saved is not a progress record: " + read.Detail);
      DataSaved_Not_Exist_in_Cloud = true;
      break;
    case Kind::Missing:
      log::Info("New_Data_Saved Not Exist");
      DataSaved_Not_Exist_in_Cloud = true;
      break;
  }
}

// Each flag is lowered before its step runs, so one raise starts the step once. The order matters:
// LoadMirvelaFromGame can raise MirvelaData_Loaded at once, and the check further down then
// handles it in the same pass.
void DataSaved_Loader::Update() {
  Persistent* state = State();
  if (!state || IsStopped) return;

  if (DataSaved_From_Game) {
    DataSaved_From_Game = false;
    LoadMirvelaFromGame();
  }
  if (DataSaved_From_Server || DataSaved_Empty) {
    DataSaved_From_Server = false;
    DataSaved_Empty = false;
    // Progress from the cloud or the built-in asset is not in the file yet, unlike progress that
    // came from the file.
    state->SaveDataSavedInGame();
    LoadMirvelaFromGame();
  }
  if (DataSaved_Not_Exist_in_Cloud) {
    DataSaved_Not_Exist_in_Cloud = false;
    // No save is made in this branch: the built-in progress stands in for a cloud record that was
    // missing or unusable.
    ParseBuiltInProgress();
    LoadMirvelaFromGame();
  }
  if (MirvelaData_Loaded) {
    MirvelaData_Loaded = false;
    // Needs both the progress and the grids in memory, which is why it waits for the grids flag.
    state->ExtendProgressToGrids();
    Check_Connection([this](bool online) { OnGridsProbed(online); });
  }
  if (MirvelaData_Loaded_Cloud) {
    MirvelaData_Loaded_Cloud = false;
    // Grids from the cloud are written to the file first; the branch above skips this because its
    // grids were on the device already.
    state->SaveMirvelaToGame();
    state->ExtendProgressToGrids();
    Check_Connection([this](bool online) { OnGridsProbed(online); });
  }
  if (New_Mirvela_Loaded) {
    New_Mirvela_Loaded = false;
    // Persistent takes the indices before the scene changes, since this object goes with its scene
    // and ControllNew reads them from there.
    state->OldLastMirvela = OldLastMirvela;
    state->NewLastMirvela = NewLastMirvela;
    OpenGame();
  }
}

void DataSaved_Loader::OnGridsProbed(bool online) {
  if (online) {
    log::Info("Internet Exist");
    FindLastOld();
  } else {
    log::Info("Internet Not Exist");
    // Offline, Persistent's two indices stay as they were, since no check for a newer grid was
    // made.
    OpenGame();
  }
}

void DataSaved_Loader::OpenGame() {
  // A scene that does not load leaves the player with the message and the retry button.
  if (!runtime().LoadScene(kGameScene)) Stop(kErrorToLoading);
}

void DataSaved_Loader::LoadMirvelaFromGame() {
  if (!State()) return;
  Persistent& state = *State();
  RecordFile<CheckedLevels> file = LoadPathRecord<CheckedLevels>(
      state.MirvelaDataPath, ReadCheckedLevelsInPieces, LoadRecordFileInPieces<CheckedLevels>);
  if (file.State == RecordFileState::Loaded) {
    TakeGrids(std::move(*file.Record));
    log::Info("Mirvela Exist");
    MirvelaData_Loaded = true;
    return;
  }
  // A grids file that could not be read is replaced from the cloud: grids are not the
  // player's own data, and the cloud holds them all.
  log::Info("Mirvela Not Exist");
  StartTask(ReadCloudGrids());
}

// The verdicts are logged and not stored. Broken grids stay in the list, because removing one
// would shift the index of the grids after it.
void DataSaved_Loader::TakeGrids(CheckedLevels grids) {
  LogUnplayableGrids(grids.Unplayable);
  State()->levels = std::move(grids.Grids);
}

Task DataSaved_Loader::ReadCloudGrids() {
  Async<ParsedRead<CheckedLevels>> request = ReadParsed<CheckedLevels>(
      runtime().services().Cloud, {std::string(kCloudLevels)}, ReadCheckedLevels);
  co_await Completion(request, runtime(), kSlowReadSeconds);
  if (!request.Ready()) OfferWayOut();
  co_await Completion(request, runtime(), kCloudReadTimeLimit - kSlowReadSeconds);
  HideWayOut();

  std::string problem;
  if (!request.Ready()) {
    problem = "the read timed out";
  } else {
    ParsedRead<CheckedLevels> read = request.Take();
    using Kind = ParsedRead<CheckedLevels>::Kind;
    if (read.What == Kind::Found) {
      TakeGrids(std::move(read.Record));
      MirvelaData_Loaded_Cloud = true;
      co_return;
    }
    // Detail holds the reason for both a failed read and an unusable record; a missing node has
    // none, so it gets its own text.
    problem = read.What == Kind::Missing ? std::string("the node is empty") : read.Detail;
  }
  log::Error("Mirvela not loaded from the cloud: " + problem);
  if (!State()->levels.level.empty()) {
    // Grids already in memory from earlier in this run stay in use.
    MirvelaData_Loaded = true;
    co_return;
  }
  Stop(kErrorToLoading);
}

void DataSaved_Loader::Check_Connection(std::function<void(bool)> action) {
  StartTask(ProbeTask(std::move(action)));
}

// The action is taken by value: the task outlives the call that started it, and a reference could
// dangle after the wait.
Task DataSaved_Loader::ProbeTask(std::function<void(bool)> action) {
  Async<bool> request;
  if (Network* net = runtime().services().Net) {
    request = ProbeInternet(*net);
  } else {
    // Without a network the request completes as offline, so the action is still called by the
    // same path.
    request.Complete(false);
  }
  co_await Completion(request, runtime(), kProbeTimeLimit);
  // An unanswered probe counts as offline; Ready is tested first because there is no result to
  // take before that.
  bool online = request.Ready() && request.Take();
  // Comes last, as the action may call Stop, which ends the running tasks, this one included.
  action(online);
}

void DataSaved_Loader::FindLastOld() {
  if (!State()) return;
  // Indices start at 0, so 12 grids give 11, and no grids give -1, which makes grid 0 the next one
  // to look for.
  OldLastMirvela = static_cast<std::int32_t>(State()->levels.level.size()) - 1;
  log::Info("OldLastMirvela Setuped");
  FindLastNew();
}

void DataSaved_Loader::FindLastNew() {
  StartTask(ReadNextGrid(OldLastMirvela + 1));
}

// Looks for one grid, so the new index is at most one above the old, however many more the cloud
// holds. With 12 local grids it reads "12": if that exists, the old index is 11 and the new one
// 12.
Task DataSaved_Loader::ReadNextGrid(std::int32_t index) {
  // Only the grid's existence matters here, so its content is neither parsed nor checked.
  Async<CloudRead> request =
      ReadNode(runtime().services().Cloud,
               {std::string(kCloudLevels), std::string(kCloudLevel), std::to_string(index)});
  co_await Completion(request, runtime(), kSlowReadSeconds);
  if (!request.Ready()) OfferWayOut();
  co_await Completion(request, runtime(), kCloudReadTimeLimit - kSlowReadSeconds);
  HideWayOut();
  // A check that cannot be made counts as "no new grid", as offline does: the grids on hand
  // are enough to play.
  std::string problem;
  CloudRead read;
  if (!request.Ready()) {
    problem = "timed out";
  } else {
    read = request.Take();
    if (read.Failed) problem = "failed: " + read.ErrorText;
  }
  if (!problem.empty()) {
    log::Error("the check for a new mirvela " + problem);
    NewLastMirvela = OldLastMirvela;
    log::Info("No New mirvela to load");
  } else if (read.Exists) {
    NewLastMirvela = OldLastMirvela + 1;
    log::Info("New mirvela to load");
  } else {
    NewLastMirvela = OldLastMirvela;
    log::Info("No New mirvela to load");
  }
  // Raised after a failed check too, so Update opens the game in each case.
  New_Mirvela_Loaded = true;
}

}  // namespace zr
