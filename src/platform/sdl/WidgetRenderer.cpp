#include "platform/sdl/WidgetRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/TextWrap.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/PictureStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zr {
namespace {

constexpr float kMinFontShare = 0.55f;  // a label shrinks its text this far to fit
// Lines are this many font sizes apart. The faces' own line gaps are much taller for
// Arabic (room for stacked marks), which would shrink every letter in its cell.
constexpr float kLeading = 1.3f;
constexpr float kLetterRoom = 0.8f;  // a lone letter's ink takes at most this share of its box
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

Rgba Toward(Rgba from, Rgba to, float t) {
  auto mix = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
  };
  return {mix(from.R, to.R), mix(from.G, to.G), mix(from.B, to.B), from.A};
}

// A point turned about the pivot (clockwise degrees on screen).
PointF Turn(PointF point, PointF pivot, float degrees) {
  if (degrees == 0.0f) return point;
  const float c = std::cos(degrees * kDegrees);
  const float s = std::sin(degrees * kDegrees);
  const float dx = point.X - pivot.X;
  const float dy = point.Y - pivot.Y;
  return {pivot.X + dx * c - dy * s, pivot.Y + dx * s + dy * c};
}

// Sprite names become file names only when they are plain words.
bool SafeSpriteName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '_' || c == '-';
  });
}

// A sprite file as a texture; null when it cannot be read or decoded.
SDL_Texture* LoadTexture(SDL_Renderer* renderer, const std::filesystem::path& path) {
  Result<const ImageLibrary*> image = LoadImageLibrary();
  if (!image) return nullptr;
  SDL_Surface* surface = image.Value()->LoadRw(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace

WidgetRenderer::WidgetRenderer(Painter& painter, TextCache& text, const SpriteBook& sprites,
                               RenderStyle style, std::filesystem::path sprite_folder)
    : Paint(painter),
      Glyphs(text),
      Sprites(sprites),
      Style(style),
      Art(painter.Target(), sprites),
      SpriteFolder(std::move(sprite_folder)) {}

WidgetRenderer::~WidgetRenderer() {
  for (auto& [name, texture] : Pictures)
    if (texture) SDL_DestroyTexture(texture);
}

WidgetRenderer::State WidgetRenderer::StateOf(const GameObject& object,
                                              const ScreenMapping& screen) const {
  const float scale = screen.Scale;
  State state;
  // Content of a raised surface is centred on its face, above the lip.
  if (const GameObject* parent = object.Parent()) {
    const auto* image = parent->GetComponent<Image>();
    const auto* rect = parent->GetComponent<RectTransform>();
    if (image && rect && image->IsEnabled()) {
      const Rect pixels = screen.ToPixelRect(rect->WorldRect());
      const Button* button = parent->GetComponent<Button>();
      SpriteLook look;
      look.Pressed = button && button->IsPressed();
      look.Disabled = button && !button->Interactable;
      state.Lift = Sprites.FaceLift(image->Sprite, pixels.Width, pixels.Height, look);
    }
  }
  for (const GameObject* at = &object; at; at = at->Parent()) {
    const Button* button = at->GetComponent<Button>();
    if (!button || !button->IsEnabled()) continue;
    if (!button->Interactable) state.Disabled = true;
    if (button->IsPressed()) {
      if (at == &object)
        state.Pressed = true;
      else
        state.Sink = std::max(state.Sink, 3.0f * scale);
    }
  }
  return state;
}

SDL_Texture* WidgetRenderer::Picture(const std::string& name) {
  if (const auto found = Pictures.find(name); found != Pictures.end()) return found->second;
  SDL_Texture* texture = nullptr;
  if (PictureStore::IsPictureName(name)) {
    // A picture decoded at run time; a dropped one is simply not drawn.
    const DecodedPicture* picture = RunPictures ? RunPictures->Find(name) : nullptr;
    if (!picture) return nullptr;
    texture = SDL_CreateTexture(Paint.Target(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                picture->Width, picture->Height);
    if (texture) SDL_UpdateTexture(texture, nullptr, picture->Rgba.data(), picture->Width * 4);
  } else if (!SpriteFolder.empty() && SafeSpriteName(name)) {
    const std::filesystem::path path = SpriteFolder / (name + ".png");
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) texture = LoadTexture(Paint.Target(), path);
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  } else {
    log::Error("sprite not found: " + name);
  }
  Pictures.emplace(name, texture);
  return texture;
}

void WidgetRenderer::DrawImage(const Image& image, const Box& box, float scale,
                               const State& state) {
  Rgba color = image.Color;
  if (state.Disabled) color = Toward(color, Style.Disabled, 0.6f);
  const float radius = image.CornerRadius * scale;
  const Box at = box.Moved(0, state.Sink - state.Lift);
  if (image.Sprite.empty()) {
    Paint.RoundedBox(at, radius, color);
    return;
  }
  if (Art.Draw(image.Sprite, at, color, radius, {state.Pressed, state.Disabled})) return;
  if (SDL_Texture* picture = Picture(image.Sprite)) {
    Paint.Texture(picture, at, color);
    return;
  }
  Paint.RoundedBox(at, radius, color);
}

void WidgetRenderer::DrawSlider(const Slider& slider, const Box& box, bool has_image) {
  const float radius = std::min(box.HalfWidth, box.HalfHeight);
  if (!has_image) Paint.RoundedBox(box, radius, Style.SliderTrack);
  const Box inner = box.Inset(std::max(2.0f, box.HalfHeight * 0.18f));
  const float share = std::clamp(slider.Normalized(), 0.0f, 1.0f);
  if (share <= 0.0f) return;
  // The filled share grows from the left edge.
  const float width = inner.HalfWidth * 2.0f * share;
  const float c = std::cos(box.Rotation * kDegrees);
  const float s = std::sin(box.Rotation * kDegrees);
  const float shift = width * 0.5f - inner.HalfWidth;
  const Box fill{{inner.Center.X + shift * c, inner.Center.Y + shift * s},
                 width * 0.5f,
                 inner.HalfHeight,
                 box.Rotation};
  Paint.RoundedBox(fill, std::min(fill.HalfWidth, fill.HalfHeight), Lighter(Style.SliderFill, 0.1f),
                   Style.SliderFill);
}

void WidgetRenderer::DrawText(const Text& label, const Box& box, PointF pivot, float scale,
                              const State& state) {
  if (label.Value.empty()) return;
  const bool bold = label.Bold;
  const float width = box.HalfWidth * 2.0f;
  const float height = box.HalfHeight * 2.0f;
  const int wanted = std::max(1, static_cast<int>(std::lround(label.FontSize * scale)));

  // Best fit: the wanted size, or smaller until every line fits the rectangle.
  int pixels = wanted;
  std::vector<std::string> lines;
  while (true) {
    lines = WrapText(label.Value, width, [&](std::string_view line) {
      return static_cast<float>(Glyphs.Width(line, pixels, bold));
    });
    const float used = pixels * kLeading * lines.size();
    bool fits = used <= height * 1.05f;
    for (const std::string& line : lines)
      fits = fits && Glyphs.Width(line, pixels, bold) <= width * 1.02f;
    const int smaller = static_cast<int>(pixels * 0.9f);
    if (fits || smaller < wanted * kMinFontShare || smaller < 6) break;
    pixels = smaller;
  }

  Rgba color = label.Color;
  if (state.Disabled) color.A = static_cast<std::uint8_t>(color.A * 0.55f);
  const float line_height = pixels * kLeading;
  const float block = line_height * lines.size();
  const float left = box.Center.X - box.HalfWidth;
  const float top = box.Center.Y - box.HalfHeight;
  float y = top;
  if (label.VerticalAlign == TextVerticalAlign::Middle) y = top + (height - block) * 0.5f;
  if (label.VerticalAlign == TextVerticalAlign::Bottom) y = top + height - block;
  y += state.Sink - state.Lift;

  // A letter alone (a cell, a key) is centred by its ink, since Arabic letters sit anywhere
  // between a tall line box's top and bottom, and wide letters shrink so their ink keeps a
  // margin inside the box.
  const bool letter = lines.size() == 1 && Utf16Length(lines[0]) <= 2 &&
                      label.Align == TextAlign::Center &&
                      label.VerticalAlign == TextVerticalAlign::Middle;
  if (letter) {
    if (const TextTexture* drawn = Glyphs.Get(lines[0], pixels, bold)) {
      const float ink_width = static_cast<float>(drawn->InkRight - drawn->InkLeft);
      const float ink_height = static_cast<float>(drawn->InkBottom - drawn->InkTop);
      const float fit = std::min({1.0f, width * kLetterRoom / std::max(1.0f, ink_width),
                                  height * kLetterRoom / std::max(1.0f, ink_height)});
      if (fit < 1.0f) pixels = std::max(4, static_cast<int>(pixels * fit));
    }
  }
  for (const std::string& line : lines) {
    if (const TextTexture* drawn = Glyphs.Get(line, pixels, bold)) {
      float x = left;
      if (label.Align == TextAlign::Center) x = left + (width - drawn->Width) * 0.5f;
      if (label.Align == TextAlign::Right) x = left + width - drawn->Width;
      PointF center{x + drawn->Width * 0.5f, y + line_height * 0.5f};
      if (letter) {
        const float ink_x = (drawn->InkLeft + drawn->InkRight) * 0.5f - drawn->Width * 0.5f;
        const float ink_y = (drawn->InkTop + drawn->InkBottom) * 0.5f - drawn->Height * 0.5f;
        center = {box.Center.X - box.HalfWidth + width * 0.5f - ink_x,
                  box.Center.Y - box.HalfHeight + height * 0.5f - ink_y + state.Sink - state.Lift};
      }
      center = Turn(center, pivot, box.Rotation);
      if (box.Rotation == 0.0f)
        center = {std::round(center.X - drawn->Width * 0.5f) + drawn->Width * 0.5f,
                  std::round(center.Y - drawn->Height * 0.5f) + drawn->Height * 0.5f};
      Paint.Texture(drawn->Texture,
                    {center, drawn->Width * 0.5f, drawn->Height * 0.5f, box.Rotation}, color);
    }
    y += line_height;
  }
}

namespace {

// FNV-1a over the bytes of each value in turn.
class Digester {
 public:
  template <class T>
  requires std::is_trivially_copyable_v<T>
  void Add(const T& value) { Bytes(&value, sizeof value); }
  void Add(std::string_view text) {
    Add(text.size());
    Bytes(text.data(), text.size());
  }
  std::uint64_t Value() const { return Hash; }

 private:
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) Hash = (Hash ^ bytes[i]) * 0x100000001B3ull;
  }
  std::uint64_t Hash = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t WidgetRenderer::Digest(const Runtime& runtime, const ScreenMapping& screen) const {
  Digester digest;
  digest.Add(screen.PixelWidth);
  digest.Add(screen.PixelHeight);
  for (const DrawItem& item : Canvas::DrawList(runtime)) {
    if (!item.Transform) continue;
    const GameObject* object = item.Object;
    const Image* image = object->GetComponent<Image>();
    const Slider* slider = object->GetComponent<Slider>();
    const Text* label = object->GetComponent<Text>();
    const bool draws_image = image && image->IsEnabled();
    const bool draws_slider = slider && slider->IsEnabled();
    const bool draws_text = label && label->IsEnabled() && !label->Value.empty();
    if (!draws_image && !draws_slider && !draws_text) continue;
    digest.Add(object);
    digest.Add(item.WorldRect);
    digest.Add(item.Pivot);
    digest.Add(item.Placement.Scale);
    digest.Add(item.Placement.Rotation);
    const State state = StateOf(*object, screen);
    digest.Add(state.Pressed);
    digest.Add(state.Disabled);
    digest.Add(state.Sink);
    digest.Add(state.Lift);
    if (draws_image) {
      digest.Add(image->Color);
      digest.Add(image->CornerRadius);
      digest.Add(std::string_view(image->Sprite));
    }
    if (draws_slider) digest.Add(slider->Normalized());
    if (draws_text) {
      digest.Add(std::string_view(label->Value));
      digest.Add(label->Color);
      digest.Add(label->FontSize);
      digest.Add(label->Bold);
      digest.Add(label->Align);
      digest.Add(label->VerticalAlign);
    }
  }
  return digest.Value();
}

void WidgetRenderer::Draw(const Runtime& runtime, const ScreenMapping& screen) {
  RunPictures = runtime.services().Pictures;
  // Letterbox bars in the deep ground, the layout's screen in the ground's fall-off.
  Paint.Clear(Style.BackgroundDeep);
  const Rect whole = screen.ToPixelRect(Rect{0, 0, screen.LayoutSize.X, screen.LayoutSize.Y});
  Paint.RoundedBox(Box::FromEdges(whole.X, whole.Y, whole.Width, whole.Height), 0, Style.Background,
                   Style.BackgroundDeep);

  for (const DrawItem& item : Canvas::DrawList(runtime)) {
    if (!item.Transform) continue;
    GameObject* object = item.Object;
    const Image* image = object->GetComponent<Image>();
    const Slider* slider = object->GetComponent<Slider>();
    const Text* label = object->GetComponent<Text>();
    const bool draws_image = image && image->IsEnabled();
    const bool draws_slider = slider && slider->IsEnabled();
    const bool draws_text = label && label->IsEnabled() && !label->Value.empty();
    if (!draws_image && !draws_slider && !draws_text) continue;

    const Rect pixels = screen.ToPixelRect(item.WorldRect);
    if (pixels.Width <= 0.0f || pixels.Height <= 0.0f) continue;
    // Layout rotation is counter-clockwise; the painter turns clockwise.
    const float rotation = -item.Placement.Rotation;
    const Vec2 pivot_layout = screen.ToPixel(item.Pivot);
    const PointF pivot{pivot_layout.X, pivot_layout.Y};
    const PointF center =
        Turn({pixels.X + pixels.Width * 0.5f, pixels.Y + pixels.Height * 0.5f}, pivot, rotation);
    const Box box{center, pixels.Width * 0.5f, pixels.Height * 0.5f, rotation};
    const float scale = screen.Scale * std::abs(item.Placement.Scale.Y);
    const State state = StateOf(*object, screen);

    if (item.Clip) {
      const Rect clip = screen.ToPixelRect(*item.Clip);
      const SDL_Rect pixels_clip{
          static_cast<int>(std::floor(clip.X)), static_cast<int>(std::floor(clip.Y)),
          static_cast<int>(std::ceil(clip.X + clip.Width) - std::floor(clip.X)),
          static_cast<int>(std::ceil(clip.Y + clip.Height) - std::floor(clip.Y))};
      if (pixels_clip.w <= 0 || pixels_clip.h <= 0) continue;
      SDL_RenderSetClipRect(Paint.Target(), &pixels_clip);
    }
    if (draws_image) DrawImage(*image, box, screen.Scale * std::abs(item.Placement.Scale.X), state);
    if (draws_slider) DrawSlider(*slider, box, draws_image);
    if (draws_text) DrawText(*label, box, pivot, scale, state);
    if (item.Clip) SDL_RenderSetClipRect(Paint.Target(), nullptr);
  }
}

}  // namespace zr
