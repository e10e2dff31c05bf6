#pragma once
// Text drawn with SDL_ttf, kept as textures. Text arrives as stored on labels (shaped Arabic
// is already in presentation forms and display order), so it is drawn glyph after glyph,
// left to right. Each character takes the first face of the stack that has it (Latin, then
// Arabic, then the fallback), so one line may mix faces. Textures are white; the caller
// tints them. A texture unused for a few seconds of frames is dropped.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/Result.h"
#include "platform/sdl/FontFinder.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace zr {

struct TextTexture {
  SDL_Texture* Texture = nullptr;
  int Width = 0;
  int Height = 0;
  // The box of the pixels that carry ink, inside the texture (for centring single letters,
  // whose line box says little about where the letter sits).
  int InkLeft = 0;
  int InkTop = 0;
  int InkRight = 0;
  int InkBottom = 0;
};

class TextCache {
 public:
  // Opens every face once to check it loads; fails with the file that does not.
  static Result<std::unique_ptr<TextCache>> Create(SDL_Renderer* renderer, FontFiles files);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Width in pixels of one line of text at a pixel size.
  int Width(std::string_view text, int pixels, bool bold);
  // The line as a white texture; null for empty text or text no face can draw.
  const TextTexture* Get(std::string_view text, int pixels, bool bold);

  // Call once per presented frame.
  void EndFrame();
  std::size_t CachedCount() const { return Textures.size(); }

 private:
  struct Run {
    TTF_Font* Font;
    std::string Text;
  };
  struct Entry {
    TextTexture Line;
    unsigned long LastUsed = 0;
  };

  TextCache(SDL_Renderer* renderer, FontFiles files);
  TTF_Font* FontAt(std::size_t face, int pixels, bool bold);
  std::vector<Run> SplitRuns(std::string_view text, int pixels, bool bold);

  SDL_Renderer* Renderer;
  FontFiles Files;
  std::map<std::tuple<std::size_t, int, bool>, TTF_Font*> Fonts;
  std::unordered_map<std::string, Entry> Textures;
  unsigned long Frame = 0;
};

}  // namespace zr
