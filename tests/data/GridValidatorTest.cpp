/*
 * Checks the rules that make a grid playable, mostly by breaking one sound grid in a single way
 * and comparing the complete fault list, so an extra fault or another order fails too. A fault
 * holds the grid index, the entry index and a message, with -1 where no single grid or entry is
 * meant. Grids built by hand then cover what the shared one cannot show, such as slides that find
 * an earlier entry. The last tests check the clue codes, the keyboard letters and the progress
 * record, alone and against the grids.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "data/ArabicLetters.h"
#include "data/CellCodes.h"
#include "data/GridValidator.h"

namespace zr {
namespace {

// 3x3: clue cells down the first column, two-letter words across, three-letter words down.
//   QNA  ك  ل
//   QNB  ت  م
//   kk   ب  ن
Level Fixture() {
  // Cells are numbered row by row from 0, so cell 4 is the middle one. Entries 0 to 2 run across
  // and 3 and 4 run down, which puts each letter cell on two answers. Spoiling one entry therefore
  // leaves no letter cell uncovered, but changing one letter makes a crossing disagree.
  return Level{3,
               3,
               {"QNA", "", "", "QNB", "", "", "kk", "", ""},
               {"1 2", "4 5", "7 8", "1 4 7", "2 5 8"},
               {"q0", "q1", "q2", "q3", "q4"},
               {"كل", "تم", "بن", "كتب", "لمن"}};
}

// The table below relies on this: a fault in the unchanged grid would turn up in its cases as
// well.
TEST(GridValidator, FixtureIsPlayable) {
  EXPECT_EQ(ValidateLevel(Fixture()), std::vector<GridFault>{});
}

struct MutationCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* Name;
  // Changes a fresh copy of the fixture in place, so cases cannot affect each other.
  std::function<void(Level&)> Mutate;
  // The whole list in the order of reporting; empty means the changed grid is still playable.
  std::vector<GridFault> Expected;
};

class GridValidatorRule : public testing::TestWithParam<MutationCase> {};

TEST_P(GridValidatorRule, ReportsTheBrokenRule) {
  Level level = Fixture();
  GetParam().Mutate(level);
  // Grid number 4 differs from the 0 that is reported when the argument is left out, so the test
  // also shows that the number is passed on.
  EXPECT_EQ(ValidateLevel(level, 4), GetParam().Expected);
}

// A single fault on entry k of grid 4, the number that ReportsTheBrokenRule passes.
std::vector<GridFault> Entry(int k, std::string text) {
  return {{4, k, std::move(text)}};
}
// A single fault on the grid as a whole, hence entry -1.
std::vector<GridFault> Whole(std::string text) {
  return {{4, -1, std::move(text)}};
}

// Some cases change cells and answer together so that one rule alone breaks: "1 5 7" gets "كمب"
// because cell 5 holds "م". In a crossing, the later entry carries the fault and names the earlier
// one: with "x" in entry 0, entry 3 reports cell 1. A wrong letter count leaves the crossings
// unchecked: the diacritic would put a wrong letter on cell 5, yet no such fault is expected.
// INT_MAX squared needs 64 bits, and with rows that wide, cells 1, 4 and 7 are no longer a column.
INSTANTIATE_TEST_SUITE_P(
    Table, GridValidatorRule,
    testing::Values(
        MutationCase{"NoColumns", [](Level& l) { l.HorizontalCareaux = 0; },
                     Whole("HorizontalCareaux is 0; a grid needs at least one column")},
        MutationCase{"NegativeRows", [](Level& l) { l.VerticalCareaux = -3; },
                     Whole("VerticalCareaux is -3; a grid needs at least one row")},
        MutationCase{"CellCountMismatch", [](Level& l) { l.VerticalCareaux = 4; },
                     Whole("TypeCareaux has 9 codes for a 3x4 grid of 12 cells")},
        MutationCase{
            "HugeSizesDoNotOverflow",
            [](Level& l) { l.VerticalCareaux = INT_MAX, l.HorizontalCareaux = INT_MAX; },
            {{4, -1,
              "TypeCareaux has 9 codes for a 2147483647x2147483647 grid of 4611686014132420609 "
              "cells"},
             {4, 3, "cells \"1 4 7\" are not a straight run of neighbours in one row or column"},
             {4, 4, "cells \"2 5 8\" are not a straight run of neighbours in one row or column"}}},
        MutationCase{
            "ListsNotParallel", [](Level& l) { l.Questions.pop_back(); },
            Whole("the answer lists differ in length: CareauxToUse 5, Questions 4, Answers 5")},
        MutationCase{"EmptyEntry", [](Level& l) { l.CareauxToUse.Set(1, ""); },
                     Entry(1, "CareauxToUse is empty")},
        MutationCase{"LeadingSpace", [](Level& l) { l.CareauxToUse.Set(1, " 4 5"); },
                     Entry(1, "CareauxToUse \" 4 5\" starts with a space")},
        MutationCase{"TrailingSpace", [](Level& l) { l.CareauxToUse.Set(1, "4 5 "); },
                     Entry(1, "CareauxToUse \"4 5 \" ends with a space")},
        MutationCase{"DoubleSpace", [](Level& l) { l.CareauxToUse.Set(1, "4  5"); },
                     Entry(1, "CareauxToUse \"4  5\" has two spaces in a row")},
        MutationCase{"NotANumber", [](Level& l) { l.CareauxToUse.Set(1, "4 5x"); },
                     Entry(1, "item \"5x\" is not a decimal number")},
        MutationCase{"TabIsNotASeparator", [](Level& l) { l.CareauxToUse.Set(1, "4\t5"); },
                     Entry(1, "item \"4\\t5\" is not a decimal number")},
        MutationCase{"Beyond16Bits",
                     [](Level& l) { l.CareauxToUse.Set(1, "4 99999999999999999999"); },
                     Entry(1, "item \"99999999999999999999\" does not fit a 16-bit integer")},
        MutationCase{"Negative", [](Level& l) { l.CareauxToUse.Set(1, "4 -1"); },
                     Entry(1, "cell -1 is outside the grid (9 cells)")},
        MutationCase{"PastTheLastCell", [](Level& l) { l.CareauxToUse.Set(1, "4 9"); },
                     Entry(1, "cell 9 is outside the grid (9 cells)")},
        MutationCase{"OnAClueCell", [](Level& l) { l.CareauxToUse.Set(1, "3 4"); },
                     Entry(1, "cell 3 is a clue cell (\"QNB\")")},
        MutationCase{"SameCellTwice", [](Level& l) { l.CareauxToUse.Set(1, "4 4"); },
                     Entry(1, "cell 4 appears twice")},
        MutationCase{"CountMismatch", [](Level& l) { l.Answers.Set(1, "تمر"); },
                     Entry(1, "2 cells for an answer of 3 letters (\"تمر\")")},
        MutationCase{"CrossingDisagrees", [](Level& l) { l.Answers.Set(3, "كنب"); },
                     Entry(3, "cell 4 gets \"ن\" here but \"ت\" from entry 1")},
        MutationCase{"LetterNotOnKeyboard",
                     [](Level& l) { l.Answers.Set(0, "xل"); },
                     {{4, 0, "answer letter \"x\" (U+0078) is not on the keyboard"},
                      {4, 3, "cell 1 gets \"ك\" here but \"x\" from entry 0"}}},
        MutationCase{"DiacriticIsNotOnKeyboard",
                     [](Level& l) { l.Answers.Set(1, "ت\u064Eم"); },
                     {{4, 1, "answer letter \"\u064E\" (U+064E) is not on the keyboard"},
                      {4, 1, "2 cells for an answer of 3 letters (\"ت\u064Eم\")"}}},
        MutationCase{"AnswerDoubleSpace", [](Level& l) { l.Answers.Set(0, "ك  ل"); },
                     Entry(0, "answer \"ك  ل\" has two spaces in a row")},
        MutationCase{"AnswerEdgeSpace", [](Level& l) { l.Answers.Set(0, "كل "); },
                     Entry(0, "answer \"كل \" starts or ends with a space")},
        MutationCase{"LetterCellOnNoAnswer", [](Level& l) { l.TypeCareaux.Set(0, ""); },
                     Whole("letter cell on no answer: 0")},
        MutationCase{"LowerCaseBIsALetterCell", [](Level& l) { l.TypeCareaux.Set(3, "b"); },
                     Whole("letter cell on no answer: 3")},
        MutationCase{"UpperCaseKKIsAClueCell", [](Level& l) { l.TypeCareaux.Set(6, "KK"); }, {}},
        MutationCase{
            "ScatteredCells",
            [](Level& l) { l.CareauxToUse.Set(3, "1 5 7"), l.Answers.Set(3, "كمب"); },
            Entry(3, "cells \"1 5 7\" are not a straight run of neighbours in one row or column")},
        MutationCase{
            "GapInTheRun", [](Level& l) { l.CareauxToUse.Set(3, "1 7"), l.Answers.Set(3, "كب"); },
            Entry(3, "cells \"1 7\" are not a straight run of neighbours in one row or column")},
        MutationCase{"ReversedRunIsFine",
                     [](Level& l) { l.CareauxToUse.Set(3, "7 4 1"), l.Answers.Set(3, "بتك"); },
                     {}},
        MutationCase{"OneCellAnswer",
                     [](Level& l) { l.CareauxToUse.Set(2, "7"), l.Answers.Set(2, "ب"); },
                     Entry(2, "a one-cell answer cannot be selected by a slide")},
        MutationCase{"NoAnswers",
                     [](Level& l) { l.CareauxToUse = {}, l.Questions = l.Answers = {}; },
                     {{4, -1, "the grid has no answers"},
                      {4, -1, "letter cells on no answer: 1, 2, 4, 5, 7, 8"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GridValidator, RowsDoNotWrapIntoTheNextRow) {
  // 2x2 letters; "1 2" steps by one but leaves row 0 for row 1.
  Level level{2, 2, {"", "", "", ""}, {"0 1", "1 2", "0 2"}, {"", "", ""}, {"بت", "تك", "بك"}};
  EXPECT_EQ(
      ValidateLevel(level),
      (std::vector<GridFault>{
          {0, 1, "cells \"1 2\" are not a straight run of neighbours in one row or column"}}));
}

TEST(GridValidator, AnEntryWhoseEveryPairBelongsToAnEarlierEntryCannotBeSelected) {
  // Every slide over cells 4 and 5 finds entry 0 first, which lists them side by side too.
  Level level;
  level.HorizontalCareaux = 10;
  level.VerticalCareaux = 6;
  // The list starts empty and Set replaces an existing code, so all 60 cells are first added as
  // clue cells and the letter cells are opened afterwards.
  for (int cell = 0; cell < 60; ++cell) level.TypeCareaux.push_back("QNA");
  for (int cell : {3, 4, 5}) level.TypeCareaux.Set(cell, "");
  level.CareauxToUse = {"3 4 5", "4 5"};
  level.Questions = {"", ""};
  // Cells 4 and 5 get "ب" and "ت" from both entries, so the crossing agrees and the selection
  // fault stands alone.
  level.Answers = {"ابت", "بت"};
  EXPECT_EQ(
      ValidateLevel(level),
      (std::vector<GridFault>{
          {0, 1, "cannot be selected: every slide along its cells finds an earlier entry first"}}));
}

TEST(GridValidator, ItemsAreMatchedAsNumbersNotAsText) {
  // "54 55" contains the text "4 5", but a slide over cells 4 and 5 finds entry 1.
  Level level;
  // With ten columns, 54 and 55 lie side by side in row 5, and 4 and 5 in row 0, so both entries
  // are proper runs and share no cell.
  level.HorizontalCareaux = 10;
  level.VerticalCareaux = 6;
  for (int cell = 0; cell < 60; ++cell) level.TypeCareaux.push_back("QNA");
  for (int cell : {4, 5, 54, 55}) level.TypeCareaux.Set(cell, "");
  level.CareauxToUse = {"54 55", "4 5"};
  level.Questions = {"", ""};
  level.Answers = {"بت", "تب"};
  EXPECT_EQ(ValidateLevel(level), std::vector<GridFault>{});
}

TEST(GridValidator, TwoByTwoWithOneClueCell) {
  // Cell 0 is the only clue cell; cells 1, 2 and 3 hold letters, cell 3 on both answers.
  Level level{2, 2, {"QNA", "", "", ""}, {"2 3", "1 3"}, {"", ""}, {"بت", "نت"}};
  EXPECT_EQ(ValidateLevel(level), std::vector<GridFault>{});
  // Entry 1 puts its second letter on cell 3. That was "ت", as in entry 0, and is now "ب", so the
  // later entry reports the clash.
  level.Answers.Set(1, "نب");
  EXPECT_EQ(ValidateLevel(level),
            (std::vector<GridFault>{{0, 1, "cell 3 gets \"ب\" here but \"ت\" from entry 0"}}));
}

TEST(GridValidator, AnswerWithASpaceNeedsOneCellPerLetter) {
  // The answer has five characters but four letters. The space takes no cell, so cells 0 to 3 are
  // enough.
  Level level{5, 1, {"", "", "", "", "QNB"}, {"0 1 2 3"}, {"two words"}, {"كل من"}};
  EXPECT_EQ(ValidateLevel(level), std::vector<GridFault>{});
  // Cell 4 must stop being a clue cell before the entry reaches it; otherwise a clue cell fault
  // would be expected besides the wrong count.
  level.TypeCareaux.Set(4, "");
  level.CareauxToUse.Set(0, "0 1 2 3 4");  // one cell for the space too: wrong
  EXPECT_EQ(ValidateLevel(level),
            (std::vector<GridFault>{{0, 0, "5 cells for an answer of 4 letters (\"كل من\")"}}));
}

TEST(GridValidator, LongTextsAreCutInMessages) {
  Level level = Fixture();
  // The leading space makes the message quote the entry, which is 201 characters long here.
  level.CareauxToUse.Set(0, " " + std::string(200, '1'));
  const std::vector<GridFault> faults = ValidateLevel(level);
  // Must be fatal, because the next lines read the first fault.
  ASSERT_FALSE(faults.empty());
  EXPECT_LT(faults[0].Text.size(), 120u);
  // The dots stand inside the closing quote, so a reader sees that the quoted text was cut.
  EXPECT_NE(faults[0].Text.find("...\""), std::string::npos) << faults[0].Text;
}

TEST(GridValidator, GridsRecordNumbersEachGrid) {
  Level broken = Fixture();
  // Cells 7 and 8 are still covered by the two down answers, so the empty entry is the one fault.
  broken.CareauxToUse.Set(2, "");
  EXPECT_EQ(ValidateLevels(Levels{{Fixture(), broken, Fixture()}}),
            (std::vector<GridFault>{{1, 2, "CareauxToUse is empty"}}));
  // A record without grids is itself a fault, and it has neither a grid nor an entry to name.
  EXPECT_EQ(ValidateLevels(Levels{}),
            (std::vector<GridFault>{{-1, -1, "the grids record holds no grids"}}));
}

struct ClueCodeCase {
  const char* Code;
  bool Clue;
};
class CellCode : public testing::TestWithParam<ClueCodeCase> {};
// The match is exact and depends on case: "KK" and "kk" are clues but "Kk" is not, "B" is a clue
// but "b" a letter cell, and the space in " A" is not trimmed.
TEST_P(CellCode, OnlyTheNineExactCodesAreClues) {
  EXPECT_EQ(IsClueCode(GetParam().Code), GetParam().Clue) << GetParam().Code;
}
INSTANTIATE_TEST_SUITE_P(Table, CellCode,
                         testing::Values(ClueCodeCase{"A", true}, ClueCodeCase{"B", true},
                                         ClueCodeCase{"C", true}, ClueCodeCase{"KK", true},
                                         ClueCodeCase{"kk", true}, ClueCodeCase{"QNA", true},
                                         ClueCodeCase{"QNB", true}, ClueCodeCase{"QNAA", true},
                                         ClueCodeCase{"QNBB", true}, ClueCodeCase{"b", false},
                                         ClueCodeCase{"a", false}, ClueCodeCase{"Kk", false},
                                         ClueCodeCase{"qna", false}, ClueCodeCase{"", false},
                                         ClueCodeCase{" A", false}, ClueCodeCase{"D", false}));

TEST(ArabicLetters, KeyboardHasTheAlphabetAndTheExtraForms) {
  // The string below holds 36 different letters, the 28 of the alphabet and 8 further forms. With
  // the size fixed at 36, the two checks together leave no room for another letter. Adding a key
  // means changing both.
  EXPECT_EQ(kKeyboardLetters.size(), 36u);
  for (char16_t letter : std::u16string(u"ابتثجحخدذرزسشصضطظعغفقكلمنهويءأإآؤئةى"))
    EXPECT_TRUE(IsKeyboardLetter(letter));
  // Besides the space, Latin and digit, these are the stretching stroke, a vowel mark and two
  // look-alike letters from the Arabic block, so being in that block is not enough.
  for (char16_t other : std::u16string(u" a0\u0640\u064E\u06A9\u0671"))
    EXPECT_FALSE(IsKeyboardLetter(other));
}

TEST(DataSaverCheck, ListsOfUnequalLengthAreAFault) {
  // Without grids, the two lists can only be compared with each other; what the texts hold is not
  // judged here.
  EXPECT_EQ(ValidateDataSaver(DataSaver{{"", ""}, {0, 0}}), std::vector<GridFault>{});
  EXPECT_EQ(
      ValidateDataSaver(DataSaver{{"", ""}, {0}}),
      (std::vector<GridFault>{
          {-1, -1, "CharactersSaved has 2 entries but Points has 1; both need one per grid"}}));
}

TEST(DataSaverCheck, ComparedWithGridsWarnsAboutWhatTheGameWillDrop) {
  const Levels levels{{Fixture(), Fixture(), Fixture()}};
  // The second text has 9 characters for 9 cells but 15 bytes in UTF-8, so characters are what
  // counts. Empty texts bring no warning, and neither does the fourth entry beyond the three
  // grids.
  EXPECT_EQ(CompareDataSaver(DataSaver{{"", "0كل0تم0بن", "", ""}, {0, 5, 0, 0}}, levels),
            std::vector<GridFault>{});
  // "0000" has 4 characters for 9 cells. The warning about the list length comes first, and the
  // one about the text names its grid.
  EXPECT_EQ(CompareDataSaver(DataSaver{{"0000", ""}, {0, 0}}, levels),
            (std::vector<GridFault>{
                {-1, -1, "progress has 2 entries for 3 grids; the grids past them start fresh"},
                {0, -1, "progress string has 4 characters for 9 cells; it will be ignored"}}));
}

}  // namespace
}  // namespace zr
