#pragma once
#include <array>
#include <cstdint>

#include "engine/base/NameId.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class Animator;
}

namespace quarn {

// The animation parameters the heroine and the movers drive: latched triggers, bools and floats by
// name, held in a fixed table so setting them allocates nothing, and handed on to the engine animator
// of the character (Controller, by default the one on this object or below it) for every parameter its
// graph declares. Gameplay reads the state here either way; a trigger counts as set while the
// animator has not consumed it.
class DiggerAnimation : public eng::ComponentOf<DiggerAnimation> {
 public:
  static constexpr int kMaxParameters = 32;

  eng::Ref<eng::Animator> Controller;

  void OnCreate() override;
  void OnStart() override;

  void SetTrigger(eng::NameId name);
  void ResetTrigger(eng::NameId name);
  // Latched until reset; also counts every time it was set.
  bool IsTriggerSet(eng::NameId name) const;
  int TriggerCount(eng::NameId name) const;
  void SetBool(eng::NameId name, bool value);
  bool GetBool(eng::NameId name) const;
  void SetFloat(eng::NameId name, float value);
  float GetFloat(eng::NameId name) const;
  // The controller exists and plays (enabled on an active object; a ragdoll switches it off).
  bool IsActive() const;

  static void Describe(eng::TypeBuilder<DiggerAnimation>& t);

 private:
  struct Param {
    uint32_t id = 0;
    float f = 0;
    bool b = false;
    bool latched = false;
    int count = 0;
  };
  // The engine animator when its graph has the parameter.
  eng::Animator* Forward(eng::NameId name) const;
  Param* Find(eng::NameId name, bool create);
  const Param* Find(eng::NameId name) const;

  std::array<Param, kMaxParameters> params_{};
  int used_ = 0;
};

}  // namespace quarn
