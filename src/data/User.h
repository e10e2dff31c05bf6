#pragma once
// The current user, kept in memory for the run.

#include <cstdint>
#include <string>

namespace zr {

struct User {
  std::string UserName;
  std::string UserEmail;
  std::int32_t CurrentMirvela = 0;  // grid index shown in the All mode

  bool operator==(const User&) const = default;
};

}  // namespace zr
