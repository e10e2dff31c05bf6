#pragma once
// Brings a run from the start screen to the "Game" scene: finds the progress record (file,
// else the signed-in player's cloud record, else the built-in asset), then the grids (file,
// else the cloud), probes the internet, asks the cloud whether the grid after the last local
// one exists, hands both indices to Persistent and opens "Game".
//
// Each step ends by raising a flag; Update acts on the flags in a fixed order, one frame after
// they were raised. Cloud reads and the probe are awaited by tasks on the main thread, so a
// completion on a worker thread never touches Persistent. Every wait has a time limit, and
// every way of getting stuck shows a message with the retry button instead.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Text.h"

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

  static constexpr std::string_view kInternetNotExist = "Internet Not Exist!!!";
  static constexpr std::string_view kErrorToLoading = "Error To Loading!!!";

  std::string DataSavedFile;  // the text of the built-in progress asset
  GameObject* Loading_Panel = nullptr;
  Text* Info = nullptr;
  // The button bound to DataSaved_Loader.Retry: hidden until the loader stops.
  GameObject* RetryButton = nullptr;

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

  // True while the loader has stopped and waits for Retry.
  bool Stopped() const { return IsStopped; }

 private:
  void Begin();
  void Stop(std::string_view message);
  void OnGridsProbed(bool online);
  void OpenGame();
  Persistent* State();
  void ParseBuiltInProgress();

  Task ProbeTask(std::function<void(bool)> action);
  Task ReadCloudProgress();
  Task ReadCloudGrids();
  Task ReadNextGrid(std::int32_t index);

  bool IsStopped = false;
};

}  // namespace zr
