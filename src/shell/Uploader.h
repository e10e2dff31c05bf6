#pragma once
// Authoring: publishes one prepared grid as a level of the cloud, and the configured message
// record. Bound to controls of an authoring screen; players never reach it.

#include <string>
#include <string_view>

#include "data/Level.h"
#include "data/Mirvela.h"
#include "platform/runtime/Component.h"

namespace zr {

class CloudDatabase;

class Uploader : public ComponentOf<Uploader> {
 public:
  static constexpr std::string_view kClassName = "Uploader";
  std::span<const Operation> Operations() const override;

  CloudDatabase* reference = nullptr;  // the cloud, taken before the first frame
  Mirvela mirvela;
  Level level;
  std::string AuthoringFile;  // the authoring grid file: configuration of the authoring build

  void Start() override;
  void ChargerMirvela();
  // Writes `mirvela` as level Persistent.mirvelaToUpload, once it keeps the grid rules.
  void SaveMirvelaToCloud();
  void SaveMessage();
};

}  // namespace zr
