// The bundled series: enough grids for the walk through the seven newest, sizes from
// 6x6 to 10x12, built the way the constructor builds, and no answer in two grids.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GridLayoutChecks.h"
#include "data/RecordJson.h"
#include "platform/storage/Files.h"

namespace zr::gridgen {
namespace {

Mirvela AsMirvela(const Level& level) {
  Mirvela mirvela;
  mirvela.HorizontalCareaux = level.HorizontalCareaux;
  mirvela.VerticalCareaux = level.VerticalCareaux;
  mirvela.TypeCareau = level.TypeCareaux;
  mirvela.CareauxToUse = level.CareauxToUse;
  mirvela.Question = level.Questions;
  mirvela.Answer = level.Answers;
  return mirvela;
}

TEST(BundledSeries, HasVariedSizesLaidOutLikeBuiltGridsAndNoAnswerTwice) {
  const Result<std::string> text = ReadWholeFile(ZR_ASSET_DIR "/grids/levels.json");
  ASSERT_TRUE(text) << text.ErrorMessage();
  const Result<Levels> levels = ReadRecord<Levels>(text.Value());
  ASSERT_TRUE(levels) << levels.ErrorMessage();
  const std::vector<Level>& grids = levels.Value().level;
  ASSERT_GE(grids.size(), 15u);

  std::set<std::pair<int, int>> sizes;
  std::map<std::u16string, std::size_t> first_grid;
  for (std::size_t g = 0; g < grids.size(); ++g) {
    SCOPED_TRACE("grid " + std::to_string(g));
    const Level& level = grids[g];
    EXPECT_GE(level.HorizontalCareaux, 6);
    EXPECT_LE(level.HorizontalCareaux, 10);
    EXPECT_GE(level.VerticalCareaux, 6);
    EXPECT_LE(level.VerticalCareaux, 12);
    sizes.emplace(level.HorizontalCareaux, level.VerticalCareaux);
    test::ExpectLayout(AsMirvela(level));
    for (std::string_view answer : level.Answers) {
      std::u16string letters = Utf8ToUtf16(answer);
      std::erase(letters, u' ');
      const auto [at, fresh] = first_grid.emplace(letters, g);
      EXPECT_TRUE(fresh || at->second == g) << answer << " is also in grid " << at->second;
    }
  }
  EXPECT_TRUE(sizes.contains({6, 6}));
  EXPECT_TRUE(sizes.contains({10, 12}));
  EXPECT_GE(sizes.size(), 10u);
}

}  // namespace
}  // namespace zr::gridgen
