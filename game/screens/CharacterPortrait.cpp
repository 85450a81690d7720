/*
 * Draws a character as a paper doll made of separate art pieces. Pose is turned into an input for
 * HeroinePose, whose solution places, turns and orders the pieces. Draw looks the sprites up again
 * only when the character or hair style changes, while pose, scale and tint are read at each call.
 * TakeLookFrom may set hair and crown beforehand from scene data.
 */
#include "game/screens/CharacterPortrait.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/art/ArtLibrary.hpp"
#include "engine/input/Input.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/effects/HeroinePose.hpp"
#include "game/gui/GuiPainter.hpp"

namespace quarn {

namespace {
// Indexed by HeroinePose's piece numbers, so the order must match them. The two legs share one
// piece of art, and so do the two arms.
constexpr const char* Pieces[HeroinePose::Count] = {
    ".Parachute", ".Boots", ".Leg", ".Leg", ".Arm", ".Dress", ".Hair", ".Head", ".Crown", ".Arm", ".Hammer"};

// Pose 0, and any number without a case, keeps the default input. A further pose needs a case here
// and a higher PoseCount, or ChangePose never reaches it.
HeroinePose::Input PoseInput(int pose) {
  HeroinePose::Input in;
  switch (pose) {
    case 1:  // the hammer raised for a blow upwards
      in.blow = HeroinePose::Blow::Up;
      in.blowTime = in.hitDelay;
      break;
    case 2:  // wound up for a blow to the side
      in.blow = HeroinePose::Blow::Side;
      // Stops the blow at 35% of its delay: a hitDelay of 0.2 would give 0.07.
      in.blowTime = 0.35f * in.hitDelay;
      break;
    case 3:  // gliding under the parachute
      in.falling = true;
      in.parachute = 1;
      break;
    default:
      break;
  }
  return in;
}
}  // namespace

void CharacterPortrait::SetTrigger(const std::string& trigger) {
  if (trigger == ChangePoseTrigger) ChangePose();
}

void CharacterPortrait::TakeLookFrom(const eng::Json* scene) {
  // Every level is checked before it is read, so incomplete scene data leaves the look as it is.
  if (!scene || !scene->is_object()) return;
  auto roots = scene->find("roots");
  if (roots == scene->end() || !roots->is_array() || roots->empty() || !(*roots)[0].is_object()) return;
  auto components = (*roots)[0].find("components");
  if (components == (*roots)[0].end() || !components->is_array()) return;
  for (const eng::Json& c : *components) {
    if (!c.is_object() || c.value("type", std::string()) != "HeroineLook") continue;
    // Out of range styles are pulled in, so 7 becomes 5. The style thus stays a single digit, as
    // the key in Draw needs.
    if (auto h = c.find("HairStyle"); h != c.end() && h->is_number_integer())
      HairStyle = std::clamp(h->get<int>(), 0, 5);
    if (auto k = c.find("Crown"); k != c.end() && k->is_boolean()) Crown = k->get<bool>();
    return;
  }
}

void CharacterPortrait::Draw(GuiPainter& painter, int view, float depth) {
  eng::ArtLibrary& art = painter.Art();
  const std::string key = Character + char('0' + HairStyle);
  // "Ivy" with hair style 2 gives "Ivy2". The key holds at least the digit, so it differs from the
  // empty key_ at the first Draw and the sprites get looked up.
  if (key != key_) {
    key_ = key;
    // The head decides for the whole doll: a character without one in her own swatch is drawn
    // entirely in Ivy's, not in a mixture.
    const std::string& swatch =
        art.Find("Heroine.Head", 0, 0, Character) >= 0 ? Character : std::string("Ivy");
    for (int i = 0; i < HeroinePose::Count; ++i) {
      const int variant = i == HeroinePose::Hair ? HairStyle : 0;
      sprites_[i] = art.Find(std::string("Heroine") + Pieces[i], variant, 0, swatch);
    }
  }
  const auto pose = HeroinePose::Solve(PoseInput(Pose));
  const eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 p = t.Position(), s = t.LossyScale();
  // The signs are dropped, so a mirrored parent does not flip the doll: Scale 2 under a scale of
  // -0.5 gives 1.
  const eng::Vec2 scale{Scale * std::abs(s.x), Scale * std::abs(s.y)};
  const eng::Rgba color = Tinted();
  // Equal depths keep the order they were drawn in: the pieces go back to front.
  std::array<int, HeroinePose::Count> order{};
  for (int i = 0; i < HeroinePose::Count; ++i) order[size_t(i)] = i;
  // The greatest depth goes first. Depths 0.2, 0.5, 0.2 give the order 1, 0, 2; the stable sort
  // keeps pieces 0 and 2 in their order, so they don't swap between frames.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return pose[size_t(a)].depth > pose[size_t(b)].depth; });
  for (int i : order) {
    const HeroinePose::Placement& q = pose[size_t(i)];
    // A negative index means the art has no such piece; the rest of the doll is still drawn.
    if (!q.visible || sprites_[i] < 0) continue;
    if (i == HeroinePose::Crown && !Crown) continue;
    const eng::ArtSprite& sprite = art.Sprite(sprites_[i]);
    const eng::Vec2 at{p.x + q.offset.x * scale.x, p.y + q.offset.y * scale.y};
    painter.List().SpriteTurned(view, art.PageTexture(sprite.page), at,
                                {sprite.size.x * scale.x, sprite.size.y * scale.y}, q.rotation, false,
                                {color, painter.Layer(), depth}, sprite.rect);
  }
}

void CharacterPortrait::Describe(eng::TypeBuilder<CharacterPortrait>& t) {
  t.Name("CharacterPortrait").Base<GuiGraphic>();
  // The sprite key and indices are left out, as Draw works them out from these fields.
  t.Field("Character", &CharacterPortrait::Character);
  t.Field("HairStyle", &CharacterPortrait::HairStyle);
  t.Field("Crown", &CharacterPortrait::Crown);
  t.Field("Scale", &CharacterPortrait::Scale);
  t.Field("Pose", &CharacterPortrait::Pose);
}

}  // namespace quarn
