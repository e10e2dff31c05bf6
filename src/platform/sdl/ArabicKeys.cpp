#include "platform/sdl/ArabicKeys.h"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <utility>

namespace zr {
namespace {

// Letter keys of the Arabic (101) layout. The key B types the lam-alef ligature, which
// is two letters, and is left out.
constexpr std::array<std::pair<SDL_Scancode, std::string_view>, 33> kLetters{{
    {SDL_SCANCODE_GRAVE, "ذ"},       {SDL_SCANCODE_Q, "ض"},         {SDL_SCANCODE_W, "ص"},
    {SDL_SCANCODE_E, "ث"},           {SDL_SCANCODE_R, "ق"},         {SDL_SCANCODE_T, "ف"},
    {SDL_SCANCODE_Y, "غ"},           {SDL_SCANCODE_U, "ع"},         {SDL_SCANCODE_I, "ه"},
    {SDL_SCANCODE_O, "خ"},           {SDL_SCANCODE_P, "ح"},         {SDL_SCANCODE_LEFTBRACKET, "ج"},
    {SDL_SCANCODE_RIGHTBRACKET, "د"}, {SDL_SCANCODE_A, "ش"},         {SDL_SCANCODE_S, "س"},
    {SDL_SCANCODE_D, "ي"},           {SDL_SCANCODE_F, "ب"},         {SDL_SCANCODE_G, "ل"},
    {SDL_SCANCODE_H, "ا"},           {SDL_SCANCODE_J, "ت"},         {SDL_SCANCODE_K, "ن"},
    {SDL_SCANCODE_L, "م"},           {SDL_SCANCODE_SEMICOLON, "ك"}, {SDL_SCANCODE_APOSTROPHE, "ط"},
    {SDL_SCANCODE_Z, "ئ"},           {SDL_SCANCODE_X, "ء"},         {SDL_SCANCODE_C, "ؤ"},
    {SDL_SCANCODE_V, "ر"},           {SDL_SCANCODE_N, "ى"},         {SDL_SCANCODE_M, "ة"},
    {SDL_SCANCODE_COMMA, "و"},       {SDL_SCANCODE_PERIOD, "ز"},    {SDL_SCANCODE_SLASH, "ظ"},
}};

}  // namespace

std::string_view ArabicLetterOfScancode(int scancode) {
  for (const auto& [code, letter] : kLetters)
    if (code == scancode) return letter;
  return {};
}

std::string_view ArabicLetterOfKeycode(int keycode, char (&buffer)[5]) {
  // SDL gives a key that types a character that character as its code.
  const auto c = static_cast<char32_t>(keycode);
  const bool arabic_letter = (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A);
  if (!arabic_letter) return {};
  buffer[0] = static_cast<char>(0xC0 | (c >> 6));
  buffer[1] = static_cast<char>(0x80 | (c & 0x3F));
  buffer[2] = '\0';
  return {buffer, 2};
}

}  // namespace zr
