#include "shell/StorageWarnings.h"

#include "account/LogManager.h"
#include "platform/text/ArabicShaper.h"

namespace zr {

std::string_view StorageWarnings::TextOf(StorageAlert alert) {
  switch (alert) {
    case StorageAlert::NotSaved:
      return kNotSaved;
    case StorageAlert::MovedAside:
      return kMovedAside;
    case StorageAlert::CloudInMemory:
      return kCloudInMemory;
  }
  return kNotSaved;
}

void StorageWarnings::Update() {
  LogManager* line = LogManager::Instance;
  if (!line) return;
  if (ShownOn && line != ShownOn) {
    // The scene changed under the message: the new scene's line shows it again.
    ShownOn = nullptr;
    if (line->ShownText().empty()) {
      line->ShowWarningText(Shown);
      ShownOn = line;
      return;
    }
  }
  if (ShownOn && line->ShownText() == Shown) return;
  ShownOn = nullptr;
  // Another message keeps the line until its time is up; the alert waits.
  if (!line->ShownText().empty()) return;
  if (std::optional<StorageAlert> alert = TakeStorageAlert()) {
    Shown = ShapeArabic(TextOf(*alert));
    line->ShowWarningText(Shown);
    ShownOn = line;
  }
}

}  // namespace zr
