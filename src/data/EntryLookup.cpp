#include "data/EntryLookup.h"

#include <charconv>
#include <string_view>

namespace zr {
namespace {

// True when the entry lists `first` immediately followed by `second`.
bool HasConsecutivePair(std::string_view entry, int first, int second) {
  bool previous_is_first = false;
  std::size_t start = 0;
  while (start <= entry.size()) {
    std::size_t end = entry.find(' ', start);
    if (end == std::string_view::npos) end = entry.size();
    int item = 0;
    auto [last, error] = std::from_chars(entry.data() + start, entry.data() + end, item);
    bool is_number = error == std::errc() && last == entry.data() + end && end > start;
    if (is_number && previous_is_first && item == second) return true;
    previous_is_first = is_number && item == first;
    start = end + 1;
  }
  return false;
}

}  // namespace

int FindEntryWithPair(const std::vector<std::string>& careaux_to_use, int first, int second) {
  for (std::size_t k = 0; k < careaux_to_use.size(); ++k)
    if (HasConsecutivePair(careaux_to_use[k], first, second)) return static_cast<int>(k);
  return -1;
}

int FindEntryBySlide(const std::vector<std::string>& careaux_to_use, int a, int b) {
  int found = FindEntryWithPair(careaux_to_use, a, b);
  return found >= 0 ? found : FindEntryWithPair(careaux_to_use, b, a);
}

}  // namespace zr
