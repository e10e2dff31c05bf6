/*
 * Reads a prepared grid from a file into memory and writes it, or the message held by the
 * Persistent object, to the cloud. Start has to run before either upload, because it fetches the
 * cloud pointer they check, and ChargerMirvela has to succeed before SaveMirvelaToCloud, which
 * otherwise hands over an empty grid. Outcomes are not returned to the caller: they only reach the
 * log.
 */
#include "shell/Uploader.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/AuthoringUpload.h"
#include "shell/Persistent.h"

namespace zr {

std::span<const Operation> Uploader::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(Uploader, ChargerMirvela),
      ZR_OPERATION(Uploader, SaveMirvelaToCloud),
      ZR_OPERATION(Uploader, SaveMessage),
  };
  return kOperations;
}

void Uploader::Start() {
  reference = runtime().services().Cloud;
}

void Uploader::ChargerMirvela() {
  Result<Mirvela> read = ReadAuthoringGrid(AuthoringFile);
  if (!read) {
    // Forget the previous grid, so that an upload now cannot publish it by mistake.
    mirvela = Mirvela{};
    log::Error("authoring grid not read: " + read.ErrorMessage());
    return;
  }
  mirvela = std::move(read).Value();
  log::Info("authoring grid read: " + AuthoringFile);
}

void Uploader::SaveMirvelaToCloud() {
  Persistent* state = Persistent::instance;
  // Start stores whatever the services hold, so the pointer can still be null here.
  if (!reference || !state) {
    log::Error("Level not added to the cloud database: no cloud or no Persistent object");
    return;
  }
  level = MirvelaToLevel(mirvela);
  // The completion may run on the cloud's worker thread: it only logs.
  UploadLevel(
      *reference, state->mirvelaToUpload, mirvela,
      [key = state->mirvelaToUpload](CloudWrite write) {
        // `key` is a copy, so the log names the level that was asked for even if mirvelaToUpload
        // changes before the write ends.
        if (write.Failed) {
          log::Error("Level " + key + " not added to the cloud database: " + write.ErrorText);
        } else {
          log::Info("Level " + key + " added to the cloud database");
        }
      });
}

void Uploader::SaveMessage() {
  Persistent* state = Persistent::instance;
  if (!reference || !state) {
    log::Error("Message not added to the cloud database: no cloud or no Persistent object");
    return;
  }
  UploadMessage(*reference, state->message, [](CloudWrite write) {
    if (write.Failed) {
      log::Error("Message not added to the cloud database: " + write.ErrorText);
    } else {
      log::Info("Message added to the cloud database");
    }
  });
}

}  // namespace zr
