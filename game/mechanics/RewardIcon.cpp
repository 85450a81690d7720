/*
 * Replaces whatever hangs under an icon parent with a fresh, centred copy of the item's icon.
 */
#include "game/mechanics/RewardIcon.hpp"

#include "engine/assets/Cloner.hpp"
#include "engine/loop/Engine.hpp"
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

void RewardIcon::Clear(eng::SceneObject& parent) {
  for (eng::SceneObject* child : parent.Children())
    if (!child->Dead()) parent.GetEngine().Destroy(*child);
}

bool RewardIcon::Show(const ItemDef* item, eng::SceneObject* parent, eng::Vec3 scale) {
  if (!parent) return false;
  // Cleared before the item is checked, so a missing icon leaves the parent empty instead of
  // showing the old one.
  Clear(*parent);
  eng::SceneObject* icon = item ? item->Icon.Get() : nullptr;
  if (!icon) return false;
  eng::SceneObject& copy = eng::Cloner::Instantiate(*icon, parent, false);
  eng::Transform& t = copy.GetTransform();
  t.SetLocalPosition({});
  t.SetLocalRotation(eng::Quat{});
  t.SetLocalScale(scale);
  copy.SetActive(true);
  return true;
}

}  // namespace quarn
