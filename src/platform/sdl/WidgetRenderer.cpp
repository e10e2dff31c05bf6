#include "platform/sdl/WidgetRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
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

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// Pixels added around what a piece covers: edges smoothed by a filter, and a turned copy,
// which the renderer places to the nearest pixel, may reach a little past the exact shape.
constexpr float kUprightMargin = 2.0f;
constexpr float kTurnedMargin = 4.0f;

// Mixes the colour channels but keeps the alpha of `from`, so greying does not change how
// see-through a widget is. The difference is taken as int and may be negative: 200 toward 100 at
// 0.6 gives 140.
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
  // With y growing downward this formula turns clockwise: a point 10 right of the pivot, turned by
  // 90 degrees, lands 10 below it.
  return {pivot.X + dx * c - dy * s, pivot.Y + dx * s + dy * c};
}

// The whole pixels a box covers, turned or not, with a margin.
PixelRect Covered(const Box& box) {
  float half_width = box.HalfWidth;
  float half_height = box.HalfHeight;
  float margin = kUprightMargin;
  if (box.Rotation != 0.0f) {
    const float c = std::abs(std::cos(box.Rotation * kDegrees));
    const float s = std::abs(std::sin(box.Rotation * kDegrees));
    half_width = box.HalfWidth * c + box.HalfHeight * s;
    half_height = box.HalfWidth * s + box.HalfHeight * c;
    margin = kTurnedMargin;
  }
  const float left = std::floor(box.Center.X - half_width - margin);
  const float top = std::floor(box.Center.Y - half_height - margin);
  const float right = std::ceil(box.Center.X + half_width + margin);
  const float bottom = std::ceil(box.Center.Y + half_height + margin);
  // Far off screen is as good as the frame's edge: keep the numbers in an int's range.
  auto to_int = [](float value) { return static_cast<int>(std::clamp(value, -1e6f, 1e6f)); };
  return {to_int(left), to_int(top), to_int(right) - to_int(left), to_int(bottom) - to_int(top)};
}

// Sprite names become file names only when they are plain words.
bool SafeSpriteName(std::string_view name) {
  // Neither a dot nor a slash passes, so a name cannot bring path parts of its own into
  // SpriteFolder.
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

// FNV-1a over the bytes of each value in turn.
class Digester {
 public:
  // Hashes the bytes of the value as they lie in memory, padding included, so add the fields of a
  // struct with gaps one by one.
  template <class T>
  requires std::is_trivially_copyable_v<T>
  void Add(const T& value) { Bytes(&value, sizeof value); }
  // This overload wins over the template for a string_view, so the characters are hashed and not
  // the view's pointer. The length goes first, so that "ab" then "c" differs from "a" then "bc".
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

// Buttons at or above an object, as they bear on what it holds.
struct ButtonsAbove {
  bool Disabled = false;  // one of them cannot be pressed
  bool Pressed = false;   // one of them is held
};

ButtonsAbove ButtonsFrom(const GameObject* object) {
  ButtonsAbove above;
  for (const GameObject* at = object; at; at = at->Parent()) {
    const Button* button = at->GetComponent<Button>();
    if (!button || !button->IsEnabled()) continue;
    above.Disabled = above.Disabled || !button->Interactable;
    above.Pressed = above.Pressed || button->IsPressed();
  }
  return above;
}

}  // namespace

WidgetRenderer::WidgetRenderer(Painter& painter, TextCache& text, const SpriteBook& sprites,
                               RenderStyle style, std::filesystem::path sprite_folder)
    : Paint(painter),
      Glyphs(text),
      Fitter(text),
      Sprites(sprites),
      Style(style),
      Art(painter.Target(), sprites),
      SpriteFolder(std::move(sprite_folder)) {}

// The textures belong to the SDL renderer behind the painter, so this must run while that renderer
// still exists. Null entries stand for names that gave no texture.
WidgetRenderer::~WidgetRenderer() {
  for (auto& [name, texture] : Pictures)
    if (texture) SDL_DestroyTexture(texture);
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

void WidgetRenderer::Collect(const Runtime& runtime, const ScreenMapping& screen) {
  RunPictures = runtime.services().Pictures;
  Pieces.clear();
  const std::vector<DrawItem> list = Canvas::DrawList(runtime);
  // The list is depth first: the objects from the current one's screen root down to its
  // parent are the last ones kept here, with what their buttons pass down.
  struct Ancestor {
    const GameObject* Object = nullptr;
    const DrawItem* Item = nullptr;
    const Image* Picture = nullptr;
    const Button* Control = nullptr;
    ButtonsAbove Buttons;
  };
  std::vector<Ancestor> path;
  for (const DrawItem& item : list) {
    const GameObject* object = item.Object;
    const GameObject* parent = object->Parent();
    while (!path.empty() && path.back().Object != parent) path.pop_back();
    // A screen's root has none here: its buttons above are looked up.
    const bool in_path = !path.empty();
    const Ancestor above = in_path ? path.back() : Ancestor{};
    const ButtonsAbove buttons_above = in_path ? above.Buttons : ButtonsFrom(parent);

    const Button* button = object->GetComponent<Button>();
    const bool live_button = button && button->IsEnabled();
    const Image* image = object->GetComponent<Image>();
    Ancestor own{object, &item, image, button, buttons_above};
    if (live_button) {
      own.Buttons.Disabled = own.Buttons.Disabled || !button->Interactable;
      own.Buttons.Pressed = own.Buttons.Pressed || button->IsPressed();
    }
    path.push_back(own);

    if (!item.Transform) continue;
    const Slider* slider = object->GetComponent<Slider>();
    const Text* label = object->GetComponent<Text>();
    const bool draws_image = image && image->IsEnabled();
    const bool draws_slider = slider && slider->IsEnabled();
    const bool draws_text = label && label->IsEnabled() && !label->Value.empty();
    if (!draws_image && !draws_slider && !draws_text) continue;

    const Rect pixels = screen.ToPixelRect(item.WorldRect);
    if (pixels.Width <= 0.0f || pixels.Height <= 0.0f) continue;
    Piece piece;
    if (item.Clip) {
      const Rect clip = screen.ToPixelRect(*item.Clip);
      const PixelRect pixels_clip{
          static_cast<int>(std::floor(clip.X)), static_cast<int>(std::floor(clip.Y)),
          static_cast<int>(std::ceil(clip.X + clip.Width) - std::floor(clip.X)),
          static_cast<int>(std::ceil(clip.Y + clip.Height) - std::floor(clip.Y))};
      if (pixels_clip.Empty()) continue;
      piece.Clip = pixels_clip;
    }
    // Layout rotation is counter-clockwise; the painter turns clockwise.
    const float rotation = -item.Placement.Rotation;
    const Vec2 pivot_layout = screen.ToPixel(item.Pivot);
    const PointF pivot{pivot_layout.X, pivot_layout.Y};
    const PointF center =
        Turn({pixels.X + pixels.Width * 0.5f, pixels.Y + pixels.Height * 0.5f}, pivot, rotation);
    piece.Object = object;
    piece.Picture = draws_image ? image : nullptr;
    piece.Bar = draws_slider ? slider : nullptr;
    piece.Label = draws_text ? label : nullptr;
    piece.Frame = {center, pixels.Width * 0.5f, pixels.Height * 0.5f, rotation};
    piece.Pivot = pivot;
    piece.ImageScale = screen.Scale * std::abs(item.Placement.Scale.X);
    piece.TextScale = screen.Scale * std::abs(item.Placement.Scale.Y);
    piece.Look.Pressed = live_button && button->IsPressed();
    piece.Look.Disabled = own.Buttons.Disabled;
    if (buttons_above.Pressed) piece.Look.Sink = 3.0f * screen.Scale;
    // Content of a raised surface is centred on its face, above the lip.
    const Image* parent_image = above.Picture;
    const Button* parent_button = above.Control;
    std::optional<Rect> parent_rect;
    if (in_path && above.Item->Transform) parent_rect = above.Item->WorldRect;
    if (!in_path && parent) {
      parent_image = parent->GetComponent<Image>();
      parent_button = parent->GetComponent<Button>();
      if (const auto* rect = parent->GetComponent<RectTransform>()) parent_rect = rect->WorldRect();
    }
    if (parent_image && parent_rect && parent_image->IsEnabled()) {
      const Rect face = screen.ToPixelRect(*parent_rect);
      SpriteLook look;
      look.Pressed = parent_button && parent_button->IsPressed();
      look.Disabled = parent_button && !parent_button->Interactable;
      piece.Look.Lift = Sprites.FaceLift(parent_image->Sprite, face.Width, face.Height, look);
    }
    Prepare(piece);
    Pieces.push_back(piece);
  }
}

void WidgetRenderer::Prepare(Piece& piece) {
  Digester digest;
  digest.Add(piece.Frame);
  digest.Add(piece.Pivot);
  digest.Add(piece.ImageScale);
  digest.Add(piece.TextScale);
  digest.Add(piece.Look.Pressed);
  digest.Add(piece.Look.Disabled);
  digest.Add(piece.Look.Sink);
  digest.Add(piece.Look.Lift);
  digest.Add(piece.Clip.has_value());
  if (piece.Clip) digest.Add(*piece.Clip);
  PixelRect bounds;
  if (const Image* image = piece.Picture) {
    piece.ImageColor = image->Color;
    if (piece.Look.Disabled) piece.ImageColor = Toward(image->Color, Style.Disabled, 0.6f);
    const Box at = piece.Frame.Moved(0, piece.Look.Sink - piece.Look.Lift);
    bounds = Covered(at);
    if (!image->Sprite.empty()) {
      piece.Sprite =
          Art.Place(image->Sprite, at, piece.ImageColor, image->CornerRadius * piece.ImageScale,
                    {piece.Look.Pressed, piece.Look.Disabled});
      if (piece.Sprite.Known) {
        const PlacedSprite& sprite = piece.Sprite;
        bounds = sprite.Texture
                     ? Covered({{sprite.X + sprite.Width * 0.5f, sprite.Y + sprite.Height * 0.5f},
                                sprite.Width * 0.5f,
                                sprite.Height * 0.5f,
                                sprite.Rotation})
                     : PixelRect{};
      } else {
        piece.File = Picture(image->Sprite);
      }
    }
    digest.Add(piece.ImageColor);
    digest.Add(image->CornerRadius);
    digest.Add(std::string_view(image->Sprite));
    digest.Add(piece.File != nullptr);
  }
  if (const Slider* slider = piece.Bar) {
    bounds = bounds.Union(Covered(piece.Frame));
    digest.Add(slider->Normalized());
    digest.Add(piece.Picture != nullptr);
  }
  if (const Text* label = piece.Label) {
    const int wanted =
        std::max(1, static_cast<int>(std::lround(label->FontSize * piece.TextScale)));
    const bool centred =
        label->Align == TextAlign::Center && label->VerticalAlign == TextVerticalAlign::Middle;
    piece.Fit = &Fitter.Fit(label->Value, wanted, label->Bold, piece.Frame.HalfWidth * 2.0f,
                            piece.Frame.HalfHeight * 2.0f, centred);
    ForEachLine(piece,
                [&](const TextTexture&, const Box& line) { bounds = bounds.Union(Covered(line)); });
    digest.Add(std::string_view(label->Value));
    digest.Add(label->Color);
    digest.Add(label->FontSize);
    digest.Add(label->Bold);
    digest.Add(label->Align);
    digest.Add(label->VerticalAlign);
  }
  piece.Bounds = piece.Clip ? bounds.Intersection(*piece.Clip) : bounds;
  piece.Digest = digest.Value();
}

template <class Visit>
void WidgetRenderer::ForEachLine(const Piece& piece, Visit&& visit) {
  const Text& label = *piece.Label;
  const FittedText& fit = *piece.Fit;
  const Box& box = piece.Frame;
  const State& state = piece.Look;
  const float width = box.HalfWidth * 2.0f;
  const float height = box.HalfHeight * 2.0f;
  const float line_height = fit.Pixels * TextFitter::kLeading;
  const float block = line_height * fit.Lines.size();
  const float left = box.Center.X - box.HalfWidth;
  const float top = box.Center.Y - box.HalfHeight;
  float y = top;
  if (label.VerticalAlign == TextVerticalAlign::Middle) y = top + (height - block) * 0.5f;
  if (label.VerticalAlign == TextVerticalAlign::Bottom) y = top + height - block;
  y += state.Sink - state.Lift;

  for (const std::string& line : fit.Lines) {
    if (const TextTexture* drawn = Glyphs.Get(line, fit.DrawPixels, label.Bold)) {
      float x = left;
      if (label.Align == TextAlign::Center) x = left + (width - drawn->Width) * 0.5f;
      if (label.Align == TextAlign::Right) x = left + width - drawn->Width;
      PointF center{x + drawn->Width * 0.5f, y + line_height * 0.5f};
      if (fit.Letter) {
        const float ink_x = (drawn->InkLeft + drawn->InkRight) * 0.5f - drawn->Width * 0.5f;
        const float ink_y = (drawn->InkTop + drawn->InkBottom) * 0.5f - drawn->Height * 0.5f;
        center = {box.Center.X - box.HalfWidth + width * 0.5f - ink_x,
                  box.Center.Y - box.HalfHeight + height * 0.5f - ink_y + state.Sink - state.Lift};
      }
      center = Turn(center, piece.Pivot, box.Rotation);
      if (box.Rotation == 0.0f)
        center = {std::round(center.X - drawn->Width * 0.5f) + drawn->Width * 0.5f,
                  std::round(center.Y - drawn->Height * 0.5f) + drawn->Height * 0.5f};
      visit(*drawn, Box{center, drawn->Width * 0.5f, drawn->Height * 0.5f, box.Rotation});
    }
    y += line_height;
  }
}

void WidgetRenderer::DrawImage(const Piece& piece) {
  const Image& image = *piece.Picture;
  const Box at = piece.Frame.Moved(0, piece.Look.Sink - piece.Look.Lift);
  const float radius = image.CornerRadius * piece.ImageScale;
  if (image.Sprite.empty()) {
    Paint.RoundedBox(at, radius, piece.ImageColor);
  } else if (piece.Sprite.Known) {
    Art.Copy(piece.Sprite);
  } else if (piece.File) {
    Paint.Texture(piece.File, at, piece.ImageColor);
  } else {
    Paint.RoundedBox(at, radius, piece.ImageColor);
  }
}

// Draws the track only when the object has no image of its own to serve as one.
void WidgetRenderer::DrawSlider(const Slider& slider, const Box& box, bool has_image) {
  // Half the shorter side as radius gives the track fully round ends.
  const float radius = std::min(box.HalfWidth, box.HalfHeight);
  if (!has_image) Paint.RoundedBox(box, radius, Style.SliderTrack);
  // The fill keeps a margin of 18% of the half height, but at least 2 pixels, so that the track
  // shows around it.
  const Box inner = box.Inset(std::max(2.0f, box.HalfHeight * 0.18f));
  const float share = std::clamp(slider.Normalized(), 0.0f, 1.0f);
  if (share <= 0.0f) return;
  // The filled share grows from the left edge.
  const float width = inner.HalfWidth * 2.0f * share;
  const float c = std::cos(box.Rotation * kDegrees);
  const float s = std::sin(box.Rotation * kDegrees);
  // The distance from the middle of the track to the middle of the fill. With a half width of 50
  // and a share of 0.25 the fill is 25 wide and the shift is -37.5, so it spans -50 to -25. The
  // shift is applied along the turned axis, which keeps the fill inside a rotated track.
  const float shift = width * 0.5f - inner.HalfWidth;
  const Box fill{{inner.Center.X + shift * c, inner.Center.Y + shift * s},
                 width * 0.5f,
                 inner.HalfHeight,
                 box.Rotation};
  Paint.RoundedBox(fill, std::min(fill.HalfWidth, fill.HalfHeight), Lighter(Style.SliderFill, 0.1f),
                   Style.SliderFill);
}

void WidgetRenderer::DrawPiece(const Piece& piece) {
  if (piece.Picture) DrawImage(piece);
  if (piece.Bar) DrawSlider(*piece.Bar, piece.Frame, piece.Picture != nullptr);
  if (const Text* label = piece.Label) {
    Rgba color = label->Color;
    if (piece.Look.Disabled) color.A = static_cast<std::uint8_t>(color.A * 0.55f);
    ForEachLine(piece, [&](const TextTexture& drawn, const Box& line) {
      Paint.Texture(drawn.Texture, line, color);
    });
  }
}

void WidgetRenderer::DrawRegion(const ScreenMapping& screen, const PixelRect& region) {
  SDL_Renderer* renderer = Paint.Target();
  auto clip_to = [renderer](const PixelRect& rect) {
    const SDL_Rect clip{rect.X, rect.Y, rect.Width, rect.Height};
    SDL_RenderSetClipRect(renderer, &clip);
  };
  clip_to(region);
  // Letterbox bars in the deep ground, the layout's screen in the ground's fall-off.
  const Rect whole = screen.ToPixelRect(Rect{0, 0, screen.LayoutSize.X, screen.LayoutSize.Y});
  const Box ground = Box::FromEdges(whole.X, whole.Y, whole.Width, whole.Height);
  if (!Painter::CoversFrame(ground, Style.Background, Style.BackgroundDeep, screen.PixelWidth,
                            screen.PixelHeight))
    Paint.Fill(region.X, region.Y, region.Width, region.Height, Style.BackgroundDeep);
  Paint.RoundedBox(ground, 0, Style.Background, Style.BackgroundDeep);

  for (const Piece& piece : Pieces) {
    if (!piece.Bounds.Intersects(region)) continue;
    if (piece.Clip) clip_to(piece.Clip->Intersection(region));
    DrawPiece(piece);
    if (piece.Clip) clip_to(region);
  }
}

void WidgetRenderer::Draw(const Runtime& runtime, const ScreenMapping& screen) {
  Collect(runtime, screen);
  DrawRegion(screen, {0, 0, screen.PixelWidth, screen.PixelHeight});
  SDL_RenderSetClipRect(Paint.Target(), nullptr);
}

void WidgetRenderer::FindChanges(DirtyRegion& dirty) {
  auto changed = [&](const ShownPiece& was, const Piece& now) {
    if (was.Digest == now.Digest) return;
    dirty.Add(was.Bounds);
    dirty.Add(now.Bounds);
  };
  // Usually the same objects in the same order.
  const bool same_objects =
      Shown.size() == Pieces.size() &&
      std::equal(Shown.begin(), Shown.end(), Pieces.begin(),
                 [](const ShownPiece& was, const Piece& now) { return was.Object == now.Object; });
  if (same_objects) {
    for (std::size_t i = 0; i < Pieces.size(); ++i) changed(Shown[i], Pieces[i]);
    return;
  }
  // Objects came or went: those that stayed must keep their order (one drawn above another
  // stays above it), or the whole frame is drawn again.
  ShownIndex.clear();
  for (std::size_t i = 0; i < Shown.size(); ++i) ShownIndex.emplace(Shown[i].Object, i);
  std::vector<bool> stayed(Shown.size(), false);
  std::size_t last = 0;
  bool first = true;
  for (const Piece& now : Pieces) {
    const auto found = ShownIndex.find(now.Object);
    if (found == ShownIndex.end()) {
      dirty.Add(now.Bounds);
      continue;
    }
    const std::size_t index = found->second;
    if (!first && index <= last) {
      dirty.AddFrame();
      return;
    }
    first = false;
    last = index;
    stayed[index] = true;
    changed(Shown[index], now);
  }
  for (std::size_t i = 0; i < Shown.size(); ++i)
    if (!stayed[i]) dirty.Add(Shown[i].Bounds);
}

bool WidgetRenderer::Update(const Runtime& runtime, const ScreenMapping& screen) {
  Collect(runtime, screen);
  DirtyRegion dirty({0, 0, screen.PixelWidth, screen.PixelHeight});
  if (!ShownValid || ShownWidth != screen.PixelWidth || ShownHeight != screen.PixelHeight)
    dirty.AddFrame();
  else
    FindChanges(dirty);
  for (const PixelRect& region : dirty.Rects()) DrawRegion(screen, region);
  SDL_RenderSetClipRect(Paint.Target(), nullptr);

  Shown.clear();
  for (const Piece& piece : Pieces) Shown.push_back({piece.Object, piece.Digest, piece.Bounds});
  ShownValid = true;
  ShownWidth = screen.PixelWidth;
  ShownHeight = screen.PixelHeight;
  return !dirty.Empty();
}

}  // namespace zr
