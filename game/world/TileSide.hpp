#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {
template <class E>
struct EnumNames;
}

namespace quarn {

// Sides of a tile as a bit set; a combination indexes TileParts::Parts.
enum class TileSide : uint8_t { None = 0, Left = 1, Right = 2, Top = 4, Down = 8, All = 15 };

constexpr TileSide operator|(TileSide a, TileSide b) {
  return static_cast<TileSide>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr TileSide operator&(TileSide a, TileSide b) {
  return static_cast<TileSide>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr TileSide operator~(TileSide a) {
  return static_cast<TileSide>(~static_cast<uint8_t>(a) & 15);
}
constexpr bool Any(TileSide s) {
  return static_cast<uint8_t>(s) != 0;
}

}  // namespace quarn

// Written as the list of its sides: ["Left", "Top"], [] for none.
template <>
struct eng::EnumNames<quarn::TileSide> {
  static constexpr bool Flags = true;
  static const std::vector<std::pair<std::string, quarn::TileSide>>* Get();
};
