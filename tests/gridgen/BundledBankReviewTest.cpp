// The editor's rules that the bank loader leaves to people, checked over the bundled bank:
// every entry names its root (a name or place names itself), no clue gives its answer away,
// no clue uses the root key or the answer with the article (a rough test of the rule that a
// clue never uses a word of its answer's root), and no two answers of one length share a clue.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gridgen/ClueBank.h"
#include "platform/storage/Files.h"
#include "platform/text/Utf16.h"

namespace zr::gridgen {
namespace {

struct BankFile {
  std::string Name;
  std::string Text;
};

bool IsArabicLetter(char16_t unit) {
  return unit >= u'\u0621' && unit <= u'\u064A';
}

std::vector<std::u16string> WordsOf(const std::u16string& text) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (const char16_t unit : text + u' ') {
    if (IsArabicLetter(unit)) {
      word += unit;
    } else if (!word.empty()) {
      words.push_back(RootKey(word));
      word.clear();
    }
  }
  return words;
}

bool ContainsRun(const std::vector<std::u16string>& words, const std::vector<std::u16string>& run) {
  if (run.empty() || run.size() > words.size()) return false;
  for (std::size_t start = 0; start + run.size() <= words.size(); ++start)
    if (std::equal(run.begin(), run.end(), words.begin() + static_cast<long>(start))) return true;
  return false;
}

// The fourth column, read from the text itself: the loader fills a missing root with the
// answer's letters, so its entries cannot tell a written key from a forgotten one.
void ReviewRootColumns(const BankFile& file, std::vector<std::string>& findings) {
  int line_number = 0;
  std::size_t start = 0;
  while (start < file.Text.size()) {
    const std::size_t end = std::min(file.Text.find('\n', start), file.Text.size());
    std::string line = file.Text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t last_tab = line.rfind('\t');
    const bool has_root =
        std::count(line.begin(), line.end(), '\t') == 3 && last_tab + 1 < line.size();
    if (!has_root)
      findings.push_back(file.Name + ":" + std::to_string(line_number) + ": no root column");
  }
}

void ReviewClue(const BankEntry& entry, std::vector<std::string>& findings) {
  const std::vector<std::u16string> clue = WordsOf(Utf8ToUtf16(entry.Clue));
  const std::vector<std::u16string> answer = WordsOf(Utf8ToUtf16(entry.Answer));
  const std::u16string with_article = RootKey(u"\u0627\u0644" + entry.Letters);
  const std::u16string root = RootKey(entry.Root);
  const std::string where = entry.Source + ": " + entry.Answer + ": ";
  if (ContainsRun(clue, answer)) findings.push_back(where + "the clue holds its answer");
  for (const std::u16string& word : clue) {
    if (word == with_article) findings.push_back(where + "the clue holds its answer with ال");
    if (word == root && !(answer.size() == 1 && word == answer.front()))
      findings.push_back(where + "the clue holds its root " + Utf16ToUtf8(entry.Root));
  }
}

// One message per fault, "FILE:LINE: WHAT".
std::vector<std::string> ReviewBank(const std::vector<BankFile>& files) {
  std::vector<std::string> findings;
  ClueBank bank;
  for (const BankFile& file : files) {
    ReviewRootColumns(file, findings);
    for (const std::string& problem : bank.AddTsv(file.Text, file.Name))
      findings.push_back(problem);
  }
  std::map<std::pair<std::size_t, std::string>, std::string> first_with_clue;
  for (const BankEntry& entry : bank.Entries()) {
    ReviewClue(entry, findings);
    const auto [first, fresh] =
        first_with_clue.emplace(std::pair(entry.Letters.size(), entry.Clue), entry.Answer);
    if (!fresh)
      findings.push_back(entry.Source + ": " + entry.Answer + ": the same clue as " +
                         first->second);
  }
  return findings;
}

struct FaultyBank {
  const char* Name;
  std::string Text;
  std::string Expected;  // part of the one finding
};

class BankReviewFinds : public testing::TestWithParam<FaultyBank> {};

TEST_P(BankReviewFinds, TheOneFaultOfTheLine) {
  const std::vector<std::string> findings = ReviewBank({{"t.tsv", GetParam().Text}});
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
  EXPECT_NE(findings[0].find(GetParam().Expected), std::string::npos) << findings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BankReviewFinds,
    testing::Values(
        FaultyBank{"NoRootColumn", "# c\nقمر\tتابع الأرض\t1\n", "t.tsv:2: no root column"},
        FaultyBank{"EmptyRootColumn", "قمر\tتابع الأرض\t1\t\n", "t.tsv:1: no root column"},
        FaultyBank{"NoDifficultyNoRoot", "قمر\tتابع الأرض\r\n", "no root column"},
        FaultyBank{"AnswerInClue", "قمر\tقمر السماء المنير\t1\tقمر", "holds its answer"},
        FaultyBank{"AnswerWithOtherHamzaSeat", "سأل\tاستفهم، ومنه سئل\t1\tسأل", "holds its answer"},
        FaultyBank{"TwoWordAnswerInClue", "أبو ظبي\tمدينة أبو ظبي\t2\tأبوظبي", "holds its answer"},
        FaultyBank{"AnswerWithArticle", "كتاب\tاقرأ الكتاب\t1\tكتب", "answer with ال"},
        FaultyBank{"RootKey", "مكتبة\tمكان كتب كثيرة\t1\tكتب", "holds its root كتب"},
        FaultyBank{"RootKeyWithOtherHamzaSeat", "سؤال\tما سأل عنه\t1\tسءل", "holds its root"},
        FaultyBank{"SharedClueOfOneLength", "قمر\tجرم سماوي\t1\tقمر\nنجم\tجرم سماوي\t1\tنجم",
                   "t.tsv:2: نجم: the same clue as قمر"},
        FaultyBank{"LineTheLoaderRejects", "قمر\tتابع\t1\tقمر\nقمر\tتابع الأرض\t1\tقمر",
                   "already in the bank"}),
    [](const testing::TestParamInfo<FaultyBank>& info) { return info.param.Name; });

// What the rough root test must let through: a longer word of the root, one clue for answers
// of different lengths, another entry's answer in a clue.
TEST(BankReview, PassesFairCluesAcrossFiles) {
  EXPECT_TRUE(ReviewBank({{"a.tsv",
                           "# c\nمكتبة\tدار المطالعة والكتابة\t1\tكتب\n"
                           "شمس\tنجم النهار\t1\tشمس\r\n\n"},
                          {"b.tsv",
                           "قمر\tيدور حول الأرض ويقابل الشمس\t1\tقمر\n"
                           "بدر\tقمر ليلة التمام\t2\tبدر\n"
                           "كوكب\tجرم سماوي\t1\tكوكب\nنجم\tجرم سماوي\t1\tنجم\n"}})
                  .empty());
}

TEST(BankReview, BundledBankHasRootsFairCluesAndNoSharedClue) {
  std::vector<BankFile> files;
  for (const auto& file : std::filesystem::directory_iterator(ZR_ASSET_DIR "/clues")) {
    if (file.path().extension() != ".tsv") continue;
    const Result<std::string> text = ReadWholeFile(file.path().string());
    ASSERT_TRUE(text) << file.path();
    files.push_back({file.path().filename().string(), text.Value()});
  }
  ASSERT_FALSE(files.empty());
  for (const std::string& finding : ReviewBank(files)) ADD_FAILURE() << finding;
}

}  // namespace
}  // namespace zr::gridgen
