/*
 * Follows a press on the board from the first cell touched to the open keyboard. OnDown arms a
 * press, OnDrag onto a second cell looks up the entry holding both, and the whole entry is then
 * presented cell by cell before its clue and keyboard appear. OnMouseUp cancels a press that is
 * still armed. The tests drive these handlers directly and watch the state shared through
 * InstintiateCareaux and the board, advancing time by frames because the presentation runs over
 * several of them.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/SlideHint.h"
#include "data/AnswerEntries.h"
#include "platform/runtime/Log.h"
#include "platform/text/ArabicShaper.h"

namespace zr {
namespace {

using test::BoardFixture;
using test::FreshProgress;
using test::LevelsOf;
namespace grids = test::grids;

// Items are separated by exactly one space and end at 32767, the largest signed 16-bit value. An
// empty text is a valid empty list, whereas a stray space, a letter or 32768 makes the whole text
// fail rather than giving a partial list.
TEST(ParseCareauxToUse, ReadsSixteenBitDecimalItems) {
  EXPECT_EQ(ParseCareauxToUse("12 13 14"), (std::vector<int>{12, 13, 14}));
  EXPECT_EQ(ParseCareauxToUse(""), std::vector<int>{});
  EXPECT_EQ(ParseCareauxToUse("32767"), std::vector<int>{32767});
  for (const char* bad : {"32768", "1  2", "1 ", " 1", "1 a", "1.5", "x"})
    EXPECT_FALSE(ParseCareauxToUse(bad)) << bad;
}

// ---- which entry a slide finds ------------------------------------------------------------

class SlideLookupTest : public BoardFixture {
 protected:
  // 11 cells a row, 2 rows; letters only where the entries put them.
  static Level Wide(std::vector<std::string> entries, std::vector<std::string> answers) {
    // Two rows of 11 make 22 cells, enough for numbers of one and two digits. All start as QNA,
    // and the loop below empties those named by an entry so that they take letters.
    Level grid{11,
               2,
               std::vector<std::string>(22, "QNA"),
               entries,
               std::vector<std::string>(entries.size(), "?"),
               answers};
    for (const std::vector<int>& cells : ParseAllEntries(entries))
      for (int cell : cells) grid.TypeCareaux.Set(static_cast<std::size_t>(cell), "");
    return grid;
  }
};

// Cells 12 and 13 are in both entries, so entry 0 wins. The pair is tried in the order touched
// first and reversed only if that finds nothing, which is why the log shows -1 before the reversed
// match. Cells 14 and 13 match entry 1 alone, again reversed.
TEST_F(SlideLookupTest, LowestEntryWithThePairWinsEitherWay) {
  Open(LevelsOf({Wide({"11 12 13", "12 13 14"}, {"بتن", "تنب"})}), FreshProgress(1));
  LogCapture log;
  Cell(12).OnDown();
  Cell(13).OnDrag();
  EXPECT_EQ(Selected(), (std::vector<int>{11, 12, 13}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "numbers 12 13"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "CurrentCareauxToUse 0"));

  Cell(13).OnDown();
  Cell(12).OnDrag();  // 13 then 12 is in no entry; 12 then 13 is in entry 0
  EXPECT_EQ(Selected(), (std::vector<int>{11, 12, 13}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "CurrentCareauxToUse -1"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "CurrentCareauxToUse is reversed 0"));

  Cell(14).OnDown();
  Cell(13).OnDrag();
  EXPECT_EQ(Selected(), (std::vector<int>{12, 13, 14}));
}

TEST_F(SlideLookupTest, CellsAreMatchedAsItemsNotAsText) {
  // "12 13 14" contains the text "3 14": the slide from cell 3 down to cell 14 must still
  // select the entry of cells 3 and 14, the one the player touched.
  Open(LevelsOf({Wide({"12 13 14", "3 14"}, {"بتن", "سن"})}), FreshProgress(1));
  // With 11 cells a row, cell 14 lies right below cell 3 (3 + 11 = 14), so this is a real vertical
  // slide.
  Cell(3).OnDown();
  Cell(14).OnDrag();
  EXPECT_EQ(InstintiateCareaux::CurrentCareauxToUse, 1);
  EXPECT_EQ(Selected(), (std::vector<int>{3, 14}));
  Cell(14).OnDown();
  Cell(3).OnDrag();
  EXPECT_EQ(Selected(), (std::vector<int>{3, 14}));
}

// ---- the board -----------------------------------------------------------------------------

class SelectionTest : public BoardFixture {
 protected:
  // Opens the ring with nothing filled in, so tests start with empty letter cells and closed
  // panels.
  void SetUp() override { Open(LevelsOf({grids::Ring()}), Solved(grids::Ring(), "000000000")); }
  static DataSaver Solved(const Level&, std::string line) {
    DataSaver progress = FreshProgress(1);
    progress.CharactersSaved[0] = std::move(line);
    return progress;
  }
};

TEST_F(SelectionTest, SlideSelectsTheWholeEntryAndShowsItsClue) {
  // Starts in the middle of the entry: the two cells touched identify it, and cell 0 is added from
  // the entry's own list.
  Cell(1).OnDown();
  Cell(2).OnDrag();
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
  // The press is used up as soon as the second cell is reached, before the presentation ends.
  EXPECT_FALSE(InstintiateCareaux::Downed);
  EXPECT_EQ(InstintiateCareaux::CurrentCareauxToUse, 0);
  Settle();
  EXPECT_TRUE(Board->QuestionPanel->ActiveSelf());
  EXPECT_TRUE(Board->ClavierPanel->ActiveSelf());
  // Labels hold shaped text, so the expected clue has to go through the same shaper.
  EXPECT_EQ(Label(Board->Question), ShapeArabic("كتب سؤال"));
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"_ ", "_ ", "_ "}));
  // -1 means that no slot has been written yet; the three slots hold placeholders.
  EXPECT_EQ(Board->NumberCharacterToWrite, -1);
  EXPECT_EQ(Board->CorrectAnswer, "كتب");
  for (int cell : {0, 1, 2}) EXPECT_EQ(ColorOf(cell), test::kSelectedColor);
  EXPECT_EQ(ColorOf(3), test::kNormalColor);
}

TEST_F(SelectionTest, SlideAgainstTheReadingOrderSelectsTheEntryInItsOrder) {
  Cell(8).OnDown();
  Cell(5).OnDrag();  // 8 then 5: entry 2 lists 2 5 8
  EXPECT_EQ(Selected(), (std::vector<int>{2, 5, 8}));
}

TEST_F(SelectionTest, OnlyTheFirstTwoCellsOfAPressCount) {
  Cell(0).OnDown();
  Cell(0).OnDrag();  // the pressed cell itself: still armed
  EXPECT_TRUE(InstintiateCareaux::Downed);
  Cell(3).OnDrag();
  Cell(6).OnDrag();
  Cell(7).OnDrag();
  // Cells 6 and 7 arrive after the press has been used up, so the recorded pair stays 0 and 3.
  EXPECT_EQ(Board->FirstCareauxDraged, (std::vector<int>{0, 3}));
  EXPECT_EQ(Selected(), (std::vector<int>{0, 3, 6}));
}

// With a clip of length L, cells 0, 1 and 2 are coloured at 0, L and 2L. The last clip ends at 3L,
// and the keyboard opens 0.3 seconds later.
TEST_F(SelectionTest, PresentationColoursOneCellPerClipLengthThenPauses) {
  Audio.Clear();
  Cell(0).OnDown();
  Cell(1).OnDrag();
  EXPECT_EQ(ColorOf(0), test::kSelectedColor);
  EXPECT_EQ(ColorOf(1), test::kNormalColor);
  RunFor(kSelectedLength);
  EXPECT_EQ(ColorOf(1), test::kSelectedColor);
  EXPECT_EQ(ColorOf(2), test::kNormalColor);
  RunFor(kSelectedLength);
  EXPECT_EQ(ColorOf(2), test::kSelectedColor);
  RunFor(kSelectedLength);  // the last clip, then 0.3 s
  EXPECT_TRUE(Board->IsPresentingSelection());
  EXPECT_FALSE(Board->ClavierPanel->ActiveSelf());
  // The extra frame carries the clock past the end of the pause.
  RunFor(0.3 + kFrame);
  EXPECT_FALSE(Board->IsPresentingSelection());
  EXPECT_TRUE(Board->ClavierPanel->ActiveSelf());
  // Each cell: the clip, then the clip again.
  EXPECT_EQ(Audio.Played(), std::vector<std::string>(6, "Selected"));
}

TEST_F(SelectionTest, WithSoundsOffTheSamePacingIsSilent) {
  // The value 1 turns sounds off.
  Demarage::Sound = 1;
  Audio.Clear();
  Cell(0).OnDown();
  Cell(1).OnDrag();
  // Two frames before the end of the full pacing the selection must still be presented, so the
  // wait comes from the clip length and not from playback.
  RunFor(3 * kSelectedLength + 0.3 - 2 * kFrame);
  EXPECT_TRUE(Board->IsPresentingSelection());
  Settle();
  EXPECT_TRUE(Board->ClavierPanel->ActiveSelf());
  EXPECT_TRUE(Audio.Played().empty());
}

TEST_F(SelectionTest, TapWithoutSlideCancelsWithTheWrongSelectionSound) {
  // A word is selected first so that the tap has something to cancel; its own sounds are then
  // cleared from the record.
  Swipe(0, 1);
  Audio.Clear();
  Cell(3).OnDown();
  Cell(3).OnMouseUp();
  EXPECT_FALSE(InstintiateCareaux::Downed);
  EXPECT_TRUE(Board->CareauxSelected.empty());
  for (Careau* cell : Board->BlanCareaux)
    EXPECT_EQ(cell->gameObject().GetComponent<Image>()->Color, test::kNormalColor);
  EXPECT_EQ(Audio.Played(), std::vector<std::string>{"WrangSelected"});
}

TEST_F(SelectionTest, TheFirstTapsSayHowAWordIsChosenThenNoMore) {
  GameObject& hint_object = Panel->CreateChild("SlideHint");
  hint_object.SetActive(false);
  SlideHint& hint = hint_object.AddComponent<SlideHint>();
  Board->slideHint = &hint;
  for (int tap = 0; tap < SlideHint::kTimesShown; ++tap) {
    Cell(3).OnDown();
    Cell(3).OnMouseUp();
    EXPECT_TRUE(hint_object.ActiveSelf());
    // At 60 frames a second this covers the hint's whole display time, with two frames to spare.
    Frames(static_cast<int>(SlideHint::kSeconds * 60) + 2);
    EXPECT_FALSE(hint_object.ActiveSelf()) << "gone after a few seconds";
  }
  // One tap beyond the limit: the hint stays hidden, and the count read below has not grown.
  Cell(3).OnDown();
  Cell(3).OnMouseUp();
  EXPECT_FALSE(hint_object.ActiveSelf());
  Swipe(0, 1);  // a slide is no tap
  EXPECT_EQ(hint.TimesShown(), SlideHint::kTimesShown);
}

TEST_F(SelectionTest, ReleaseAfterASlideDoesNothing) {
  Cell(0).OnDown();
  Cell(1).OnDrag();
  Audio.Clear();
  // The slide has already disarmed the press, so the release must not be taken for a tap and undo
  // the selection.
  Cell(0).OnMouseUp();
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(Audio.Played().empty());
}

TEST_F(SelectionTest, SlideOntoNoEntrySelectsNothing) {
  Cell(1).OnDown();
  Cell(3).OnDrag();  // 1 and 3 are on no common entry
  EXPECT_EQ(InstintiateCareaux::CurrentCareauxToUse, -1);
  EXPECT_TRUE(Board->CareauxSelected.empty());
  EXPECT_FALSE(Board->IsPresentingSelection());
}

// A press that selects nothing, after a word was selected and partly typed: the earlier
// keyboard must not stay open with keys that type into nothing.
struct MissCase {
  const char* Name;
  int Press;
  int Reach;  // -1: released without a slide
};

class MissedPressTest : public SelectionTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissedPressTest, ClosesTheEarlierKeyboard) {
  Swipe(0, 1);  // كتب
  Demarage::Sound = 1;
  // Leaves one typed letter in the first slot, so the test can also show that unfinished letters
  // are removed from the cells.
  Key("ك").ClickCharacter();
  ASSERT_EQ(Board->TashihListToView[0], "ك");
  Cell(GetParam().Press).OnDown();
  if (GetParam().Reach >= 0) Cell(GetParam().Reach).OnDrag();
  Cell(GetParam().Press).OnMouseUp();
  Settle();
  EXPECT_TRUE(Board->CareauxSelected.empty());
  EXPECT_FALSE(Board->ClavierPanel->ActiveSelf());
  EXPECT_FALSE(Board->QuestionPanel->ActiveSelf());
  // The question label returns to its bare heading instead of becoming empty, unlike the answer
  // label.
  EXPECT_EQ(Label(Board->Question), ":ﻝﺍﺆﺴﻟﺍ");
  EXPECT_EQ(Label(Board->Answer), "");
  EXPECT_TRUE(Board->TashihListToView.empty());
  for (int cell : {0, 1, 2}) EXPECT_EQ(Shown(cell), "");
}

INSTANTIATE_TEST_SUITE_P(Presses, MissedPressTest,
                         ::testing::Values(MissCase{"TapWithoutSlide", 3, -1},
                                           MissCase{"SlideOntoNoEntry", 1, 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SelectionTest, ClueCellTapCancelsEverythingShown) {
  Swipe(0, 1);
  ASSERT_TRUE(Board->ClavierPanel->ActiveSelf());
  // A clue cell takes no letter, so tapping it closes the panels and drops the selection without
  // any slide.
  Cell(4).ClikNoir();
  EXPECT_FALSE(Board->ClavierPanel->ActiveSelf());
  EXPECT_FALSE(Board->QuestionPanel->ActiveSelf());
  EXPECT_EQ(Label(Board->Question), ":ﻝﺍﺆﺴﻟﺍ");
  EXPECT_EQ(Label(Board->Answer), "");
  EXPECT_TRUE(Board->TashihListToView.empty());
  EXPECT_TRUE(Board->CareauxSelected.empty());
  EXPECT_EQ(ColorOf(0), test::kNormalColor);
}

TEST_F(SelectionTest, MoveModeIgnoresPressesOnLetterCells) {
  Controller->Mouuve();
  // The binders follow the mode on the next frame, both here and after Write.
  Frame();
  EXPECT_FALSE(Cell(0).gameObject().GetComponent<TouchBinder>()->IsEnabled());
  EXPECT_TRUE(Cell(4).gameObject().GetComponent<TouchBinder>()->IsEnabled())
      << "clue cells keep their binder";
  Audio.Clear();
  // These calls go around the disabled binder, so the handlers themselves must refuse a press in
  // move mode.
  Cell(0).OnDown();
  Cell(1).OnDrag();
  Cell(0).OnMouseUp();
  EXPECT_FALSE(InstintiateCareaux::Downed);
  EXPECT_TRUE(Board->CareauxSelected.empty());
  EXPECT_TRUE(Audio.Played().empty());
  Controller->Write();
  Frame();
  EXPECT_TRUE(Cell(0).gameObject().GetComponent<TouchBinder>()->IsEnabled());
}

TEST_F(SelectionTest, NewPressStopsTheEarlierPresentation) {
  // The first slide is still being presented when the second press arrives; its slide must
  // be the one shown, not cancelled as a wrong move of the emptied selection.
  LogCapture log;
  Cell(0).OnDown();
  Cell(1).OnDrag();
  RunFor(kSelectedLength);
  // Pressing again has to stop the running presentation at once. Otherwise its later check would
  // find the selection emptied by this press and disarm it.
  Cell(0).OnDown();
  EXPECT_FALSE(Board->IsPresentingSelection());
  RunFor(1.0);  // long enough for the first task to have evaluated
  EXPECT_TRUE(InstintiateCareaux::Downed) << "the second press is still armed";
  Cell(3).OnDrag();
  Settle();
  EXPECT_EQ(Selected(), (std::vector<int>{0, 3, 6}));
  EXPECT_TRUE(Board->ClavierPanel->ActiveSelf());
  EXPECT_FALSE(log.ContainsText("wrang mouve"));
}

TEST_F(SelectionTest, KeysWaitWhileANewSelectionIsPresented) {
  Swipe(0, 1);  // كتب, keyboard open
  Cell(2).OnDown();
  Cell(5).OnDrag();  // بحر is being presented; the keyboard still shows كتب's slots
  Demarage::Sound = 1;
  // Accepting this key would put ك into the first slot of the earlier word, so the slots must stay
  // at their placeholders.
  Key("ك").ClickCharacter();
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"_ ", "_ ", "_ "}));
  Settle();
  EXPECT_EQ(Board->CorrectAnswer, "بحر");
  for (int cell : {2, 5, 8}) EXPECT_EQ(Shown(cell), "");
}

struct RunCase {
  const char* Name;
  std::vector<int> Cells;
  bool Straight;
};

class StraightRunTest : public SelectionTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(StraightRunTest, CellsMustShareARowOrAColumnOnScreen) {
  Board->CareauxSelected.clear();
  for (int cell : GetParam().Cells) Board->CareauxSelected.push_back(&Cell(cell));
  EXPECT_EQ(Board->IsStraightRun(), GetParam().Straight);
}

// On the three-wide ring, 6 7 8 share a row and 2 5 8 a column, in either direction. One cell
// counts as straight, while a single stray such as 5 after 0 1 2 spoils the run.
INSTANTIATE_TEST_SUITE_P(
    Cells, StraightRunTest,
    ::testing::Values(RunCase{"Row", {6, 7, 8}, true}, RunCase{"Column", {2, 5, 8}, true},
                      RunCase{"RowBackwards", {2, 1, 0}, true}, RunCase{"Single", {4}, true},
                      RunCase{"Diagonal", {0, 4, 8}, false}, RunCase{"Bent", {0, 1, 5}, false},
                      RunCase{"RowWithAStray", {0, 1, 2, 5}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SelectionTest, ScatteredCellsAreAWrongMove) {
  // The cells lie on no row or column: the selection is refused and undone.
  LogCapture log;
  Cell(0).OnDown();
  // Set by hand because no entry of the ring yields such a shape.
  Board->CareauxSelected = {&Cell(0), &Cell(4), &Cell(8)};
  InstintiateCareaux::CurrentCareauxToUse = 0;  // adds cells 1 and 2
  ASSERT_FALSE(Board->IsStraightRun());
  Board->Select();
  Settle();
  EXPECT_TRUE(log.ContainsText("wrang mouve"));
  EXPECT_TRUE(Board->CareauxSelected.empty());
  EXPECT_FALSE(Board->ClavierPanel->ActiveSelf());
  EXPECT_EQ(Label(Board->Question), ":ﻝﺍﺆﺴﻟﺍ");
  // Cell 4 is left out because it is the clue cell; 1 and 2 are checked because Select added them.
  for (int cell : {0, 1, 2, 8}) EXPECT_EQ(ColorOf(cell), test::kNormalColor);
}

TEST_F(SelectionTest, ReversedCellsFindTheAnswerBackwards) {
  Cell(2).OnDown();
  // The first letter typed belongs in cell 0. Without the turn it would land in cell 2, the first
  // cell of this list.
  Board->CareauxSelected = {&Cell(2), &Cell(1), &Cell(0)};  // reads بتك
  InstintiateCareaux::CurrentCareauxToUse = 0;
  Board->Select();
  Settle();
  EXPECT_TRUE(Board->thisSelectionIsReversed);
  EXPECT_EQ(Board->CorrectAnswer, "كتب");
  Demarage::Sound = 1;
  Type({"ك", "ت", "ب"});
  // The cells were turned to the answer's order before the check.
  EXPECT_EQ(Shown(0), "ك");
  EXPECT_EQ(Shown(2), "ب");
}

}  // namespace
}  // namespace zr
