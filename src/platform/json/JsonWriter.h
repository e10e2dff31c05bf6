#pragma once
// Writes compact JSON (no spaces, no line breaks) in the order the calls come.
// Every string is escaped so that the output is always valid JSON: quotes, backslashes
// and control characters are escaped, valid UTF-8 passes through unchanged, and a byte
// that is not valid UTF-8 becomes U+FFFD.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

void AppendJsonString(std::string& out, std::string_view text);

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void Int(std::int64_t value);
  // The shortest form that reads back as the same double; null for NaN and infinities,
  // which JSON cannot hold.
  void Number(double value);
  void String(std::string_view text);
  void Bool(bool value);
  void Null();

  void Reserve(std::size_t bytes) { Out.reserve(bytes); }
  const std::string& Text() const { return Out; }
  std::string Take();

 private:
  void BeforeValue();

  std::string Out;
  std::vector<char> Open;  // '{' or '[' per open container
  bool NeedComma = false;
  bool AfterKey = false;
};

}  // namespace zr
