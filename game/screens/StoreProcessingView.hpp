#pragma once
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class Purchaser;

// What the store is doing for a purchase or a restore: a pulsing wait sign while it works, the store
// error with a button that closes it when it fails; nothing once a purchase completed or was cancelled.
// It holds every touch while it is up.
class StoreProcessingView : public eng::ComponentOf<StoreProcessingView, GuiView> {
 public:
  eng::Ref<GuiButton> BackButton;

  void ShowProcessing();
  void HideProcessing();
  void ShowStoreError();
  bool ErrorShown() const;
  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }

  // Hands the store's processing hooks to the view registered as "StoreProcessing", if there is one.
  static void Connect(Purchaser& store);

  static void Describe(eng::TypeBuilder<StoreProcessingView>& t);

 protected:
  void Setup() override;

 private:
  void Build();
  eng::Routine Pulse();

  eng::Ref<eng::SceneObject> wait_, error_, sign_;
  eng::RoutineHandle turning_;
  bool built_ = false;
};

}  // namespace quarn
