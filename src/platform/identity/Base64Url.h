#pragma once
// Base64url without padding (RFC 4648 section 5), the encoding of every part of a JSON Web
// Token, of JWK numbers and of PKCE values.

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace zr {

std::string Base64UrlEncode(std::string_view bytes);
// Refuses padding, characters outside the alphabet and a length no encoding has.
Result<std::string> Base64UrlDecode(std::string_view text);

}  // namespace zr
