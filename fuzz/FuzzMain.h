#pragma once
// The libFuzzer entry point of one check: a broken property is reported and aborts, so the
// fuzzer keeps the input that broke it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzChecks.h"

#define ZR_FUZZ_TARGET(check)                                                                      \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {              \
    const std::string broken = check(std::string_view(reinterpret_cast<const char*>(data), size)); \
    if (!broken.empty()) {                                                                         \
      std::fprintf(stderr, "%s: %s\n", #check, broken.c_str());                                    \
      std::abort();                                                                                \
    }                                                                                              \
    return 0;                                                                                      \
  }
