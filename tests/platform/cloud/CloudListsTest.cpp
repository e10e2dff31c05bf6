/*
 * Checks the step that turns JSON objects with list indexes as keys back into arrays, as a sparse
 * list may arrive in either form. An object is converted when all its keys are plain indexes, at
 * any depth, and gaps become null. A limit on the list size keeps one far index from using up
 * memory.
 */
#include <gtest/gtest.h>

#include "platform/cloud/CloudLists.h"

namespace zr {
namespace {

// Name becomes part of the test name, so it has to be unique and made of letters, digits or
// underscores.
struct ListsCase {
  const char* Name;
  const char* Json;
  const char* Expected;
};

class SparseLists : public ::testing::TestWithParam<ListsCase> {};

TEST_P(SparseLists, BecomeArraysOtherValuesKeepTheirMeaning) {
  Result<std::string> out = SparseListsAsArrays(GetParam().Json);
  ASSERT_TRUE(out.Ok()) << out.ErrorMessage();
  EXPECT_EQ(out.Value(), GetParam().Expected);
}

// With the keys 0 and 4 the array has five entries, and 1 to 3 are null. One key that is no index,
// such as "name" or "01", keeps the whole object as it is. Expected texts are compact, and numbers
// may be rewritten: 1.5e3 comes out as 1500.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SparseLists,
    ::testing::Values(ListsCase{"DenseUntouched", R"({"level":[{"a":1},null,{"a":2}]})",
                                R"({"level":[{"a":1},null,{"a":2}]})"},
                      ListsCase{"SparseObject", R"({"level":{"0":{"a":1},"4":{"a":2}}})",
                                R"({"level":[{"a":1},null,null,null,{"a":2}]})"},
                      ListsCase{"KeysOutOfOrder", R"({"2":"c","0":"a"})", R"(["a",null,"c"])"},
                      ListsCase{"Nested", R"({"0":{"1":true}})", R"([[null,true]])"},
                      ListsCase{"MixedKeysStayAnObject", R"({"0":1,"name":2})",
                                R"({"0":1,"name":2})"},
                      ListsCase{"LeadingZeroIsNoIndex", R"({"01":1,"3":2})", R"({"01":1,"3":2})"},
                      ListsCase{"NumericUserIdsBecomeAList", R"({"7":{"Points":[1]}})",
                                R"([null,null,null,null,null,null,null,{"Points":[1]}])"},
                      ListsCase{"SpacesAndTextKept", "{ \"1\" : \"x \\\"{\\\"0\" , \"0\":1.5e3 }",
                                R"([1500.0,"x \"{\"0"])"},
                      ListsCase{"Scalar", "null", "null"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SparseLists, AFarIndexFailsRatherThanFillingMillionsOfGaps) {
  EXPECT_FALSE(SparseListsAsArrays(R"({"level":{"0":1,"99999999":2}})").Ok());
  // The limit holds for all the lists of one node together.
  std::string many = "[";
  // Each object would become a list of 300001 entries, so the five together ask for 1500005.
  for (int i = 0; i < 5; ++i) many += std::string(i ? "," : "") + R"({"0":1,"300000":2})";
  many += "]";
  EXPECT_FALSE(SparseListsAsArrays(many).Ok());
}

}  // namespace
}  // namespace zr
