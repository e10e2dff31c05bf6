#pragma once
// The realtime database's JSON tree, with the hosted service's rules: null and empty objects
// are no node at all, lists are stored as children "0", "1", ..., and a node whose keys are
// all indices, more than half of 0..max present, reads back as an array (null in the gaps).
// Keys and depth follow CloudPath's rules; a write that breaks them changes nothing.
// Values are stored in that read-back form. Not synchronised: the owner guards it, reads too
// (a read may note where a large stored value's children lie).

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Result.h"
#include "platform/cloud/CloudPath.h"

namespace zr {

// Where the children of long stored lists lie, by each list's offset in its text: (begin, end)
// by position, npos for a gap.
using JsonListPlaces = std::map<std::size_t, std::vector<std::pair<std::size_t, std::size_t>>>;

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
  // A node is kept as the compact JSON of its whole value until a write goes inside it; only
  // then is it split into children. A stored grids record stays one string.
  struct Node {
    std::string Packed;  // the node's value as stored JSON, when not split
    std::map<std::string, Node, std::less<>> Children;
    // Where the children of the long lists inside Packed lie, by position (begin, end; npos
    // for a gap), for each list by its offset in Packed: noted on the first read into one, so
    // that reading one grid of a stored grids record does not skip the grids before it again.
    // Lists written whole into Packed come with theirs (see StoredForm).
    mutable JsonListPlaces ChildPlaces;

    bool Empty() const { return Packed.empty() && Children.empty(); }
    void Pack(std::string text, JsonListPlaces places = {}) {
      Packed = std::move(text);
      ChildPlaces = std::move(places);
    }
  };

  // Walks to the node at path, splitting packed nodes on the way and creating missing ones.
  Node& Reach(const CloudPath& path);
  static bool Erase(Node& node, const CloudPath& path, size_t at);
  static void Split(Node& node);
  // Moves `value` (at `offset` in node's Packed) to its child `key`; false when there is none.
  // Unless `whole`, the new value may run on past the child's end.
  static bool FindPackedChild(const Node& node, std::size_t& offset, std::string_view& value,
                              std::string_view key, bool whole);
  static void Write(const Node& node, std::string& out);

  Node Root;
};

}  // namespace zr
