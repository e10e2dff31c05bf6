// The fuzz checks of fuzz/FuzzChecks.h over a few thousand seeded mutations of their seeds in
// fuzz/corpus, on every run of the suite (and so under the sanitizers too). The same seed gives
// the same inputs; a failure prints the input that broke the check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../../fuzz/FuzzChecks.h"

namespace zr {
namespace {

// The budget holds for each corpus file by itself, so run time grows with the folder: 10 files
// mean 10 unchanged inputs and up to 15000 mutated ones.
constexpr int kMutationsPerSeed = 1500;

// Returns the raw bytes of each file in the target's corpus folder. If the folder does not exist,
// directory_iterator throws, so the test fails instead of getting an empty list.
std::vector<std::string> Seeds(const std::string& target) {
  std::vector<std::string> seeds;
  const std::filesystem::path folder =
      std::filesystem::path(ZR_ASSET_DIR) / ".." / "fuzz" / "corpus" / target;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Binary mode keeps the bytes as stored; text mode on Windows would turn "\r\n" into "\n"
    // before a check saw it.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    seeds.push_back(bytes.str());
  }
  // One random stream runs on from seed to seed, and splices pick a seed by index, so another
  // order would give other inputs.
  std::sort(seeds.begin(), seeds.end());  // directory order is not fixed
  return seeds;
}

// One to four edits of the kinds that break JSON and grids in interesting ways.
class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : Random(seed) {}

  // Takes the text by value, so the caller's seed stays as it was, and each edit works on the
  // result of the one before. The seeds must not be empty, because a splice picks one of them.
  std::string Mutate(std::string text, const std::vector<std::string>& seeds) {
    const int edits = 1 + Pick(4);
    for (int e = 0; e < edits; ++e) {
      // The end of the text counts as a position, so inserts can append. Edits that need an
      // existing byte clamp it: in a 3-byte text, 2 and 3 both mean the last byte.
      const std::size_t at = text.empty() ? 0 : Pick(text.size() + 1);
      switch (Pick(7)) {
        case 0:  // flip a bit
          // XOR with a single set bit changes just that bit: bit 5 turns '{' (0x7B) into '['
          // (0x5B).
          if (!text.empty()) text[std::min(at, text.size() - 1)] ^= static_cast<char>(1 << Pick(8));
          break;
        case 1:  // insert a random byte
          text.insert(at, 1, static_cast<char>(Pick(256)));
          break;
        case 2:  // delete a run
          // The run is counted in bytes, so it can cut a multi-byte UTF-8 character in half; erase
          // stops at the end of the text when fewer bytes are left.
          if (!text.empty()) text.erase(std::min(at, text.size() - 1), 1 + Pick(8));
          break;
        case 3:  // insert a token
          text.insert(at, kTokens[Pick(std::size(kTokens))]);
          break;
        case 4:  // duplicate a run
          if (!text.empty()) {
            const std::size_t from = Pick(text.size());
            // substr makes a copy first, so the insert does not read from the string it is
            // changing.
            text.insert(at, text.substr(from, 1 + Pick(32)));
          }
          break;
        case 5:  // replace a digit by another number
          // The search starts at the chosen position and replaces one digit, not the whole number:
          // with the 6 of "16" picked, 32768 gives "132768". With no digit ahead, the edit does
          // nothing.
          if (std::size_t digit = text.find_first_of("0123456789", at); digit != std::string::npos)
            text.replace(digit, 1, kNumbers[Pick(std::size(kNumbers))]);
          break;
        case 6:  // splice with another seed
          // Keeps the text before the position and appends the other seed from a random offset to
          // its end. The other seed may be the one being mutated.
          if (const std::string& other = seeds[Pick(seeds.size())]; !other.empty())
            text = text.substr(0, at) + other.substr(Pick(other.size()));
          break;
      }
    }
    return text;
  }

 private:
  // Gives 0 to bound - 1. The bound must be at least 1, since 0 - 1 wraps round to the largest
  // size_t.
  std::size_t Pick(std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(Random);
  }

  static constexpr const char* kTokens[] = {"\"",
                                            "{",
                                            "}",
                                            "[",
                                            "]",
                                            ",",
                                            ":",
                                            "null",
                                            "true",
                                            "\"\"",
                                            "[]",
                                            "{}",
                                            " ",
                                            "  ",
                                            "\\",
                                            "\\u0000",
                                            "\\ud800",
                                            "\xd8",
                                            "\xff",
                                            "\xed\xa0\x80",
                                            "\xd9\x84\xd8\xa7",
                                            "\n",
                                            "QNA",
                                            "B",
                                            "kk",
                                            "-",
                                            "0 1",
                                            "\"level\":",
                                            "\"CharactersSaved\":",
                                            "\"Points\":",
                                            "\"TypeCareau\":",
                                            "\"Answers\":[\"\"]",
                                            "[[[[[[[[[[",
                                            "\xe2\x80\x8f",
                                            ".",
                                            "eyJ",
                                            "\"alg\":\"none\"",
                                            "\"kty\":\"RSA\""};
  // Several values sit on both sides of the 16-bit and 32-bit signed limits, such as 32767 and
  // 32768; 1e309 is beyond the range of a double.
  static constexpr const char* kNumbers[] = {
      "-1",         "0",           "32767", "32768", "-32769", "2147483647",
      "2147483648", "-2147483649", "1e9",   "1.5",   "1e309",  "99999999999999999999",
      "007"};
  // Each pick advances this state, so adding an edit kind or one more draw changes the inputs that
  // follow.
  std::mt19937 Random;
};

// Name is both the corpus folder and the test name. Check returns an empty string when the input
// holds its property, otherwise the text of the failure.
struct Target {
  const char* Name;
  std::function<std::string(std::string_view)> Check;
  friend void PrintTo(const Target& target, std::ostream* os) { *os << target.Name; }
};

class Mutations : public ::testing::TestWithParam<Target> {};

// Makes any input printable on one line. The backslash is escaped as well (as \x5c), so an escape
// in the output cannot be confused with the same characters in the input.
std::string Shown(const std::string& input) {
  std::string shown;
  // The unsigned type matters: a signed 0xd8 would reach the format as a negative int and print as
  // ffffffd8.
  for (unsigned char c : input) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      shown += escape;
    }
  }
  return shown;
}

TEST_P(Mutations, HoldTheirProperties) {
  const std::vector<std::string> seeds = Seeds(GetParam().Name);
  // Without this, an empty folder would pass with nothing checked.
  ASSERT_FALSE(seeds.empty());
  // Each target starts its own generator, so its inputs do not depend on which other targets ran.
  Mutator mutator(20261222);
  int broken = 0;
  for (const std::string& seed : seeds) {
    EXPECT_EQ(GetParam().Check(seed), "") << "seed: " << Shown(seed);
    // The failure count spans all seeds of the target: after the third broken mutation no more are
    // made, but the remaining seeds are still checked unchanged.
    for (int i = 0; i < kMutationsPerSeed && broken < 3; ++i) {
      const std::string input = mutator.Mutate(seed, seeds);
      const std::string failure = GetParam().Check(input);
      if (failure.empty()) continue;
      ++broken;
      ADD_FAILURE() << failure << "\n  input: " << Shown(input);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Mutations,
                         ::testing::Values(Target{"levels", fuzz::CheckLevels},
                                           Target{"datasaver", fuzz::CheckRecord<DataSaver>},
                                           Target{"mirvela", fuzz::CheckRecord<Mirvela>},
                                           Target{"validate_levels", fuzz::CheckValidateLevels},
                                           Target{"any_record", fuzz::CheckAnyRecord},
                                           Target{"json_tree", fuzz::CheckJsonTree},
                                           Target{"entry_lookup", fuzz::CheckEntryLookup},
                                           Target{"shape_arabic", fuzz::CheckShapeArabic},
                                           Target{"utf16", fuzz::CheckUtf16},
                                           Target{"id_token", fuzz::CheckIdToken},
                                           Target{"jwks", fuzz::CheckJwks}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zr
