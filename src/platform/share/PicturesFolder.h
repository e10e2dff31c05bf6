#pragma once
// Where the desktop keeps the user's pictures: the folder the desktop's user-dirs settings name
// (`xdg-user-dir PICTURES`), else ~/Pictures. The tool answers the home folder itself when
// no pictures folder is set; pictures do not belong loose in home, so that counts as unset.

#include <filesystem>
#include <string_view>

#include "platform/Result.h"

namespace zr {

// The choice, from the tool's answer (empty when it could not run) and the home folder.
Result<std::filesystem::path> ChoosePicturesFolder(std::string_view tool_answer,
                                                   std::string_view home);
// Asks the tool (found on PATH) and reads HOME.
Result<std::filesystem::path> FindPicturesFolder();

}  // namespace zr
