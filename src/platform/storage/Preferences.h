#pragma once
// The integer preference store ("MyIndexAllll", "MyScor", "MySound"): a key never written reads
// as 0. A value is durable when SetInt returns; failures are logged, never thrown, and the
// value stays readable for the rest of the run. Main thread only.

#include <cstdint>
#include <string_view>

namespace zr {

class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteAll() = 0;
};

}  // namespace zr
