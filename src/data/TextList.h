#pragma once
// A list of texts kept in one buffer: a grid's clues and answers are many short texts, and
// ten thousand grids of them as separate strings cost three times their size and one
// allocation each. Reads give views into the buffer, valid until the list changes.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

class TextList {
 public:
  class const_iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    const_iterator(const TextList* list, std::size_t index) : List(list), Index(index) {}
    std::string_view operator*() const { return (*List)[Index]; }
    const_iterator& operator++() { return ++Index, *this; }
    const_iterator operator++(int) { return {List, Index++}; }
    bool operator==(const const_iterator& other) const { return Index == other.Index; }

   private:
    const TextList* List = nullptr;
    std::size_t Index = 0;
  };

  TextList() = default;
  TextList(std::initializer_list<std::string_view> texts);
  // Not explicit: a list of texts is what the JSON form holds, and what tests write.
  TextList(const std::vector<std::string>& texts);

  std::size_t size() const { return Ends.size(); }
  bool empty() const { return Ends.empty(); }
  // const, so that `list[k] = text` does not compile (it would change nothing): use Set.
  const std::string_view operator[](std::size_t k) const {
    const std::uint32_t begin = k == 0 ? 0 : Ends[k - 1];
    return std::string_view(Text).substr(begin, Ends[k] - begin);
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void push_back(std::string_view text);
  void pop_back();
  // Replaces text k; the texts after it move.
  void Set(std::size_t k, std::string_view text);
  void clear();
  // Room for `texts` texts of `bytes` bytes in all.
  void reserve(std::size_t texts, std::size_t bytes) {
    Ends.reserve(texts);
    Text.reserve(bytes);
  }
  // Gives back what growing left over, once a list is complete.
  void ShrinkToFit();

  std::vector<std::string> Strings() const;

  bool operator==(const TextList&) const = default;

 private:
  std::string Text;
  std::vector<std::uint32_t> Ends;  // where each text ends in Text
};

}  // namespace zr
