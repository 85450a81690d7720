/*
 * Picks one child by weighted chance, leaving its renderer enabled and switching off those of its
 * siblings. Initialize builds the two lists and their total together; OnStart draws from them as
 * they stand and does not rebuild them, so they must be filled beforehand.
 */
#include "game/world/RandomChild.hpp"

#include "engine/base/Random.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/render/Renderer.hpp"

namespace quarn {

void RandomChildWeight::Describe(eng::TypeBuilder<RandomChildWeight>& t) {
  t.Name("RandomChildWeight").Base<eng::Component>();
  t.Field("Weight", &RandomChildWeight::Weight);
}

void RandomChild::Initialize() {
  Renderers.clear();
  Weights.clear();
  TotalWeight = 0;
  for (eng::SceneObject* child : Owner().Children()) {
    if (child->Dead()) continue;
    RandomChildWeight* w = child->Get<RandomChildWeight>();
    // Stored even if no renderer is found, so that index i means the same child in Renderers and
    // Weights.
    Renderers.emplace_back(child->GetInChildren<eng::Renderer>(eng::IncludeInactive::Yes));
    Weights.push_back(w ? w->Weight : 1.0f);
    TotalWeight += Weights.back();
  }
}

int RandomChild::Pick(float r) const {
  const int n = static_cast<int>(Renderers.size());
  for (int i = 0; i < n; ++i) {
    // With weights 1, 2, 1 and r = 2.5, r drops to 1.5, then to -0.5, so index 1 is returned.
    r -= i < static_cast<int>(Weights.size()) ? Weights[static_cast<size_t>(i)] : 1.0f;
    if (r <= 0) return i;
  }
  // Catches an r that rounding leaves just above 0 after the last weight; empty lists give -1.
  return n - 1;
}

void RandomChild::OnStart() {
  if (Renderers.empty()) return;
  int picked = Pick(Owner().GetEngine().SharedRandom().Range(0.0f, TotalWeight));
  for (int i = 0; i < static_cast<int>(Renderers.size()); ++i)
    if (eng::Renderer* r = Renderers[static_cast<size_t>(i)].Get()) r->SetEnabled(i == picked);
}

void RandomChild::Describe(eng::TypeBuilder<RandomChild>& t) {
  t.Name("RandomChild").Base<eng::Component>();
  t.Field("Renderers", &RandomChild::Renderers);
  t.Field("Weights", &RandomChild::Weights);
  t.Field("TotalWeight", &RandomChild::TotalWeight);
}

}  // namespace quarn
