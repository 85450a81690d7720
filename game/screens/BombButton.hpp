#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/mechanics/Bomb.hpp"

namespace quarn {

class TextSource;

// The bomb button: shows how many bombs the heroine carries and drops one on her cell when pressed
// (the GUI root also presses it for a submit with nothing focused). The one bomb object is made from
// the bomb template on the first frame and reused for every throw.
class BombButton : public eng::ComponentOf<BombButton, GuiButton> {
 public:
  static constexpr const char* BombTemplatePath = "templates/Bomb.json";

  eng::Ref<TextSource> CountText;
  int LastBombs = -1;

  Bomb* TheBomb() const { return bomb_.Get(); }
  // Drops a bomb when she carries one; false when nothing happened.
  bool OnClick();

  void OnStart() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<BombButton>& t);

 private:
  void MakeBomb();

  eng::Ref<Bomb> bomb_;
};

}  // namespace quarn
