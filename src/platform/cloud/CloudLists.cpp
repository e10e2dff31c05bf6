/*
 * Rewrites JSON objects whose keys are all list positions as arrays. A quick text scan returns
 * JSON that shows no sign of such an object unparsed; anything else is parsed and copied by a
 * recursive writer, which picks array or object form at each object it meets. The allowance for
 * gaps belongs to the writer, not to one list, so the gaps of nested and neighbouring lists add up
 * against the same limit. The key test here also serves the tree's storage code, so both agree on
 * what a list key is.
 */
#include "platform/cloud/CloudLists.h"

#include <simdjson.h>

#include <vector>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonWriter.h"

namespace zr {

// Nine digits keep the result below 1,000,000,000, which fits a 32-bit size_t. "07" is refused
// because it would land on the place of "7". A refusal can leave a partial number in index: "4x"
// leaves 4.
bool CloudListIndex(std::string_view key, size_t& index) {
  if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return false;
  index = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    index = index * 10 + static_cast<size_t>(c - '0');
  }
  return true;
}

namespace {

// Whether some object might start with an index key: the common dense case skips the rewrite.
bool MayHoldIndexedObject(std::string_view json) {
  // Strings are not tracked, so a brace inside a text value can give a false yes, which costs only
  // a parse.
  for (size_t at = json.find('{'); at != std::string_view::npos; at = json.find('{', at + 1)) {
    size_t next = json.find_first_not_of(" \t\r\n", at + 1);
    if (next != std::string_view::npos && json[next] == '"' && next + 1 < json.size() &&
        json[next + 1] >= '0' && json[next + 1] <= '9') {
      return true;
    }
  }
  return false;
}

class Rewriter {
 public:
  bool Write(simdjson::dom::element value) {
    switch (value.type()) {
      case simdjson::dom::element_type::ARRAY:
        Out.push_back('[');
        {
          bool first = true;
          for (simdjson::dom::element item : simdjson::dom::array(value)) {
            if (!first) Out.push_back(',');
            first = false;
            if (!Write(item)) return false;
          }
        }
        Out.push_back(']');
        return true;
      case simdjson::dom::element_type::OBJECT:
        return WriteObject(simdjson::dom::object(value));
      default:
        Out += simdjson::minify(value);
        return true;
    }
  }

  std::string Out;
  size_t GapsLeft = kMaxListGaps;

 private:
  bool WriteObject(simdjson::dom::object object) {
    std::vector<std::pair<size_t, simdjson::dom::element>> items;
    bool is_list = object.size() > 0;
    size_t max_index = 0;
    for (auto [key, item] : object) {
      size_t index = 0;
      // One other key settles it: the object form below walks the object again from the start and
      // ignores the partly filled items.
      if (!CloudListIndex(key, index)) {
        is_list = false;
        break;
      }
      items.emplace_back(index, item);
      max_index = std::max(max_index, index);
    }
    if (is_list) {
      // Keys "0" and "3" give 3 + 1 - 2 = 2 gaps. The check comes before slots is sized, so a far
      // index fails without its memory being claimed.
      size_t gaps = max_index + 1 - items.size();
      if (gaps > GapsLeft) return false;
      GapsLeft -= gaps;
      std::vector<const simdjson::dom::element*> slots(max_index + 1, nullptr);
      // The slots point into items, which must not grow from here on.
      for (const auto& [index, item] : items) slots[index] = &item;
      Out.push_back('[');
      for (size_t i = 0; i < slots.size(); ++i) {
        if (i > 0) Out.push_back(',');
        if (slots[i] == nullptr)
          Out += "null";
        else if (!Write(*slots[i]))
          return false;
      }
      Out.push_back(']');
      return true;
    }
    Out.push_back('{');
    bool first = true;
    for (auto [key, item] : object) {
      if (!first) Out.push_back(',');
      first = false;
      AppendJsonString(Out, key);
      Out.push_back(':');
      if (!Write(item)) return false;
    }
    Out.push_back('}');
    return true;
  }
};

}  // namespace

Result<std::string> SparseListsAsArrays(std::string_view json) {
  if (!MayHoldIndexedObject(json)) return std::string(json);
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{document.ErrorMessage()};
  Rewriter rewriter;
  rewriter.Out.reserve(json.size());
  if (!rewriter.Write(document.Value().Root())) {
    return Error{"a list has more than " + std::to_string(kMaxListGaps) + " missing entries"};
  }
  return std::move(rewriter.Out);
}

}  // namespace zr
