#pragma once
// Breaking a label's text into lines that fit its width. Labels hold text as drawn: shaped
// Arabic is already in display order, its first word at the right. Such a line must be
// broken from its right end, so the first words stay on the first line; text without Arabic
// letters breaks from the left. Words are split at spaces; a word wider than the width gets a
// line of its own. Paragraphs ('\n') always start a new line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// Whether the text holds Arabic letters (plain or presentation forms).
bool HasArabic(std::string_view text);

// `width_of` measures one line in pixels.
std::vector<std::string> WrapText(std::string_view text, float width,
                                  const std::function<float(std::string_view)>& width_of);

}  // namespace zr
