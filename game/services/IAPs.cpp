/*
 * Builds the store catalogue on first use and answers lookups from it. Find and StarterPackList
 * both go through List, which runs Build once, so any of the three may be called first. The
 * catalogue owns its entries; the starter packs are also kept as plain pointers into it.
 */
#include "game/services/IAPs.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "game/progression/Characters.hpp"
#include "game/services/CharacterIAP.hpp"
#include "game/services/HardCurrencyPackIAP.hpp"
#include "game/services/SaveMePackIAP.hpp"
#include "game/services/StarterPackIAP.hpp"

namespace quarn {

IAPs::IAPs(eng::Engine& engine) : engine_(engine) {}

IAPs& IAPs::Of(eng::Engine& engine) {
  return eng::EngineLocal<IAPs>::Of(engine);
}

bool IAPs::UseIAPs(const eng::Engine& engine) {
  return !engine.Config().profile.desktopPlayer;
}

const std::vector<std::unique_ptr<IAP>>& IAPs::List() {
  if (!built_) Build();
  return list_;
}

void IAPs::Build() {
  // Set before the platform check, so the empty catalogue of a desktop player is final too.
  built_ = true;
  if (!UseIAPs(engine_)) return;
  for (const HardCurrencyPack& p : HardCurrencyPacks::List(engine_))
    list_.push_back(std::make_unique<HardCurrencyPackIAP>(p));
  for (const SaveMePackOLD& p : SaveMePacksOLD::List(engine_))
    list_.push_back(std::make_unique<SaveMePackIAP>(p));
  // Characters must exist before the first List call to be included, since the catalogue is not
  // rebuilt.
  if (Characters::HasInstance())
    for (const Character& c : Characters::Instance().List)
      list_.push_back(std::make_unique<CharacterIAP>(c.Name));
  for (auto [discount, tier] : {std::pair{0, 8}, std::pair{25, 6}, std::pair{50, 4}}) {
    auto pack = std::make_unique<StarterPackIAP>(discount, tier);
    // Taken before the move; the pointer stays valid because the entry itself stays put when list_
    // grows.
    starterPacks_.push_back(pack.get());
    list_.push_back(std::move(pack));
  }
}

IAP* IAPs::Find(const std::string& productId) {
  for (const auto& entry : List())
    if (entry->ProductId() == productId) return entry.get();
  return nullptr;
}

const std::vector<StarterPackIAP*>& IAPs::StarterPackList() {
  List();
  return starterPacks_;
}

}  // namespace quarn
