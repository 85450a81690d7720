/*
 * Keeps the enabled customizers in a list per engine and applies the current world customizer to
 * them. Enabling, starting and Reset force a new application, while CustomizeAll reaches the whole
 * list but lets those already up to date skip.
 */
#include "game/effects/PropertyCustomizer.hpp"

#include <algorithm>

#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "game/core/Game.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

void PropertyCustomizer::List::Add(PropertyCustomizer* c) {
  // Adding twice has no effect, so each is applied once per pass.
  if (std::find(customizers_.begin(), customizers_.end(), c) == customizers_.end()) customizers_.push_back(c);
}

void PropertyCustomizer::List::Remove(PropertyCustomizer* c) {
  auto it = std::find(customizers_.begin(), customizers_.end(), c);
  if (it != customizers_.end()) customizers_.erase(it);
}

void PropertyCustomizer::CustomizeAll(eng::Engine& engine) {
  List* list = eng::EngineLocal<List>::Find(engine);
  if (!list) return;
  // Applying may switch objects on or off, which changes the list: go over a copy.
  const std::vector<PropertyCustomizer*> all = list->All();
  for (PropertyCustomizer* c : all) c->Customize();
}

void PropertyCustomizer::Reset() {
  // Clearing it first defeats the early return in Customize.
  customizer_ = nullptr;
  Customize();
}

void PropertyCustomizer::Customize() {
  WorldCustomizer* current = Game::HasInstance() ? Game::Instance().CurrentCustomizer.Get() : nullptr;
  // Without a current customizer this never returns early, so each call searches the scene and
  // applies again.
  if (current && customizer_.Get() == current) return;
  customizer_ = current ? current : Owner().GetEngine().FindFirstLive<WorldCustomizer>();
  ++applied_;
  // Runs even when the search found nothing, so an Apply must cope with a null Customizer().
  Apply();
}

void PropertyCustomizer::OnStart() {
  Reset();
}

void PropertyCustomizer::OnEnable() {
  if (List* list = eng::EngineLocal<List>::Find(Owner().GetEngine())) list->Add(this);
  Reset();
}

void PropertyCustomizer::OnDisable() {
  if (List* list = eng::EngineLocal<List>::Find(Owner().GetEngine())) list->Remove(this);
}

void PropertyCustomizer::Describe(eng::TypeBuilder<PropertyCustomizer>& t) {
  t.Name("PropertyCustomizer").Base<eng::Component>();
}

}  // namespace quarn
