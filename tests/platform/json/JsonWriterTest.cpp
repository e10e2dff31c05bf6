#include <gtest/gtest.h>

#include <limits>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonWriter.h"

namespace zr {
namespace {

std::string Quoted(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

// Name becomes part of the test's name, so it must consist of letters and digits and be unique in
// the table.
struct EscapeCase {
  const char* Name;
  std::string Input;
  std::string Expected;
};

class JsonStringEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringEscape, WritesTheExpectedBytesAndParsesBack) {
  const EscapeCase& c = GetParam();
  const std::string written = Quoted(c.Input);
  EXPECT_EQ(written, c.Expected);
  Result<JsonDocument> document = JsonDocument::Parse(written);
  ASSERT_TRUE(document) << document.ErrorMessage();
  std::string_view back;
  // get() returns an error code that is zero on success, so false means the string was read.
  // `back` is only a view, and the document stays alive until the comparison is done.
  ASSERT_FALSE(document.Value().Root().get_string().get(back));
  // The original comes back unless it was not UTF-8 (then with U+FFFD in place).
  if (c.Expected.find("\xEF\xBF\xBD") == std::string::npos) {
    EXPECT_EQ(back, c.Input);
  }
}

// Bytes that are not UTF-8 become U+FFFD: \xFF can never occur, and \xD8 lacks its second byte.
// "Nul" passes its length because the constructor would otherwise stop at the zero, and
// "InvalidByte" splits its literals because a hex escape would take the following b as another
// digit.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonStringEscape,
    testing::Values(EscapeCase{"Empty", "", R"("")"}, EscapeCase{"Quote", "a\"b", R"("a\"b")"},
                    EscapeCase{"Backslash", "a\\b", R"("a\\b")"},
                    EscapeCase{"ShortForms", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
                    EscapeCase{"OtherControls", "\x01\x1f\x0b", R"("\u0001\u001f\u000b")"},
                    EscapeCase{"Nul", std::string("x\0y", 3), R"("x\u0000y")"},
                    EscapeCase{"DeleteAndSlashPass", "\x7f/", "\"\x7f/\""},
                    EscapeCase{"Arabic", "\xD8\xB3\xD8\xA4\xD8\xA7\xD9\x84",
                               "\"\xD8\xB3\xD8\xA4\xD8\xA7\xD9\x84\""},
                    EscapeCase{"FourByteUtf8", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
                    EscapeCase{"InvalidByte",
                               "a\xFF"
                               "b",
                               "\"a\xEF\xBF\xBD"
                               "b\""},
                    EscapeCase{"TruncatedSequence", "\xD8", "\"\xEF\xBF\xBD\""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Long texts are scanned eight bytes at a time: what needs escaping is found at every place of
// a word and of the tail, beside Arabic letters (bytes above 0x80) too.
TEST(JsonStringEscape, WhatNeedsEscapingIsFoundAtEveryPlace) {
  const std::string arabic = "\xD8\xB3";  // two bytes
  struct Special {
    std::string Byte;
    std::string Written;
  };
  const Special specials[] = {{"\"", "\\\""},
                              {"\\", "\\\\"},
                              {"\n", "\\n"},
                              {"\x1f", "\\u001f"},
                              {std::string(1, '\0'), "\\u0000"},
                              {"\xFF", "\xEF\xBF\xBD"},
                              {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}};
  for (const Special& special : specials)
    for (std::size_t before = 0; before < 20; ++before) {
      std::string head;
      while (head.size() < before) head += head.size() % 3 == 0 ? "a" : arabic;
      const std::string tail = arabic + "bc" + arabic + "defgh";
      EXPECT_EQ(Quoted(head + special.Byte + tail), "\"" + head + special.Written + tail + "\"")
          << "after " << head.size() << " bytes: " << special.Written;
    }
  const std::string plain = "abc" + arabic + "\x7f/ " + arabic + arabic + "xyz" + arabic;
  EXPECT_EQ(Quoted(plain), "\"" + plain + "\"");
}

// Covers all 32 codes below the space, including zero, which a length-based string keeps like any
// other byte.
TEST(JsonStringEscape, EveryControlCharacterRoundTrips) {
  for (int c = 0; c < 0x20; ++c) {
    const std::string input(1, static_cast<char>(c));
    Result<JsonDocument> document = JsonDocument::Parse(Quoted(input));
    ASSERT_TRUE(document) << "control character " << c;
    std::string_view back;
    ASSERT_FALSE(document.Value().Root().get_string().get(back));
    EXPECT_EQ(back, input) << "control character " << c;
  }
}

// Mixes the places where a separator is easily lost: after a nested object, after an empty array,
// and before a key that follows a closed container.
TEST(JsonWriter, PlacesCommasAndColonsInNestedContainers) {
  JsonWriter writer;
  writer.BeginObject();
  writer.Key("a");
  writer.BeginArray();
  writer.Int(1);
  writer.BeginObject();
  writer.Key("b");
  writer.String("c");
  writer.EndObject();
  writer.BeginArray();
  writer.EndArray();
  writer.Null();
  writer.EndArray();
  writer.Key("d");
  writer.BeginObject();
  writer.EndObject();
  writer.Key("e");
  writer.Bool(false);
  writer.EndObject();
  EXPECT_EQ(writer.Take(), R"({"a":[1,{"b":"c"},[],null],"d":{},"e":false})");
}

// Both limits need all 19 digits, more than a double can hold, so integers must not be written by
// way of one.
TEST(JsonWriter, WritesTheWholeIntegerRange) {
  JsonWriter writer;
  writer.BeginArray();
  writer.Int(std::numeric_limits<std::int64_t>::min());
  writer.Int(0);
  writer.Int(std::numeric_limits<std::int64_t>::max());
  writer.EndArray();
  EXPECT_EQ(writer.Take(), "[-9223372036854775808,0,9223372036854775807]");
}

// Shortest means the fewest digits that read back as the same double: 1.1 without a tail, 2
// without ".0". JSON has no NaN or infinity, hence null.
TEST(JsonWriter, WritesNumbersShortestAndNonFiniteOnesAsNull) {
  JsonWriter writer;
  writer.BeginArray();
  writer.Number(1.1);
  writer.Number(-0.5);
  writer.Number(2);
  writer.Number(std::numeric_limits<double>::quiet_NaN());
  writer.Number(std::numeric_limits<double>::infinity());
  writer.EndArray();
  EXPECT_EQ(writer.Take(), "[1.1,-0.5,2,null,null]");
}

}  // namespace
}  // namespace zr
