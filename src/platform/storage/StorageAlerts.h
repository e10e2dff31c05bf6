#pragma once
// What went wrong with the player's files, for the screen: the log says every time, the player
// is told once per kind and run. Raised from any thread by the storage and cloud code, taken on
// the main thread by whatever shows them.

#include <optional>

namespace zr {

enum class StorageAlert {
  NotSaved,       // a file could not be written: the change lives only until the game ends
  MovedAside,     // a file that could not be read was renamed NAME.corrupt-STAMP
  CloudInMemory,  // the embedded cloud's file cannot be written: this run keeps it in memory
};

// Queues the alert unless this kind was raised before in this run.
void RaiseStorageAlert(StorageAlert alert);
// The oldest alert not yet taken.
std::optional<StorageAlert> TakeStorageAlert();
// Forgets every alert (tests).
void ResetStorageAlerts();

}  // namespace zr
