#pragma once
#include <string>

#include "engine/object/Component.hpp"

namespace quarn {

// How a character looks: the swatch of her colours (named like the character) and her hair shape.
// The world view draws any heroine without one as the default character.
class HeroineLook : public eng::ComponentOf<HeroineLook> {
 public:
  enum Hair { Bob = 0, Braids = 1, Bun = 2, Long = 3, Ponytail = 4, Pixie = 5 };

  std::string Character = "Ivy";
  Hair HairStyle = Bob;
  bool Crown = true;

  static void Describe(eng::TypeBuilder<HeroineLook>& t);
};

}  // namespace quarn

template <>
struct eng::EnumNames<quarn::HeroineLook::Hair> {
  static const std::vector<std::pair<std::string, quarn::HeroineLook::Hair>>* Get();
};
