/*
 * Texts lie end to end in Text and Ends[k] is the offset just past text k, so each change here
 * updates both: "ab", "", "c" give "abc" with ends 2, 2, 3.
 */
#include "data/TextList.h"

#include <cassert>

namespace zr {

TextList::TextList(std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) push_back(text);
}

TextList::TextList(const std::vector<std::string>& texts) {
  Ends.reserve(texts.size());
  for (const std::string& text : texts) push_back(text);
}

void TextList::push_back(std::string_view text) {
  Text.append(text);
  assert(Text.size() <= UINT32_MAX && "a text list holds at most 4 GB");
  Ends.push_back(static_cast<std::uint32_t>(Text.size()));
}

void TextList::pop_back() {
  Ends.pop_back();
  // Ends shrinks first, so its new last value is the length Text must drop to.
  Text.resize(Ends.empty() ? 0 : Ends.back());
}

void TextList::Set(std::size_t k, std::string_view text) {
  const std::uint32_t begin = k == 0 ? 0 : Ends[k - 1];
  const std::uint32_t old_size = Ends[k] - begin;
  Text.replace(begin, old_size, text);
  const auto grown = static_cast<std::uint32_t>(text.size()) - old_size;  // wraps when it shrinks
  // Unsigned wrap makes this subtract too: from 5 bytes to 3, grown is 4294967294 and an end of 9
  // becomes 7.
  for (std::size_t j = k; j < Ends.size(); ++j) Ends[j] += grown;
}

void TextList::clear() {
  Text.clear();
  Ends.clear();
}

void TextList::ShrinkToFit() {
  Text.shrink_to_fit();
  Ends.shrink_to_fit();
}

std::vector<std::string> TextList::Strings() const {
  std::vector<std::string> texts;
  texts.reserve(size());
  for (std::string_view text : *this) texts.emplace_back(text);
  return texts;
}

}  // namespace zr
