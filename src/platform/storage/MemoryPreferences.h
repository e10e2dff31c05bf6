#pragma once
// Preferences held in memory only: for tests and for runs that must leave no trace. The file
// store builds on it.

#include <map>
#include <string>

#include "platform/storage/Preferences.h"

namespace zr {

class MemoryPreferences : public Preferences {
 public:
  using ValueMap = std::map<std::string, int32_t, std::less<>>;

  int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;

 protected:
  ValueMap Values;
};

}  // namespace zr
