#pragma once
#include "engine/object/Component.hpp"

namespace quarn {

// Marks an object whose texts are not to be localised (content tools read it; the game does not).
class DontLocalize : public eng::ComponentOf<DontLocalize> {
 public:
  static void Describe(eng::TypeBuilder<DontLocalize>& t) { t.Name("DontLocalize").Base<eng::Component>(); }
};

}  // namespace quarn
