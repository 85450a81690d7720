#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/services/IAP.hpp"

namespace eng {
class Engine;
}

namespace quarn {

class StarterPackIAP;

// The store catalogue, built once per engine: the premium packs, the save-me packs, one entry per
// enabled character, then the three starter packs. Empty on desktop players, which have no store.
class IAPs {
 public:
  explicit IAPs(eng::Engine& engine);
  static IAPs& Of(eng::Engine& engine);

  static bool UseIAPs(const eng::Engine& engine);
  const std::vector<std::unique_ptr<IAP>>& List();
  IAP* Find(const std::string& productId);
  // Discount 0 at tier 8, 25 at tier 6, 50 at tier 4, in this order.
  const std::vector<StarterPackIAP*>& StarterPackList();

 private:
  void Build();

  eng::Engine& engine_;
  bool built_ = false;
  std::vector<std::unique_ptr<IAP>> list_;
  std::vector<StarterPackIAP*> starterPacks_;
};

}  // namespace quarn
