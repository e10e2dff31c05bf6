/*
 * Keeps the preferences in an ordered map, which the file store also fills and writes out.
 */
#include "platform/storage/MemoryPreferences.h"

namespace zr {

int32_t MemoryPreferences::GetInt(std::string_view key) const {
  // The map's transparent comparison finds the key without building a string.
  auto found = Values.find(key);
  return found == Values.end() ? 0 : found->second;
}

void MemoryPreferences::SetInt(std::string_view key, int32_t value) {
  Values.insert_or_assign(std::string(key), value);
}

bool MemoryPreferences::HasKey(std::string_view key) const {
  return Values.find(key) != Values.end();
}

void MemoryPreferences::DeleteAll() {
  Values.clear();
}

}  // namespace zr
