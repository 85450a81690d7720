/*
 * Supplies the side names and values behind TileSide's flag lists, leaving out None and All.
 */
#include "game/world/TileSide.hpp"

const std::vector<std::pair<std::string, quarn::TileSide>>* eng::EnumNames<quarn::TileSide>::Get() {
  using S = quarn::TileSide;
  static const std::vector<std::pair<std::string, S>> names = {
      {"Left", S::Left}, {"Right", S::Right}, {"Top", S::Top}, {"Down", S::Down}};
  return &names;
}
