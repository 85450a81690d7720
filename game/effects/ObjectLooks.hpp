#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/SceneObject.hpp"
#include "game/effects/ObjectLook.hpp"

namespace quarn {

struct DrawContext;

// Resolves each object's look once per name and tower bank: which drawer draws it and with which
// sprites of the art (named like the object, or like its alias). An object whose name has no recipe is
// drawn as the placeholder and logged once.
class ObjectLooks {
 public:
  ObjectLooks() { looks_.reserve(128); }

  // Objects named `objectName` draw as the recipe `recipe` (hand-built sections, tests).
  void Alias(const std::string& objectName, const std::string& recipe);
  // Objects of these names are never drawn (something else draws over their cells).
  void SetHidden(std::vector<std::string> names);
  // Template ids of the tower's border tiles, drawn as tiles whatever they are.
  void SetBorderIds(const std::vector<std::string>* ids) { borderIds_ = ids; }

  const ObjectLook& Of(const eng::SceneObject& o, const DrawContext& ctx);
  void Forget() { looks_.clear(); }

 private:
  DrawnAs KindOf(const eng::SceneObject& o, const ObjectLook& look, const std::string& name) const;

  std::unordered_map<uint64_t, ObjectLook> looks_;
  std::unordered_map<uint32_t, std::string> aliases_;
  std::vector<std::string> hidden_;
  const std::vector<std::string>* borderIds_ = nullptr;
};

}  // namespace quarn
