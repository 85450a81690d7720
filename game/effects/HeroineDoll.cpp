/*
 * Stamps the scaled time at which a blow lands, so that a drawer can measure the time since.
 */
#include "game/effects/HeroineDoll.hpp"

#include "engine/loop/Time.hpp"

namespace quarn {

void HeroineDoll::Impact() {
  lastImpact_ = eng::Time::Now();
}

void HeroineDoll::Describe(eng::TypeBuilder<HeroineDoll>& t) {
  t.Name("HeroineDoll").Base<eng::Component>();
  t.Method("Impact", &HeroineDoll::Impact);
  t.Runtime("lastImpact", &HeroineDoll::lastImpact_);
}

}  // namespace quarn
