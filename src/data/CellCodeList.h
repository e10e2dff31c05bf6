#pragma once
// A grid's cell codes, one byte a cell: the nine clue codes and the empty letter code are
// numbered, and a code outside them (any other text is a letter cell) keeps its text aside,
// so that a grid is written back exactly as it was read.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zr {

class CellCodeList {
 public:
  class const_iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    const_iterator(const CellCodeList* list, std::size_t index) : List(list), Index(index) {}
    std::string_view operator*() const { return (*List)[Index]; }
    const_iterator& operator++() { return ++Index, *this; }
    const_iterator operator++(int) { return {List, Index++}; }
    bool operator==(const const_iterator& other) const { return Index == other.Index; }

   private:
    const CellCodeList* List = nullptr;
    std::size_t Index = 0;
  };

  CellCodeList() = default;
  CellCodeList(std::initializer_list<std::string_view> codes);
  // Not explicit: a list of texts is what the JSON form holds, and what tests write.
  CellCodeList(const std::vector<std::string>& texts);

  std::size_t size() const { return Codes.size(); }
  bool empty() const { return Codes.empty(); }
  // const, so that `list[i] = code` does not compile (it would change nothing): use Set.
  const std::string_view operator[](std::size_t i) const;
  bool IsClue(std::size_t i) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void push_back(std::string_view code);
  void pop_back();
  void Set(std::size_t i, std::string_view code);
  void clear();
  void reserve(std::size_t cells) { Codes.reserve(cells); }

  bool operator==(const CellCodeList&) const = default;

 private:
  static constexpr std::uint8_t kOther = 0xFF;
  static std::uint8_t Number(std::string_view code);

  std::vector<std::uint8_t> Codes;
  std::vector<std::pair<std::uint32_t, std::string>> Others;  // by cell, for kOther cells only
};

}  // namespace zr
