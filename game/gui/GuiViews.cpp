/*
 * Finds slots by comparing a name with the entries of FieldNames, whose index is also the index
 * into fields_.
 */
#include "game/gui/GuiViews.hpp"

#include "game/gui/GuiView.hpp"

namespace quarn {

int GuiViews::FieldIndex(std::string_view field) {
  for (size_t i = 0; i < FieldNames.size(); ++i)
    if (FieldNames[i] == field) return int(i);
  return -1;
}

// A later view with the same scene name replaces the slot's, while all_ keeps both.
void GuiViews::Register(std::string_view sceneName, GuiView& view) {
  if (const int i = FieldIndex(sceneName); i >= 0) fields_[size_t(i)] = &view;
  all_.push_back(&view);
}

GuiView* GuiViews::Get(std::string_view field) const {
  const int i = FieldIndex(field);
  return i < 0 ? nullptr : fields_[size_t(i)].Get();
}

}  // namespace quarn
