#include "scenes/GameArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "scenes/Palette.h"

namespace zr {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A surface added here without a branch of its own in DrawSurface is drawn by the raised branch,
// but gets a lip only if SurfaceLift names it too.
constexpr std::array kSurfaces{sprite::Panel,  sprite::Tile, sprite::Clue, sprite::Key,
                               sprite::Button, sprite::Pill, sprite::Slot};
// Each name here has a branch in DrawIcon; a name without one would leave the picture untouched.
constexpr std::array kIcons{sprite::SoundOn,  sprite::SoundOff, sprite::Home,   sprite::Next,
                            sprite::Previous, sprite::Play,     sprite::Star,   sprite::Help,
                            sprite::Move,     sprite::Write,    sprite::Delete, sprite::Close,
                            sprite::Share,    sprite::User,     sprite::Check,  sprite::More,
                            sprite::Quit,     sprite::Download, sprite::Lock,   sprite::Calendar,
                            sprite::Shuffle,  sprite::Apps,     sprite::Video};

// Raised surfaces stand on a lip; the face sits this far above the box's middle.
float SurfaceLift(std::string_view name, float width, float height, SpriteLook look) {
  const bool raised =
      name == sprite::Tile || name == sprite::Key || name == sprite::Button || name == sprite::Pill;
  if (!raised || look.Pressed || look.Disabled) return 0.0f;
  // Half the height of the lip, which is at least 3 pixels. A 200 x 120 button has a lip of 120 *
  // 0.075 = 9, so its face sits 4.5 above the middle.
  return std::max(3.0f, std::round(std::min(width, height) * 0.075f)) * 0.5f;
}

// For surfaces with a shadow the margin is the shadow's blur plus its downward shift plus 2
// pixels, so these factors must change together with those in DrawSurface. A button with a shorter
// side of 100 needs 10 + 4 + 2 = 16. The others cast no shadow and need only the pixel for smooth
// edges.
int SurfaceMargin(std::string_view name, const SpriteRequest& request) {
  const float small = static_cast<float>(std::min(request.Width, request.Height));
  if (name == sprite::Panel)
    return static_cast<int>(std::ceil(std::max(12.0f, small * 0.06f) + small * 0.02f + 6));
  if (name == sprite::Key || name == sprite::Button || name == sprite::Pill)
    return static_cast<int>(std::ceil(std::max(4.0f, small * 0.1f) + small * 0.04f + 2));
  return 1;
}

// A surface over the picture, `margin` pixels in from its edges.
void DrawSurface(Raster& picture, std::string_view name, int width, int height, int margin,
                 Rgba color, float radius, SpriteLook look) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float small = std::min(w, h);
  const float alpha = color.A / 255.0f;
  // The panel's shadow fades with its tint: at A = 128 it keeps about half its alpha.
  const Rgba shadow{palette::Shadow.R, palette::Shadow.G, palette::Shadow.B,
                    static_cast<std::uint8_t>(palette::Shadow.A * alpha)};
  const float cx = margin + w * 0.5f;
  const float cy = margin + h * 0.5f;
  const float hw = w * 0.5f;
  const float hh = h * 0.5f;

  if (name == sprite::Panel) {
    // A radius of 0 in the request means the sprite's own, here and in the branches below.
    const float r = radius > 0 ? radius : std::max(8.0f, small * 0.06f);
    const float blur = std::max(12.0f, small * 0.06f);
    picture.Shadow(cx, cy + small * 0.02f + 4.0f, hw, hh, r, blur, shadow);
    picture.Box(cx, cy, hw, hh, r, Lighter(color, 0.05f), Darker(color, 0.06f));
    // A faint light along the top edge.
    picture.Box(cx, cy - hh + 1.0f, hw - r * 0.7f, 0.75f, 0.75f,
                WithAlpha(Lighter(color, 0.25f), 120), WithAlpha(Lighter(color, 0.25f), 120));
  } else if (name == sprite::Slot) {
    const float r = radius > 0 ? radius : std::max(6.0f, small * 0.2f);
    picture.Box(cx, cy, hw, hh, r, Darker(color, 0.22f), color);
    // The inner box is moved down by 1.5 and is 1.5 shorter in half height, so its bottom edge
    // meets the outer one while its top lies 3 pixels lower. The dark strip left at the top makes
    // the slot look sunken.
    picture.Box(cx, cy + 1.5f, hw - 1.0f, hh - 1.5f, std::max(0.0f, r - 1.0f), Darker(color, 0.08f),
                color);
  } else if (name == sprite::Clue) {
    const float r = radius > 0 ? radius : small * 0.14f;
    picture.Box(cx, cy, hw, hh, r, color, Darker(color, 0.14f));
    // A small diamond: the cell carries a clue, never a letter.
    picture.Diamond(cx, cy, small * 0.1f, WithAlpha(Lighter(color, 0.3f), color.A));
  } else {
    // Raised: a darker lip below the face gives depth; pressed, the face sinks onto it.
    const bool pill = name == sprite::Pill;
    float r = radius > 0 ? radius : small * (name == sprite::Tile ? 0.16f : 0.2f);
    // A pill's ends are half circles whatever radius was asked for.
    if (pill) r = small * 0.5f;
    // Face and lip together fill the box exactly. With a height of 120 and a lip of 9, the face
    // runs from cy - 60 to cy + 51, and the same shape 9 lower ends at cy + 60. Pressed or
    // disabled, the lip is 0 and the face takes the full height.
    const float lip = 2.0f * SurfaceLift(name, w, h, look);
    const float sink = look.Pressed ? std::max(2.0f, std::round(small * 0.05f)) : 0.0f;
    const float face_hh = hh - lip * 0.5f;
    const float face_cy = cy - lip * 0.5f + sink;
    if (name != sprite::Tile)
      picture.Shadow(cx, cy + small * 0.04f, hw, hh, r, std::max(4.0f, small * 0.1f),
                     WithAlpha(shadow, 180));
    // Drawn before the face, which covers all of it but the strip at the bottom.
    if (lip > 0)
      picture.Box(cx, face_cy + lip, hw, face_hh, r, Darker(color, 0.3f), Darker(color, 0.34f));
    const Rgba top = look.Pressed ? Darker(color, 0.1f) : Lighter(color, 0.07f);
    const Rgba bottom = look.Pressed ? Darker(color, 0.14f) : Darker(color, 0.03f);
    picture.Box(cx, face_cy, hw, face_hh, r, top, bottom);
  }
}

// A line icon drawn on a 24 x 24 design grid, fitted into the middle square of the box that
// lies `margin` pixels in from the picture's edges.
void DrawIcon(Raster& picture, std::string_view name, int width, int height, int margin,
              Rgba color) {
  const float side = static_cast<float>(std::min(width, height));
  const float unit = side / 24.0f;
  const float left = margin + (width - side) * 0.5f;
  const float top = margin + (height - side) * 0.5f;
  auto at = [&](float x, float y) { return RasterPoint{left + x * unit, top + y * unit}; };
  const float w = 2.2f * unit;  // stroke width
  auto line = [&](float x0, float y0, float x1, float y1) {
    picture.Line(at(x0, y0), at(x1, y1), w, color);
  };
  auto arc = [&](float cx, float cy, float r, float from, float to) {
    const RasterPoint c = at(cx, cy);
    picture.Arc(c.X, c.Y, r * unit, from, to, w, color);
  };
  auto fill = [&](float x0, float y0, float x1, float y1, float x2, float y2) {
    const RasterPoint points[] = {at(x0, y0), at(x1, y1), at(x2, y2)};
    picture.Polygon(points, color);
  };
  auto disc = [&](float cx, float cy, float r) {
    const RasterPoint c = at(cx, cy);
    picture.Disc(c.X, c.Y, r * unit, color);
  };
  auto box = [&](float cx, float cy, float hw, float hh, float r) {
    const RasterPoint c = at(cx, cy);
    picture.Box(c.X, c.Y, hw * unit, hh * unit, r * unit, color, color);
  };

  if (name == sprite::SoundOn || name == sprite::SoundOff) {
    // Speaker: a box and a cone; waves when on, a cross when off.
    // The cone is one polygon: two triangles' smoothed edges along a shared diagonal would
    // each let some ground through, and the diagonal would show as a seam.
    box(5.5f, 12, 2.5f, 3.5f, 0.8f);
    const RasterPoint cone[] = {at(7, 8.5f), at(13, 3.5f), at(13, 20.5f), at(7, 15.5f)};
    picture.Polygon(cone, color);
    if (name == sprite::SoundOn) {
      arc(13, 12, 4.0f, -45, 45);
      arc(13, 12, 7.5f, -50, 50);
    } else {
      line(16, 9, 22, 15);
      line(22, 9, 16, 15);
    }
  } else if (name == sprite::Home) {
    line(3, 11.5f, 12, 3.5f);
    line(12, 3.5f, 21, 11.5f);
    line(6, 10, 6, 20.5f);
    line(18, 10, 18, 20.5f);
    line(6, 20.5f, 18, 20.5f);
    box(12, 17, 1.8f, 3.5f, 0.6f);
  } else if (name == sprite::Next || name == sprite::Previous) {
    const float s = name == sprite::Next ? 1.0f : -1.0f;
    line(12 - 8 * s, 12, 12 + 7 * s, 12);
    line(12 + 7 * s, 12, 12 + 1 * s, 6);
    line(12 + 7 * s, 12, 12 + 1 * s, 18);
  } else if (name == sprite::Play) {
    fill(7, 4, 20, 12, 7, 20);
  } else if (name == sprite::Star) {
    std::array<RasterPoint, 10> points;
    for (int i = 0; i < 10; ++i) {
      const float angle = -kPi / 2 + i * kPi / 5;
      const float r = i % 2 == 0 ? 10.0f : 4.2f;
      points[i] = at(12 + r * std::cos(angle), 12.8f + r * std::sin(angle));
    }
    picture.Polygon(points, color);
  } else if (name == sprite::Help) {
    arc(12, 9.5f, 6, 140, 400);
    line(9, 15, 9, 17.5f);
    line(15, 15, 15, 17.5f);
    line(9.5f, 20.5f, 14.5f, 20.5f);
    line(12, 9, 12, 14);
  } else if (name == sprite::Move) {
    line(12, 2.5f, 12, 21.5f);
    line(2.5f, 12, 21.5f, 12);
    for (auto [x, y, dx, dy] : std::array<std::array<float, 4>, 4>{
             {{12, 2.5f, 1, 1}, {12, 21.5f, 1, -1}, {2.5f, 12, 1, 1}, {21.5f, 12, -1, 1}}}) {
      if (x == 12) {
        line(x, y, x - 3.5f, y + 3.5f * dy);
        line(x, y, x + 3.5f, y + 3.5f * dy);
      } else {
        line(x, y, x + 3.5f * dx, y - 3.5f);
        line(x, y, x + 3.5f * dx, y + 3.5f);
      }
    }
  } else if (name == sprite::Write) {
    line(5, 19, 17, 7);
    line(8, 21, 20, 9);
    line(17, 7, 20, 9);
    line(5, 19, 4, 22);
    line(4, 22, 8, 21);
    line(15.5f, 5.5f, 19, 2.5f);
    line(19, 2.5f, 22, 5.5f);
    line(22, 5.5f, 20, 9);
  } else if (name == sprite::Delete) {
    line(9, 5, 21, 5);
    line(21, 5, 21, 19);
    line(21, 19, 9, 19);
    line(9, 5, 2.5f, 12);
    line(2.5f, 12, 9, 19);
    line(11.5f, 9, 17.5f, 15);
    line(17.5f, 9, 11.5f, 15);
  } else if (name == sprite::Close) {
    line(5, 5, 19, 19);
    line(19, 5, 5, 19);
  } else if (name == sprite::Share) {
    disc(18, 5, 3);
    disc(6, 12, 3);
    disc(18, 19, 3);
    line(6, 12, 18, 5);
    line(6, 12, 18, 19);
  } else if (name == sprite::User) {
    disc(12, 8, 4.5f);
    arc(12, 22, 8.5f, 200, 340);
  } else if (name == sprite::Check) {
    line(4, 12.5f, 9.5f, 18);
    line(9.5f, 18, 20, 6);
  } else if (name == sprite::More) {
    disc(5, 12, 2.2f);
    disc(12, 12, 2.2f);
    disc(19, 12, 2.2f);
  } else if (name == sprite::Quit) {
    arc(12, 13, 8, -60, 240);
    line(12, 2.5f, 12, 11);
  } else if (name == sprite::Download) {
    line(12, 3, 12, 15);
    line(12, 15, 7, 10);
    line(12, 15, 17, 10);
    line(4, 16, 4, 20.5f);
    line(4, 20.5f, 20, 20.5f);
    line(20, 20.5f, 20, 16);
  } else if (name == sprite::Lock) {
    box(12, 15.5f, 8, 6, 1.5f);
    arc(12, 9.5f, 4.5f, 180, 360);
    line(7.5f, 9.5f, 7.5f, 11);
    line(16.5f, 9.5f, 16.5f, 11);
  } else if (name == sprite::Calendar) {
    line(4, 6, 20, 6);
    line(4, 6, 4, 20.5f);
    line(20, 6, 20, 20.5f);
    line(4, 20.5f, 20, 20.5f);
    line(4, 10.5f, 20, 10.5f);
    line(8, 3, 8, 7);
    line(16, 3, 16, 7);
    disc(12, 15.5f, 2.2f);
  } else if (name == sprite::Apps) {
    box(7.5f, 7.5f, 3.5f, 3.5f, 1.2f);
    box(16.5f, 7.5f, 3.5f, 3.5f, 1.2f);
    box(7.5f, 16.5f, 3.5f, 3.5f, 1.2f);
    box(16.5f, 16.5f, 3.5f, 3.5f, 1.2f);
  } else if (name == sprite::Video) {
    line(3, 5, 21, 5);
    line(3, 5, 3, 19);
    line(21, 5, 21, 19);
    line(3, 19, 21, 19);
    fill(10, 8.5f, 10, 15.5f, 16, 12);
  } else if (name == sprite::Shuffle) {
    line(3, 7, 8, 7);
    line(8, 7, 15, 17);
    line(15, 17, 20, 17);
    line(3, 17, 8, 17);
    line(8, 17, 15, 7);
    line(15, 7, 20, 7);
    line(20, 7, 17, 4);
    line(20, 7, 17, 10);
    line(20, 17, 17, 14);
    line(20, 17, 17, 20);
  }
}

}  // namespace

// A name already in the book gets its drawing replaced, as Add assigns by name.
void AddGameSprites(SpriteBook& book) {
  for (std::string_view name : kSurfaces) {
    SpriteDrawing drawing;
    // The lambdas outlive this loop, so they capture the name by value. If it is a view, it stays
    // valid because the constant tables can only refer to static text.
    drawing.Margin = [name](const SpriteRequest& request) { return SurfaceMargin(name, request); };
    drawing.Draw = [name](Raster& picture, int margin, const SpriteRequest& request) {
      DrawSurface(picture, name, request.Width, request.Height, margin, request.Tint,
                  request.Radius, request.Look);
    };
    drawing.FaceLift = [name](float width, float height, SpriteLook look) {
      return SurfaceLift(name, width, height, look);
    };
    book.Add(std::string(name), std::move(drawing));
  }
  for (std::string_view name : kIcons) {
    SpriteDrawing drawing;
    // One pixel is enough because strokes stay inside the grid: the lowest point, y = 22, plus
    // half a stroke of 1.1 reaches 23.1 of 24. FaceLift stays empty, so the book reports 0 for
    // icons.
    drawing.Margin = [](const SpriteRequest&) { return 1; };
    drawing.Draw = [name](Raster& picture, int margin, const SpriteRequest& request) {
      DrawIcon(picture, name, request.Width, request.Height, margin, request.Tint);
    };
    book.Add(std::string(name), std::move(drawing));
  }
}

const SpriteBook& GameSprites() {
  // Built once, on the first call; later calls return the same book.
  static const SpriteBook book = [] {
    SpriteBook made;
    AddGameSprites(made);
    return made;
  }();
  return book;
}

// Sets every field of RenderStyle, so no neutral default remains; a colour added there needs a
// line here.
RenderStyle GameRenderStyle() {
  RenderStyle style;
  style.Background = palette::Background;
  style.BackgroundDeep = palette::BackgroundDeep;
  style.Disabled = palette::Disabled;
  style.SliderTrack = palette::SliderTrack;
  style.SliderFill = palette::SliderFill;
  return style;
}

}  // namespace zr
