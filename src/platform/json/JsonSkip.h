#pragma once
// Skipping over a JSON object or array without parsing it: only strings and nesting are
// followed, 64 bytes at a time where the processor allows, so that finding one grid among
// thousands costs about as much as copying them.

#include <cstddef>
#include <string_view>

namespace zr {

// One past the bracket that closes the object or array whose opening bracket is at `at`;
// npos when the text ends first. What lies inside is not checked.
std::size_t NestedValueEnd(std::string_view text, std::size_t at);

}  // namespace zr
