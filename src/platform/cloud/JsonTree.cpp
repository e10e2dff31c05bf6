#include "platform/cloud/JsonTree.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/cloud/CloudLists.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonSkip.h"
#include "platform/json/JsonWriter.h"

namespace zr {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Children already written one after another in Text; each entry names its slice.
struct ChildTexts {
  struct Entry {
    std::string_view Key;  // lives as long as the entries
    size_t Begin;
    size_t End;
  };
  std::vector<Entry> Entries;
  std::string Text;
};

// Writes a node from its (non-empty) children: an array when every key is a list position and
// more than half of 0..max are present, null in the gaps; otherwise an object, keys sorted.
void WriteChildren(ChildTexts& children, std::string& out) {
  auto slice = [&](const ChildTexts::Entry& entry) {
    return std::string_view(children.Text).substr(entry.Begin, entry.End - entry.Begin);
  };
  size_t max_index = 0;
  bool is_list = true;
  for (const ChildTexts::Entry& entry : children.Entries) {
    size_t index = 0;
    if (!CloudListIndex(entry.Key, index)) {
      is_list = false;
      break;
    }
    max_index = std::max(max_index, index);
  }
  if (is_list && 2 * children.Entries.size() > max_index + 1) {
    std::vector<const ChildTexts::Entry*> slots(max_index + 1, nullptr);
    for (const ChildTexts::Entry& entry : children.Entries) {
      size_t index = 0;
      CloudListIndex(entry.Key, index);
      slots[index] = &entry;
    }
    out.push_back('[');
    for (size_t i = 0; i < slots.size(); ++i) {
      if (i > 0) out.push_back(',');
      if (slots[i])
        out += slice(*slots[i]);
      else
        out += "null";
    }
    out.push_back(']');
    return;
  }
  std::sort(children.Entries.begin(), children.Entries.end(),
            [](const auto& a, const auto& b) { return a.Key < b.Key; });
  out.push_back('{');
  for (size_t i = 0; i < children.Entries.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendJsonString(out, children.Entries[i].Key);
    out.push_back(':');
    out += slice(children.Entries[i]);
  }
  out.push_back('}');
}

// As JSON readers do, a key given twice takes its last value; an empty last value (null,
// nothing inside) removes the key.
void KeepLastOfEachKey(ChildTexts& children) {
  auto& entries = children.Entries;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.Key < b.Key; });
  size_t kept = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    bool last_of_key = i + 1 == entries.size() || entries[i + 1].Key != entries[i].Key;
    if (!last_of_key || entries[i].End == entries[i].Begin) continue;
    if (kept != i) entries[kept] = entries[i];
    ++kept;
  }
  entries.resize(kept);
}

Error TooDeep() {
  return Error{"invalid value: deeper than " + std::to_string(kCloudMaxDepth - 1) + " keys"};
}

template <class Number>
void AppendNumber(std::string& out, Number number) {
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, number).ptr;
  out.append(text, end);
}

// Lists at least this long have their places noted; below it a scan costs less.
constexpr std::size_t kNotedListSize = 1 << 16;

// Appends the stored form of parsed values. A list or object whose children come in stored
// order (a list with few gaps; an object with sorted, unique keys that is no list) is written
// straight into the output as its children are; any other is rewritten from its children's
// slices of what was written. The values' keys live in the parsed document.
class StoredWriter {
 public:
  // With `places`, the long lists written whole note where their children lie (a grids record
  // read back from its file is then read a grid at a time at once).
  explicit StoredWriter(std::string& out, JsonListPlaces* places = nullptr)
      : Out(out), Places(places) {}

  // The value lies `depth` keys below the root; keys and depth are checked. Yields false,
  // appending nothing, when the value is no node (null, nothing inside).
  Result<bool> Append(element value, size_t depth) {
    switch (value.type()) {
      case element_type::NULL_VALUE:
        return false;
      case element_type::BOOL:
        Out += value.get_bool().value_unsafe() ? "true" : "false";
        return true;
      case element_type::INT64:
        AppendNumber(Out, value.get_int64().value_unsafe());
        return true;
      case element_type::UINT64:
        AppendNumber(Out, value.get_uint64().value_unsafe());
        return true;
      case element_type::DOUBLE: {
        // General form: the shortest form may write 1e21 as 21 digits, an integer too big to
        // read back. -0 would read back as the integer 0, so it is written so at once.
        double number = value.get_double().value_unsafe();
        if (number == 0) number = 0;
        char text[32];
        char* end = std::to_chars(text, text + sizeof text, number, std::chars_format::general).ptr;
        Out.append(text, end);
        return true;
      }
      case element_type::STRING:
        AppendJsonString(Out, value.get_string().value_unsafe());
        return true;
      case element_type::ARRAY:
        return AppendList(value.get_array().value_unsafe(), depth);
      case element_type::OBJECT:
        return AppendObject(value.get_object().value_unsafe(), depth);
    }
    return false;
  }

 private:
  // A child written: its slice of Out (Begin == End: no node), by key or list position.
  struct Child {
    std::string_view Key;
    size_t Index;
    size_t Begin;
    size_t End;
  };

  Result<bool> AppendList(simdjson::dom::array list, size_t depth) {
    const size_t start = Out.size();
    const size_t first = Children.size();
    Out.push_back('[');
    size_t index = 0;
    size_t last_end = Out.size();
    for (element item : list) {
      if (depth + 1 >= kCloudMaxDepth) return TooDeep();
      if (index > 0) Out.push_back(',');
      const size_t begin = Out.size();
      Result<bool> wrote = Append(item, depth + 1);
      if (!wrote) return Error{wrote.ErrorMessage()};
      if (wrote.Value()) {
        Children.push_back({{}, index, begin, Out.size()});
        last_end = Out.size();
      } else {
        Out += "null";  // a gap, kept while the list stays an array
      }
      ++index;
    }
    Out.resize(last_end);  // the gaps at the end are no places of the list
    const size_t present = Children.size() - first;
    if (present == 0) return Forget(start, first);
    const size_t max_index = Children.back().Index;
    // Nine digits at most make a list position (CloudListIndex).
    if (2 * present > max_index + 1 && max_index < 1'000'000'000) {
      Out.push_back(']');
      if (Places && Out.size() - start >= kNotedListSize) {
        std::vector<std::pair<size_t, size_t>> places(max_index + 1, {std::string_view::npos, 0});
        for (size_t i = first; i < Children.size(); ++i)
          places[Children[i].Index] = {Children[i].Begin, Children[i].End};
        (*Places)[start] = std::move(places);
      }
      Children.resize(first);
      return true;
    }
    std::vector<std::string> keys;
    keys.reserve(present);
    for (size_t i = first; i < Children.size(); ++i) {
      keys.push_back(std::to_string(Children[i].Index));
      Children[i].Key = keys.back();
    }
    return Rewrite(start, first, false);
  }

  Result<bool> AppendObject(simdjson::dom::object object, size_t depth) {
    const size_t start = Out.size();
    const size_t first = Children.size();
    Out.push_back('{');
    bool in_order = true;
    bool all_indices = true;
    size_t max_index = 0;
    size_t present = 0;
    std::string_view previous;
    for (auto [key, item] : object) {
      Status checked = CheckCloudKey(key);
      if (!checked) return Error{checked.ErrorMessage()};
      if (depth + 1 >= kCloudMaxDepth) return TooDeep();
      // Keys are never empty: the first one always comes after "".
      in_order = in_order && previous < key;
      previous = key;
      const size_t before = Out.size();
      if (in_order) {
        if (present > 0) Out.push_back(',');
        AppendJsonString(Out, key);
        Out.push_back(':');
      }
      const size_t begin = Out.size();
      Result<bool> wrote = Append(item, depth + 1);
      if (!wrote) return Error{wrote.ErrorMessage()};
      if (!wrote.Value()) {
        // Kept as no node for now: a key given twice takes its last value.
        Out.resize(before);
        Children.push_back({key, 0, before, before});
        continue;
      }
      Children.push_back({key, 0, begin, Out.size()});
      ++present;
      size_t index = 0;
      if (all_indices && CloudListIndex(key, index))
        max_index = std::max(max_index, index);
      else
        all_indices = false;
    }
    const bool is_list = all_indices && 2 * present > max_index + 1;
    if (in_order && !is_list) {
      if (present == 0) return Forget(start, first);
      Out.push_back('}');
      Children.resize(first);
      return true;
    }
    return Rewrite(start, first, true);
  }

  // Takes back the node begun at `start`, whose children begin at `first`.
  bool Forget(size_t start, size_t first) {
    Out.resize(start);
    Children.resize(first);
    // Lists noted in the text taken back are no more (a node written again moves them).
    if (Places) Places->erase(Places->lower_bound(start), Places->end());
    return false;
  }

  // Writes the node begun at `start` again from its children's slices, in stored form.
  bool Rewrite(size_t start, size_t first, bool is_object) {
    ChildTexts children;
    children.Text = Out.substr(start);
    children.Entries.reserve(Children.size() - first);
    for (size_t i = first; i < Children.size(); ++i)
      children.Entries.push_back(
          {Children[i].Key, Children[i].Begin - start, Children[i].End - start});
    if (is_object) KeepLastOfEachKey(children);
    Forget(start, first);
    if (children.Entries.empty()) return false;
    WriteChildren(children, Out);
    return true;
  }

  std::string& Out;
  JsonListPlaces* Places;
  std::vector<Child> Children;  // of every node under way, the innermost's last
};

struct StoredText {
  std::string Text;
  JsonListPlaces Places;
};

// The stored form of a JSON text for a node `depth` keys below the root, "" for no node, with
// the places of its long lists.
Result<StoredText> StoredForm(std::string_view json, size_t depth) {
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{document.ErrorMessage()};
  StoredText stored;
  stored.Text.reserve(json.size());
  Result<bool> wrote =
      StoredWriter(stored.Text, &stored.Places).Append(document.Value().Root(), depth);
  if (!wrote) return Error{wrote.ErrorMessage()};
  return stored;
}

// Bytes that matter when skipping over a stored string; a table keeps the scan at memory speed.
struct ScanTable {
  bool InString[256] = {};
  constexpr ScanTable() {
    InString[static_cast<unsigned char>('"')] = InString[static_cast<unsigned char>('\\')] = true;
  }
};
constexpr ScanTable kScan;

// Where the JSON string starting at `at` ends (one past its closing quote).
size_t StringEnd(std::string_view text, size_t at) {
  size_t i = at + 1;
  while (i < text.size()) {
    while (i < text.size() && !kScan.InString[static_cast<unsigned char>(text[i])]) ++i;
    if (i >= text.size()) break;
    if (text[i] == '"') return i + 1;
    i += 2;
  }
  return text.size();
}

// Where the JSON value starting at `at` ends.
size_t ValueEnd(std::string_view text, size_t at) {
  if (at >= text.size()) return text.size();
  char first = text[at];
  if (first == '"') return StringEnd(text, at);
  if (first != '{' && first != '[') return std::min(text.find_first_of(",]}", at), text.size());
  return std::min(NestedValueEnd(text, at), text.size());
}

// The children of a stored object or array, straight from its text: stored text is always
// compact and valid (this class wrote it), and keys never hold escapes other than \" and \\.
class StoredChildren {
 public:
  explicit StoredChildren(std::string_view text)
      : Text(text), At(1), IsArray(!text.empty() && text[0] == '[') {}

  // The next child that is a node (array gaps are skipped); false at the end.
  bool Next(std::string& key, std::string_view& value) {
    while (NextKey(key)) {
      value = Value();
      if (value != "null") return true;
    }
    return false;
  }

  // The next child's key (gaps included), the reader at its value; false at the end.
  bool NextKey(std::string& key) {
    if (At >= Text.size() || Text[At] == '}' || Text[At] == ']') return false;
    if (IsArray) {
      key = std::to_string(Index++);
      return true;
    }
    size_t key_end = StringEnd(Text, At);
    key.clear();
    for (size_t i = At + 1; i + 1 < key_end; ++i) {
      if (Text[i] == '\\') ++i;
      key.push_back(Text[i]);
    }
    At = key_end + 1;  // past the colon
    return true;
  }

  // The value of the child whose key came last; the reader goes past it.
  std::string_view Value() {
    size_t end = ValueEnd(Text, At);
    std::string_view value = Text.substr(std::min(At, Text.size()), end - std::min(At, end));
    At = end;
    if (At < Text.size() && Text[At] == ',') ++At;
    return value;
  }

  // The text from that value on, its end not looked for: enough to read inside it.
  std::string_view Rest() const { return Text.substr(std::min(At, Text.size())); }

  // The list position of the child that came last.
  size_t LastIndex() const { return Index - 1; }

 private:
  std::string_view Text;
  size_t At;
  bool IsArray;
  size_t Index = 0;
};

bool IsBranchText(std::string_view packed) {
  return !packed.empty() && (packed.front() == '{' || packed.front() == '[');
}

}  // namespace

Result<JsonTree> JsonTree::FromJson(std::string_view json) {
  Result<StoredText> stored = StoredForm(json, 0);
  if (!stored) return Error{stored.ErrorMessage()};
  JsonTree tree;
  tree.Root.Pack(std::move(stored.Value().Text), std::move(stored.Value().Places));
  return tree;
}

Result<std::string> JsonTree::Get(const CloudPath& path) const {
  Status checked = CheckCloudPath(path);
  if (!checked) return Error{checked.ErrorMessage()};
  const Node* node = &Root;
  size_t at = 0;
  for (; at < path.size() && node->Packed.empty(); ++at) {
    auto found = node->Children.find(path[at]);
    if (found == node->Children.end()) return std::string("null");
    node = &found->second;
  }
  if (at == path.size()) {
    std::string out;
    Write(*node, out);
    return out;
  }
  // The rest of the way lies inside a packed value: look it up without splitting it.
  std::string_view value = node->Packed;
  std::size_t offset = 0;
  for (; at < path.size(); ++at)
    if (!FindPackedChild(*node, offset, value, path[at], at + 1 == path.size()))
      return std::string("null");
  return std::string(value);
}

Status JsonTree::Set(const CloudPath& path, std::string_view json) {
  Status checked = CheckCloudPath(path);
  if (!checked) return checked;
  Result<StoredText> stored = StoredForm(json, path.size());
  if (!stored) return Error{stored.ErrorMessage()};
  if (stored.Value().Text.empty()) {
    Erase(Root, path, 0);
    return Success();
  }
  Node& node = Reach(path);
  node.Children.clear();
  node.Pack(std::move(stored.Value().Text), std::move(stored.Value().Places));
  return Success();
}

Status JsonTree::Patch(const CloudPath& path, std::string_view json) {
  Status checked = CheckCloudPath(path);
  if (!checked) return checked;
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{document.ErrorMessage()};
  simdjson::dom::object object;
  if (document.Value().Root().get(object)) {
    return Error{std::string("invalid update: an object is needed, not ") +
                 JsonKindName(document.Value().Root())};
  }
  if (object.size() == 0) return Success();
  if (path.size() + 1 >= kCloudMaxDepth) return TooDeep();
  // Everything is checked before anything changes.
  std::vector<std::pair<std::string, std::string>> updates;
  for (auto [key, item] : object) {
    Status key_checked = CheckCloudKey(key);
    if (!key_checked) return key_checked;
    std::string stored;
    Result<bool> wrote = StoredWriter(stored).Append(item, path.size() + 1);
    if (!wrote) return Error{wrote.ErrorMessage()};
    updates.emplace_back(std::string(key), std::move(stored));
  }
  for (auto& [key, stored] : updates) {
    CloudPath child_path = path;
    child_path.push_back(key);
    if (stored.empty()) {
      Erase(Root, child_path, 0);
    } else {
      Node& child = Reach(child_path);
      child.Children.clear();
      child.Pack(std::move(stored));
    }
  }
  return Success();
}

Status JsonTree::Delete(const CloudPath& path) {
  Status checked = CheckCloudPath(path);
  if (!checked) return checked;
  Erase(Root, path, 0);
  return Success();
}

std::string JsonTree::ToJson() const {
  std::string out;
  Write(Root, out);
  return out;
}

JsonTree::Node& JsonTree::Reach(const CloudPath& path) {
  Node* node = &Root;
  for (size_t at = 0; at < path.size(); ++at) {
    // Writing below a leaf turns it into a branch, as the hosted service does.
    Split(*node);
    node = &node->Children[path[at]];
  }
  return *node;
}

// Removes the node at path[at..] below node, and every branch left empty on the way up.
// Returns whether node itself is empty now.
bool JsonTree::Erase(Node& node, const CloudPath& path, size_t at) {
  if (at == path.size()) {
    node = Node{};
    return true;
  }
  if (!node.Packed.empty()) {
    if (!IsBranchText(node.Packed)) return false;  // a leaf has no children
    Split(node);
  }
  auto found = node.Children.find(path[at]);
  if (found != node.Children.end() && Erase(found->second, path, at + 1))
    node.Children.erase(found);
  return node.Empty();
}

// Turns a packed value into children, each packed; a packed leaf becomes an empty branch.
void JsonTree::Split(Node& node) {
  if (node.Packed.empty()) return;
  std::string packed = std::move(node.Packed);
  node.Pack({});
  if (!IsBranchText(packed)) return;
  StoredChildren children(packed);
  std::string key;
  std::string_view value;
  while (children.Next(key, value)) node.Children[key].Pack(std::string(value));
}

bool JsonTree::FindPackedChild(const Node& node, std::size_t& offset, std::string_view& value,
                               std::string_view key, bool whole) {
  if (!IsBranchText(value)) return false;
  auto take = [&](std::string_view child) {
    offset += static_cast<std::size_t>(child.data() - value.data());
    value = child;
    return true;
  };
  if (value.front() == '[' && value.size() >= kNotedListSize) {
    std::size_t index = 0;
    if (!CloudListIndex(key, index)) return false;
    auto [noted, added] = node.ChildPlaces.try_emplace(offset);
    std::vector<std::pair<std::size_t, std::size_t>>& places = noted->second;
    if (added) {
      StoredChildren children(value);
      std::string child_key;
      std::string_view child;
      while (children.Next(child_key, child)) {
        const std::size_t begin = offset + static_cast<std::size_t>(child.data() - value.data());
        places.resize(children.LastIndex() + 1, {std::string_view::npos, 0});
        places.back() = {begin, begin + child.size()};
      }
    }
    if (index >= places.size() || places[index].first == std::string_view::npos) return false;
    offset = places[index].first;
    value = std::string_view(node.Packed).substr(offset, places[index].second - offset);
    return true;
  }
  StoredChildren children(value);
  std::string child_key;
  while (children.NextKey(child_key)) {
    if (child_key != key) {
      children.Value();
      continue;
    }
    // On the way down the value's end is not needed: the next list ends at its own bracket.
    const std::string_view child = whole ? children.Value() : children.Rest();
    return !child.starts_with("null") && take(child);
  }
  return false;
}

void JsonTree::Write(const Node& node, std::string& out) {
  if (!node.Packed.empty()) {
    out += node.Packed;
    return;
  }
  if (node.Children.empty()) {
    out += "null";
    return;
  }
  ChildTexts children;
  children.Entries.reserve(node.Children.size());
  for (const auto& [key, child] : node.Children) {
    size_t begin = children.Text.size();
    Write(child, children.Text);
    children.Entries.push_back({key, begin, children.Text.size()});
  }
  WriteChildren(children, out);
}

}  // namespace zr
