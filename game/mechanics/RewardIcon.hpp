#pragma once
#include "engine/base/Vec.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

class ItemDef;

// The icon a reward cube shows for its item: the item's icon template placed under the cube's icon
// parent, replacing what was there.
class RewardIcon {
 public:
  // False (and nothing placed) when there is no parent, no item or no icon for the item.
  static bool Show(const ItemDef* item, eng::SceneObject* parent, eng::Vec3 scale);
  static void Clear(eng::SceneObject& parent);
};

}  // namespace quarn
