#pragma once
#include "engine/object/Component.hpp"

namespace quarn {

// One of the heroine's particle effects as gameplay drives it: bursts played, the emission switch of
// a looping effect, and clears. The emitter simulation is attached here once the engine has one.
class DiggerParticles : public eng::ComponentOf<DiggerParticles> {
 public:
  void Play() { ++playCount_; }
  void Clear() { ++clearCount_; }
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }
  int PlayCount() const { return playCount_; }
  int ClearCount() const { return clearCount_; }

  static void Describe(eng::TypeBuilder<DiggerParticles>& t) {
    t.Name("DiggerParticles").Base<eng::Component>();
    t.Field("Emitting", &DiggerParticles::emitting_);
  }

 private:
  bool emitting_ = false;
  int playCount_ = 0;
  int clearCount_ = 0;
};

}  // namespace quarn
