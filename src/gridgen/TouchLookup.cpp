#include "gridgen/TouchLookup.h"

#include <queue>

namespace zr::gridgen {
namespace {

// The keys of an entry: "a b" for each item followed by the next one.
std::vector<std::string> PairKeys(const std::string& entry, bool reversed) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= entry.size()) {
    std::size_t space = entry.find(' ', start);
    if (space == std::string::npos) space = entry.size();
    items.push_back(entry.substr(start, space - start));
    start = space + 1;
  }
  std::vector<std::string> keys;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    keys.push_back(reversed ? items[i + 1] + " " + items[i] : items[i] + " " + items[i + 1]);
  }
  return keys;
}

}  // namespace

bool TouchLookupSelectsEveryEntry(const std::vector<std::string>& careaux_to_use) {
  const int count = static_cast<int>(careaux_to_use.size());
  for (int k = 0; k < count; ++k) {
    for (const std::string& key : PairKeys(careaux_to_use[k], false)) {
      for (int j = 0; j < k; ++j) {
        if (careaux_to_use[j].find(key) != std::string::npos) return false;
      }
    }
    for (const std::string& key : PairKeys(careaux_to_use[k], true)) {
      for (int j = 0; j < count; ++j) {
        if (careaux_to_use[j].find(key) != std::string::npos) {
          if (j != k) return false;
          break;
        }
      }
    }
  }
  return true;
}

bool OrderForTouchLookup(const std::vector<std::string>& careaux_to_use, std::vector<int>& order) {
  const int count = static_cast<int>(careaux_to_use.size());
  // before[k] lists the entries that must come after k: those that also contain one of
  // k's forward keys. A reversed key found in another entry cannot be mended by order.
  std::vector<std::vector<int>> after(count);
  std::vector<int> waiting(count, 0);
  for (int k = 0; k < count; ++k) {
    for (const std::string& key : PairKeys(careaux_to_use[k], true)) {
      for (int j = 0; j < count; ++j) {
        if (j != k && careaux_to_use[j].find(key) != std::string::npos) return false;
      }
    }
    for (const std::string& key : PairKeys(careaux_to_use[k], false)) {
      for (int j = 0; j < count; ++j) {
        if (j != k && careaux_to_use[j].find(key) != std::string::npos) {
          after[k].push_back(j);
          ++waiting[j];
        }
      }
    }
  }
  // Kahn's algorithm, always taking the lowest ready entry, so that an order that
  // already works is kept as it is.
  std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
  for (int k = 0; k < count; ++k) {
    if (waiting[k] == 0) ready.push(k);
  }
  order.clear();
  while (!ready.empty()) {
    const int k = ready.top();
    ready.pop();
    order.push_back(k);
    for (int j : after[k]) {
      if (--waiting[j] == 0) ready.push(j);
    }
  }
  return static_cast<int>(order.size()) == count;
}

}  // namespace zr::gridgen
