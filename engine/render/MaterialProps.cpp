/*
 * Keeps named material properties in a fixed array whose first count_ entries are in use, searched
 * from the front.
 */
#include "engine/render/MaterialProps.hpp"

#include "engine/base/Log.hpp"

namespace eng {

// Matches by name alone, so a property that changes kind keeps its slot. A new slot is returned
// without its name or kind being set here.
MaterialProps::Entry& MaterialProps::Slot(NameId name) {
  for (int i = 0; i < count_; ++i)
    if (entries_[size_t(i)].name == name) return entries_[size_t(i)];
  if (count_ == Capacity) {
    Log::Warning("A material holds too many properties; the last one is replaced");
    return entries_[Capacity - 1];
  }
  return entries_[size_t(count_++)];
}

// A name held under another kind counts as absent.
const MaterialProps::Entry* MaterialProps::Find(NameId name, Kind kind) const {
  for (int i = 0; i < count_; ++i)
    if (entries_[size_t(i)].name == name && entries_[size_t(i)].kind == kind) return &entries_[size_t(i)];
  return nullptr;
}

bool MaterialProps::GetFloat(NameId name, float& out) const {
  const Entry* e = Find(name, Kind::Float);
  if (e) out = e->f;
  return e != nullptr;
}

bool MaterialProps::GetColor(NameId name, Rgba& out) const {
  const Entry* e = Find(name, Kind::Color);
  if (e) out = e->color;
  return e != nullptr;
}

int MaterialProps::GetTexture(NameId name) const {
  const Entry* e = Find(name, Kind::Texture);
  return e ? e->texture : 0;
}

void MaterialProps::Remove(NameId name) {
  for (int i = 0; i < count_; ++i)
    if (entries_[size_t(i)].name == name) {
      // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
      entries_[size_t(i)] = entries_[size_t(count_ - 1)];
      --count_;
      return;
    }
}

}  // namespace eng
