/*
 * Registers the speed, direction, gap and phase settings under their member names, with
 * WorldObject as the base type.
 */
#include "game/enemies/ArrowSource.hpp"

namespace quarn {

void ArrowSource::Describe(eng::TypeBuilder<ArrowSource>& t) {
  t.Name("ArrowSource").Base<WorldObject>();
  t.Field("Speed", &ArrowSource::Speed);
  t.Field("Direction", &ArrowSource::Direction);
  t.Field("Period", &ArrowSource::Period);
  t.Field("Offset", &ArrowSource::Offset);
}

}  // namespace quarn
