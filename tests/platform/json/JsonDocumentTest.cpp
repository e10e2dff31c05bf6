/*
 * Checks that JsonDocument::Parse turns bad text into an error value with a fixed prefix, and that
 * GetInt32 accepts a parsed number only if it is whole and fits 32 bits. Both run from tables, so
 * a new case is one more entry.
 */
#include <gtest/gtest.h>

#include "platform/json/JsonDocument.h"

namespace zr {
namespace {

class JsonDocumentBadText : public testing::TestWithParam<std::string> {};

TEST_P(JsonDocumentBadText, IsAnErrorValue) {
  Result<JsonDocument> document = JsonDocument::Parse(GetParam());
  ASSERT_FALSE(document);
  // rfind with position 0 can match only at the very start, so this tests the prefix.
  EXPECT_EQ(document.ErrorMessage().rfind("not JSON: ", 0), 0u) << document.ErrorMessage();
}

// Some entries follow the JSON grammar and are refused for their size: 1e400 is beyond a double,
// and the 5000 nested arrays are balanced but too deep.
INSTANTIATE_TEST_SUITE_P(Table, JsonDocumentBadText,
                         testing::Values("", "   ", "{", "}", "{\"a\":}", "[1,2", "[1,]", "nul",
                                         "tru", "{\"a\" 1}", "{'a':1}", "{} x", "\"abc", "\"\\x\"",
                                         "01", "1e400", "123456789012345678901234567890",
                                         "\xFF\xFE", "\"\xC0\xAF\"",
                                         std::string("{\"a\":\"\0\"}", 8),
                                         std::string(5000, '[') + std::string(5000, ']')));

// A default view has no buffer at all: the parser must not be handed a null pointer.
TEST(JsonDocument, AnEmptyViewWithoutABufferIsAnError) {
  Result<JsonDocument> document = JsonDocument::Parse(std::string_view{});
  ASSERT_FALSE(document);
  EXPECT_EQ(document.ErrorMessage(), "not JSON: Empty: no JSON found");
}

// Value is compared only when Ok is true.
struct Int32Case {
  const char* Json;
  bool Ok;
  std::int32_t Value;
};

class JsonInt32 : public testing::TestWithParam<Int32Case> {};

TEST_P(JsonInt32, AcceptsOnlyWholeNumbersInRange) {
  const Int32Case& c = GetParam();
  Result<JsonDocument> document = JsonDocument::Parse(c.Json);
  ASSERT_TRUE(document) << c.Json;
  // No table entry expects -7, so an accepted number that was never stored would show.
  std::int32_t value = -7;
  EXPECT_EQ(GetInt32(document.Value().Root(), value), c.Ok) << c.Json;
  if (c.Ok) {
    EXPECT_EQ(value, c.Value) << c.Json;
  }
}

// The form of a number does not matter, only its value: 3.0 and 1e2 are whole and pass, while 1e10
// is whole but above 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonInt32,
    testing::Values(Int32Case{"0", true, 0}, Int32Case{"-2147483648", true, INT32_MIN},
                    Int32Case{"2147483647", true, INT32_MAX}, Int32Case{"2147483648", false, 0},
                    Int32Case{"-2147483649", false, 0}, Int32Case{"18446744073709551615", false, 0},
                    Int32Case{"3.0", true, 3}, Int32Case{"1e2", true, 100},
                    Int32Case{"1.5", false, 0}, Int32Case{"1e10", false, 0},
                    Int32Case{"\"5\"", false, 0}, Int32Case{"true", false, 0},
                    Int32Case{"null", false, 0}));

}  // namespace
}  // namespace zr
