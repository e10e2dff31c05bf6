/*
 * Decides whether a link may be opened by checking its scheme, the start of its host and then each
 * byte.
 */
#include "platform/links/Application.h"

#include <algorithm>
#include <cctype>

namespace zr {

bool IsWebLink(std::string_view url) {
  auto starts_with = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  std::size_t host = 0;
  if (starts_with("https://"))
    host = 8;
  else if (starts_with("http://"))
    host = 7;
  else
    return false;
  if (url.size() == host || url[host] == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

}  // namespace zr
