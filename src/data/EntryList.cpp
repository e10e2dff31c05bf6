/*
 * Packs the cell numbers of all entries into one array, Items, where Ends[k] is the position just
 * past entry k: "1 2" and "3" give Items 1 2 3 and Ends 2 3. An entry not in the plain form also
 * keeps its text in Written, sorted by entry index, and Text prefers that over rebuilding it.
 * AppendCells and pop_back work at the end and keep the three in step.
 */
#include "data/EntryList.h"

#include <algorithm>
#include <charconv>

#include "data/AnswerEntries.h"

namespace zr {
namespace {

auto FindEntry(auto& written, std::size_t k) {
  return std::lower_bound(written.begin(), written.end(), k,
                          [](const auto& entry, std::size_t index) { return entry.first < index; });
}

void AppendNumber(std::string& out, int value) {
  // Eight characters are enough for any 16-bit number; the longest, "-32768", takes six.
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

std::string CellsText(std::span<const std::int16_t> cells) {
  std::string text;
  text.reserve(cells.size() * 4);
  for (std::size_t j = 0; j < cells.size(); ++j) {
    if (j > 0) text += ' ';
    AppendNumber(text, cells[j]);
  }
  return text;
}

EntryList::EntryList(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) push_back(text);
}

EntryList::EntryList(std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) push_back(text);
}

const std::string* EntryList::WrittenText(std::size_t k) const {
  if (Written.empty()) return nullptr;
  const auto found = FindEntry(Written, k);
  // The search stops at the first index not below k, so without the equality test a later entry's
  // text could be returned.
  return found != Written.end() && found->first == k ? &found->second : nullptr;
}

std::string EntryList::Text(std::size_t k) const {
  if (const std::string* written = WrittenText(k)) return *written;
  return CellsText(Cells(k));
}

void EntryList::AppendCells(std::string_view text) {
  // The common case, "12 13 14", is read in one pass; anything unusual goes through the
  // general reading and is kept as written.
  const std::size_t first = Items.size();
  const char* at = text.data();
  const char* const end = at + text.size();
  bool plain = true;
  while (at < end && plain) {
    std::int16_t value = 0;
    // "012" would be written back as "12", so it is not plain; a lone "0" is.
    const bool leading_zero = *at == '0' && at + 1 < end && at[1] != ' ';
    const auto [next, error] = std::from_chars(at, end, value);
    // A number must be followed by the end or by a space with more text after it, so "12 " is not
    // plain. Neither is a minus sign, as "-0" would come back as "0".
    plain = error == std::errc() && !leading_zero && *at != '-' &&
            (next == end || (*next == ' ' && next + 1 < end));
    if (plain) Items.push_back(value);
    at = next + 1;
  }
  if (!plain) {
    // Takes back the numbers read before the odd item: for "12 013" the 12 is dropped, then both
    // cells are read again. A text that does not parse leaves an entry without cells.
    Items.resize(first);
    if (std::optional<std::vector<int>> cells = ParseCareauxToUse(text))
      for (int cell : *cells) Items.push_back(static_cast<std::int16_t>(cell));
  }
  Ends.push_back(static_cast<std::uint32_t>(Items.size()));
  if (!plain) Written.emplace_back(static_cast<std::uint32_t>(Ends.size() - 1), text);
}

void EntryList::push_back(std::string_view text) {
  AppendCells(text);
}

void EntryList::pop_back() {
  // Compared before Ends shrinks, while size() - 1 is still the index of the last entry. The list
  // must not be empty.
  if (!Written.empty() && Written.back().first == Ends.size() - 1) Written.pop_back();
  Ends.pop_back();
  Items.resize(Ends.empty() ? 0 : Ends.back());
}

void EntryList::Set(std::size_t k, std::string_view text) {
  // Rebuilt from k on: entries are set one at a time, in tests and tools, never in play.
  std::vector<std::string> after;
  // The later entries are saved as text before they are popped, so those kept as written come back
  // unchanged.
  for (std::size_t j = k + 1; j < size(); ++j) after.push_back(Text(j));
  while (size() > k) pop_back();
  push_back(text);
  for (const std::string& entry : after) push_back(entry);
}

void EntryList::clear() {
  Items.clear();
  Ends.clear();
  Written.clear();
}

void EntryList::ShrinkToFit() {
  Items.shrink_to_fit();
  Ends.shrink_to_fit();
}

}  // namespace zr
