// The bundled series: a year of grids, small and easy first, sizes from 6x6 to 12x12, built
// the way the constructor builds, every grid through the quality gates, and no answer back
// within the reuse window.

#include <gtest/gtest.h>

#include <set>

#include "BankFixture.h"
#include "GridLayoutChecks.h"
#include "data/RecordJson.h"
#include "gridgen/QualityGates.h"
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

TEST(BundledSeries, IsAYearOfVariedSizesLaidOutLikeBuiltGridsThatPassTheGates) {
  const Result<std::string> text = ReadWholeFile(ZR_ASSET_DIR "/grids/levels.json");
  ASSERT_TRUE(text) << text.ErrorMessage();
  const Result<Levels> levels = ReadRecord<Levels>(text.Value());
  ASSERT_TRUE(levels) << levels.ErrorMessage();
  const std::vector<Level>& grids = levels.Value().level;
  ASSERT_GE(grids.size(), 365u);

  std::set<std::pair<int, int>> sizes;
  for (std::size_t g = 0; g < grids.size(); ++g) {
    SCOPED_TRACE("grid " + std::to_string(g));
    const Level& level = grids[g];
    EXPECT_GE(level.HorizontalCareaux, 6);
    EXPECT_LE(level.HorizontalCareaux, 12);
    EXPECT_GE(level.VerticalCareaux, 6);
    EXPECT_LE(level.VerticalCareaux, 12);
    if (g < 14) {
      EXPECT_EQ(std::pair(level.HorizontalCareaux, level.VerticalCareaux), std::pair(6, 6));
    }
    sizes.emplace(level.HorizontalCareaux, level.VerticalCareaux);
    test::ExpectLayout(AsMirvela(level));
  }
  for (const GateFault& fault : SeriesGateFaults(grids, RootKeysOf(test::BundledBank().Entries())))
    ADD_FAILURE() << "grid " << fault.Grid << ": " << fault.Text;
  EXPECT_TRUE(sizes.contains({6, 6}));
  EXPECT_TRUE(sizes.contains({10, 12}));
  EXPECT_TRUE(sizes.contains({12, 12}));
  EXPECT_GE(sizes.size(), 10u);
}

}  // namespace
}  // namespace zr::gridgen
