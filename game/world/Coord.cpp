/*
 * Turns world positions into tile coordinates, subtracts coordinates even across sections, and
 * reads and writes them as JSON arrays. Subtracting across sections asks the live World for row
 * counts, so it gives Coord::None when there is no world or a section is missing. Same-section and
 * offset arithmetic needs no world.
 */
#include "game/world/Coord.hpp"

#include <cmath>

#include "engine/base/Json.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

Coord::Coord(eng::Vec2 v) : Section(-1), x(static_cast<int32_t>(v.x)), y(-static_cast<int32_t>(v.y)) {}
Coord::Coord(eng::Vec3 v) : Section(-1), x(static_cast<int32_t>(v.x)), y(-static_cast<int32_t>(v.y)) {}

namespace {

// Sum of the rows of sections [from, to); false when one of them is missing.
bool RowsBetween(int from, int to, int& rows) {
  if (!World::HasInstance()) return false;
  World& world = World::Instance();
  rows = 0;
  for (int i = from; i < to; ++i) {
    TileMap* map = world.GetSection(i);
    if (!map) return false;
    rows += map->Rows;
  }
  return true;
}

}  // namespace

Coord operator-(Coord a, Coord b) {
  if (a.Section < 0) return {b.Section, a.x - b.x, a.y - b.y};
  if (b.Section < 0) return {a.Section, a.x - b.x, a.y - b.y};
  if (a.Section == b.Section) return {-1, a.x - b.x, a.y - b.y};
  int rows = 0;
  int ay = a.y;
  // Restates a.y in b's section. With 10 rows in section 2, (2, 3, 9) - (3, 3, 1) gives ay = 9 -
  // 10 = -1 and the result (3, 0, -2): a lies two rows above b.
  if (a.Section < b.Section) {
    if (!RowsBetween(a.Section, b.Section, rows)) return Coord::None;
    ay -= rows;
  } else {
    if (!RowsBetween(b.Section, a.Section, rows)) return Coord::None;
    ay += rows;
  }
  return {b.Section, a.x - b.x, ay - b.y};
}

std::string Coord::ToString() const {
  return "(" + std::to_string(Section) + ", " + std::to_string(x) + ", " + std::to_string(y) + ")";
}

Coord Coord::Normalize() const {
  return World::Instance().NormalizeCoord(*this);
}

}  // namespace quarn

// On any other shape d keeps its old value; 2.0 does not count as an integer.
void eng::FieldTraits<quarn::Coord>::Load(quarn::Coord& d, FieldValue value, LoadContext& ctx) {
  const Json& j = value.Raw();
  auto isInt = [](const Json& v) { return v.is_number_integer(); };
  if (j.is_array() && j.size() == 2 && isInt(j[0]) && isInt(j[1])) {
    d = quarn::Coord(j[0].get<int32_t>(), j[1].get<int32_t>());
  } else if (j.is_array() && j.size() == 3 && isInt(j[0]) && isInt(j[1]) && isInt(j[2])) {
    d = quarn::Coord(j[0].get<int32_t>(), j[1].get<int32_t>(), j[2].get<int32_t>());
  } else {
    ctx.Problem("a coordinate must be [x, y] or [section, x, y], got " + j.dump());
  }
}

void eng::FieldTraits<quarn::Coord>::Save(const quarn::Coord& c, FieldOut out) {
  // An offset is written with its -1 in front, which Load reads back through the three-number
  // form.
  out.Raw() = Json::array({c.Section, c.x, c.y});
}
