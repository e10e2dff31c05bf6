#pragma once
// The server's admin token: the one secret that may write the grids and the message, and read
// or write anything. It comes from the environment, else it is made at first start and kept
// beside the tree file (ROOT.admin-token, mode 0600) for the operator to read.

#include <string>

#include "platform/Result.h"

namespace zr {

struct AdminToken {
  std::string Value;
  std::string KeptIn;  // the file it was read from or written to; empty when from the environment
};

// from_environment: the value of ZERUNDA_CLOUD_ADMIN_TOKEN, or null when unset.
Result<AdminToken> LoadAdminToken(const std::string& root_path, const char* from_environment);

}  // namespace zr
