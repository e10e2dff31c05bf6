/*
 * Appends JSON piece by piece to one string, tracking the open containers and two flags that
 * decide where commas go. Each value passes through BeforeValue, which writes a pending comma, and
 * then leaves NeedComma set for its next sibling. Inside an object Key writes that comma instead
 * and marks that a value is due. Wrong call orders are caught only by asserts, so release builds
 * rely on the caller.
 */
#include "platform/json/JsonWriter.h"

#include <cassert>
#include <charconv>
#include <cmath>

#include "platform/text/Utf16.h"

namespace zr {

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t run_start = 0;
  std::size_t i = 0;
  // Bytes that need no change are copied as whole runs. For a"b the run a is flushed, the escaped
  // quote is added, and b goes out with the last flush.
  auto flush_run = [&] { out.append(text.data() + run_start, i - run_start); };
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
      ++i;
      continue;
    }
    if (byte >= 0x80) {
      const std::size_t length = DecodeUtf8(text.substr(i)).Length;
      if (length != 0) {
        i += length;
        continue;
      }
      // Only this one byte is replaced; decoding starts again at the next, so a broken sequence
      // can yield several U+FFFD.
      flush_run();
      out += "\xEF\xBF\xBD";
      run_start = ++i;
      continue;
    }
    flush_run();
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
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
    run_start = ++i;
  }
  flush_run();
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
