#pragma once
#include <array>
#include <cstdint>

#include "engine/base/NameId.hpp"
#include "engine/object/Component.hpp"

namespace quarn {

// The animation parameters the heroine and the movers drive: latched triggers, bools and floats by
// name, held in a fixed table so setting them allocates nothing. It stands where the character's
// animation controller sits; the engine-backed controller forwards from here once it is wired, and
// gameplay reads its state the same way either way.
class DiggerAnimation : public eng::ComponentOf<DiggerAnimation> {
 public:
  static constexpr int kMaxParameters = 32;

  void SetTrigger(eng::NameId name);
  void ResetTrigger(eng::NameId name);
  // Latched until reset; also counts every time it was set.
  bool IsTriggerSet(eng::NameId name) const;
  int TriggerCount(eng::NameId name) const;
  void SetBool(eng::NameId name, bool value);
  bool GetBool(eng::NameId name) const;
  void SetFloat(eng::NameId name, float value);
  float GetFloat(eng::NameId name) const;
  // The controller exists and plays (enabled on an active object).
  bool IsActive() const { return ActiveAndEnabled(); }

  static void Describe(eng::TypeBuilder<DiggerAnimation>& t);

 private:
  struct Param {
    uint32_t id = 0;
    float f = 0;
    bool b = false;
    bool latched = false;
    int count = 0;
  };
  Param* Find(eng::NameId name, bool create);
  const Param* Find(eng::NameId name) const;

  std::array<Param, kMaxParameters> params_{};
  int used_ = 0;
};

}  // namespace quarn
