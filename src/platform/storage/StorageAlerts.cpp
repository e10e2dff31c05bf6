#include "platform/storage/StorageAlerts.h"

#include <deque>
#include <mutex>
#include <set>

namespace zr {
namespace {

struct Alerts {
  std::mutex Mutex;
  std::set<StorageAlert> Raised;
  std::deque<StorageAlert> Pending;
};

// Never destroyed: workers may raise an alert while the process exits.
Alerts& State() {
  static Alerts* alerts = new Alerts;
  return *alerts;
}

}  // namespace

void RaiseStorageAlert(StorageAlert alert) {
  Alerts& alerts = State();
  std::lock_guard lock(alerts.Mutex);
  // insert reports false for a kind already in the set, even when its alert was taken long ago.
  if (alerts.Raised.insert(alert).second) alerts.Pending.push_back(alert);
}

std::optional<StorageAlert> TakeStorageAlert() {
  Alerts& alerts = State();
  std::lock_guard lock(alerts.Mutex);
  if (alerts.Pending.empty()) return std::nullopt;
  StorageAlert alert = alerts.Pending.front();
  alerts.Pending.pop_front();
  return alert;
}

void ResetStorageAlerts() {
  Alerts& alerts = State();
  std::lock_guard lock(alerts.Mutex);
  alerts.Raised.clear();
  alerts.Pending.clear();
}

}  // namespace zr
