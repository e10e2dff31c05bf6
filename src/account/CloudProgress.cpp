/*
 * Update looks for three changes (the game scene left, a grid completed, a retry time reached) and
 * calls Write for each. Write serialises the record as it stands, stops if the text equals
 * LastWritten, and otherwise starts one asynchronous write. The answer is posted to the main
 * thread, where Written frees the slot and then either sets RetryAt or remembers the text and
 * starts the write that was asked for meanwhile.
 */
#include "account/CloudProgress.h"

#include "board/InstintiateCareaux.h"
#include "data/FileNames.h"
#include "data/RecordJson.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/Persistent.h"

namespace zr {

CloudProgress* CloudProgress::Instance = nullptr;

std::span<const Operation> CloudProgress::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(CloudProgress, Write)};
  return kOperations;
}

void CloudProgress::WriteAtExit() {
  if (Instance) Instance->Write();
}

void CloudProgress::Awake() {
  // The first object to wake keeps the role; later ones leave it alone, and the destructor clears
  // it only for the holder.
  if (Instance == nullptr) Instance = this;
}

CloudProgress::~CloudProgress() {
  *Alive = false;
  if (Instance == this) Instance = nullptr;
}

void CloudProgress::Update() {
  const bool in_game = runtime().ActiveSceneName() == "Game";
  if (WasInGame && !in_game) Write();
  WasInGame = in_game;

  // A grid completed: the board's fill line has just become its solution line.
  const InstintiateCareaux* board =
      in_game ? runtime().FindObjectOfType<InstintiateCareaux>() : nullptr;
  const bool complete =
      board && board->HasGrid() && !board->HorLine.empty() && board->CreatedLine == board->HorLine;
  // Only the step from incomplete to complete writes, so a solved grid left on screen does not ask
  // again each frame.
  if (complete && !GridWasComplete) Write();
  GridWasComplete = complete;

  if (RetryAt >= 0.0 && runtime().Time().UnscaledTime >= RetryAt) {
    RetryAt = -1.0;
    Write();
  }
}

void CloudProgress::OnApplicationFocus(bool focus) {
  if (!focus) Write();
}

void CloudProgress::Write() {
  const Persistent* state = Persistent::instance;
  CloudDatabase* cloud = runtime().services().Cloud;
  if (!IsEnabled() || !state || !cloud || Persistent::connected != Connected::Yes ||
      state->UserID.empty())
    return;
  if (state->dataSaver.CharactersSaved.empty()) return;  // nothing loaded yet: nothing to keep
  std::string json = WriteRecord(state->dataSaver);
  if (json == LastWritten) return;
  if (InFlight) {
    // Only the wish is kept, not the text: Written calls Write again, which serialises the newest
    // record, so several changes in between become one write.
    Again = true;
    return;
  }
  InFlight = true;
  RetryAt = -1.0;
  MainThreadQueue& main_thread = runtime().MainThread();
  cloud->Root()
      .Child(kCloudProgress)
      .Child(state->UserID)
      .Write(json,
             [&main_thread, alive = std::weak_ptr<bool>(Alive), this, json](CloudWrite write) {
               main_thread.Post([alive, this, json, write] {
                 if (auto held = alive.lock(); held && *held)
                   Written(write.Failed, json, write.ErrorText);
               });
             });
}

void CloudProgress::Written(bool failed, const std::string& json, const std::string& error) {
  InFlight = false;
  if (failed) {
    log::Error("progress not written to the cloud: " + error);
    RetryAt = runtime().Time().UnscaledTime + kRetrySeconds;
    // The retry serialises the record afresh, so it also covers the change that was waiting.
    Again = false;
    return;
  }
  LastWritten = json;
  if (Again) {
    Again = false;
    Write();
  }
}

}  // namespace zr
