#pragma once
// Preferences held in memory only: for tests and for runs that must leave no trace.

#include <map>
#include <string>

#include "platform/storage/Preferences.h"

namespace zr {

class MemoryPreferences : public Preferences {
 public:
  int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;

 private:
  std::map<std::string, int32_t, std::less<>> Values;
};

}  // namespace zr
