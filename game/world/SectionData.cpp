/*
 * Looks a tag up by exact comparison in a linear scan.
 */
#include "game/world/SectionData.hpp"

#include <algorithm>

namespace quarn {

bool SectionData::HasTag(std::string_view tag) const {
  return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}

}  // namespace quarn
