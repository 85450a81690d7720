#pragma once
#include <string>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class ClipPlayer;
}

namespace quarn {

class Digger;

// A shop inside the tower: the item it shows is bought with the coins of the run by breaking it.
// An item that is free comes with an advert instead of a price. A cube she cannot pay for does not
// break; a vertical blow at it answers why.
class StoreCube : public eng::ComponentOf<StoreCube, WorldObject> {
 public:
  static constexpr int MaxFillPicks = 100;
  static constexpr float ActivateDelay = 0.2f;

  eng::Ref<eng::SceneObject> IconParent;
  eng::Vec3 IconScale{1, 1, 1};
  eng::Ref<eng::SceneObject> CostContainer;
  eng::Ref<eng::SceneObject> AdContainer;
  eng::Ref<eng::SceneObject> AdPopover;
  eng::Ref<eng::ClipPlayer> NotEnoughUpSequence;
  eng::Ref<eng::ClipPlayer> NotEnoughDownSequence;
  // The text of the price badge, and the localisation key of the message shown after a refused blow.
  std::string CostText;
  std::string Message;

  ItemDef* Item() const { return item_.Get(); }
  int Price() const { return cost_; }

  // Hands an item to each cube of a newly built section, all different, shuffled.
  static void ChooseItems(const std::vector<StoreCube*>& cubes);
  // The items of the last ChooseItems, shared by the cubes of that section.
  static const std::vector<ItemDef*>& ChosenItems() { return chosenItems_; }
  void Choose(ItemDef& item);
  void ShowAnimated();
  void HideAnimated();

  bool BreakableBy(WorldObject* hitter) override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;
  void OnStart() override;
  void OnFixedStep() override;

  static void Describe(eng::TypeBuilder<StoreCube>& t);

 private:
  static eng::Routine ActivateLater(eng::Ref<Digger> digger, eng::Ref<ItemDef> item);
  bool HeroineAbove() const;
  bool AdPopoverInUse() const;
  void Refuse(eng::Vec3 direction, const Digger& digger);

  static std::vector<ItemDef*> chosenItems_;
  eng::Ref<ItemDef> item_;
  int cost_ = 0;
};

}  // namespace quarn
