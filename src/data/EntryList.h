#pragma once
// A grid's answer entries (CareauxToUse) as cell numbers: entry k is the cells of answer k
// in reading order, read once from its text "12 13 14". An entry whose text is not the plain
// form of its cells ("012", "1  2", "x") keeps its text aside, so that a grid is written back
// exactly as it was read and the grid rules can name what is wrong with it.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zr {

class EntryList {
 public:
  class const_iterator {
   public:
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    const_iterator(const EntryList* list, std::size_t index) : List(list), Index(index) {}
    std::string operator*() const { return List->Text(Index); }
    const_iterator& operator++() { return ++Index, *this; }
    const_iterator operator++(int) { return {List, Index++}; }
    bool operator==(const const_iterator& other) const { return Index == other.Index; }

   private:
    const EntryList* List = nullptr;
    std::size_t Index = 0;
  };

  EntryList() = default;
  EntryList(std::initializer_list<std::string_view> texts);
  // Not explicit: a list of texts is what the JSON form holds, and what tests write.
  EntryList(const std::vector<std::string>& texts);

  std::size_t size() const { return Ends.size(); }
  bool empty() const { return Ends.empty(); }
  // The cells of entry k; none when its text is not decimal 16-bit numbers split at single
  // spaces (as ParseCareauxToUse reads it).
  std::span<const std::int16_t> Cells(std::size_t k) const {
    const std::uint32_t begin = k == 0 ? 0 : Ends[k - 1];
    return std::span<const std::int16_t>(Items).subspan(begin, Ends[k] - begin);
  }
  // The text of entry k when it is not the plain form of its cells; nullptr otherwise.
  const std::string* WrittenText(std::size_t k) const;
  // The text of entry k, as the JSON form holds it.
  std::string Text(std::size_t k) const;
  // const, so that `list[k] = text` does not compile (it would change nothing): use Set.
  const std::string operator[](std::size_t k) const { return Text(k); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void push_back(std::string_view text);
  void pop_back();
  void Set(std::size_t k, std::string_view text);
  void clear();
  // Room for `entries` entries of `cells` cells in all.
  void reserve(std::size_t entries, std::size_t cells) {
    Ends.reserve(entries);
    Items.reserve(cells);
  }
  void ShrinkToFit();

  bool operator==(const EntryList&) const = default;

 private:
  void AppendCells(std::string_view text);

  std::vector<std::int16_t> Items;
  std::vector<std::uint32_t> Ends;                             // where each entry ends in Items
  std::vector<std::pair<std::uint32_t, std::string>> Written;  // by entry, texts kept as written
};

// "12 13 14": the plain form of a list of cells.
std::string CellsText(std::span<const std::int16_t> cells);

}  // namespace zr
