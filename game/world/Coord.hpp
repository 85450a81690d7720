#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Vec.hpp"
#include "engine/object/TypeInfo.hpp"

namespace quarn {

// A tile of the tower: section index, column and row. Rows grow downwards, so world up is row -1.
// A Section of -1 makes the value a relative offset.
struct Coord {
  int32_t Section = -1;
  int32_t x = 0;
  int32_t y = 0;

  constexpr Coord() = default;
  constexpr Coord(int32_t section, int32_t x_, int32_t y_) : Section(section), x(x_), y(y_) {}
  constexpr Coord(int32_t x_, int32_t y_) : Section(-1), x(x_), y(y_) {}
  // Truncates toward zero; world up is row -1.
  explicit Coord(eng::Vec2 v);
  explicit Coord(eng::Vec3 v);

  static const Coord None;
  static const Coord Right;
  static const Coord Left;
  static const Coord Up;
  static const Coord Down;

  // Keeps the larger section: adding an offset to a coordinate keeps the coordinate's section.
  friend constexpr Coord operator+(Coord a, Coord b) {
    return {a.Section > b.Section ? a.Section : b.Section, a.x + b.x, a.y + b.y};
  }
  // Across two sections the result is expressed in b's section (needs the world's section list).
  friend Coord operator-(Coord a, Coord b);

  friend constexpr bool operator==(Coord a, Coord b) {
    return a.Section == b.Section && a.x == b.x && a.y == b.y;
  }
  friend constexpr bool operator!=(Coord a, Coord b) { return !(a == b); }

  int32_t Hash() const { return Section * 1000000 + x * 1000 + y; }
  std::string ToString() const;
  // World::Instance().NormalizeCoord(*this).
  Coord Normalize() const;
};

inline constexpr Coord Coord::None{-1, 0, 0};
inline constexpr Coord Coord::Right{-1, 1, 0};
inline constexpr Coord Coord::Left{-1, -1, 0};
inline constexpr Coord Coord::Up{-1, 0, -1};
inline constexpr Coord Coord::Down{-1, 0, 1};

}  // namespace quarn

template <>
struct std::hash<quarn::Coord> {
  size_t operator()(const quarn::Coord& c) const noexcept { return static_cast<size_t>(c.Hash()); }
};

// Content writes a coordinate as [x, y] (an offset) or [section, x, y].
template <>
struct eng::FieldTraits<quarn::Coord> {
  static void Copy(quarn::Coord& d, const quarn::Coord& s, const CloneMap&) { d = s; }
  static void Load(quarn::Coord& d, FieldValue j, LoadContext& ctx);
  static void Save(const quarn::Coord& c, FieldOut out);
};
