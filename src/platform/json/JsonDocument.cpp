/*
 * Turns text into a simdjson DOM and gives callers two helpers for reading its elements: one names
 * an element's kind for messages, the other takes a number only if it fits 32 bits. Parse failures
 * come back as an Error value, and GetInt32 reports a refusal by returning false.
 */
#include "platform/json/JsonDocument.h"

#include <cmath>
#include <limits>
#include <string>

namespace zr {

Result<JsonDocument> JsonDocument::Parse(std::string_view text) {
  // An empty view may carry no buffer at all, which the parser would copy from.
  if (text.empty())
    return Error{std::string("not JSON: ") + simdjson::error_message(simdjson::EMPTY)};
  JsonDocument document;
  // The root element points into memory the parser owns, so the parser sits on the heap: moving
  // the document leaves its address, and so the elements, unchanged.
  document.Parser = std::make_unique<simdjson::dom::parser>();
  const simdjson::error_code error =
      document.Parser->parse(text.data(), text.size()).get(document.RootElement);
  if (error) return Error{std::string("not JSON: ") + simdjson::error_message(error)};
  return document;
}

const char* JsonKindName(simdjson::dom::element element) {
  using simdjson::dom::element_type;
  switch (element.type()) {
    case element_type::OBJECT:
      return "an object";
    case element_type::ARRAY:
      return "an array";
    case element_type::STRING:
      return "a string";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
      return "a number";
    case element_type::BOOL:
      return "a boolean";
    case element_type::NULL_VALUE:
      return "null";
  }
  return "an unknown value";
}

bool GetInt32(simdjson::dom::element element, std::int32_t& out) {
  using simdjson::dom::element_type;
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  switch (element.type()) {
    case element_type::INT64: {
      const std::int64_t value = element.get_int64().value_unsafe();
      if (value < kMin || value > kMax) return false;
      out = static_cast<std::int32_t>(value);
      return true;
    }
    case element_type::DOUBLE: {
      // Another writer may have stored a whole number as 3.0 or 1e2.
      const double value = element.get_double().value_unsafe();
      // The range is tested before the cast, because converting an out-of-range double to an
      // integer is undefined. 1e2 gives 100, while 3.5 fails since its floor is 3; out is left
      // untouched on every refusal.
      if (!(value >= kMin && value <= kMax) || std::floor(value) != value) return false;
      out = static_cast<std::int32_t>(value);
      return true;
    }
    default:
      return false;  // UINT64 is always above the 32-bit range
  }
}

}  // namespace zr
