/*
 * Builds one card of the character grid out of panels, icons and text, and changes its look as the
 * save, the focus or a borrowing screen demands. Build makes the object tree and fills in the
 * references. Setup then records the resting places and ring colours that Reset and LightFrame put
 * back, so it has to run before the card is moved or lit. SetupFrame reads the character's state
 * from the save and hands it to ApplyFrame, which does the painting. SetupBuy and SetupGet switch
 * the highlight parts on, and Reset undoes both.
 */
#include "game/screens/CharacterSelectItem.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/CharacterPortrait.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ShopPalette.hpp"

namespace quarn {

using P = ShopPalette;

namespace {
constexpr eng::Rgba Shadowed{120, 116, 150, 255};
constexpr eng::Rgba Dim{10, 10, 22, 215};
constexpr eng::Rgba Rim{255, 255, 255, 70};
constexpr eng::Rgba Flashy{255, 250, 225, 230};
constexpr eng::Rgba Glow{255, 226, 140, 150};
constexpr eng::Rgba PlateColor{40, 34, 64, 255};
constexpr float GetNearer = 3, PlateNearer = 9;

// A hollow rectangle: four bars round a w x h hole.
eng::SceneObject& Border(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, float w, float h,
                         float thick, eng::Rgba color) {
  eng::SceneObject& o = ScreenBuilder::Object(parent, name, at);
  // The bars lie outside the hole, and the top and bottom ones are longer by two thicknesses to
  // fill the corners. A 2.8 x 3.6 hole with bars 0.12 thick gets a top bar 3.04 wide, centred 1.86
  // above the middle.
  ScreenBuilder::Panel(o, "Top", {0, (h + thick) / 2, 0}, {w + 2 * thick, thick}, color);
  ScreenBuilder::Panel(o, "Bottom", {0, -(h + thick) / 2, 0}, {w + 2 * thick, thick}, color);
  ScreenBuilder::Panel(o, "Left", {-(w + thick) / 2, 0, 0}, {thick, h}, color);
  ScreenBuilder::Panel(o, "Right", {(w + thick) / 2, 0, 0}, {thick, h}, color);
  // The panel border is held to half the bar's thickness, so the borders of two opposite edges
  // cannot overlap: 0.06 for a bar of 0.12.
  for (eng::SceneObject* bar : o.Children())
    if (auto* p = bar->Get<GuiPanel>()) p->Border = std::min(0.4f, thick / 2);
  return o;
}
}  // namespace

// Turns "AbcSelect" into "Abc". A name without the suffix comes back whole, and one that is just
// the suffix gives an empty string.
std::string CharacterSelectItem::CharacterName() const {
  const std::string& name = Owner().Name();
  const std::string suffix = Suffix;
  if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    return name.substr(0, name.size() - suffix.size());
  return name;
}

// These strings double as the names of the children under States that ApplyFrame compares against,
// so a change here has to be made in Build too.
const char* CharacterSelectItem::StateName(State s) {
  switch (s) {
    case State::Unlocked:
      return "Unlocked";
    case State::Free:
      return "Free";
    case State::Locked:
      break;
  }
  return "Locked";
}

void CharacterSelectItem::Setup() {
  // A second run could record places already shifted by SetupGet, or ring colours already lit, as
  // the ones to return to.
  if (setUp_) return;
  setUp_ = true;
  if (Characters::HasInstance())
    if (const Character* c = Characters::Instance().ByName(CharacterName()); c && NamePlate)
      NamePlate->SetLocalizedKey(c->NameLocalizedKey());
  // Shares its indices with adjustableLocalPositions_; these four are the parts SetupGet moves.
  adjustables_ = {PlateContent, Flash, Frame, Mask};
  for (size_t i = 0; i < adjustables_.size(); ++i)
    if (eng::SceneObject* o = adjustables_[i].Get())
      adjustableLocalPositions_[i] = o->GetTransform().LocalPosition();
  if (eng::SceneObject* frame = Frame.Get()) {
    // Walks the Frame object and everything below it with an explicit stack, keeping each panel
    // with the colour it has now.
    std::vector<eng::SceneObject*> open{frame};
    while (!open.empty()) {
      eng::SceneObject* o = open.back();
      open.pop_back();
      if (GuiPanel* p = o->Get<GuiPanel>()) ring_.emplace_back(p, p->Color);
      for (eng::SceneObject* c : o->Children()) open.push_back(c);
    }
  }
}

void CharacterSelectItem::OnFrame() {
  const GuiButton* button = SelectButton.Get();
  // The ring list is empty before Setup. Counting the card as lit by then would set lit_ with
  // nothing painted, and the ring would stay unlit until the next change.
  const bool lit = setUp_ && button && button->Highlighted();
  if (lit != lit_) LightFrame(lit);
}

void CharacterSelectItem::LightFrame(bool lit) {
  lit_ = lit;
  for (auto& [ref, own] : ring_)
    if (GuiPanel* p = ref.Get()) p->Color = lit ? HighlightColor : own;
}

void CharacterSelectItem::SetupFrame(const Materials& materials) {
  SaveGame& save = SaveGame::Instance();
  const std::string name = CharacterName();
  // Ownership is asked first, so a character who is rescued but not owned still shows as Locked.
  ApplyFrame(!save.CharacterOwned(name)    ? State::Locked
             : save.CharacterRescued(name) ? State::Free
                                           : State::Unlocked,
             materials);
}

void CharacterSelectItem::ApplyFrame(State state, const Materials& materials) {
  // Stored before the frame is checked: with no frame, CurrentState still reports the new state
  // although portrait and overlays are left as they were.
  state_ = state;
  GuiPanel* frame = CharacterFrame.Get();
  if (!frame) {
    eng::Log::Error(std::string("Null frame in CharacterSelectItem ") + StateName(state_), this);
    return;
  }
  frame->Color = state_ == State::Locked ? materials.Locked
                 : state_ == State::Free ? materials.Free
                                         : materials.Unlocked;
  // A locked character stays in the shade.
  if (CharacterPortrait* picture = Animator.Get())
    picture->Color = state == State::Locked ? Shadowed : eng::Rgba{255, 255, 255, 255};
  if (eng::SceneObject* states = StatesParent.Get())
    for (eng::SceneObject* child : states->Children()) {
      // This child stands for no state, so it keeps whatever activity it has; without the skip it
      // would be switched off on each call.
      if (child->Name() == "Effect") continue;
      child->SetActive(child->Name() == StateName(state_));
    }
}

// Only the surroundings are darkened here; no part is moved.
void CharacterSelectItem::SetupBuy() {
  if (eng::SceneObject* o = MaskComplement.Get()) o->SetActive(true);
}

void CharacterSelectItem::SetupGet() {
  auto nearer = [](eng::Ref<eng::SceneObject>& ref, float by) {
    if (eng::SceneObject* o = ref.Get()) o->GetTransform().Translate({0, 0, -by});
  };
  // Lower depth is nearer. A step of 3 brings these parts in front of MaskComplement, which sits
  // at -1, and the plate's step of 9 keeps it ahead of them. The steps add up, so call Reset
  // before using this again.
  nearer(Flash, GetNearer);
  nearer(Frame, GetNearer);
  nearer(Mask, GetNearer);
  nearer(PlateContent, PlateNearer);
  // Frame is missing from this list, and from the one in Reset, because it stays on all the time.
  for (auto* ref : {&Effect, &Flash, &Mask, &MaskComplement})
    if (eng::SceneObject* o = ref->Get()) o->SetActive(true);
}

// Writes the recorded places back instead of reversing the steps, so repeated calls do no harm.
// State, frame colour and ring light are left alone.
void CharacterSelectItem::Reset() {
  for (size_t i = 0; i < adjustables_.size(); ++i)
    if (eng::SceneObject* o = adjustables_[i].Get())
      o->GetTransform().SetLocalPosition(adjustableLocalPositions_[i]);
  for (auto* ref : {&Effect, &Flash, &Mask, &MaskComplement})
    if (eng::SceneObject* o = ref->Get()) o->SetActive(false);
}

void CharacterSelectItem::ChangePose() {
  if (CharacterPortrait* a = Animator.Get()) a->SetTrigger(CharacterPortrait::ChangePoseTrigger);
}

CharacterSelectItem& CharacterSelectItem::Build(eng::SceneObject& parent, const std::string& name,
                                                eng::Vec3 at) {
  constexpr float w = CardWidth, h = CardHeight;
  // CharacterName cuts this suffix off again to find the character in the catalogue and the save.
  eng::SceneObject& o = ScreenBuilder::Object(parent, name + Suffix, at);
  // Behind the card: the glow of the get look.
  eng::SceneObject& effect = ScreenBuilder::Object(o, "Effect", {0, 0, 1.5f});
  ScreenBuilder::Panel(effect, "Glow", {0, 0, 0}, {w + 0.9f, h + 0.9f}, Glow);
  // Everything round the card darkens while a screen borrows it.
  eng::SceneObject& complement = ScreenBuilder::Object(o, "MaskComplement", {0, 0, -1});
  // The four panels leave a hole of 3.2 x 4.0 round the 2.5 x 3.3 card. The side panels are only
  // as tall as the hole, so the translucent pieces do not overlap and darken a strip twice. Above
  // runs from 2 to 42 over the card's centre.
  constexpr float far = 40, hw = w / 2 + 0.35f, hh = h / 2 + 0.35f;
  ScreenBuilder::Panel(complement, "Above", {0, hh + far / 2, 0}, {2 * far, far}, Dim);
  ScreenBuilder::Panel(complement, "Below", {0, -hh - far / 2, 0}, {2 * far, far}, Dim);
  ScreenBuilder::Panel(complement, "Left", {-hw - far / 2, 0, 0}, {far, 2 * hh}, Dim);
  ScreenBuilder::Panel(complement, "Right", {hw + far / 2, 0, 0}, {far, 2 * hh}, Dim);
  eng::SceneObject& mask = Border(o, "Mask", {0, 0, 0.2f}, w + 0.3f, h + 0.3f, 0.12f, Glow);

  // The card itself is the item's frame, so a placeholder keeps it with every part switched off.
  auto& frame = o.Add<GuiPanel>();
  frame.Size = {w, h};
  eng::SceneObject& button = eng::Engine::Current().CreateObject("Button", &o);
  button.SetLayer(Gui::kGuiLayer);
  button.GetTransform().SetLocalPosition({0, 0, -0.1f});
  // Besides taking taps, this box is the size by which CharacterSelectView scales the card to fit
  // a slot.
  button.Add<eng::BoxCollider2D>().Size = {w, h};
  eng::SceneObject& picture = ScreenBuilder::Object(button, "Portrait", {0, -0.35f, 0});
  auto& portrait = picture.Add<CharacterPortrait>();
  portrait.Character = name;
  portrait.Scale = 2.4f;
  eng::SceneObject& states = ScreenBuilder::Object(o, "States", {0, 0, -0.2f});
  eng::SceneObject& locked = ScreenBuilder::Object(states, "Locked", {0, 0, 0});
  ScreenBuilder::Icon(locked, "LockIcon", {w / 2 - 0.45f, h / 2 - 0.45f, -0.05f}, 0.7f);
  // Left empty: an unlocked card is told apart by its frame colour and has no icon.
  ScreenBuilder::Object(states, "Unlocked", {0, 0, 0});
  eng::SceneObject& free = ScreenBuilder::Object(states, "Free", {0, 0, 0});
  ScreenBuilder::Icon(free, "FreeIcon", {w / 2 - 0.45f, h / 2 - 0.45f, -0.05f}, 0.7f);
  ScreenBuilder::Object(states, "Effect", {0, 0, 0});
  GuiButton& select = button.Add<GuiButton>();

  // The ring lies inside the card, 2.4 x 3.2 at its outer edge, while Flash and Mask surround it.
  eng::SceneObject& frameRing = Border(o, "Frame", {0, 0, -0.05f}, w - 0.22f, h - 0.22f, 0.06f, Rim);
  eng::SceneObject& flash = Border(o, "Flash", {0, 0, 0.05f}, w + 0.2f, h + 0.2f, 0.1f, Flashy);
  eng::SceneObject& plate = ScreenBuilder::Object(o, "PlateContent", {0, -h / 2 - 0.05f, -0.4f});
  ScreenBuilder::Panel(plate, "Plate", {0, 0, 0.1f}, {w - 0.1f, 0.62f}, PlateColor);
  TextSource& nameText =
      ScreenBuilder::Text(plate, "NamePlate", {0, 0.02f, 0}, "Character" + name, 0.36f, P::White);

  auto& item = o.Add<CharacterSelectItem>();
  item.CharacterFrame = &frame;
  item.SelectButton = &select;
  item.PlateContent = &plate;
  item.NamePlate = &nameText;
  item.StatesParent = &states;
  item.Effect = &effect;
  item.Flash = &flash;
  item.Frame = &frameRing;
  item.MaskComplement = &complement;
  item.Mask = &mask;
  item.Animator = &portrait;
  // The parts that SetupBuy and SetupGet switch on start hidden, so a fresh card looks like one
  // after Reset.
  effect.SetActive(false);
  complement.SetActive(false);
  mask.SetActive(false);
  flash.SetActive(false);
  return item;
}

// Registers the references Build fills in; what Setup gathers is not among the fields.
void CharacterSelectItem::Describe(eng::TypeBuilder<CharacterSelectItem>& t) {
  t.Name("CharacterSelectItem").Base<eng::Component>();
  t.Field("CharacterFrame", &CharacterSelectItem::CharacterFrame)
      .Field("SelectButton", &CharacterSelectItem::SelectButton)
      .Field("PlateContent", &CharacterSelectItem::PlateContent)
      .Field("NamePlate", &CharacterSelectItem::NamePlate)
      .Field("StatesParent", &CharacterSelectItem::StatesParent)
      .Field("Effect", &CharacterSelectItem::Effect)
      .Field("Flash", &CharacterSelectItem::Flash)
      .Field("Frame", &CharacterSelectItem::Frame)
      .Field("MaskComplement", &CharacterSelectItem::MaskComplement)
      .Field("Mask", &CharacterSelectItem::Mask)
      .Field("Animator", &CharacterSelectItem::Animator);
}

}  // namespace quarn
