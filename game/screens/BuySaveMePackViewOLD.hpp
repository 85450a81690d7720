#pragma once
#include <array>
#include <vector>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"
#include "game/services/PackRecords.hpp"

namespace quarn {

class GuiButton;
class SaveMePackButtonOLD;
class TextSource;

// The heart packs offered to a player who chose to continue without enough hearts: the packs that
// cover what is missing (or the largest one), bought from the store; it ends once the player has
// enough hearts or cancels.
class BuySaveMePackViewOLD : public eng::ComponentOf<BuySaveMePackViewOLD, GuiView> {
 public:
  std::array<eng::Ref<SaveMePackButtonOLD>, 3> PackButtons;
  eng::Ref<GuiButton> CancelButton;
  eng::Ref<TextSource> Body;  // "missing"
  eng::Ref<eng::SceneObject> RemoveInterstitialsText;
  std::vector<SaveMePackOLD> Packs;

  // The packs to offer for `missing` hearts from a list ordered by size: the undiscounted ones in the
  // default world, the discounted ones during a world event; those of at least `missing`, else the
  // largest kept.
  static std::vector<SaveMePackOLD> ChoosePacks(const std::vector<SaveMePackOLD>& all, int missing,
                                                bool worldEvent);
  // Runs until the player has `cost` hearts or cancels.
  eng::Routine ShowRoutine(int cost);

  bool HandlesMenuButton() override { return Visible() && !Hiding(); }
  bool OnMenuButton() override;

  static void Describe(eng::TypeBuilder<BuySaveMePackViewOLD>& t);

 private:
  enum class State { Waiting, Buying, Bought, Cancelled };
  void RefreshBody(int cost);
  void Buy(const SaveMePackOLD& pack);
  void Cancel();

  State state_ = State::Waiting;
};

}  // namespace quarn
