#pragma once
// Tells the player, on the warning line, what went wrong with their files: that saving failed,
// that a damaged file was moved aside, that the embedded cloud lives in memory for this run.
// Each kind once per run (StorageAlerts), one at a time, when the line is free. It sits on the
// Persistent object, so it lives through both scenes: a message cut short by a change of scene
// goes on in the next scene's line.

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/storage/StorageAlerts.h"

namespace zr {

class LogManager;

class StorageWarnings : public ComponentOf<StorageWarnings> {
 public:
  static constexpr std::string_view kClassName = "StorageWarnings";

  // The texts, in logical order (shaped when shown).
  static constexpr std::string_view kNotSaved = "تعذر الحفظ على هذا الجهاز";  // saving failed here
  static constexpr std::string_view kMovedAside =
      "وجدنا ملفا تالفا فنقلناه جانبا";  // a damaged file moved aside
  static constexpr std::string_view kCloudInMemory =
      "لن تحفظ السحابة المحلية في هذه الجلسة";  // the cloud is not kept

  static std::string_view TextOf(StorageAlert alert);

  void Update() override;

 private:
  LogManager* ShownOn = nullptr;  // the line that shows Shown; null: none of ours is shown
  std::string Shown;
};

}  // namespace zr
