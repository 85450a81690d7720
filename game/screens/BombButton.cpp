/*
 * Keeps a button's bomb count in step with the heroine and drops a bomb on a press. One Bomb
 * object is created at the first successful press and used again for later ones.
 */
#include "game/screens/BombButton.hpp"

#include "engine/assets/AssetDb.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/Game.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/Bomb.hpp"
#include "game/mechanics/Digger.hpp"

namespace quarn {

void BombButton::OnStart() {
  GuiButton::OnStart();
  Click = [this] { OnClick(); };
}

void BombButton::MakeBomb() {
  eng::Engine& engine = Owner().GetEngine();
  if (eng::SceneObject* tmpl = engine.Assets().Template(BombTemplatePath)) {
    bomb_ = eng::Instantiate(*tmpl, nullptr).Get<Bomb>();
  }
  // Covers both a missing template and one without a Bomb component; OnClick dereferences bomb_
  // right after this, so a bare Bomb stands in.
  if (!bomb_.Get()) {
    eng::Log::Error(std::string("No bomb in ") + BombTemplatePath, this);
    bomb_ = &engine.CreateObject("Bomb").Add<Bomb>();
  }
}

bool BombButton::OnClick() {
  Digger* heroine = Game::HasInstance() ? Game::Instance().Digger.Get() : nullptr;
  if (!heroine || heroine->Bombs <= 0) return false;
  if (!bomb_.Get()) MakeBomb();
  return bomb_->Drop(*heroine);
}

void BombButton::OnFrame() {
  GuiButton::OnFrame();
  const Digger* heroine = Game::HasInstance() ? Game::Instance().Digger.Get() : nullptr;
  const int bombs = heroine ? heroine->Bombs : 0;
  // LastBombs starts at -1, so the first frame writes the text even for zero bombs; later frames
  // write only on a change.
  if (bombs == LastBombs) return;
  LastBombs = bombs;
  if (TextSource* text = CountText.Get()) text->SetInteger("c", bombs);
}

void BombButton::Describe(eng::TypeBuilder<BombButton>& t) {
  t.Name("BombButton").Base<GuiButton>();
  t.Field("CountText", &BombButton::CountText);
}

}  // namespace quarn
