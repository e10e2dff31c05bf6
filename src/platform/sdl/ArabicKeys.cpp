#include "platform/sdl/ArabicKeys.h"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <utility>

#include "platform/text/Utf16.h"

namespace zr {
namespace {

struct KeyLetters {
  SDL_Scancode Code;
  std::string_view Plain;
  std::string_view Shifted;  // empty: Shift gives a mark or a sign there, not a letter
};

// Letter keys of the Arabic (101) layout.
constexpr std::array<KeyLetters, 34> kLetters{{
    {SDL_SCANCODE_GRAVE, "ذ", ""},
    {SDL_SCANCODE_Q, "ض", ""},
    {SDL_SCANCODE_W, "ص", ""},
    {SDL_SCANCODE_E, "ث", ""},
    {SDL_SCANCODE_R, "ق", ""},
    {SDL_SCANCODE_T, "ف", "لإ"},
    {SDL_SCANCODE_Y, "غ", "إ"},
    {SDL_SCANCODE_U, "ع", ""},
    {SDL_SCANCODE_I, "ه", ""},
    {SDL_SCANCODE_O, "خ", ""},
    {SDL_SCANCODE_P, "ح", ""},
    {SDL_SCANCODE_LEFTBRACKET, "ج", ""},
    {SDL_SCANCODE_RIGHTBRACKET, "د", ""},
    {SDL_SCANCODE_A, "ش", ""},
    {SDL_SCANCODE_S, "س", ""},
    {SDL_SCANCODE_D, "ي", ""},
    {SDL_SCANCODE_F, "ب", ""},
    {SDL_SCANCODE_G, "ل", "لأ"},
    {SDL_SCANCODE_H, "ا", "أ"},
    {SDL_SCANCODE_J, "ت", ""},
    {SDL_SCANCODE_K, "ن", ""},
    {SDL_SCANCODE_L, "م", ""},
    {SDL_SCANCODE_SEMICOLON, "ك", ""},
    {SDL_SCANCODE_APOSTROPHE, "ط", ""},
    {SDL_SCANCODE_Z, "ئ", ""},
    {SDL_SCANCODE_X, "ء", ""},
    {SDL_SCANCODE_C, "ؤ", ""},
    {SDL_SCANCODE_V, "ر", ""},
    {SDL_SCANCODE_B, "لا", "لآ"},
    {SDL_SCANCODE_N, "ى", "آ"},
    {SDL_SCANCODE_M, "ة", ""},
    {SDL_SCANCODE_COMMA, "و", ""},
    {SDL_SCANCODE_PERIOD, "ز", ""},
    {SDL_SCANCODE_SLASH, "ظ", ""},
}};

bool IsArabicLetter(char32_t c) {
  return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A);
}

// The lam-alef presentation forms (isolated and final) and the alef each carries.
std::string_view AlefOfLigature(char32_t c) {
  switch (c) {
    case 0xFEF5:
    case 0xFEF6:
      return "آ";
    case 0xFEF7:
    case 0xFEF8:
      return "أ";
    case 0xFEF9:
    case 0xFEFA:
      return "إ";
    case 0xFEFB:
    case 0xFEFC:
      return "ا";
    default:
      return {};
  }
}

}  // namespace

std::string_view ArabicLetterOfScancode(int scancode, bool shift) {
  for (const KeyLetters& key : kLetters)
    if (key.Code == scancode) return shift ? key.Shifted : key.Plain;
  return {};
}

bool IsArabicLetterKeycode(int keycode) {
  // SDL gives a key that types a character that character as its code.
  return keycode > 0 && IsArabicLetter(static_cast<char32_t>(keycode));
}

std::vector<std::string> ArabicLettersOfText(std::string_view text) {
  std::vector<std::string> letters;
  while (!text.empty()) {
    Utf8Char decoded = DecodeUtf8(text);
    if (decoded.Length == 0) break;  // not UTF-8: the rest is not a letter either
    const std::string_view character = text.substr(0, decoded.Length);
    text.remove_prefix(decoded.Length);
    if (IsArabicLetter(decoded.CodePoint)) {
      letters.emplace_back(character);
    } else if (std::string_view alef = AlefOfLigature(decoded.CodePoint); !alef.empty()) {
      letters.emplace_back("ل");
      letters.emplace_back(alef);
    }
  }
  return letters;
}

}  // namespace zr
