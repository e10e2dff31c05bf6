#pragma once
// Draws the screens of the running scenes: every active object under a Canvas, in draw order,
// by its widgets (image, slider, label), mapped from layout units to the window's pixels with
// letterbox bars. Buttons lend their state to what they hold: a pressed button sinks with its
// label, a button that cannot be pressed is greyed with its label.
//
// The window's frame is kept between frames: each object's drawing is summed up in a digest
// and the pixels it may touch, and only the parts of the frame where an object changed,
// came, went or moved are drawn again (clipped, background first), which gives the same
// pixels as drawing the whole frame.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/DirtyRegion.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/SpriteArt.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextFit.h"
#include "platform/ui/RenderStyle.h"
#include "platform/ui/ScreenMapping.h"

struct SDL_Texture;

namespace zr {

class GameObject;
class Image;
class PictureStore;
class Runtime;
class Slider;
class Text;

class WidgetRenderer {
 public:
  // Sprites the book does not draw are looked for as NAME.png in the sprite folder.
  WidgetRenderer(Painter& painter, TextCache& text, const SpriteBook& sprites, RenderStyle style,
                 std::filesystem::path sprite_folder);
  ~WidgetRenderer();
  WidgetRenderer(const WidgetRenderer&) = delete;
  WidgetRenderer& operator=(const WidgetRenderer&) = delete;

  // Draws the whole frame into the current target (a capture, at any size). What Update
  // keeps is left as it is.
  void Draw(const Runtime& runtime, const ScreenMapping& screen);
  // Brings the kept frame, the current target, up to date: draws again only where it
  // changed since the last Update. True when anything was drawn.
  bool Update(const Runtime& runtime, const ScreenMapping& screen);
  // The kept frame's pixels are lost (a new or reset target): the next Update draws it all.
  void Forget() {
    Shown.clear();
    ShownValid = false;
  }
  // Call once per presented frame: drops pictures and fits left unused.
  void EndFrame() {
    Art.EndFrame();
    Fitter.EndFrame();
  }

 private:
  struct State {
    bool Pressed = false;   // the object's own button is held
    bool Disabled = false;  // a button at or above it cannot be pressed
    float Sink = 0.0f;      // pixels a held button above moves its contents down
    float Lift = 0.0f;      // pixels the raised face below lifts what lies on it
  };
  // One object's drawing this frame.
  struct Piece {
    const GameObject* Object = nullptr;
    const Image* Picture = nullptr;  // each null when not drawn
    const Slider* Bar = nullptr;
    const Text* Label = nullptr;
    Box Frame;
    PointF Pivot;
    float ImageScale = 1.0f;
    float TextScale = 1.0f;
    State Look;
    std::optional<PixelRect> Clip;
    Rgba ImageColor;
    PlacedSprite Sprite;              // a sprite of the book
    SDL_Texture* File = nullptr;      // else a picture
    const FittedText* Fit = nullptr;  // the label's lines
    PixelRect Bounds;                 // every pixel it may touch
    std::uint64_t Digest = 0;         // of all that decides those pixels
  };
  struct ShownPiece {
    const GameObject* Object = nullptr;
    std::uint64_t Digest = 0;
    PixelRect Bounds;
  };

  void Collect(const Runtime& runtime, const ScreenMapping& screen);
  void Prepare(Piece& piece);
  void FindChanges(DirtyRegion& dirty);
  void DrawRegion(const ScreenMapping& screen, const PixelRect& region);
  void DrawPiece(const Piece& piece);
  void DrawImage(const Piece& piece);
  void DrawSlider(const Slider& slider, const Box& box, bool has_image);
  // Each line of the label's text with the box it is drawn over.
  template <class Visit>
  void ForEachLine(const Piece& piece, Visit&& visit);
  SDL_Texture* Picture(const std::string& name);

  Painter& Paint;
  TextCache& Glyphs;
  TextFitter Fitter;
  const SpriteBook& Sprites;
  RenderStyle Style;
  SpriteArt Art;
  std::filesystem::path SpriteFolder;
  std::map<std::string, SDL_Texture*, std::less<>> Pictures;  // null: no such picture
  const PictureStore* RunPictures = nullptr;  // the run's decoded pictures, as of this frame

  std::vector<Piece> Pieces;      // this frame's, in draw order
  std::vector<ShownPiece> Shown;  // what the kept frame shows
  bool ShownValid = false;
  int ShownWidth = 0;
  int ShownHeight = 0;
  std::unordered_map<const GameObject*, std::size_t> ShownIndex;  // reused while comparing
};

}  // namespace zr
