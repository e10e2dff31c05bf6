/*
 * Breaks a text into lines by measuring candidate lines with the caller's `width_of`. WrapText
 * cuts the text at line breaks and hands each paragraph to WrapParagraph, which appends to one
 * shared list of lines. HasArabic decides from which end of the paragraph the lines are filled.
 */
#include "platform/sdl/TextWrap.h"

#include "platform/text/Utf16.h"

namespace zr {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // With no separator left the rest of the text becomes the last part, so even empty text yields
    // one part. WrapParagraph relies on this when it takes `count - 1`.
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Both ends are inclusive. Doubled spaces survive, since Split keeps the empty word between them.
std::string Join(const std::vector<std::string_view>& words, std::size_t first, std::size_t last) {
  std::string line;
  for (std::size_t i = first; i <= last; ++i) {
    if (i > first) line.push_back(' ');
    line.append(words[i]);
  }
  return line;
}

void WrapParagraph(std::string_view paragraph, float width,
                   const std::function<float(std::string_view)>& width_of,
                   std::vector<std::string>& lines) {
  if (width_of(paragraph) <= width) {
    lines.emplace_back(paragraph);
    return;
  }
  const std::vector<std::string_view> words = Split(paragraph, ' ');
  const std::size_t count = words.size();
  if (HasArabic(paragraph)) {
    // From the right: each line takes as many words ending at `last` as fit.
    std::size_t last = count - 1;
    while (true) {
      // The line starts with one word unmeasured, so a word that is too wide still moves the loop
      // on. If two of the words A B C D fit, the lines are "C D", then "A B".
      std::size_t first = last;
      while (first > 0 && width_of(Join(words, first - 1, last)) <= width) --first;
      lines.push_back(Join(words, first, last));
      if (first == 0) return;
      last = first - 1;
    }
  }
  std::size_t first = 0;
  while (first < count) {
    std::size_t last = first;
    while (last + 1 < count && width_of(Join(words, first, last + 1)) <= width) ++last;
    lines.push_back(Join(words, first, last));
    first = last + 1;
  }
}

}  // namespace

bool HasArabic(std::string_view text) {
  while (!text.empty()) {
    const Utf8Char next = DecodeUtf8(text);
    if (next.Length == 0) {
      // A byte that does not decode is stepped over alone, or the loop would not end.
      text.remove_prefix(1);
      continue;
    }
    const char32_t c = next.CodePoint;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
      return true;
    text.remove_prefix(next.Length);
  }
  return false;
}

std::vector<std::string> WrapText(std::string_view text, float width,
                                  const std::function<float(std::string_view)>& width_of) {
  std::vector<std::string> lines;
  for (std::string_view paragraph : Split(text, '\n'))
    WrapParagraph(paragraph, width, width_of, lines);
  return lines;
}

}  // namespace zr
