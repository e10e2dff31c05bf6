#include "platform/json/JsonWriter.h"

#include <simdjson.h>

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/text/Utf16.h"

namespace zr {

namespace {

bool IsContinuationByte(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Bytes [from, end) that go into a JSON string as they are: printable ASCII other than the
// quote and the backslash, and whole UTF-8 sequences. Two-byte sequences (all of Arabic) are
// told apart inline; a progress file is almost only those.
std::size_t PlainRunEnd(std::string_view text, std::size_t from) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = from;
  const std::size_t size = text.size();
  while (i < size) {
    const unsigned char byte = bytes[i];
    if (byte < 0x80) {
      if (byte < 0x20 || byte == '"' || byte == '\\') break;
      ++i;
    } else if (byte >= 0xC2 && byte <= 0xDF && i + 1 < size && IsContinuationByte(bytes[i + 1])) {
      i += 2;
    } else {
      const std::size_t length = DecodeUtf8(text.substr(i)).Length;
      if (length == 0) break;
      i += length;
    }
  }
  return i;
}

// Whether no byte of the text is below 0x20, a quote or a backslash: eight bytes a step, each
// test true for a word when one of its bytes matches (exact, whatever the other bytes are).
bool HasNoAsciiToEscape(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  auto has_zero = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
  auto has_below_space = [](std::uint64_t word) { return (word - 0x20 * kOnes) & ~word & kHighs; };
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (has_below_space(word) | has_zero(word ^ ('"' * kOnes)) | has_zero(word ^ ('\\' * kOnes)))
      return false;
  }
  for (; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == '"' || byte == '\\') return false;
  }
  return true;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Most texts go in as they are (a progress file is only such texts): two fast scans, then
  // one copy.
  if (HasNoAsciiToEscape(text) && simdjson::validate_utf8(text.data(), text.size())) {
    out.append(text);
    out += '"';
    return;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t run_end = PlainRunEnd(text, i);
    out.append(text.data() + i, run_end - i);
    i = run_end;
    if (i == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[i++]);
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte >= 0x80) {  // not valid UTF-8
          out += "\xEF\xBF\xBD";
        } else {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0x0F];
        }
    }
  }
  out += '"';
}

void JsonWriter::BeforeValue() {
  assert((Open.empty() ? Out.empty() : Open.back() == '[' || AfterKey) &&
         "JsonWriter: a value inside an object needs a Key() first; one value at the top");
  // In {"a":1,"b":2} Key has already written the comma before "b", and NeedComma is still true
  // from the 1, so AfterKey must suppress a second comma here.
  if (NeedComma && !AfterKey) Out += ',';
  AfterKey = false;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  Out += '{';
  Open.push_back('{');
  NeedComma = false;
}

void JsonWriter::EndObject() {
  assert(!Open.empty() && Open.back() == '{' && !AfterKey &&
         "JsonWriter: EndObject without a matching BeginObject");
  Open.pop_back();
  Out += '}';
  NeedComma = true;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  Out += '[';
  Open.push_back('[');
  NeedComma = false;
}

void JsonWriter::EndArray() {
  assert(!Open.empty() && Open.back() == '[' &&
         "JsonWriter: EndArray without a matching BeginArray");
  Open.pop_back();
  Out += ']';
  NeedComma = true;
}

void JsonWriter::Key(std::string_view key) {
  assert(!Open.empty() && Open.back() == '{' && !AfterKey &&
         "JsonWriter: Key() belongs inside an object, once per value");
  if (NeedComma) Out += ',';
  AppendJsonString(Out, key);
  Out += ':';
  AfterKey = true;
}

void JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Out.append(digits, end);
  NeedComma = true;
}

void JsonWriter::Number(double value) {
  // This test comes before BeforeValue because Null calls it too, and running it twice could add a
  // stray comma.
  if (!std::isfinite(value)) {
    Null();
    return;
  }
  BeforeValue();
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Out.append(digits, end);
  NeedComma = true;
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  AppendJsonString(Out, text);
  NeedComma = true;
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  Out += value ? "true" : "false";
  NeedComma = true;
}

void JsonWriter::Null() {
  BeforeValue();
  Out += "null";
  NeedComma = true;
}

std::string JsonWriter::Take() {
  assert(Open.empty() && "JsonWriter::Take with a container still open");
  std::string out = std::move(Out);
  // A moved-from string has unspecified content, and the next top-level value expects an empty
  // one. The flags are reset so that a reused writer does not begin with a comma.
  Out.clear();
  NeedComma = false;
  AfterKey = false;
  return out;
}

}  // namespace zr
