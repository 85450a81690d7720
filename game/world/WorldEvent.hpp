#pragma once
#include <string>
#include <utility>
#include <vector>

namespace eng {
template <class E>
struct EnumNames;
}

namespace quarn {

// The tower variant in force.
enum class WorldEvent : int { Default = 0, Halloween = 1 };

}  // namespace quarn

template <>
struct eng::EnumNames<quarn::WorldEvent> {
  static const std::vector<std::pair<std::string, quarn::WorldEvent>>* Get();
};
