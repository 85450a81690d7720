#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/render/Renderer.hpp"

namespace quarn {

// A particle effect as gameplay drives it (the heroine's, and the debris and fire of breakables):
// bursts played, the emission switch of a looping effect, and clears. The emitter simulation is
// attached here once the engine has one.
class DiggerParticles : public eng::ComponentOf<DiggerParticles> {
 public:
  void Play() { ++playCount_; }
  void Clear() { ++clearCount_; }
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }
  int PlayCount() const { return playCount_; }
  int ClearCount() const { return clearCount_; }
  // Emission follows this renderer's shape (fire on a burning object); null: its own shape.
  eng::Ref<eng::Renderer> ShapeSource;

  static void Describe(eng::TypeBuilder<DiggerParticles>& t) {
    t.Name("DiggerParticles").Base<eng::Component>();
    t.Field("Emitting", &DiggerParticles::emitting_);
    t.Field("ShapeSource", &DiggerParticles::ShapeSource);
  }

 private:
  bool emitting_ = false;
  int playCount_ = 0;
  int clearCount_ = 0;
};

}  // namespace quarn
