#pragma once
// Brings a run from the start screen to the "Game" scene: finds the progress record (file,
// else the signed-in player's cloud record, else the built-in asset), then the grids (file,
// else the cloud), probes the internet, asks the cloud whether the grid after the last local
// one exists, hands both indices to Persistent and opens "Game".
//
// Each step ends by raising a flag; Update acts on the flags in a fixed order, one frame after
// they were raised. Cloud reads and the probe are awaited by tasks on the main thread, so a
// completion on a worker thread never touches Persistent. Every wait has a time limit, and
// every way of getting stuck shows a message with the retry button instead. A cloud read that
// has not answered after kSlowReadSeconds offers Retry at once, and, when the progress and the
// grids are already on hand, a button to play with them; the read goes on meanwhile. A check
// for a newer grid that fails counts as "no new grid": a broken cloud never keeps the player
// from the grids they have.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Task.h"
#include "platform/ui/Text.h"
#include "shell/CheckedGrids.h"

namespace zr {

class Persistent;

class DataSaved_Loader : public ComponentOf<DataSaved_Loader> {
 public:
  static constexpr std::string_view kClassName = "DataSaved_Loader";
  std::span<const Operation> Operations() const override;

  // Unscaled seconds the probe may take before it counts as offline: longer than the network's
  // own limits (NetSettings), so it only catches a request that never completes. Cloud reads:
  // kCloudReadTimeLimit.
  static constexpr double kProbeTimeLimit = 45.0;

  // Unscaled seconds a start-up cloud read may take before the way-out buttons appear (where
  // limits apply: a headless run waits for the clients' own limits).
  static constexpr double kSlowReadSeconds = 15.0;

  static constexpr std::string_view kInternetNotExist = "Internet Not Exist!!!";
  static constexpr std::string_view kErrorToLoading = "Error To Loading!!!";

  std::string DataSavedFile;  // the text of the built-in progress asset
  GameObject* Loading_Panel = nullptr;
  Text* Info = nullptr;
  // The button bound to DataSaved_Loader.Retry: hidden until the loader stops.
  GameObject* RetryButton = nullptr;
  // The button bound to DataSaved_Loader.PlayWithLocalGrids: shown beside Retry when a read is
  // slow and the grids are on hand.
  GameObject* PlayLocalButton = nullptr;

  bool DataSaved_Empty = false;
  bool DataSaved_From_Game = false;
  bool DataSaved_From_Server = false;
  bool MirvelaData_Loaded = false;
  bool MirvelaData_Loaded_Cloud = false;
  bool New_Mirvela_Loaded = false;
  bool DataSaved_Not_Exist_in_Cloud = false;
  std::int32_t OldLastMirvela = 0;
  std::int32_t NewLastMirvela = 0;

  void OnEnable() override;
  void Update() override;
  // The panel that carries the loader goes with its scene: Persistent must not keep it.
  void OnDestroy() override;

  void Load_DataSaved();
  void LoadMirvelaFromGame();
  // Probes the internet; `action` gets true when the well-known page answered in time.
  void Check_Connection(std::function<void(bool)> action);
  void FindLastOld();
  void FindLastNew();
  // Bound to the retry button: starts the loader again from the top.
  void Retry();
  // Bound to the play button of a slow read: opens "Game" with the grids and progress on hand,
  // as an offline start does.
  void PlayWithLocalGrids();

  // True while the loader has stopped and waits for Retry.
  bool Stopped() const { return IsStopped; }
  // True while a slow read offers Retry (and maybe the play button).
  bool OffersWayOut() const { return IsOffering; }

 private:
  void Begin();
  void Stop(std::string_view message);
  void OnGridsProbed(bool online);
  void OpenGame();
  Persistent* State();
  void ParseBuiltInProgress();
  bool GridsOnHand();
  void OfferWayOut();
  void HideWayOut();
  void TakeGrids(CheckedLevels grids);

  Task ProbeTask(std::function<void(bool)> action);
  Task ReadCloudProgress();
  Task ReadCloudGrids();
  Task ReadNextGrid(std::int32_t index);

  bool IsStopped = false;
  bool IsOffering = false;
};

}  // namespace zr
