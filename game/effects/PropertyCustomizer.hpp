#pragma once
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace quarn {

class WorldCustomizer;

// Something that takes properties from the day cycle's customizer in force. On its first frame and
// whenever it is switched on it joins the engine's list of enabled customizers, forgets the customizer
// it had and customizes itself again: during play, against the game controller's current customizer
// (nothing to do when that is the one it applied last); without a game, against any customizer of the
// scene. What applying means is up to the kind (Apply).
class PropertyCustomizer : public eng::ComponentOf<PropertyCustomizer> {
 public:
  // The enabled customizers of an engine, in the order they were switched on.
  class List {
   public:
    explicit List(eng::Engine&) { customizers_.reserve(32); }
    void Add(PropertyCustomizer* c);
    void Remove(PropertyCustomizer* c);
    const std::vector<PropertyCustomizer*>& All() const { return customizers_; }

   private:
    std::vector<PropertyCustomizer*> customizers_;
  };

  // Applies every enabled customizer of the engine again.
  static void CustomizeAll(eng::Engine& engine);
  // Forgets the customizer applied last and customizes again.
  void Reset();
  void Customize();
  // The customizer applied last (null before, or when there was none).
  WorldCustomizer* Customizer() const { return customizer_.Get(); }
  int Applied() const { return applied_; }

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<PropertyCustomizer>& t);

 protected:
  virtual void Apply() {}

 private:
  eng::Ref<WorldCustomizer> customizer_;
  int applied_ = 0;
};

}  // namespace quarn
