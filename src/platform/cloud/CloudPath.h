#pragma once
// A place in the cloud tree: its keys from the root, and the hosted service's rules for keys.
// Keys are checked before any operation, so an odd user ID can never name another node.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace zr {

using CloudPath = std::vector<std::string>;

inline constexpr size_t kCloudKeyMaxBytes = 768;
// Every node lies fewer than this many keys below the root.
inline constexpr size_t kCloudMaxDepth = 32;

// A key is 1 to 768 bytes of UTF-8 without . $ # [ ] / or control characters.
Status CheckCloudKey(std::string_view key);
// Every key valid and fewer than kCloudMaxDepth of them.
Status CheckCloudPath(const CloudPath& path);
// The keys joined by "/" ("" for the root), for logs and records of writes.
std::string CloudPathText(const CloudPath& path);

}  // namespace zr
