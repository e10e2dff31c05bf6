#include "platform/sdl/SpriteArt.h"

#include "scenes/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zr {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr std::array kIcons{sprite::SoundOn, sprite::SoundOff, sprite::Home,   sprite::Next,
                            sprite::Previous, sprite::Play,   sprite::Star,     sprite::Help,
                            sprite::Move,    sprite::Write,    sprite::Delete,   sprite::Close,
                            sprite::Share,   sprite::User,     sprite::Check,    sprite::More,
                            sprite::Quit,    sprite::Download, sprite::Lock,     sprite::Calendar,
                            sprite::Shuffle};

template <class List>
bool Listed(const List& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Icons are drawn on a 24 x 24 design grid mapped into the box (rotation included).
struct IconFrame {
  Box Frame;
  float Unit;
  PointF operator()(float x, float y) const {
    const float dx = (x - 12.0f) * Unit;
    const float dy = (y - 12.0f) * Unit;
    const float angle = Frame.Rotation * kPi / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {Frame.Center.X + dx * c - dy * s, Frame.Center.Y + dx * s + dy * c};
  }
  float operator()(float length) const { return length * Unit; }
};

}  // namespace

Rgba Darker(Rgba color, float amount) {
  const float keep = 1.0f - std::clamp(amount, 0.0f, 1.0f);
  return {Channel(color.R * keep), Channel(color.G * keep), Channel(color.B * keep), color.A};
}

Rgba Lighter(Rgba color, float amount) {
  const float t = std::clamp(amount, 0.0f, 1.0f);
  auto up = [t](std::uint8_t c) { return Channel(c + (255.0f - c) * t); };
  return {up(color.R), up(color.G), up(color.B), color.A};
}

Rgba WithAlpha(Rgba color, std::uint8_t alpha) {
  color.A = static_cast<std::uint8_t>(color.A * alpha / 255);
  return color;
}

bool SpriteArt::Knows(std::string_view name) {
  return SurfaceArt::Knows(name) || Listed(kIcons, name);
}

bool SpriteArt::Draw(std::string_view name, const Box& box, Rgba color, float radius,
                     SpriteLook look) {
  if (SurfaceArt::Knows(name)) {
    Surfaces.Draw(name, box, color, radius, look);
    return true;
  }
  if (Listed(kIcons, name)) {
    Icon(name, box, color);
    return true;
  }
  return false;
}

void SpriteArt::Icon(std::string_view name, const Box& box, Rgba color) {
  const float side = std::min(box.HalfWidth, box.HalfHeight) * 2.0f;
  const IconFrame at{box, side / 24.0f};
  const float w = at(2.2f);  // stroke width
  auto line = [&](float x0, float y0, float x1, float y1) {
    Paint.Line(at(x0, y0), at(x1, y1), w, color);
  };
  auto arc = [&](float cx, float cy, float r, float from, float to) {
    Paint.Arc(at(cx, cy), at(r), from + box.Rotation, to + box.Rotation, w, color);
  };
  auto fill = [&](float x0, float y0, float x1, float y1, float x2, float y2) {
    Paint.Triangle(at(x0, y0), at(x1, y1), at(x2, y2), color);
  };
  auto disc = [&](float cx, float cy, float r) { Paint.Circle(at(cx, cy), at(r), color); };

  if (name == sprite::SoundOn || name == sprite::SoundOff) {
    // Speaker: a box and a cone; waves when on, a cross when off.
    Paint.RoundedBox({at(5.5f, 12), at(2.5f), at(3.5f), box.Rotation}, at(0.8f), color);
    fill(7, 8.5f, 13, 3.5f, 13, 20.5f);
    fill(7, 8.5f, 13, 20.5f, 7, 15.5f);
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
    Paint.RoundedBox({at(12, 17), at(1.8f), at(3.5f), box.Rotation}, at(0.6f), color);
  } else if (name == sprite::Next || name == sprite::Previous) {
    const float s = name == sprite::Next ? 1.0f : -1.0f;
    line(12 - 8 * s, 12, 12 + 7 * s, 12);
    line(12 + 7 * s, 12, 12 + 1 * s, 6);
    line(12 + 7 * s, 12, 12 + 1 * s, 18);
  } else if (name == sprite::Play) {
    fill(7, 4, 20, 12, 7, 20);
  } else if (name == sprite::Star) {
    std::array<PointF, 10> p;
    for (int i = 0; i < 10; ++i) {
      const float angle = -kPi / 2 + i * kPi / 5;
      const float r = i % 2 == 0 ? 10.0f : 4.2f;
      p[i] = at(12 + r * std::cos(angle), 12.8f + r * std::sin(angle));
    }
    const PointF c = at(12, 12.8f);
    for (int i = 0; i < 10; ++i) Paint.Triangle(c, p[i], p[(i + 1) % 10], color);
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
    Paint.RoundedBox({at(12, 15.5f), at(8), at(6), box.Rotation}, at(1.5f), color);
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

}  // namespace zr
