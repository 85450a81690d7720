/*
 * Publishes the three fields of a character's look under the names that outside data uses.
 */
#include "game/effects/HeroineLook.hpp"

namespace quarn {

void HeroineLook::Describe(eng::TypeBuilder<HeroineLook>& t) {
  t.Name("HeroineLook").Base<eng::Component>();
  t.Field("Character", &HeroineLook::Character);
  t.Field("HairStyle", &HeroineLook::HairStyle);
  t.Field("Crown", &HeroineLook::Crown);
}

}  // namespace quarn
