/*
 * Ties the crusher base's direction, period and offset to the names under which they are
 * registered.
 */
#include "game/enemies/ThwompCube.hpp"

namespace quarn {

void ThwompCube::Describe(eng::TypeBuilder<ThwompCube>& t) {
  t.Name("ThwompCube").Base<WorldObject>();
  t.Field("Direction", &ThwompCube::Direction);
  t.Field("Period", &ThwompCube::Period);
  t.Field("Offset", &ThwompCube::Offset);
}

}  // namespace quarn
