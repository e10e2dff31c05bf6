/*
 * Follows a word from the slide that selects it to the letters written in its cells. A selection
 * opens one slot per character in TashihListToView, where "_ " is an empty slot and two blanks
 * stand for a space between words. Keys fill the empty slots in order, NumberCharacterToWrite
 * follows as the cursor, and filling the last slot submits the word. Further tests cover deleting,
 * hints that solve a selection without keys, and keys pressed while a selection is still being
 * presented, which are kept until its slots open.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "platform/runtime/Log.h"
#include "platform/text/ArabicShaper.h"

namespace zr {
namespace {

using test::BoardFixture;
using test::FreshProgress;
using test::LevelsOf;
namespace grids = test::grids;

class LetterEntryTest : public BoardFixture {
 protected:
  // The progress string needs one character per cell, 9 for Ring and 8 for TwoWords. Another
  // length counts as no progress, and random letters would be revealed.
  void OpenWith(Level grid, std::string progress) {
    DataSaver saved = FreshProgress(1);
    saved.CharactersSaved[0] = std::move(progress);
    Open(LevelsOf({std::move(grid)}), saved);
    Demarage::Sound = 1;  // keys write at once unless a test wants the click
  }
  // A key of the keyboard while it is hidden.
  ClavierButtons& HiddenKey(std::string_view letter) {
    // Goes through all objects instead of using the type search in Key, so that it can reach keys
    // under an inactive panel.
    for (GameObject* object : Engine.AllObjects())
      if (auto* key = object->GetComponent<ClavierButtons>(); key && key->character == letter)
        return *key;
    ADD_FAILURE() << "no key for " << letter;
    return Key(letter);
  }
};

TEST_F(LetterEntryTest, ShownLettersTakeTheirSlotsAndKeysFillTheOthers) {
  OpenWith(grids::Ring(), "0ت0000000");
  Swipe(0, 1);
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"_ ", "ت", "_ "}));
  EXPECT_EQ(Label(Board->Answer), ShapeArabic("_ ت_ "));
  Type({"ك"});
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"ك", "ت", "_ "}));
  // The cursor is the index of the slot last written, -1 before the first key. The next key passes
  // over slot 1, which holds a shown letter, and ends at 2.
  EXPECT_EQ(Board->NumberCharacterToWrite, 0);
  EXPECT_TRUE(Board->ClavierPanel->ActiveSelf());
  Type({"ب"});  // skips the shown letter, fills the last slot and submits
  EXPECT_EQ(Board->NumberCharacterToWrite, 2);
  EXPECT_FALSE(Board->ClavierPanel->ActiveSelf());
  EXPECT_EQ(Shown(0), "ك");
  EXPECT_EQ(Shown(2), "ب");
  EXPECT_EQ(Demarage::ScorGenerale, 2) << "two new letters";
}

TEST_F(LetterEntryTest, AnswerWithASpaceHasASpaceSlotThatIsNeverSubmitted) {
  OpenWith(grids::TwoWords(), "00000000");
  Swipe(0, 1);
  // CorrectAnswer has four letters for the four cells, while the spaced form gives five slots. The
  // check compares the form without the space.
  EXPECT_EQ(Board->CorrectAnswer, "منذا");
  EXPECT_EQ(Board->CorrectAnswerEspace, "من ذا");
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"_ ", "_ ", "  ", "_ ", "_ "}));
  LogCapture log;
  Type({"م", "ن", "ذ", "ا"});
  EXPECT_TRUE(log.ContainsText("WordCreated in Verification = منذا"));
  EXPECT_EQ(Board->CreatedLine, "منذا0000");
}

TEST_F(LetterEntryTest, ShownLettersOfAnAnswerWithASpaceFillTheLetterSlotsInOrder) {
  OpenWith(grids::TwoWords(), "00ذ00000");
  Swipe(0, 1);
  // The letter of cell 2 stands in slot 3, because slot 2 is the space and belongs to no cell.
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"_ ", "_ ", "  ", "ذ", "_ "}));
}

TEST_F(LetterEntryTest, FullySolvedSelectionSubmitsAtTheFirstKey) {
  OpenWith(grids::Ring(), "كتب000000");
  Swipe(0, 1);
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"ك", "ت", "ب"}));
  LogCapture log;
  Type({"ط"});  // dropped: no empty slot
  EXPECT_TRUE(log.ContainsText("WordCreated in Verification = كتب"));
  // The search for an empty slot ran past 0, 1 and 2, so the cursor rests at 3, one beyond the
  // last slot. All letters were shown before, hence no points.
  EXPECT_EQ(Board->NumberCharacterToWrite, 3);
  EXPECT_EQ(Demarage::ScorGenerale, 0);
}

TEST_F(LetterEntryTest, DeleteEmptiesBackwardsThenOnlySounds) {
  OpenWith(grids::Ring(), "000000000");
  Swipe(0, 3);  // كلم
  Type({"ك", "ل"});
  EXPECT_EQ(Board->NumberCharacterToWrite, 1);
  Demarage::Sound = 0;
  Audio.Clear();
  // The two deletes take the cursor from 1 to 0 and then to -1. The third finds nothing to empty
  // but still plays its sound, which makes three.
  Board->DeleteOneCharacter();
  Board->DeleteOneCharacter();
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"_ ", "_ ", "_ "}));
  EXPECT_EQ(Board->NumberCharacterToWrite, -1);
  EXPECT_EQ(Label(Board->Answer), ShapeArabic("_ _ _ "));
  Board->DeleteOneCharacter();
  EXPECT_EQ(Board->NumberCharacterToWrite, -1);
  EXPECT_EQ(Audio.Played(), std::vector<std::string>(3, "DelleteOneCharacter"));
}

TEST_F(LetterEntryTest, DeleteStepsOverTheSpaceBetweenTwoWords) {
  OpenWith(grids::TwoWords(), "00000000");
  Swipe(0, 1);  // من ذا
  Type({"م", "ن", "ذ"});
  // The three letters went into slots 0, 1 and 3. The first delete empties slot 3, the second
  // passes over the space in slot 2 and empties slot 1, leaving the cursor at 0.
  Board->DeleteOneCharacter();  // ذ
  Board->DeleteOneCharacter();  // ن, not the space
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"م", "_ ", "  ", "_ ", "_ "}));
  EXPECT_EQ(Board->NumberCharacterToWrite, 0);
  LogCapture log;
  // Typing resumes at slot 1 and jumps the space again, filling 1, 3 and 4.
  Type({"ن", "ذ", "ا"});
  EXPECT_TRUE(log.ContainsText("WordCreated in Verification = منذا"));
}

TEST_F(LetterEntryTest, DeleteCanEmptyAShownLetterSlotButNotTheCell) {
  OpenWith(grids::Ring(), "0ت0000000");
  Swipe(0, 1);
  Type({"ك"});
  // Set by hand, because keys skip shown letters and would not leave the cursor on this slot.
  Board->NumberCharacterToWrite = 1;
  Board->DeleteOneCharacter();
  EXPECT_EQ(Board->TashihListToView[1], "_ ");
  EXPECT_EQ(Shown(1), "ت");
}

TEST_F(LetterEntryTest, DeleteAfterASubmitPastTheLastSlotChangesNothing) {
  OpenWith(grids::Ring(), "كتب000000");
  Swipe(0, 1);
  Type({"ك"});  // submits; the cursor ends past the last slot
  ASSERT_EQ(Board->NumberCharacterToWrite, 3);
  // The cursor is 3 and the slots end at 2, so a delete here must not touch the list.
  Board->DeleteOneCharacter();
  EXPECT_EQ(Board->NumberCharacterToWrite, 3);
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"ك", "ت", "ب"}));
}

TEST_F(LetterEntryTest, KeyWithSoundsOnWritesAfterItsClickAndCountsDown) {
  OpenWith(grids::Ring(), "000000000");
  // With sounds on, a key writes after its click has played, here 0.05 s.
  Demarage::Sound = 0;
  Swipe(0, 1);
  const int before = Demarage::CountClickForads;
  Key("ك").ClickCharacter();
  Key("ت").ClickCharacter();  // two quick taps: both wait, then write in tap order
  // No frame has run since the taps, so neither letter is written yet.
  EXPECT_EQ(Board->TashihListToView[0], "_ ");
  // One frame more than the click length, so that both waiting presses are finished.
  RunFor(kKeyLength + kFrame);
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"ك", "ت", "_ "}));
  EXPECT_EQ(Demarage::CountClickForads, before - 2);
}

TEST_F(LetterEntryTest, KeyWithNothingSelectedOnlyCountsAndNeverBelowZero) {
  OpenWith(grids::Ring(), "000000000");
  Demarage::CountClickForads = 1;
  // Opened by hand, since no selection has brought up the keyboard.
  Board->ClavierPanel->SetActive(true);
  Key("ك").ClickCharacter();
  Key("ك").ClickCharacter();
  // The first press takes the counter from 1 to 0 and the second leaves it there.
  EXPECT_EQ(Demarage::CountClickForads, 0);
  EXPECT_EQ(Board->NumberCharacterToWrite, -1);
}

TEST_F(LetterEntryTest, WrongWordIsRefusedAndChangesNoCell) {
  OpenWith(grids::Ring(), "000000000");
  Swipe(0, 1);
  LogCapture log;
  Demarage::Sound = 0;
  Audio.Clear();
  // The right letters in the wrong order: the check compares the whole word, so not even the
  // matching first letter is kept.
  Type({"ك", "ب", "ت"});
  EXPECT_TRUE(log.ContainsText("wrang"));
  for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(Shown(cell), "");
  EXPECT_EQ(Demarage::ScorGenerale, 0);
  EXPECT_EQ(State->dataSaver.CharactersSaved[0], "000000000");
  // The refusal sound comes last because the word is checked after the final key's click.
  EXPECT_EQ(Audio.Played().back(), "WrangAnswer");
  for (int cell : {0, 1, 2}) EXPECT_EQ(ColorOf(cell), test::kNormalColor);
}

// ---- the hint and the test switch ----------------------------------------------------------

TEST_F(LetterEntryTest, ArmedHintSolvesTheNextSelectionWithoutTheKeyboard) {
  OpenWith(grids::Ring(), "0ت0000000");
  // The hint has to be armed before the slide, because it is spent when the selection is handled.
  Demarage::PlayerWhantHelp = true;
  LogCapture log;
  Swipe(0, 1);
  EXPECT_FALSE(Board->ClavierPanel->ActiveSelf());
  EXPECT_FALSE(Board->QuestionPanel->ActiveSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "yes"));
  EXPECT_EQ(Shown(0), "ك");
  EXPECT_EQ(Shown(1), "ت");
  EXPECT_EQ(Shown(2), "ب");
  // Typed, the same word would earn 2, since cell 1 was already shown.
  EXPECT_EQ(Demarage::ScorGenerale, 3) << "one point per cell, shown or not";
  EXPECT_EQ(State->dataSaver.Points[0], 3);
  EXPECT_FALSE(Demarage::PlayerWhantHelp);
  EXPECT_EQ(Prefs.GetInt("MyScor"), 3);
  EXPECT_EQ(State->dataSaver.CharactersSaved[0], "كتب000000");
}

TEST_F(LetterEntryTest, TestSwitchSolvesEverySelection) {
  DataSaver saved = FreshProgress(1);
  saved.CharactersSaved[0] = "000000000";
  Open(LevelsOf({grids::Ring()}), saved, 0, zr::Test::Yes);
  // Neither slide arms a hint; the switch given to Open solves both. The entries cross at cell 2,
  // so five cells are filled in the end.
  Swipe(0, 1);
  Swipe(2, 5);
  EXPECT_EQ(State->dataSaver.CharactersSaved[0], "كتب00ح00ر");
  EXPECT_FALSE(Board->ClavierPanel->ActiveSelf());
}

TEST_F(LetterEntryTest, KeysTypedWhileTheNextWordIsPresentedFillItsSlotsInOrder) {
  OpenWith(grids::Ring(), "000000000");
  Swipe(0, 3);  // كلم: its keyboard stays open while the next word is presented
  Cell(0).OnDown();
  // The second cell is enough to start the presentation; the finger is not lifted here.
  Cell(1).OnDrag();  // كتب
  ASSERT_TRUE(Board->IsPresentingSelection());
  for (const char* letter : {"ك", "ت"}) Key(letter).ClickCharacter();
  Frame();
  // The keys are held back, because writing them now would put them into slots of the previous
  // word.
  EXPECT_EQ(Board->KeptKeys(), 2u);
  Settle();
  // The kept keys are written in the order they were pressed, so the cursor stands at 1 and one
  // more key submits.
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"ك", "ت", "_ "}));
  EXPECT_EQ(Board->NumberCharacterToWrite, 1);
  Type({"ب"});
  EXPECT_EQ(Board->CreatedLine, "كتب000000");
}

TEST_F(LetterEntryTest, KeysKeptDuringAPresentationCanCompleteTheWordAndANewPressDropsThem) {
  OpenWith(grids::Ring(), "0ت0000000");
  Cell(0).OnDown();
  Cell(1).OnDrag();
  // A physical keyboard while the on-screen one is hidden: the keys are written without their
  // click, kept, and submit the word once its slots open; the extra one finds none.
  for (const char* letter : {"ك", "ب", "ر"}) HiddenKey(letter).Write();
  Settle();
  // "ك" takes slot 0, the shown "ت" is skipped, and "ب" takes slot 2 and submits. "ر" is left over
  // and must not stay in the queue.
  EXPECT_EQ(Board->CreatedLine, "كتب000000");
  EXPECT_EQ(Demarage::ScorGenerale, 2);
  EXPECT_EQ(Board->KeptKeys(), 0u);

  Cell(6).OnDown();
  Cell(7).OnDrag();  // مطر
  HiddenKey("م").Write();
  Cell(2).OnDown();  // a new press: the kept key goes
  EXPECT_EQ(Board->KeptKeys(), 0u);
  Cell(5).OnDrag();  // بحر
  Settle();
  // The first slot shows "ب" because the earlier word solved cell 2. Had "م" survived the new
  // press, it would now fill the second slot.
  EXPECT_EQ(Board->TashihListToView, (std::vector<std::string>{"ب", "_ ", "_ "}));
}

TEST_F(LetterEntryTest, WrongMoveWithAHintArmedUsesTheHintUp) {
  OpenWith(grids::Ring(), "000000000");
  Demarage::PlayerWhantHelp = true;
  Cell(0).OnDown();
  // The selection is forced by hand: cell 5 is not part of entry 0 and does not line up with cell
  // 0. The move is refused and fills no cell, yet the hint is gone afterwards.
  Board->CareauxSelected = {&Cell(0), &Cell(5)};
  InstintiateCareaux::CurrentCareauxToUse = 0;
  Board->Select();
  Settle();
  EXPECT_FALSE(Demarage::PlayerWhantHelp);
  for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(Shown(cell), "");
}

}  // namespace
}  // namespace zr
