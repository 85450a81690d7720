#include <string>

#include "engine/base/Log.hpp"

namespace eng {
// Replaced when the object model lands.
std::string ObjectToString(const Object*) { return {}; }
}  // namespace eng
