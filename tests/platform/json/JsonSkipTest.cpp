#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/json/JsonSkip.h"

namespace zr {
namespace {

// Byte by byte, as the skip must find it.
std::size_t SlowEnd(std::string_view text, std::size_t at) {
  bool in_string = false;
  int depth = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

TEST(JsonSkip, FindsTheClosingBracketPastStringsAndNesting) {
  const std::string long_text(200, 'x');
  const struct {
    std::string Text;
    std::size_t End;
  } cases[] = {
      {"{}", 2},
      {"[1,[2,{}]] tail", 10},
      {R"({"a":"}]"})", 10},
      {R"({"a":"\"}"} )", 11},
      {R"({"a":"\\"})", 10},
      {"{\"" + long_text + "}\"}", long_text.size() + 5},
      {"[" + std::string(100, '[') + std::string(100, ']') + "]", 202},
      {"{\"open", std::string_view::npos},
      {"[[]", std::string_view::npos},
  };
  for (const auto& c : cases) EXPECT_EQ(NestedValueEnd(c.Text, 0), c.End) << c.Text;
}

// Texts of brackets, quotes and escapes at every place of the 64-byte blocks.
TEST(JsonSkip, AgreesWithAByteByByteScanOnRandomTexts) {
  std::mt19937 random(7);
  const std::string alphabet = "{}[]\"\\ax,\xd8";
  for (int round = 0; round < 3000; ++round) {
    std::string text = round % 2 ? "{" : "[";
    const std::size_t length = random() % 300;
    for (std::size_t k = 0; k < length; ++k) {
      // Mostly plain bytes, as in real text, so that the nesting often closes.
      const bool plain = random() % 4 != 0;
      text += plain ? 'a' : alphabet[random() % alphabet.size()];
    }
    for (std::size_t start : {std::size_t{0}, text.find_first_of("{[", 1)}) {
      if (start == std::string::npos) continue;
      ASSERT_EQ(NestedValueEnd(text, start), SlowEnd(text, start)) << text << " from " << start;
    }
  }
}

}  // namespace
}  // namespace zr
