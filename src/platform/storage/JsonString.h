#pragma once
// Appends text as a JSON string literal: quotes, backslashes and control characters escaped,
// everything else (UTF-8) copied as is.

#include <string>
#include <string_view>

namespace zr {

void AppendJsonString(std::string& out, std::string_view text);

}  // namespace zr
