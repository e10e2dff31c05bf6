#pragma once
// What every fuzz target checks about one input: nothing crashes (the sanitizers see to that)
// and the properties below hold. Each check returns "" when they do, else what broke. Shared by
// the libFuzzer programs (fuzz_*.cpp) and the seeded mutation test run by the normal suite.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AnyRecord.h"
#include "data/EntryLookup.h"
#include "data/GridValidator.h"
#include "data/GridsReader.h"
#include "data/RecordJson.h"
#include "platform/cloud/JsonTree.h"
#include "platform/identity/IdToken.h"
#include "platform/identity/Jwks.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonWriter.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf16.h"

namespace zr::fuzz {

// A record read from any bytes: an error value, or a record whose stored form reads back as the
// same record and is written again to the same bytes.
template <JsonRecord T>
std::string CheckRecord(std::string_view input) {
  Result<T> record = ReadRecord<T>(input);
  if (!record) return record.ErrorMessage().empty() ? "an error without a message" : "";
  const std::string stored = WriteRecord(record.Value());
  Result<T> again = ReadRecord<T>(stored);
  if (!again) return "its stored form does not read back: " + again.ErrorMessage();
  if (!(again.Value() == record.Value())) return "its stored form reads back as another record";
  if (WriteRecord(again.Value()) != stored) return "the stored form is not stable";
  return "";
}

// The grids record: as CheckRecord, and the grid-by-grid reader, whole or in pieces, gives what
// the general reader gives whenever it reads the text at all.
inline std::string CheckLevels(std::string_view input) {
  if (std::string broken = CheckRecord<Levels>(input); !broken.empty()) return broken;
  const std::optional<Levels> plain = ReadPlainLevels(input);
  std::size_t at = 0;
  const Result<std::optional<Levels>> pieces =
      ReadPlainLevels([&](char* into, std::size_t size) -> Result<std::size_t> {
        const std::size_t n = std::min({size, input.size() - at, std::size_t{7}});
        std::copy_n(input.data() + at, n, into);
        at += n;
        return n;
      });
  if (!pieces) return "a read error from pieces that all arrived";
  if (pieces.Value() != plain) return "the text in pieces reads otherwise than whole";
  if (!plain) return "";
  Result<JsonDocument> document = JsonDocument::Parse(input);
  if (!document) return "read grid by grid, but it is not JSON: " + document.ErrorMessage();
  Result<Levels> general = ReadRecord<Levels>(document.Value().Root());
  if (!general)
    return "read grid by grid, but not by the general reader: " + general.ErrorMessage();
  if (!(general.Value() == *plain)) return "the two readers give different grids";
  return "";
}

inline std::string CheckFaults(const std::vector<GridFault>& faults, const Levels& levels) {
  for (const GridFault& fault : faults) {
    if (fault.Text.empty()) return "a fault without a text";
    if (fault.Grid < -1 || fault.Grid >= static_cast<int>(levels.level.size()))
      return "a fault of no grid";
    if (fault.Grid == -1) {
      if (fault.Entry != -1) return "an entry fault of no grid";
      continue;
    }
    const Level& level = levels.level[fault.Grid];
    std::size_t entries =
        std::max({level.CareauxToUse.size(), level.Questions.size(), level.Answers.size()});
    if (fault.Entry < -1 || fault.Entry >= static_cast<int>(entries)) return "a fault of no entry";
  }
  return "";
}

// The grid validator on whatever grids the bytes give: every fault names a real grid and entry.
// A grids record without faults is what the board opens, so it must also survive its lookups.
inline std::string CheckValidateLevels(std::string_view input) {
  Result<Levels> levels = ReadRecord<Levels>(input);
  if (!levels) return "";
  const std::vector<GridFault> faults = ValidateLevels(levels.Value());
  if (std::string broken = CheckFaults(faults, levels.Value()); !broken.empty()) return broken;
  Result<DataSaver> progress = ReadRecord<DataSaver>(input);
  if (progress) {
    ValidateDataSaver(progress.Value());
    CompareDataSaver(progress.Value(), levels.Value());
  }
  return "";
}

// What the grid tool does with a file: read it (kind told from the keys), check it, format it.
// Formatting the formatted text gives the same bytes.
inline std::string CheckAnyRecord(std::string_view input) {
  Result<AnyRecord> record = ReadAnyRecord(input, std::nullopt);
  if (!record) return "";
  ValidateAnyRecord(record.Value());
  GridCount(record.Value());
  const std::string once = WriteAnyRecord(record.Value());
  Result<AnyRecord> again = ReadAnyRecord(once, KindOf(record.Value()));
  if (!again) return "the formatted record does not read back: " + again.ErrorMessage();
  if (WriteAnyRecord(again.Value()) != once) return "formatting twice changes the bytes";
  return "";
}

// A cloud tree from any bytes: an error, or a tree whose JSON reads back as the same tree.
inline std::string CheckJsonTree(std::string_view input) {
  Result<JsonTree> tree = JsonTree::FromJson(input);
  if (!tree) return "";
  const std::string json = tree.Value().ToJson();
  if (!JsonDocument::Parse(json)) return "the tree writes text that is not JSON";
  Result<JsonTree> again = JsonTree::FromJson(json);
  if (!again) return "the tree's JSON does not read back: " + again.ErrorMessage();
  if (again.Value().ToJson() != json) return "the tree's JSON is not stable";
  for (const CloudPath& path :
       {CloudPath{"levels"}, CloudPath{"levels", "level", "0"}, CloudPath{"0"}}) {
    Result<std::string> node = tree.Value().Get(path);
    if (!node || !JsonDocument::Parse(node.Value())) return "a node reads as text that is not JSON";
  }
  return "";
}

// The slide lookup on entries cut from the bytes, against a plain reading of the rule: the first
// entry listing a then b as consecutive numbers, else the first listing b then a.
inline std::string CheckEntryLookup(std::string_view input) {
  if (input.size() < 4) return "";
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(input[i]); };
  const int a = static_cast<std::int16_t>(byte(0) | byte(1) << 8) % 300;
  const int b = static_cast<std::int16_t>(byte(2) | byte(3) << 8) % 300;
  std::vector<std::string> entries;
  std::string_view rest = input.substr(4);
  while (!rest.empty()) {
    const std::size_t cut = rest.find('\n');
    entries.emplace_back(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  auto number = [](std::string_view item) -> std::optional<long long> {
    std::string_view digits = item.substr(!item.empty() && item[0] == '-' ? 1 : 0);
    if (digits.empty()) return std::nullopt;
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);  // 0007 is 7
    if (digits.size() > 10) return std::nullopt;
    long long value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return item[0] == '-' ? -value : value;
  };
  auto lists_pair = [&](const std::string& entry, int first, int second) {
    std::vector<std::optional<long long>> items;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = entry.find(' ', start);
      items.push_back(number(std::string_view(entry).substr(start, end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    // The entry is read whole: one item that is not a 16-bit number and it lists no pairs.
    for (const std::optional<long long>& item : items)
      if (!item || *item < -32768 || *item > 32767) return false;
    for (std::size_t j = 1; j < items.size(); ++j)
      if (items[j - 1] == first && items[j] == second) return true;
    return false;
  };
  int expected = -1;
  for (std::size_t k = 0; k < entries.size() && expected < 0; ++k)
    if (lists_pair(entries[k], a, b)) expected = static_cast<int>(k);
  for (std::size_t k = 0; k < entries.size() && expected < 0; ++k)
    if (lists_pair(entries[k], b, a)) expected = static_cast<int>(k);
  EntryList list;
  for (const std::string& entry : entries) list.push_back(entry);
  const int found = FindEntryBySlide(list, a, b);
  if (found != expected)
    return "slide " + std::to_string(a) + " to " + std::to_string(b) + " found entry " +
           std::to_string(found) + ", wanted " + std::to_string(expected);
  return "";
}

// The shaper on any bytes, with the options from the first byte: UTF-8 always comes out.
inline std::string CheckShapeArabic(std::string_view input) {
  if (input.empty()) return "";
  ShapeOptions options;
  options.KeepDiacritics = input[0] & 1;
  options.HinduNumbers = input[0] & 2;
  const std::string shaped = ShapeArabic(input.substr(1), options);
  if (!IsValidUtf8(shaped)) return "the shaper wrote text that is not UTF-8";
  return "";
}

// Both conversions on any bytes, and the JSON writer's strings, which must read back.
inline std::string CheckUtf16(std::string_view input) {
  const std::u16string units = Utf8ToUtf16(input);
  if (units.size() != Utf16Length(input)) return "Utf16Length disagrees with Utf8ToUtf16";
  const std::string back = Utf16ToUtf8(units);
  if (!IsValidUtf8(back)) return "Utf16ToUtf8 wrote text that is not UTF-8";
  if (IsValidUtf8(input) && back != input) return "valid UTF-8 did not survive the round trip";

  std::u16string raw(input.size() / 2, u'\0');
  for (std::size_t i = 0; i < raw.size(); ++i)
    raw[i] = static_cast<char16_t>(static_cast<unsigned char>(input[2 * i]) |
                                   static_cast<unsigned char>(input[2 * i + 1]) << 8);
  const std::string raw_utf8 = Utf16ToUtf8(raw);
  if (!IsValidUtf8(raw_utf8)) return "Utf16ToUtf8 of raw units wrote text that is not UTF-8";
  if (Utf8ToUtf16(raw_utf8).size() != raw.size()) return "raw units did not keep their count";

  std::string quoted;
  AppendJsonString(quoted, input);
  Result<JsonDocument> document = JsonDocument::Parse(quoted);
  std::string_view text;
  if (!document || document.Value().Root().get_string().get(text))
    return "the JSON writer wrote a bad string";
  if (IsValidUtf8(input) && text != input) return "the JSON writer changed valid text";
  return "";
}

// Whether an error copied the token in. Inputs shorter than the longest fixed error text can
// be a piece of that text itself, so only longer ones count.
inline bool QuotesToken(const std::string& error, std::string_view token) {
  constexpr std::size_t kLongerThanAnyErrorText = 96;
  return token.size() >= kLongerThanAnyErrorText && error.find(token) != std::string::npos;
}

// A token from any bytes: an error that does not quote it, or its parts as they came. Checked
// against the key of the corpus's signed token, only an RS256 token of that issuer passes.
inline std::string CheckIdToken(std::string_view input) {
  Result<Jwt> jwt = ReadJwt(input);
  if (!jwt) {
    if (jwt.ErrorMessage().empty()) return "an error without a message";
    if (QuotesToken(jwt.ErrorMessage(), input)) return "the error quotes the token";
    return "";
  }
  if (input.substr(0, input.rfind('.')) != jwt.Value().SigningInput)
    return "the signed part is not the token's";
  if (jwt.Value().Algorithm.empty()) return "a token without an algorithm was read";
  static const Jwks keys =
      Jwks::Parse(
          R"({"keys":[{"kty":"RSA","use":"sig","alg":"RS256","kid":"k1","n":"92xX4y2vAlsdDWo1xOJ9hvUwrIxHw4d0RzKD7YwxYN9zPIeq3CX-MkZLTZMfLSOXDmt3EADyVuAKxFak4KdTZIlMQJbmXFQqMq73ZN4K8lnsfqf0ouIdgB2Nd0TC-t5yVmU4nculF1Sy80kMMIDwiEm2gh9TnX-zVQBcaO596WZWfZ4XzlgWBNYDscrrrFBa8zkefQGaaCRWoDv2RZtS1AovLD_iJLs3x3Anb-0Xsp2n641U8-WLv53gMfPFGQiwQj3XPzKHUMTAkQ7P7o07jQDmiliOJt1G7ZfukYJa_C2Vu6j7ItkNbFRAt8iSlcd0tLTxYwY6b3qLlT2ccFi0ZQ","e":"AQAB"}]})")
          .Value();
  IdTokenCheck check;
  check.Issuer = "http://127.0.0.1:8080";
  check.Now = 1800000000;
  Result<IdTokenClaims> claims = VerifyIdToken(input, keys, check);
  if (!claims) return QuotesToken(claims.ErrorMessage(), input) ? "the error quotes the token" : "";
  if (jwt.Value().Algorithm != "RS256") return "a token not signed with RS256 passed";
  if (claims.Value().Issuer != check.Issuer || claims.Value().Subject.empty())
    return "a token with wrong claims passed";
  return "";
}

// A key set from any bytes: an error, or signing keys whose published form reads back as the
// same keys.
inline std::string CheckJwks(std::string_view input) {
  Result<Jwks> keys = Jwks::Parse(input);
  if (!keys) return keys.ErrorMessage().empty() ? "an error without a message" : "";
  if (keys.Value().Size() > Jwks::kMaxKeys) return "more keys than a set may hold";
  Result<Jwks> again = Jwks::Parse(keys.Value().ToJson());
  if (!again) return "the published keys do not read back: " + again.ErrorMessage();
  if (again.Value().Size() != keys.Value().Size())
    return "the published keys are not the same keys";
  if (again.Value().ToJson() != keys.Value().ToJson()) return "the published form is not stable";
  return "";
}

}  // namespace zr::fuzz
