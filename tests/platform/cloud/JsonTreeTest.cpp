#include <gtest/gtest.h>

#include "platform/cloud/JsonTree.h"

namespace zr {
namespace {

struct ShapeCase {
  const char* Label;
  std::string Written;
  std::string ReadBack;
  // GoogleTest finds this through the argument's type and prints the label instead of the raw
  // bytes of the struct.
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.Label; }
};

class JsonTreeShape : public ::testing::TestWithParam<ShapeCase> {};

// Written at a node, read back at the node and as part of its parent.
TEST_P(JsonTreeShape, ReadsBackAsTheHostedServiceDoes) {
  JsonTree tree;
  ASSERT_TRUE(tree.Set({"n"}, GetParam().Written));
  EXPECT_EQ(tree.Get({"n"}).Value(), GetParam().ReadBack);
  ASSERT_TRUE(tree.Delete({"n", "absent"}));  // splits the stored value into children
  EXPECT_EQ(tree.Get({"n"}).Value(), GetParam().ReadBack);
  // A node that reads as null does not exist, so its parent has nothing left either, and the whole
  // tree is null rather than an object with a null in it.
  std::string parent =
      GetParam().ReadBack == "null" ? "null" : "{\"n\":" + GetParam().ReadBack + "}";
  EXPECT_EQ(tree.ToJson(), parent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTreeShape,
    ::testing::Values(
        ShapeCase{"Array", "[1,2,3]", "[1,2,3]"},
        ShapeCase{"ArrayOfElevenInIndexOrder", "[0,1,2,3,4,5,6,7,8,9,10]",
                  "[0,1,2,3,4,5,6,7,8,9,10]"},
        ShapeCase{"IndexKeysReadAsArray", R"({"1":"b","0":"a"})", R"(["a","b"])"},
        ShapeCase{"MoreThanHalfPresentFillsGapsWithNull", R"({"0":1,"1":2,"3":4})", "[1,2,null,4]"},
        ShapeCase{"ArrayWithANullInside", "[1,null,3]", "[1,null,3]"},
        ShapeCase{"HalfPresentIsAnObject", R"({"0":1,"3":4})", R"({"0":1,"3":4})"},
        ShapeCase{"OneOfTwoIsAnObject", R"({"1":"a"})", R"({"1":"a"})"},
        ShapeCase{"ArrayMostlyNullsBecomesAnObject", "[null,null,3]", R"({"2":3})"},
        ShapeCase{"LeadingZeroIsNotAnIndex", R"({"0":1,"01":2})", R"({"0":1,"01":2})"},
        ShapeCase{"OneNonIndexKeyMakesAnObject", R"({"0":1,"1":2,"a":3})",
                  R"({"0":1,"1":2,"a":3})"},
        ShapeCase{"HugeIndexIsAnObject", R"({"0":1,"99999999999":2})",
                  R"({"0":1,"99999999999":2})"},
        ShapeCase{"ObjectKeysSorted", R"({"b":1,"a":{"d":true,"c":false}})",
                  R"({"a":{"c":false,"d":true},"b":1})"},
        ShapeCase{"NullsDropped", R"({"a":null,"b":1})", R"({"b":1})"},
        ShapeCase{"EmptyObjectIsNoNode", "{}", "null"},
        ShapeCase{"EmptyArrayIsNoNode", "[]", "null"},
        ShapeCase{"NestedEmptiesAreNoNode", R"({"a":{},"b":[null],"c":{"d":[]}})", "null"},
        ShapeCase{"NullIsNoNode", "null", "null"},
        ShapeCase{"EmptyStringIsAValue", R"(["","x"])", R"(["","x"])"},
        ShapeCase{"Numbers", "[1.5,100,1e2,-7,18446744073709551615,-9223372036854775808,0.1]",
                  "[1.5,100,100,-7,18446744073709551615,-9223372036854775808,0.1]"},
        ShapeCase{"StringEscapes", R"(["q\"b\\s\/n\n\u0001\u00e9\u0632"])",
                  "[\"q\\\"b\\\\s/n\\n\\u0001\xc3\xa9\xd8\xb2\"]"},
        ShapeCase{"Scalar", "  \"text\"  ", "\"text\""},
        // Nodes written in stored order beside, inside and around ones that are rewritten.
        ShapeCase{"UnsortedKeysInsideSortedOnes", R"({"a":[1,2],"b":{"d":1,"c":[3]},"e":"x"})",
                  R"({"a":[1,2],"b":{"c":[3],"d":1},"e":"x"})"},
        ShapeCase{"SortedKeysInsideUnsortedOnes", R"({"z":{"a":[1,{"b":2}]},"y":{"c":3}})",
                  R"({"y":{"c":3},"z":{"a":[1,{"b":2}]}})"},
        ShapeCase{"PrefixKeysSortFirst", R"({"ab":2,"a":1,"a\"":3})", R"({"a":1,"a\"":3,"ab":2})"},
        ShapeCase{"RepeatedKeyInSortedPlace", R"({"a":1,"b":2,"b":[3],"c":4})",
                  R"({"a":1,"b":[3],"c":4})"},
        ShapeCase{"RepeatedKeyLastEmpty", R"({"a":1,"b":2,"b":{},"c":4})", R"({"a":1,"c":4})"},
        ShapeCase{"EmptyObjectAmongSortedKeys", R"({"a":1,"b":{"x":null},"c":[{}]})", R"({"a":1})"},
        ShapeCase{"EmptyObjectInAList", R"([{},1,{"a":{}},3,[]])", R"({"1":1,"3":3})"},
        ShapeCase{"NullInAListInsideAList", R"([[1,null,3],[null,null,4],[5,null]])",
                  R"([[1,null,3],{"2":4},[5]])"},
        ShapeCase{"SparseListKeysSortAsText",
                  R"([null,null,null,"c",null,null,null,null,null,null,null,"l"])",
                  R"({"11":"l","3":"c"})"},
        ShapeCase{"SortedIndexKeysReadAsArray", R"({"0":"a","1":{"k":"b"},"2":"c"})",
                  R"(["a",{"k":"b"},"c"])"},
        ShapeCase{"IndexKeysInTextOrderReadAsArray",
                  R"({"0":0,"1":1,"10":10,"2":2,"3":3,"4":4,"5":5,"6":6,"7":7,"8":8,"9":9})",
                  "[0,1,2,3,4,5,6,7,8,9,10]"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(JsonTree, SetReplacesTheWholeNodeAndCreatesTheWayDown) {
  JsonTree tree;
  ASSERT_TRUE(tree.Set({"levels", "level", "0"}, R"({"a":1,"b":2})"));
  ASSERT_TRUE(tree.Set({"levels", "level", "1"}, R"({"a":3})"));
  EXPECT_EQ(tree.Get({"levels"}).Value(), R"({"level":[{"a":1,"b":2},{"a":3}]})");
  // The new value takes the node's whole place: a and b are gone, not merged with c.
  ASSERT_TRUE(tree.Set({"levels", "level", "0"}, R"({"c":5})"));
  EXPECT_EQ(tree.Get({"levels", "level", "0"}).Value(), R"({"c":5})");
  EXPECT_EQ(tree.Get({"levels", "level", "0", "a"}).Value(), "null");
  EXPECT_EQ(tree.Get({"levels", "level", "7"}).Value(), "null");
  EXPECT_EQ(tree.Get({"nothing", "here"}).Value(), "null");
}

// A value is kept whole until a write goes inside it; reads must not tell the difference.
TEST(JsonTree, ReadsInsideAStoredValueAsAfterItWasSplit) {
  // The strings contain brackets, quotes and backslashes, so a search inside the stored text that
  // counted brackets without minding strings would go wrong here.
  const std::string value =
      R"({"level":[{"A":["x]}\"{[","y"],"H":2},{"A":["z"]}],"sparse":{"0":1,"3":4},"gaps":[1,null,3],)"
      R"("s":"leaf","q\"k":{"b\\s":[true,false]}})";
  JsonTree whole;
  JsonTree split;
  ASSERT_TRUE(whole.Set({"levels"}, value));
  ASSERT_TRUE(split.Set({"levels"}, value));
  // Each path ends in an index that is not there, so nothing is lost, but the containers on the
  // way are split. The other tree is left whole for comparison.
  ASSERT_TRUE(split.Delete({"levels", "level", "0", "A", "9"}));
  ASSERT_TRUE(split.Delete({"levels", "sparse", "9"}));
  ASSERT_TRUE(split.Delete({"levels", "gaps", "9"}));
  struct Case {
    CloudPath Path;
    std::string Expected;
  };
  // Besides plain hits, the paths cover lookups that find nothing: an index past the end, 00,
  // which is not another spelling of 0, a name inside a list, a gap, and a child of a leaf. All of
  // them read as null without an error.
  std::vector<Case> cases = {
      {{"levels", "level", "0", "A", "1"}, "\"y\""},
      {{"levels", "level", "1"}, R"({"A":["z"]})"},
      {{"levels", "level", "2"}, "null"},
      {{"levels", "level", "00"}, "null"},
      {{"levels", "level", "x"}, "null"},
      {{"levels", "sparse"}, R"({"0":1,"3":4})"},
      {{"levels", "sparse", "3"}, "4"},
      {{"levels", "sparse", "1"}, "null"},
      {{"levels", "gaps"}, "[1,null,3]"},
      {{"levels", "gaps", "1"}, "null"},
      {{"levels", "gaps", "2"}, "3"},
      {{"levels", "s"}, "\"leaf\""},
      {{"levels", "s", "x"}, "null"},
      {{"levels", "level", "0", "A", "0"}, R"("x]}\"{[")"},
      {{"levels", "level", "0", "H"}, "2"},
      {{"levels", "q\"k", "b\\s", "1"}, "false"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(whole.Get(c.Path).Value(), c.Expected) << CloudPathText(c.Path);
    EXPECT_EQ(split.Get(c.Path).Value(), c.Expected) << CloudPathText(c.Path);
  }
  // Compared last, since the dump must also agree for parts that no path above asks for.
  EXPECT_EQ(split.ToJson(), whole.ToJson());
}

// A grids record of thousands of grids: its long lists are read through the places of their
// children, noted on the first read; every read agrees with a split tree's, also once writes
// have changed or replaced the stored value.
TEST(JsonTree, ReadsInsideALargeStoredValueAsAfterItWasSplit) {
  auto grids = [](const std::string& tag) {
    std::string text = R"({"level":[)";
    for (int g = 0; g < 3000; ++g)
      text += std::string(g ? "," : "") + R"({"A":[")" + tag + std::to_string(g) + R"("],"H":)" +
              std::to_string(g) + "}";
    return text + R"(],"gaps":[1,null,3],"q\"k":{"b\\s":[true,false]}})";
  };
  ASSERT_GT(grids("a").size(), 65536u);
  JsonTree whole;
  JsonTree split;
  ASSERT_TRUE(whole.Set({"levels"}, grids("a")));
  ASSERT_TRUE(split.Set({"levels"}, grids("a")));
  ASSERT_TRUE(split.Delete({"levels", "level", "0", "A", "9"}));
  const std::vector<CloudPath> paths = {{"levels", "level", "0"},
                                        {"levels", "level", "2999"},
                                        {"levels", "level", "1500", "A", "0"},
                                        {"levels", "level", "3000"},
                                        {"levels", "level", "01"},
                                        {"levels", "gaps", "1"},
                                        {"levels", "gaps", "2"},
                                        {"levels", "q\"k", "b\\s", "1"}};
  auto agree = [&](const char* when) {
    for (const CloudPath& path : paths)
      EXPECT_EQ(whole.Get(path).Value(), split.Get(path).Value()) << when << CloudPathText(path);
  };
  agree("as stored: ");
  EXPECT_EQ(whole.Get({"levels", "level", "2999"}).Value(), R"({"A":["a2999"],"H":2999})");
  EXPECT_EQ(whole.Get({"levels", "level", "3000"}).Value(), "null");

  // A new stored value: the places noted in the old one are gone with it.
  ASSERT_TRUE(whole.Set({"levels"}, grids("bb")));
  ASSERT_TRUE(split.Set({"levels"}, grids("bb")));
  ASSERT_TRUE(split.Delete({"levels", "level", "0", "A", "9"}));
  agree("replaced: ");
  EXPECT_EQ(whole.Get({"levels", "level", "2999"}).Value(), R"({"A":["bb2999"],"H":2999})");

  for (JsonTree* tree : {&whole, &split}) {
    ASSERT_TRUE(tree->Set({"levels", "level", "5"}, R"({"A":["new"]})"));
    ASSERT_TRUE(tree->Patch({"levels"}, R"({"gaps":[7]})"));
  }
  agree("written into: ");
  EXPECT_EQ(whole.Get({"levels", "level", "5"}).Value(), R"({"A":["new"]})");
  EXPECT_EQ(whole.Get({"levels", "gaps", "0"}).Value(), "7");
  EXPECT_EQ(split.ToJson(), whole.ToJson());
}

// A long list's places are noted as it is stored; where its node is written again (keys out of
// order, a sparse list that becomes an object) they must move with it or go.
TEST(JsonTree, ALongListReadFromItsFileIsReadAsAfterItWasSplit) {
  auto list = [](const std::string& tag, int count) {
    std::string text = "[";
    for (int g = 0; g < count; ++g)
      text += std::string(g ? "," : "") +
              (g % 7 == 3 ? "null" : R"({"A":[")" + tag + std::to_string(g) + R"("]})");
    return text + ",null,null]";
  };
  const std::string one = list("grid number ", 3000);
  const std::string other = list("another grid, number ", 2800);
  ASSERT_GT(other.size(), 65536u);
  const std::string texts[] = {R"({"a":)" + one + "}", R"({"z":{"y":1},"b":[1,2],"a":)" + one + "}",
                               R"({"a":{"9":)" + one + R"(,"0":)" + other + "}}",
                               R"({"a":{"x":)" + one + R"(,"x":null,"w":)" + other + "}}"};
  for (const std::string& text : texts) {
    const JsonTree whole = JsonTree::FromJson(text).Value();
    JsonTree split = JsonTree::FromJson(text).Value();
    for (const char* under : {"9", "0", "w"})
      ASSERT_TRUE(split.Delete({"a", under, "0", "nothing"}));
    ASSERT_TRUE(split.Delete({"a", "0", "nothing"}));
    for (const CloudPath& path : std::vector<CloudPath>{{"a", "0"},
                                                        {"a", "3"},
                                                        {"a", "2999"},
                                                        {"a", "3000"},
                                                        {"a", "2998", "A", "0"},
                                                        {"a", "9", "4"},
                                                        {"a", "0", "2999"},
                                                        {"a", "0", "2900"},
                                                        {"a", "w", "2900"},
                                                        {"a", "9", "2900"},
                                                        {"a", "w", "10"},
                                                        {"a", "x", "10"},
                                                        {"b", "1"}})
      EXPECT_EQ(whole.Get(path).Value(), split.Get(path).Value())
          << CloudPathText(path) << " in " << text.substr(0, 40);
    EXPECT_EQ(whole.ToJson(), split.ToJson());
  }
}

TEST(JsonTree, WritingBelowALeafTurnsItIntoABranch) {
  JsonTree tree;
  ASSERT_TRUE(tree.Set({"a"}, "\"leaf\""));
  // Reading below a leaf finds no node; only the write that follows replaces the leaf, and its old
  // text is lost.
  EXPECT_EQ(tree.Get({"a", "b"}).Value(), "null");
  ASSERT_TRUE(tree.Set({"a", "b"}, "1"));
  EXPECT_EQ(tree.ToJson(), R"({"a":{"b":1}})");
}

TEST(JsonTree, DeletingTheLastChildRemovesTheEmptyParents) {
  JsonTree tree;
  ASSERT_TRUE(tree.Set({}, R"({"keep":1,"a":{"b":{"c":2}}})"));
  // Removing c empties b, and that in turn empties a, so the whole branch goes. Only keep is left.
  ASSERT_TRUE(tree.Delete({"a", "b", "c"}));
  EXPECT_EQ(tree.ToJson(), R"({"keep":1})");
  // Writing null is the same as deleting. As this was the last node, the tree itself becomes null.
  ASSERT_TRUE(tree.Set({"keep"}, "null"));
  EXPECT_EQ(tree.ToJson(), "null");
  EXPECT_TRUE(tree.Delete({"never", "there"}));
}

TEST(JsonTree, PatchReplacesOnlyTheNamedChildren) {
  JsonTree tree;
  ASSERT_TRUE(tree.Set({"u"}, R"({"a":{"x":1},"b":2,"c":3})"));
  // A patch works one level deep: a is replaced and loses x, b is removed by its null, d is added,
  // and c, which is not named, stays.
  ASSERT_TRUE(tree.Patch({"u"}, R"({"a":{"y":4},"b":null,"d":[5]})"));
  EXPECT_EQ(tree.Get({"u"}).Value(), R"({"a":{"y":4},"c":3,"d":[5]})");
  ASSERT_TRUE(tree.Patch({"u"}, "{}"));
  EXPECT_EQ(tree.Get({"u"}).Value(), R"({"a":{"y":4},"c":3,"d":[5]})");
}

struct RefusedWrite {
  const char* Label;
  CloudPath Path;
  std::string Json;
  friend void PrintTo(const RefusedWrite& c, std::ostream* os) { *os << c.Label; }
};

class JsonTreeRefuses : public ::testing::TestWithParam<RefusedWrite> {};

TEST_P(JsonTreeRefuses, AndChangesNothing) {
  JsonTree tree;
  ASSERT_TRUE(tree.Set({}, R"({"a":{"b":1},"c":[1,2]})"));
  const RefusedWrite& c = GetParam();
  Status set = tree.Set(c.Path, c.Json);
  ASSERT_FALSE(set);
  EXPECT_FALSE(set.ErrorMessage().empty());
  // Patch takes only objects, so a body of another kind would be refused for that reason and prove
  // nothing about the case at hand.
  if (c.Json.starts_with('{')) {
    EXPECT_FALSE(tree.Patch(c.Path, c.Json));
  }
  EXPECT_EQ(tree.ToJson(), R"({"a":{"b":1},"c":[1,2]})");
}

// Makes a path of the given number of equal keys; round brackets are needed to get the constructor
// that repeats a value.
CloudPath Deep(size_t keys) {
  return CloudPath(keys, "k");
}

// The depth limit counts the keys inside the value as well as those of the path: 30 keys followed
// by x and y make 32, one too many. A list index counts as a key too, so {"x":[1]} at depth 30 is
// refused in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTreeRefuses,
    ::testing::Values(RefusedWrite{"BadJson", {"a"}, "{\"b\":"},
                      RefusedWrite{"TrailingGarbage", {"a"}, "1 2"},
                      RefusedWrite{"EmptyText", {"a"}, ""},
                      RefusedWrite{"BadKeyInPath", {"a.b"}, "{\"x\":1}"},
                      RefusedWrite{"SlashInPathKey", {"a/b"}, "{\"x\":1}"},
                      RefusedWrite{"EmptyPathKey", {"a", ""}, "{\"x\":1}"},
                      RefusedWrite{"BadKeyInValue", {"a"}, R"({"ok":1,"n#t":2})"},
                      RefusedWrite{"BadKeyDeepInValue", {"z"}, R"({"ok":{"x":{"$y":1}}})"},
                      RefusedWrite{"EmptyKeyInValue", {"a"}, R"({"":1})"},
                      RefusedWrite{"TooDeepPath", Deep(32), "{\"x\":1}"},
                      RefusedWrite{"TooDeepValue", Deep(30), R"({"x":{"y":1}})"},
                      RefusedWrite{"TooDeepList", Deep(30), R"({"x":[1]})"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(JsonTree, DeepestAllowedNodeHoldsAValue) {
  JsonTree tree;
  // 30 keys and x make 31, the deepest node that is accepted.
  ASSERT_TRUE(tree.Set(Deep(30), R"({"x":1})"));
  CloudPath deepest = Deep(30);
  deepest.push_back("x");
  EXPECT_EQ(tree.Get(deepest).Value(), "1");
  deepest.push_back("y");
  // One key more is an error even for a read, unlike a missing node within the limit, which reads
  // as null.
  EXPECT_FALSE(tree.Get(deepest));
}

TEST(JsonTree, PatchNeedsAnObject) {
  JsonTree tree;
  ASSERT_TRUE(tree.Set({"a"}, "1"));
  // null is refused too, although Set accepts it as a deletion.
  for (const char* body : {"[1]", "3", "null", "{bad"})
    EXPECT_FALSE(tree.Patch({"a"}, body)) << body;
  EXPECT_EQ(tree.ToJson(), R"({"a":1})");
}

TEST(JsonTree, WholeTreeRoundTrips) {
  std::string json =
      R"({"Message":{"Not":"hi"},"New_Data_Saved":{"u1":{"CharactersSaved":["","0ab"],)"
      R"("Points":[0,3]}},"levels":{"level":[{"Answers":["x"],"HorizontalCareaux":2}]}})";
  Result<JsonTree> tree = JsonTree::FromJson(json);
  ASSERT_TRUE(tree) << tree.ErrorMessage();
  // The text is already in the fixed form, with sorted keys at every level, so input and output
  // must match exactly.
  EXPECT_EQ(tree.Value().ToJson(), json);
  EXPECT_EQ(JsonTree::FromJson("null").Value().ToJson(), "null");
  // Loading a whole tree applies the same rule for keys as a single write.
  EXPECT_FALSE(JsonTree::FromJson("{\"a.b\":1}"));
}

TEST(JsonTree, LargeAndSmallNumbersReadBack) {
  Result<JsonTree> tree =
      JsonTree::FromJson("[886888868843344884488.6,1e300,-0.0,0.1,1e-7,2.5e17,100.0]");
  ASSERT_TRUE(tree);
  const std::string json = tree.Value().ToJson();
  // Numbers are kept as doubles where needed and written in short form: 100.0 becomes 100, -0.0
  // becomes 0, and the first loses the digits a double cannot hold.
  EXPECT_EQ(json, "[8.868888688433449e+20,1e+300,0,0.1,1e-07,2.5e+17,100]");
  Result<JsonTree> again = JsonTree::FromJson(json);
  ASSERT_TRUE(again) << again.ErrorMessage();
  // The second pass must change nothing, or numbers would drift each time a tree is saved and
  // loaded.
  EXPECT_EQ(again.Value().ToJson(), json);
}

TEST(JsonTree, AKeyGivenTwiceTakesItsLastValue) {
  struct Case {
    const char* Json;
    const char* Stored;
  };
  // The last value replaces the earlier one completely: objects are not merged, and a null at the
  // end removes the key. In the last case key 0 ends as 3, and the two indices then read as the
  // list [3,2].
  for (Case c : {Case{R"({"a":1,"a":2})", R"({"a":2})"},
                 Case{R"({"a":{"x":1},"a":{"y":2}})", R"({"a":{"y":2}})"},
                 Case{R"({"a":1,"b":3,"a":null})", R"({"b":3})"},
                 Case{R"({"2":8,"2":{"b":3}})", R"({"2":{"b":3}})"},
                 Case{R"({"0":1,"1":2,"0":3})", "[3,2]"}}) {
    Result<JsonTree> tree = JsonTree::FromJson(c.Json);
    ASSERT_TRUE(tree) << c.Json;
    EXPECT_EQ(tree.Value().ToJson(), c.Stored) << c.Json;
    // The same text written below a node takes the other way in, through Set, and must give the
    // same result.
    JsonTree set;
    ASSERT_TRUE(set.Set({"n"}, c.Json));
    EXPECT_EQ(set.Get({"n"}).Value(), c.Stored) << c.Json;
  }
}

}  // namespace
}  // namespace zr
