/*
 * Splits the work between a task and the frame update. LoadJson starts Download, which merges the
 * answer into the grids in memory and raises JsonLoaded; Update then lengthens the progress lists,
 * writes the file and hides the object. buttonClicked stays set from the press until a failure or
 * the next OnEnable, which keeps a second download from starting.
 */
#include "shell/LoadNew.h"

#include "data/FileNames.h"
#include "data/RecordJson.h"
#include "platform/net/Network.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "shell/CheckedGrids.h"
#include "shell/CloudReads.h"
#include "shell/Persistent.h"

namespace zr {

std::span<const Operation> LoadNew::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(LoadNew, LoadJson)};
  return kOperations;
}

void LoadNew::OnEnable() {
  // A successful download leaves buttonClicked set, so it has to be cleared here for the button to
  // work when shown again.
  buttonClicked = false;
  JsonLoaded = false;
  if (info) info->Value = std::string(kReadyCaption);
}

bool LoadNew::Reachable() {
  Network* net = runtime().services().Net;
  return net && net->Reachability() != InternetReachability::NotReachable;
}

void LoadNew::SetPressable(bool pressable) {
  if (button) button->Interactable = pressable;
}

void LoadNew::LoadJson() {
  // The button is not pressable in these states; a call by name must not start a second
  // download either.
  if (buttonClicked || !Reachable() || !Persistent::instance) return;
  buttonClicked = true;
  if (sliderObject) sliderObject->SetActive(true);
  StartTask(Download());
}

Task LoadNew::Download() {
  Async<ParsedRead<CheckedLevels>> request = ReadParsed<CheckedLevels>(
      runtime().services().Cloud, {std::string(kCloudLevels)}, ReadCheckedLevels);
  // Resumes on an answer or at the time limit, so Ready must be tested before Take.
  co_await Completion(request, runtime(), kCloudReadTimeLimit);

  std::string problem = "no answer in time";
  if (request.Ready()) {
    ParsedRead<CheckedLevels> read = request.Take();
    using Kind = ParsedRead<CheckedLevels>::Kind;
    problem = read.What == Kind::Missing ? "the node is empty" : read.Detail;
    // Tested again because the instance may have gone during the wait, after LoadJson checked it.
    if (read.What == Kind::Found && Persistent::instance) {
      // A download never costs the player a grid they have.
      Result<CheckedLevels> kept =
          MergeDownloadedLevels(Persistent::instance->levels, std::move(read.Record));
      if (kept) {
        LogUnplayableGrids(kept.Value().Unplayable);
        // Reached only when the merge was accepted; a refused one leaves through the failure path
        // below.
        Persistent::instance->levels = std::move(kept.Value().Grids);
        JsonLoaded = true;
        log::Info("successfuly");
        co_return;
      }
      problem = kept.ErrorMessage();
    }
  }
  log::Info("not successfuly");
  log::Error("new grids not loaded: " + problem);
  // Back to ready: the grids in memory and on file are as they were.
  buttonClicked = false;
  if (sliderObject) sliderObject->SetActive(false);
}

void LoadNew::Update() {
  // Tested first so that the offline look wins over loading. It does not stop a running download,
  // whose buttonClicked brings the loading look back with the network.
  if (!Reachable()) {
    if (info) info->Value = std::string(kOfflineCaption);
    SetPressable(false);
  } else if (buttonClicked) {
    if (info) info->Value = std::string(kLoadingCaption);
    SetPressable(false);
  } else {
    if (info) info->Value = std::string(kReadyCaption);
    SetPressable(true);
  }
  if (JsonLoaded) {
    // Lowered before saving, so one download is saved once. This runs offline too, since the grids
    // are already in memory.
    JsonLoaded = false;
    if (Persistent* state = Persistent::instance) {
      // New grids need their progress entries before anyone opens them: going from 10 grids to 12
      // adds two.
      state->ExtendProgressToGrids();
      state->OldLastMirvela = state->NewLastMirvela;
    }
    SaveMirvelaToJson();
  }
}

void LoadNew::SaveMirvelaToJson() {
  if (Persistent* state = Persistent::instance) {
    // The grids the player had stay at hand beside the new ones.
    if (FileExists(state->MirvelaDataPath)) {
      // The old file must be copied before it is replaced below. If the copy fails, that is logged
      // and the new grids are written all the same.
      Result<std::string> previous = ReadWholeFile(state->MirvelaDataPath);
      Status kept = previous ? ReplaceFile(state->MirvelaDataPath + std::string(kPreviousSuffix),
                                           previous.Value())
                             : Status(Error{previous.ErrorMessage()});
      if (!kept) log::Error("the previous grids file is not kept: " + kept.ErrorMessage());
    }
    Status written = ReplaceFile(state->MirvelaDataPath, WriteRecord(state->levels));
    // After a failed write the new grids still serve this run from memory, and the button is
    // hidden as after a success.
    if (!written) log::Error("new grids not saved: " + written.ErrorMessage());
  }
  if (sliderObject) sliderObject->SetActive(false);
  SetPressable(true);
  gameObject().SetActive(false);
}

}  // namespace zr
