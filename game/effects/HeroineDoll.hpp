#pragma once
#include "engine/object/Component.hpp"

namespace quarn {

// The heroine's side of her animation's clip events: the hammer's "Impact" event of every blow state
// marks the moment the head lands, which her drawer turns into a squash of the doll.
class HeroineDoll : public eng::ComponentOf<HeroineDoll> {
 public:
  void Impact();
  // Scaled time of the last impact; far in the past before the first.
  float LastImpact() const { return lastImpact_; }

  static void Describe(eng::TypeBuilder<HeroineDoll>& t);

 private:
  float lastImpact_ = -100;
};

}  // namespace quarn
