#pragma once
// Progress that follows the player: when the player entered signed in (connected = Yes, with a
// user ID), the progress record is also written to the player's cloud node
// "New_Data_Saved"/UserID, which the loader reads on a device without a progress file. Written
// after each grid completed, on leaving the game scene, on losing focus and at exit. At most one
// write is in flight (a change meanwhile is written after it); a failed write is logged and tried
// again 30 s later; play never waits for it. The loader still reads the local file first.
// It sits on the kept state object, so it lives for the whole run. Disabled, it writes nothing
// (local profiles while the cloud is a server that takes no token of this device).

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class InstintiateCareaux;

class CloudProgress : public ComponentOf<CloudProgress> {
 public:
  static constexpr std::string_view kClassName = "CloudProgress";
  std::span<const Operation> Operations() const override;
  static constexpr double kRetrySeconds = 30.0;

  static CloudProgress* Instance;
  // The last write of a run, before the cloud's worker stops (a no-op without an instance).
  static void WriteAtExit();

  CloudProgress() = default;
  CloudProgress(const CloudProgress& other) : ComponentOf(other) {}  // a copy owes no write

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  ~CloudProgress() override;

  // Writes the progress record now, when the player is signed in and it changed since the last
  // write that reached the cloud.
  void Write();

  bool WriteInFlight() const { return InFlight; }

 private:
  void Written(bool failed, const std::string& json, const std::string& error);

  std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
  bool InFlight = false;
  bool Again = false;  // a write was asked while one was in flight
  std::string LastWritten;
  double RetryAt = -1.0;
  bool WasInGame = false;
  bool GridWasComplete = false;
};

}  // namespace zr
