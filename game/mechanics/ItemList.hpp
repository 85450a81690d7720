#pragma once
#include <string>
#include <vector>

#include "engine/object/SceneObject.hpp"

namespace quarn {

class ItemDef;

// The game's item list as content gives it ("items/items.json"): one object per entry, named after the
// item, carrying its ItemDef class with Cost (and Count for bombs). A broken entry is logged and left out;
// the rest are built.
class ItemList {
 public:
  static constexpr const char* DefaultPath = "items/items.json";

  // Builds the items as children of parent, in file order, and returns them.
  static std::vector<ItemDef*> Build(eng::SceneObject& parent, const std::string& path = DefaultPath);
  // The first item whose object name is name; null for an empty name, logged for an unknown one.
  static ItemDef* Find(const std::vector<ItemDef*>& items, const std::string& name);
};

}  // namespace quarn
