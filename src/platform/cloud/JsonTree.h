#pragma once
// The realtime database's JSON tree, with the hosted service's rules: null and empty objects
// are no node at all, lists are stored as children "0", "1", ..., and a node whose keys are
// all indices, more than half of 0..max present, reads back as an array (null in the gaps).
// Keys and depth follow CloudPath's rules; a write that breaks them changes nothing.
// Not synchronised: the owner guards it.

#include <map>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/cloud/CloudPath.h"

namespace zr {

class JsonTree {
 public:
  // A whole tree from its JSON (a database file); null gives the empty tree.
  static Result<JsonTree> FromJson(std::string_view json);

  // The node's compact JSON, "null" when there is no node. Errors only for an invalid path.
  Result<std::string> Get(const CloudPath& path) const;
  // Replaces the node by the value; null or an empty object deletes it.
  Status Set(const CloudPath& path, std::string_view json);
  // Replaces each child named in the JSON object (null deletes that child); others stay.
  Status Patch(const CloudPath& path, std::string_view json);
  Status Delete(const CloudPath& path);

  std::string ToJson() const;

 private:
  struct Node {
    std::string Leaf;  // JSON of a string, number or boolean; empty for a branch
    std::map<std::string, Node, std::less<>> Children;
    bool Empty() const { return Leaf.empty() && Children.empty(); }
  };

  void Assign(const CloudPath& path, Node value);
  static bool Erase(Node& node, const CloudPath& path, size_t at);
  static void Write(const Node& node, std::string& out);
  friend class JsonTreeBuilder;

  Node Root;
};

}  // namespace zr
