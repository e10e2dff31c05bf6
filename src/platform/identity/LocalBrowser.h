#pragma once
// A browser for scripts and tests that plays the player's part in a sign-in: it requests a link
// and follows its redirects, to addresses on this machine only (http://127.0.0.1, [::1],
// localhost), as the system browser would with a provider that signs in at once.

#include <string>

#include "platform/Result.h"

namespace zr {

// Fails when an address is not on this machine, a request gets no answer or an error status,
// or the redirects go on for too long.
Status BrowseLocally(const std::string& url);

}  // namespace zr
