/*
 * Exposes the character, hair and crown fields to the type system and gives the hair shapes their
 * text names.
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

const std::vector<std::pair<std::string, quarn::HeroineLook::Hair>>*
eng::EnumNames<quarn::HeroineLook::Hair>::Get() {
  using H = quarn::HeroineLook;
  // Built on the first call and kept for the program's life, so the returned pointer stays valid.
  static const std::vector<std::pair<std::string, H::Hair>> names = {
      {"Bob", H::Bob},   {"Braids", H::Braids},     {"Bun", H::Bun},
      {"Long", H::Long}, {"Ponytail", H::Ponytail}, {"Pixie", H::Pixie}};
  return &names;
}
