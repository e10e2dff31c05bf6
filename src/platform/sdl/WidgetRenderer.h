#pragma once
// Draws the screens of the running scenes: every active object under a Canvas, in draw order,
// by its widgets (image, slider, label), mapped from layout units to the window's pixels with
// letterbox bars. Buttons lend their state to what they hold: a pressed button sinks with its
// label, a button that cannot be pressed is greyed with its label.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/sdl/Painter.h"
#include "platform/sdl/SpriteArt.h"
#include "platform/sdl/TextCache.h"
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

  void Draw(const Runtime& runtime, const ScreenMapping& screen);
  // A digest of everything Draw would draw (places, colours, texts, pictures, button states):
  // equal digests draw equal frames, so a window redraws only when its digest changes.
  std::uint64_t Digest(const Runtime& runtime, const ScreenMapping& screen) const;
  // Call once per presented frame: drops pictures left unused.
  void EndFrame() { Art.EndFrame(); }

 private:
  struct State {
    bool Pressed = false;   // the object's own button is held
    bool Disabled = false;  // a button at or above it cannot be pressed
    float Sink = 0.0f;      // pixels a held button above moves its contents down
    float Lift = 0.0f;      // pixels the raised face below lifts what lies on it
  };
  State StateOf(const GameObject& object, const ScreenMapping& screen) const;
  void DrawImage(const Image& image, const Box& box, float scale, const State& state);
  void DrawSlider(const Slider& slider, const Box& box, bool has_image);
  void DrawText(const Text& label, const Box& box, PointF pivot, float scale, const State& state);
  SDL_Texture* Picture(const std::string& name);

  Painter& Paint;
  TextCache& Glyphs;
  const SpriteBook& Sprites;
  RenderStyle Style;
  SpriteArt Art;
  std::filesystem::path SpriteFolder;
  std::map<std::string, SDL_Texture*, std::less<>> Pictures;  // null: no such picture
  const PictureStore* RunPictures = nullptr;  // the run's decoded pictures, as of this frame
};

}  // namespace zr
