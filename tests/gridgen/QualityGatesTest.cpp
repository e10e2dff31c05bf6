/*
 * Runs hand-laid grids through the quality gates and compares the fault texts. TinyGrid turns a
 * short list of answers into a Level, which GridGateFaults judges alone, with a map of roots, and
 * SeriesGateFaults judges as part of a sequence, with a window for answers that come back.
 * Crossings exist only as shared cell numbers, so the cases must keep their cells and letters
 * consistent by hand.
 */
#include <gtest/gtest.h>

#include "gridgen/QualityGates.h"
#include "platform/text/Utf16.h"

namespace zr::gridgen {
namespace {

// Cells holds row * 10 + column for each letter in reading order: "13 12 11" runs right to left
// along row 1, "13 23 33" down column 3. They cross at 13, so both answers must start with the
// same letter.
struct Answer {
  std::string Cells, Letters, Clue;
};

// A 10x10 grid holding only the answers; the gates read nothing else.
Level TinyGrid(const std::vector<Answer>& answers) {
  Level level;
  level.HorizontalCareaux = 10, level.VerticalCareaux = 10;
  for (int cell = 0; cell < 100; ++cell) level.TypeCareaux.push_back("");
  for (const Answer& answer : answers) {
    // The three lists run in parallel: the position of an answer in its case is the number the
    // faults call it by.
    level.CareauxToUse.push_back(answer.Cells);
    level.Answers.push_back(answer.Letters);
    level.Questions.push_back(answer.Clue);
  }
  return level;
}

// Maps the letters of an answer to its root. Answers not listed, such as قمر, raise no fault, as
// the Clean case shows.
RootKeys Roots() {
  return {{Utf8ToUtf16("طبخ"), Utf8ToUtf16("طبخ")}, {Utf8ToUtf16("طباخ"), Utf8ToUtf16("طبخ")}};
}

struct GateCase {
  const char* Name;
  std::vector<Answer> Answers;
  std::string Expected;  // part of the one fault; empty when the grid passes
};

class GridGates : public testing::TestWithParam<GateCase> {};

TEST_P(GridGates, NameTheFault) {
  const std::vector<std::string> faults = GridGateFaults(TinyGrid(GetParam().Answers), Roots());
  // Needs its own branch: searching for an empty text matches any fault, so the loop below would
  // pass a faulty grid and fail a clean one.
  if (GetParam().Expected.empty()) {
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    return;
  }
  // One matching fault is enough, since a grid can break several gates: the answer that crosses
  // nothing is also cut off from the rest.
  bool found = false;
  for (const std::string& fault : faults)
    found |= fault.find(GetParam().Expected) != std::string::npos;
  EXPECT_TRUE(found) << "no fault says \"" << GetParam().Expected << "\"; got "
                     << testing::PrintToString(faults);
}

// Shares are shown rounded down: 2 of 3 answers is 66 %. In TwoPieces the first pair meets at cell
// 13 and the second at 57, with no cell in common between the pairs.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridGates,
    testing::Values(GateCase{"Clean",
                             {{"13 12 11", "قمر", "تابع الأرض"},
                              {"13 23 33", "قلم", "أداة الكتابة"},
                              {"11 21 31", "رمل", "حبيبات الشاطئ"}},
                             ""},
                    GateCase{"TwoPieces",
                             {{"13 12 11", "قمر", "تابع الأرض"},
                              {"13 23 33", "قلم", "أداة الكتابة"},
                              {"57 56 55", "شمس", "نجم النهار"},
                              {"57 67 77", "شهد", "عسل النحل"}},
                             "the grid is in 2 separate pieces (answer 0 «قمر» and answer 2 «شمس» "
                             "are not connected)"},
                    GateCase{"Uncrossed",
                             {{"13 12 11", "قمر", "تابع الأرض"},
                              {"13 23 33", "قلم", "أداة الكتابة"},
                              {"36 35 34", "نهر", "مجرى ماء"}},
                             "answer 2 «نهر» crosses no other answer"},
                    GateCase{"TooManyTwoLetterAnswers",
                             {{"13 12 11", "قمر", "تابع الأرض"},
                              {"13 23", "قد", "حرف تحقيق"},
                              {"11 21", "رب", "خالق"}},
                             "2 of 3 answers have two letters (66 %, at most 15 %)"},
                    GateCase{"TwoAnswersOfOneRoot",
                             {{"13 12 11", "طبخ", "أعد الطعام"},
                              {"13 23 33 43", "طباخ", "من يعد الطعام"}},
                             "answer 0 «طبخ» and answer 1 «طباخ» share the root طبخ"},
                    GateCase{"IdenticalClues",
                             {{"13 12 11", "بطن", "وسط الجسم"}, {"13 23 33", "بصر", "وسط الجسم"}},
                             "answer 0 «بطن» and answer 1 «بصر» have the same clue «وسط الجسم»"}),
    [](const testing::TestParamInfo<GateCase>& info) { return info.param.Name; });

TEST(SeriesGates, AnAnswerMayComeBackOnlyAfterTheWindow) {
  const Level with_moon =
      TinyGrid({{"13 12 11", "قمر", "تابع الأرض"}, {"13 23 33", "قلم", "أداة الكتابة"}});
  const Level without =
      TinyGrid({{"13 12 11", "شمس", "نجم النهار"}, {"13 23 33", "شهد", "عسل النحل"}});
  // Grids 0 and 2 are the same. For grid 2, a window of 2 reaches back to grid 0, so both its
  // answers are faults; a window of 1 sees only grid 1, which shares none.
  const std::vector<Level> series{with_moon, without, with_moon};

  const std::vector<GateFault> close = SeriesGateFaults(series, {}, 2);
  // Asserted because the next lines read the first fault.
  ASSERT_EQ(close.size(), 2u);
  EXPECT_EQ(close[0].Grid, 2);
  EXPECT_EQ(close[0].Text, "answer «قمر» was already used in grid 0, within the 2 grids before");
  EXPECT_TRUE(SeriesGateFaults(series, {}, 1).empty());
}

}  // namespace
}  // namespace zr::gridgen
