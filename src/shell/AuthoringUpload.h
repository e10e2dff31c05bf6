#pragma once
// Publishing content to the cloud: one authoring grid as level N of "levels"/"level", and the
// message record at "Message". Shared by the authoring component (Uploader) and the grid tool,
// so both write exactly the same thing.

#include <string>
#include <string_view>

#include "data/Message.h"
#include "data/Mirvela.h"
#include "platform/Result.h"
#include "platform/cloud/CloudDatabase.h"

namespace zr {

// The authoring grid file: its whole text parsed as a Mirvela record.
Result<Mirvela> ReadAuthoringGrid(const std::string& path);

// The key must be a grid index in canonical decimal ("0", "12"; not "012", "-1", "a"): any
// other key would turn the cloud's list of grids into an object. The grid becomes a Level
// (its number and photo fields stay behind) and replaces "levels"/"level"/key. A grid that
// breaks the grid rules is refused too, and so is a key past the end of the cloud's grids (the
// grid before it is read first): a gap would leave a missing grid in every player's download.
// A refusal writes nothing. `done` is called exactly once, possibly on a worker thread.
void UploadLevel(CloudDatabase& cloud, std::string_view key, const Mirvela& mirvela,
                 CloudWriteDone done);

// Replaces "Message" with the record. `done` is called exactly once.
void UploadMessage(CloudDatabase& cloud, const Message& message, CloudWriteDone done);

// Whether the key is a grid index in canonical decimal that fits 32 bits.
bool IsGridKey(std::string_view key);

}  // namespace zr
