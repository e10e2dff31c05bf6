/*
 * Keeps one byte per cell in Codes and the text of unlisted codes in Others, sorted by cell.
 * Number turns a text into its byte and operator[] turns it back, with FindCell leading from a
 * kOther byte to its text. Each change must keep the two in step: one Others entry for each kOther
 * cell and none for the rest.
 */
#include "data/CellCodeList.h"

#include <algorithm>
#include <array>

#include "data/CellCodes.h"

namespace zr {
namespace {

// The clue codes first, so that a number below kClueCodes.size() is a clue cell.
constexpr std::size_t kKnown = kClueCodes.size() + 1;
// Numbers 0 to 8 are the clue codes and 9 gives the empty text, which makes kKnown 10.
constexpr std::string_view Known(std::size_t number) {
  return number < kClueCodes.size() ? kClueCodes[number] : std::string_view();
}

auto FindCell(auto& others, std::size_t i) {
  return std::lower_bound(others.begin(), others.end(), i,
                          [](const auto& other, std::size_t cell) { return other.first < cell; });
}

}  // namespace

CellCodeList::CellCodeList(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) push_back(text);
}

CellCodeList::CellCodeList(std::initializer_list<std::string_view> codes) {
  Codes.reserve(codes.size());
  for (std::string_view code : codes) push_back(code);
}

std::uint8_t CellCodeList::Number(std::string_view code) {
  for (std::size_t number = 0; number < kKnown; ++number)
    if (Known(number) == code) return static_cast<std::uint8_t>(number);
  return kOther;
}

const std::string_view CellCodeList::operator[](std::size_t i) const {
  const std::uint8_t number = Codes[i];
  if (number != kOther) return Known(number);
  // Needs no check for a missing entry, as each kOther cell has one. The view points into Others
  // and must not be kept across a change to the list.
  return FindCell(Others, i)->second;
}

bool CellCodeList::IsClue(std::size_t i) const {
  return Codes[i] < kClueCodes.size();
}

void CellCodeList::push_back(std::string_view code) {
  Codes.push_back(Number(code));
  // The new cell has the highest index, so appending keeps Others sorted.
  if (Codes.back() == kOther)
    Others.emplace_back(static_cast<std::uint32_t>(Codes.size() - 1), code);
}

void CellCodeList::pop_back() {
  if (Codes.back() == kOther) Others.pop_back();
  Codes.pop_back();
}

void CellCodeList::Set(std::size_t i, std::string_view code) {
  const std::uint8_t number = Number(code);
  // The old text goes before the new one is inserted, or the cell would have two entries.
  if (Codes[i] == kOther) Others.erase(FindCell(Others, i));
  Codes[i] = number;
  if (number == kOther)
    Others.insert(FindCell(Others, i), {static_cast<std::uint32_t>(i), std::string(code)});
}

void CellCodeList::clear() {
  Codes.clear();
  Others.clear();
}

}  // namespace zr
