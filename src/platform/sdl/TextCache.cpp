/*
 * Turns lines of text into cached white textures, falling back through a stack of fonts for
 * characters the first one lacks. Get looks up text, size and weight; on a miss SplitRuns cuts the
 * line into stretches of one font, each is rendered, and they are joined on a common baseline and
 * uploaded. Width measures the same runs without drawing. FontAt opens fonts on demand and keeps
 * them until the cache is destroyed, while EndFrame drops textures not asked for lately.
 */
#include "platform/sdl/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/runtime/Log.h"
#include "platform/text/Utf16.h"

namespace zr {
namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;
constexpr unsigned long kKeepFrames = 180;  // about three seconds at 60 frames a second
constexpr std::size_t kMaxTextures = 2000;

int ClampPixels(int pixels) {
  return std::clamp(pixels, kMinPixels, kMaxPixels);
}

}  // namespace

Result<std::unique_ptr<TextCache>> TextCache::Create(SDL_Renderer* renderer, FontFiles files) {
  if (TTF_Init() != 0)  // counted: each cache holds one reference
    return Error{std::string("text rendering unavailable: ") + TTF_GetError()};
  if (files.Stack.empty()) return Error{"no font to draw text with"};
  std::unique_ptr<TextCache> cache(new TextCache(renderer, std::move(files)));
  // Opens every face in both weights now, so that a bad font file is reported at startup and not
  // in the middle of a frame.
  for (std::size_t face = 0; face < cache->Files.Stack.size(); ++face)
    for (bool bold : {false, true})
      if (!cache->FontAt(face, 32, bold)) {
        const auto& path = bold ? cache->Files.Stack[face].Bold : cache->Files.Stack[face].Regular;
        return Error{"font cannot be opened: " + path.string() + " (" + TTF_GetError() + ")"};
      }
  return cache;
}

TextCache::TextCache(SDL_Renderer* renderer, FontFiles files)
    : Renderer(renderer), Files(std::move(files)) {}

TextCache::~TextCache() {
  // Fonts must be closed before TTF_Quit, and the textures need their renderer still alive.
  for (auto& [key, entry] : Textures) SDL_DestroyTexture(entry.Line.Texture);
  for (auto& [key, font] : Fonts) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextCache::FontAt(std::size_t face, int pixels, bool bold) {
  // Clamped before the key is made, so sizes 400 and 1000 share one open font.
  pixels = ClampPixels(pixels);
  const auto key = std::make_tuple(face, pixels, bold);
  if (const auto found = Fonts.find(key); found != Fonts.end()) return found->second;
  const auto& path = bold ? Files.Stack[face].Bold : Files.Stack[face].Regular;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
  if (!font) return nullptr;
  // Text is already in display order: lay glyphs left to right, whatever their script.
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  Fonts.emplace(key, font);
  return font;
}

std::vector<TextCache::Run> TextCache::SplitRuns(std::string_view text, int pixels, bool bold) {
  std::vector<Run> runs;
  // One past the last face means no run is open. The first character therefore always starts one,
  // and runs.back() is valid from then on.
  std::size_t current = Files.Stack.size();  // no face yet
  while (!text.empty()) {
    Utf8Char next = DecodeUtf8(text);
    // A byte that does not decode counts as one unknown character; with a length of 0 the loop
    // would never advance.
    if (next.Length == 0) next = {U'\uFFFD', 1};
    const std::string_view bytes = text.substr(0, next.Length);
    text.remove_prefix(next.Length);

    auto provides = [&](std::size_t face) {
      TTF_Font* font = FontAt(face, pixels, bold);
      return font && TTF_GlyphIsProvided32(font, next.CodePoint) != 0;
    };
    // Spaces and marks every face has stay in the run they are in.
    if (current < Files.Stack.size() && provides(current)) {
      runs.back().Text.append(bytes);
      continue;
    }
    // The search starts again from the first face, so text returns to the preferred font once the
    // current one lacks a character.
    std::size_t face = 0;
    while (face < Files.Stack.size() && !provides(face)) ++face;
    if (face == Files.Stack.size()) face = Files.Stack.size() - 1;  // drawn as the missing box
    if (face != current) {
      runs.push_back({FontAt(face, pixels, bold), {}});
      current = face;
    }
    runs.back().Text.append(bytes);
  }
  // Removed only after the loop, because the loop appends to the last run even when its font
  // failed to open.
  std::erase_if(runs, [](const Run& run) { return run.Font == nullptr; });
  return runs;
}

int TextCache::Width(std::string_view text, int pixels, bool bold) {
  int width = 0;
  for (const Run& run : SplitRuns(text, pixels, bold)) {
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(run.Font, run.Text.c_str(), &w, &h) == 0) width += w;
  }
  return width;
}

const TextTexture* TextCache::Get(std::string_view text, int pixels, bool bold) {
  if (text.empty()) return nullptr;
  pixels = ClampPixels(pixels);
  std::string key(text);
  // The separator keeps text and size apart: without it, "A" at 14 and "A1" at 4 would both end up
  // as "A14r".
  key.push_back('\0');
  key += std::to_string(pixels);
  key.push_back(bold ? 'b' : 'r');
  if (auto found = Textures.find(key); found != Textures.end()) {
    found->second.LastUsed = Frame;
    // The map does not move its entries when it grows, so the pointer holds until EndFrame drops
    // this line.
    return &found->second.Line;
  }

  struct Piece {
    SDL_Surface* Surface;
    int Ascent;
  };
  std::vector<Piece> pieces;
  int width = 0;
  int ascent = 0;
  int descent = 0;
  for (const Run& run : SplitRuns(text, pixels, bold)) {
    // Colour is not in the key: the texture holds only white shapes, one for all uses of the line.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(run.Font, run.Text.c_str(), {255, 255, 255, 255});
    if (!surface) continue;
    const int run_ascent = TTF_FontAscent(run.Font);
    pieces.push_back({surface, run_ascent});
    width += surface->w;
    // Ascent and descent are the largest of any run. Runs with ascents 20 and 26 and heights 25
    // and 32 give a line of 26 + 6 = 32, with the first placed 6 pixels down so that the baselines
    // meet.
    ascent = std::max(ascent, run_ascent);
    descent = std::max(descent, surface->h - run_ascent);
  }
  if (pieces.empty() || width <= 0) {
    for (Piece& piece : pieces) SDL_FreeSurface(piece.Surface);
    return nullptr;
  }

  SDL_Surface* line =
      SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
  if (line) {
    // Transparent white, not black, so that filtering at glyph edges brings in no dark fringe.
    SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 255, 255, 255, 0));
    int x = 0;
    for (Piece& piece : pieces) {
      SDL_SetSurfaceBlendMode(piece.Surface, SDL_BLENDMODE_NONE);
      SDL_Rect at{x, ascent - piece.Ascent, piece.Surface->w, piece.Surface->h};
      SDL_BlitSurface(piece.Surface, nullptr, line, &at);
      x += piece.Surface->w;
    }
  }
  for (Piece& piece : pieces) SDL_FreeSurface(piece.Surface);
  if (!line) return nullptr;

  SDL_Texture* texture = SDL_CreateTextureFromSurface(Renderer, line);
  // The ink box starts inside out, with left and top at the far edges and right and bottom at 0,
  // so the first inked pixel sets all four.
  TextTexture made{texture, line->w, line->h, line->w, line->h, 0, 0};
  for (int y = 0; y < line->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) + y * line->pitch);
    for (int x = 0; x < line->w; ++x) {
      // Pixels under about a quarter opaque do not count as ink. Right and bottom are exclusive:
      // ink in columns 3 to 9 gives 3 and 10.
      if ((row[x] >> 24) < 64) continue;
      made.InkLeft = std::min(made.InkLeft, x);
      made.InkRight = std::max(made.InkRight, x + 1);
      made.InkTop = std::min(made.InkTop, y);
      made.InkBottom = std::max(made.InkBottom, y + 1);
    }
  }
  // A line without ink, such as one of spaces, reports its full area.
  if (made.InkRight <= made.InkLeft) made = {texture, line->w, line->h, 0, 0, line->w, line->h};
  SDL_FreeSurface(line);
  if (!texture) {
    log::Error(std::string("text texture cannot be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  auto [it, inserted] = Textures.emplace(std::move(key), Entry{made, Frame});
  return &it->second.Line;
}

void TextCache::EndFrame() {
  ++Frame;
  if (Frame % 60 != 0 && Textures.size() < kMaxTextures) return;
  // Only textures age out. One fetched within the last 180 frames stays, even when the cache is
  // over its limit.
  std::erase_if(Textures, [&](const auto& item) {
    const Entry& entry = item.second;
    const bool stale = Frame - entry.LastUsed > kKeepFrames;
    if (stale) SDL_DestroyTexture(entry.Line.Texture);
    return stale;
  });
}

}  // namespace zr
