#pragma once
// A parsed JSON text (simdjson's DOM). Parsing never throws and never crashes on any
// bytes: malformed text, invalid UTF-8, too deep nesting and too large numbers all come
// back as an error value. The elements stay valid as long as the document lives.

#include <simdjson.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Result.h"

namespace zr {

class JsonDocument {
 public:
  // The error message starts with "not JSON: " followed by the parser's reason.
  static Result<JsonDocument> Parse(std::string_view text);

  simdjson::dom::element Root() const { return RootElement; }

 private:
  std::unique_ptr<simdjson::dom::parser> Parser;
  simdjson::dom::element RootElement;
};

// "an object", "a string", ...: for messages that say what was found instead.
const char* JsonKindName(simdjson::dom::element element);

// A JSON number that is a whole number within the 32-bit signed range.
bool GetInt32(simdjson::dom::element element, std::int32_t& out);

}  // namespace zr
