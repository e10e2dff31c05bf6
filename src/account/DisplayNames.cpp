/*
 * Both public functions cut the name into words and use at most the first two.
 * FirstCharacterLength decodes UTF-8 to find where a word's first character ends, so the case
 * helpers can work byte by byte without splitting a character.
 */
#include "account/DisplayNames.h"

#include <vector>

#include "platform/text/Utf16.h"

namespace zr {
namespace {

// The views point into `text`, which must outlive them. For " ab  c" the loop finds 1 to 3, then 5
// to 6, giving "ab" and "c".
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length in bytes of the word's first character (1 for bytes that are no valid UTF-8).
std::size_t FirstCharacterLength(std::string_view word) {
  const Utf8Char first = DecodeUtf8(word);
  return first.Length == 0 ? 1 : first.Length;
}

// Bytes of a multi-byte character lie outside the ASCII letters, so Upper and Lower pass them
// through unchanged.
std::string Capitalised(std::string_view word) {
  const std::size_t first = FirstCharacterLength(word);
  std::string out;
  out.reserve(word.size());
  for (std::size_t i = 0; i < word.size(); ++i)
    out.push_back(i < first ? Upper(word[i]) : Lower(word[i]));
  return out;
}

std::string FirstCharacterUpper(std::string_view word) {
  std::string first(word.substr(0, FirstCharacterLength(word)));
  for (char& c : first) c = Upper(c);
  return first;
}

}  // namespace

std::string NormaliseDisplayName(std::string_view name, std::string_view email) {
  const std::vector<std::string_view> words = Words(name);
  if (words.empty()) {
    // The last '@' counts: "a@b@c" gives "a@b", and a text without '@' is returned whole.
    const std::size_t at = email.rfind('@');
    return std::string(at == std::string_view::npos ? email : email.substr(0, at));
  }
  std::string out = Capitalised(words[0]);
  if (words.size() > 1) out += " " + Capitalised(words[1]);
  return out;
}

std::string Initials(std::string_view name) {
  const std::vector<std::string_view> words = Words(name);
  std::string out;
  for (std::size_t i = 0; i < words.size() && i < 2; ++i) out += FirstCharacterUpper(words[i]);
  return out;
}

}  // namespace zr
