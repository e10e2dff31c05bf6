#pragma once
// Points and rectangles of the screen. Layout units are those of the reference portrait
// screen (720 x 1280); x grows to the right and y grows downwards, from the top-left corner.

namespace zr {

struct Vec2 {
  float X = 0.0f;
  float Y = 0.0f;
  friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.X - b.X, a.Y - b.Y}; }
  friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.X * b.X, a.Y * b.Y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.X * s, a.Y * s}; }
};

enum class Axis { Horizontal, Vertical };

struct Rect {
  float X = 0.0f;  // left
  float Y = 0.0f;  // top
  float Width = 0.0f;
  float Height = 0.0f;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;

  constexpr Vec2 Position() const { return {X, Y}; }
  constexpr Vec2 Size() const { return {Width, Height}; }
  constexpr Vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
  // Left and top edges are inside, right and bottom edges outside, so that two rectangles
  // that touch never both hold a point.
  constexpr bool Contains(Vec2 point) const {
    return point.X >= X && point.X < X + Width && point.Y >= Y && point.Y < Y + Height;
  }
};

}  // namespace zr
