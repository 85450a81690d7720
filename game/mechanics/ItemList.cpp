/*
 * Turns the JSON item list into scene objects carrying ItemDef components and looks them up by
 * name. Build walks the array and hands each entry to BuildOne, which returns null for a broken
 * one, so the returned list holds no nulls.
 */
#include "game/mechanics/ItemList.hpp"

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/mechanics/BombDef.hpp"
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

namespace {
constexpr int kMaxItems = 64;

// A missing key or a non-integer number such as 2.5 gives the fallback.
int IntField(const eng::Json& entry, const char* key, int fallback) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

ItemDef* BuildOne(eng::SceneObject& parent, const eng::Json& entry, const std::vector<ItemDef*>& built,
                  const std::string& path) {
  eng::Engine& engine = parent.GetEngine();
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
      !entry.contains("class") || !entry["class"].is_string()) {
    eng::Log::Error(path + ": an item entry needs a \"name\" and a \"class\"");
    return nullptr;
  }
  std::string name = entry["name"].get<std::string>();
  std::string cls = entry["class"].get<std::string>();
  const eng::TypeInfo* type = engine.FindType(cls);
  // This check is what makes the static_cast to ItemDef below valid.
  if (!type || !type->IsA(eng::TypeOf<ItemDef>())) {
    eng::Log::Error(path + ": item " + name + " has no item class " + cls);
    return nullptr;
  }
  // All checks run before CreateObject, so a rejected entry leaves no object under parent.
  for (const ItemDef* item : built)
    if (item->Name() == name) {
      eng::Log::Error(path + ": item " + name + " is defined twice; the first one is kept");
      return nullptr;
    }
  eng::SceneObject& o = engine.CreateObject(name, &parent);
  auto& item = static_cast<ItemDef&>(o.AddByType(*type));
  // Out-of-range numbers are raised, not rejected: a Cost of -5 becomes 0, which makes StoreItem
  // false, and a bomb Count of 0 becomes 1.
  item.Cost = std::max(0, IntField(entry, "Cost", 0));
  if (auto* bomb = dynamic_cast<BombDef*>(&item)) bomb->Count = std::max(1, IntField(entry, "Count", 1));
  if (auto it = entry.find("Icon"); it != entry.end() && it->is_string())
    item.Icon = engine.Assets().Template(it->get<std::string>());
  return &item;
}
}  // namespace

std::vector<ItemDef*> ItemList::Build(eng::SceneObject& parent, const std::string& path) {
  std::vector<ItemDef*> items;
  const eng::Json* data = parent.GetEngine().Assets().Data(path);
  if (!data || !data->is_array()) {
    eng::Log::Error(path + ": the item list is missing or not a list; the game has no items");
    return items;
  }
  for (const eng::Json& entry : *data) {
    // The limit counts items built, not entries read: 64 good and 3 broken entries all get
    // processed, and a further entry after the 64th item ends the loop.
    if (static_cast<int>(items.size()) == kMaxItems) {
      eng::Log::Error(path + ": more than " + std::to_string(kMaxItems) + " items; the rest are left out");
      break;
    }
    if (ItemDef* item = BuildOne(parent, entry, items, path)) items.push_back(item);
  }
  return items;
}

ItemDef* ItemList::Find(const std::vector<ItemDef*>& items, const std::string& name) {
  if (name.empty()) return nullptr;
  for (ItemDef* item : items)
    if (item && item->Name() == name) return item;
  eng::Log::Error("Item " + name + " is not defined");
  return nullptr;
}

}  // namespace quarn
