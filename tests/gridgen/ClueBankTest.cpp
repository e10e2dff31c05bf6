/*
 * Checks how tab-separated lines become bank entries (answer, clue, then optional difficulty and
 * root) and how a bank is narrowed afterwards. The bad-line cases put one faulty line among good
 * ones and look at both the messages AddTsv returns and the entries it keeps. The next tests read
 * parsed fields back and filter entries. The last one loads the bundled clue folder into a single
 * bank, so clashes between files show up too, and measures the whole against quotas.
 */
#include <gtest/gtest.h>

#include <map>

#include "BankFixture.h"
#include "gridgen/ClueBank.h"
#include "platform/text/Utf16.h"

namespace zr::gridgen {
namespace {

struct BadLine {
  const char* Name;
  std::string Line;
  std::string Expected;  // part of the message
};

class ClueBankRejects : public testing::TestWithParam<BadLine> {};

TEST_P(ClueBankRejects, TheLineWithAMessageAndKeepsTheRest) {
  ClueBank bank;
  // The faulty line sits between two good ones. The SameLetters case depends on the one before it:
  // without its space, its answer has the same letters.
  const std::string text = "# comment\n\xD8\xA8\xD8\xAD\xD8\xB1\tماء مالح\t1\n" + GetParam().Line +
                           "\nأسد\tملك الغابة\n";
  const std::vector<std::string> problems = bank.AddTsv(text, "test.tsv");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("test.tsv:3: "), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find(GetParam().Expected), std::string::npos) << problems[0];
  // The size is asserted before indexing. Finding the last line's answer at index 1 shows that
  // reading went on after the fault.
  ASSERT_EQ(bank.Entries().size(), 2u);
  EXPECT_EQ(bank.Entries()[1].Answer, "أسد");
}

// Each row must cause exactly one message, so a new row should break a single rule. Difficulty 4
// is refused, while a later test loads a 3.
INSTANTIATE_TEST_SUITE_P(
    Lines, ClueBankRejects,
    testing::Values(BadLine{"OneField", "قمر", "expected answer"},
                    BadLine{"FiveFields", "قمر\tتابع\t1\tقمر\tx", "expected answer"},
                    BadLine{"LatinRoot", "قمر\tتابع\t1\tqmr", "root"},
                    BadLine{"RootOfTwoWords", "قمر\tتابع\t1\tقمر قمر", "root"},
                    BadLine{"Diacritics", "قَمر\tتابع الأرض", "not on the keyboard"},
                    BadLine{"Tatweel", "قمـر\tتابع الأرض", "not on the keyboard"},
                    BadLine{"Latin", "moon\tتابع الأرض", "not on the keyboard"},
                    BadLine{"PersianLetter", "\xDA\xAF\xD9\x84\tوردة", "not on the keyboard"},
                    BadLine{"OneLetter", "ب\tحرف", "1 letters"},
                    BadLine{"TenLetters", "موريتانياا\tبلد", "10 letters"},
                    BadLine{"DoubleSpace", "أبو  ظبي\tعاصمة", "single spaces"},
                    BadLine{"LeadingSpace", " أبو ظبي\tعاصمة", "single spaces"},
                    BadLine{"EmptyClue", "قمر\t", "clue is empty"},
                    BadLine{"Difficulty", "قمر\tتابع الأرض\t4", "difficulty"},
                    BadLine{"BrokenUtf8", "\xD9\tتابع", "UTF-8"},
                    BadLine{"SameLetters", "بح ر\tكلمة أخرى", "already in the bank"}),
    [](const testing::TestParamInfo<BadLine>& info) { return info.param.Name; });

TEST(ClueBank, ReadsAnswersWithSpacesDifficultyAndWindowsLineEnds) {
  ClueBank bank;
  // Blank lines are skipped without a message, and the '\r' must go, or the last clue would end in
  // it.
  EXPECT_TRUE(
      bank.AddTsv("أبو ظبي\tعاصمة الإمارات\t2\r\n\r\nقمر\tتابع الأرض\r\n", "a.tsv").empty());
  ASSERT_EQ(bank.Entries().size(), 2u);
  EXPECT_EQ(bank.Entries()[0].Answer, "أبو ظبي");
  // Answer keeps the space for display, Letters drops it: seven characters become six letters.
  EXPECT_EQ(bank.Entries()[0].Letters, Utf8ToUtf16("أبوظبي"));
  EXPECT_EQ(bank.Entries()[0].Difficulty, 2);
  EXPECT_EQ(bank.Entries()[1].Clue, "تابع الأرض");
  EXPECT_EQ(bank.Entries()[1].Difficulty, 1);
}

TEST(ClueBank, ReadsRootsAlikeHoweverTheHamzaIsSeatedAndDefaultsToTheLetters) {
  ClueBank bank;
  // The second row leaves the difficulty field empty but still gives a root, so the fourth field
  // can be used without the third.
  EXPECT_TRUE(
      bank.AddTsv("طباخ\tمن يعد "
                  "الطعام\t2\tطبخ\nسأل\tاستفهم\t\tسءل\nسؤال\tاستفهام\t1\tسأل\nرمى\tقذف\t1\tرمى\n"
                  "رمية\tقذفة\t1\tرمي\nقمر\tتابع الأرض\n",
                  "dir/life.tsv")
          .empty());
  ASSERT_EQ(bank.Entries().size(), 6u);
  EXPECT_EQ(bank.Entries()[0].Root, Utf8ToUtf16("طبخ"));
  // Only equality is checked, not which spelling the bank settles on: سءل and سأل must agree here,
  // رمى and رمي below.
  EXPECT_EQ(bank.Entries()[1].Root, bank.Entries()[2].Root);
  EXPECT_EQ(bank.Entries()[3].Root, bank.Entries()[4].Root);
  EXPECT_EQ(bank.Entries()[5].Root, Utf8ToUtf16("قمر"));
  // The theme is the file name without its folder and extension.
  EXPECT_EQ(bank.Entries()[5].Theme, "life");
}

TEST(ClueBank, ExcludesUsedAnswersAndHarderClues) {
  ClueBank bank;
  EXPECT_TRUE(bank.AddTsv("قمر\tتابع\t1\nشمس\tنجم\t2\nنجم\tجرم\t3\n", "a.tsv").empty());
  // Exclude takes bare letters in UTF-16. It removes the second entry, the difficulty limit then
  // removes the third, and one is left.
  bank.Exclude({Utf8ToUtf16("شمس")});
  bank.KeepUpToDifficulty(2);
  ASSERT_EQ(bank.Entries().size(), 1u);
  EXPECT_EQ(bank.Entries()[0].Answer, "قمر");
}

// What the builder and the gates rely on: few two-letter answers, enough hard clues for the
// weekend grids, and no two answers of one length with the same clue (the player could not
// tell which one is meant).
TEST(ClueBank, BundledBankIsCleanWithFewTwoLetterAnswersEnoughHardCluesAndNoSharedClue) {
  // Fills its own bank because BundledBank() drops the messages of AddTsv, and here each one has
  // to fail the test.
  ClueBank bank;
  for (const auto& file : std::filesystem::directory_iterator(ZR_ASSET_DIR "/clues")) {
    const Result<std::string> text = ReadWholeFile(file.path().string());
    ASSERT_TRUE(text) << file.path();
    const std::vector<std::string> problems =
        bank.AddTsv(text.Value(), file.path().filename().string());
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
  }
  const std::vector<BankEntry>& entries = bank.Entries();
  // Stops here on a short bank: with no entries at all, both percentage checks below would hold as
  // 0 against 0.
  ASSERT_GE(entries.size(), 3000u);
  const auto count = [&](auto predicate) {
    return std::count_if(entries.begin(), entries.end(), predicate);
  };
  // Percentages in whole numbers: of 3000 entries, at most 150 may have two letters and at least
  // 450 must have difficulty 3.
  EXPECT_LE(count([](const BankEntry& e) { return e.Letters.size() == 2; }) * 100,
            5 * static_cast<long>(entries.size()));
  EXPECT_GE(count([](const BankEntry& e) { return e.Difficulty == 3; }) * 100,
            15 * static_cast<long>(entries.size()));
  // Keyed by letter count and clue, so answers of different lengths may share a clue.
  std::map<std::pair<std::size_t, std::string>, std::string> by_clue;
  for (const BankEntry& entry : entries) {
    // emplace leaves an existing entry alone, so on a clash the message can name the earlier
    // answer.
    const auto [at, fresh] =
        by_clue.emplace(std::pair(entry.Letters.size(), entry.Clue), entry.Answer);
    EXPECT_TRUE(fresh) << entry.Source << ": " << entry.Answer << " has the clue of " << at->second;
  }
}

}  // namespace
}  // namespace zr::gridgen
