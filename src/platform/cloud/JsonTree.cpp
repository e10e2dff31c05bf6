#include "platform/cloud/JsonTree.h"

#include <charconv>
#include <simdjson.h>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonWriter.h"

namespace zr {

// Turns parsed JSON into nodes, checking keys and depth on the way.
class JsonTreeBuilder {
 public:
  using Node = JsonTree::Node;

  static Result<Node> Build(simdjson::dom::element value, size_t depth) {
    Node node;
    switch (value.type()) {
      case simdjson::dom::element_type::NULL_VALUE:
        return node;
      case simdjson::dom::element_type::BOOL:
        node.Leaf = bool(value) ? "true" : "false";
        return node;
      case simdjson::dom::element_type::INT64:
        node.Leaf = std::to_string(int64_t(value));
        return node;
      case simdjson::dom::element_type::UINT64:
        node.Leaf = std::to_string(uint64_t(value));
        return node;
      case simdjson::dom::element_type::DOUBLE:
        node.Leaf = DoubleText(double(value));
        return node;
      case simdjson::dom::element_type::STRING:
        AppendJsonString(node.Leaf, std::string_view(value));
        return node;
      case simdjson::dom::element_type::ARRAY: {
        size_t index = 0;
        for (simdjson::dom::element item : simdjson::dom::array(value)) {
          Status added = AddChild(node, std::to_string(index++), item, depth);
          if (!added) return Error{added.ErrorMessage()};
        }
        return node;
      }
      case simdjson::dom::element_type::OBJECT:
        for (auto [key, item] : simdjson::dom::object(value)) {
          Status checked = CheckCloudKey(key);
          if (!checked) return Error{checked.ErrorMessage()};
          Status added = AddChild(node, std::string(key), item, depth);
          if (!added) return Error{added.ErrorMessage()};
        }
        return node;
    }
    return Error{"unknown JSON value"};
  }

  // Parses and builds the value of a node that lies `depth` keys below the root.
  static Result<Node> Parse(std::string_view json, size_t depth) {
    Result<JsonDocument> document = JsonDocument::Parse(json);
    if (!document) return Error{document.ErrorMessage()};
    return Build(document.Value().Root(), depth);
  }

 private:
  static Status AddChild(Node& node, std::string key, simdjson::dom::element item, size_t depth) {
    if (depth + 1 >= kCloudMaxDepth) {
      return Error{"invalid value: deeper than " + std::to_string(kCloudMaxDepth - 1) + " keys"};
    }
    Result<Node> child = Build(item, depth + 1);
    if (!child) return Error{child.ErrorMessage()};
    if (!child.Value().Empty()) node.Children.insert_or_assign(std::move(key), std::move(child).Value());
    return Success();
  }

  static std::string DoubleText(double number) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return std::string(text, end);
  }
};

namespace {

// The index a key names when read as a list position: "0" or digits without a leading zero.
bool ListIndex(std::string_view key, size_t& index) {
  if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return false;
  index = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    index = index * 10 + static_cast<size_t>(c - '0');
  }
  return true;
}

}  // namespace

Result<JsonTree> JsonTree::FromJson(std::string_view json) {
  Result<Node> root = JsonTreeBuilder::Parse(json, 0);
  if (!root) return Error{root.ErrorMessage()};
  JsonTree tree;
  tree.Root = std::move(root).Value();
  return tree;
}

Result<std::string> JsonTree::Get(const CloudPath& path) const {
  Status checked = CheckCloudPath(path);
  if (!checked) return Error{checked.ErrorMessage()};
  const Node* node = &Root;
  for (const std::string& key : path) {
    auto found = node->Children.find(key);
    if (found == node->Children.end()) return std::string("null");
    node = &found->second;
  }
  std::string out;
  Write(*node, out);
  return out;
}

Status JsonTree::Set(const CloudPath& path, std::string_view json) {
  Status checked = CheckCloudPath(path);
  if (!checked) return checked;
  Result<Node> value = JsonTreeBuilder::Parse(json, path.size());
  if (!value) return Error{value.ErrorMessage()};
  Assign(path, std::move(value).Value());
  return Success();
}

Status JsonTree::Patch(const CloudPath& path, std::string_view json) {
  Status checked = CheckCloudPath(path);
  if (!checked) return checked;
  // Parsed as the children of an object at path; nulls kept as deletions.
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{document.ErrorMessage()};
  simdjson::dom::object object;
  if (document.Value().Root().get(object)) {
    return Error{std::string("invalid update: an object is needed, not ") + JsonKindName(document.Value().Root())};
  }
  if (path.size() + 1 >= kCloudMaxDepth && object.size() > 0) {
    return Error{"invalid value: deeper than " + std::to_string(kCloudMaxDepth - 1) + " keys"};
  }
  std::vector<std::pair<std::string, Node>> updates;
  for (auto [key, item] : object) {
    Status key_checked = CheckCloudKey(key);
    if (!key_checked) return key_checked;
    Result<Node> child = JsonTreeBuilder::Build(item, path.size() + 1);
    if (!child) return Error{child.ErrorMessage()};
    updates.emplace_back(std::string(key), std::move(child).Value());
  }
  for (auto& [key, child] : updates) {
    CloudPath child_path = path;
    child_path.push_back(key);
    Assign(child_path, std::move(child));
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

void JsonTree::Assign(const CloudPath& path, Node value) {
  if (value.Empty()) {
    Erase(Root, path, 0);
    return;
  }
  // Writing below a leaf turns it into a branch, as the hosted service does.
  Node* node = &Root;
  for (const std::string& key : path) {
    node->Leaf.clear();
    node = &node->Children[key];
  }
  *node = std::move(value);
}

// Removes the node at path[at..] below node, and every branch left empty on the way up.
// Returns whether node itself is empty now.
bool JsonTree::Erase(Node& node, const CloudPath& path, size_t at) {
  if (at == path.size()) {
    node = Node{};
    return true;
  }
  auto found = node.Children.find(path[at]);
  if (found != node.Children.end() && Erase(found->second, path, at + 1)) node.Children.erase(found);
  return node.Empty();
}

void JsonTree::Write(const Node& node, std::string& out) {
  if (!node.Leaf.empty()) {
    out += node.Leaf;
    return;
  }
  if (node.Children.empty()) {
    out += "null";
    return;
  }
  size_t max_index = 0;
  bool is_list = true;
  for (const auto& [key, child] : node.Children) {
    size_t index = 0;
    if (!ListIndex(key, index)) {
      is_list = false;
      break;
    }
    max_index = std::max(max_index, index);
  }
  if (is_list && 2 * node.Children.size() > max_index + 1) {
    std::vector<const Node*> slots(max_index + 1, nullptr);
    for (const auto& [key, child] : node.Children) {
      size_t index = 0;
      ListIndex(key, index);
      slots[index] = &child;
    }
    out.push_back('[');
    for (size_t i = 0; i < slots.size(); ++i) {
      if (i > 0) out.push_back(',');
      if (slots[i]) Write(*slots[i], out);
      else out += "null";
    }
    out.push_back(']');
    return;
  }
  out.push_back('{');
  bool first = true;
  for (const auto& [key, child] : node.Children) {
    if (!first) out.push_back(',');
    first = false;
    AppendJsonString(out, key);
    out.push_back(':');
    Write(child, out);
  }
  out.push_back('}');
}

}  // namespace zr
