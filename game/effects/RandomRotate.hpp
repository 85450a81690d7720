#pragma once

#include "engine/object/Component.hpp"

namespace quarn {

// Turns a decoration upside down about the view axis once, with even odds, for variety.
class RandomRotate : public eng::ComponentOf<RandomRotate> {
 public:
  void OnStart() override;
  static void Describe(eng::TypeBuilder<RandomRotate>& t);
};

}  // namespace quarn
