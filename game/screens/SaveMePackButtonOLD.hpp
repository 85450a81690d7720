#pragma once
#include <optional>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/services/PackRecords.hpp"

namespace quarn {

class TextSource;

// A heart pack on the pack view: its size, its store price and its discount badge.
class SaveMePackButtonOLD : public eng::ComponentOf<SaveMePackButtonOLD, GuiButton> {
 public:
  std::optional<SaveMePackOLD> Pack;
  eng::Ref<TextSource> SaveMeCount;  // "c"
  eng::Ref<TextSource> Price;        // "c"
  eng::Ref<TextSource> Discount;     // "discount"

  void Setup(const SaveMePackOLD& pack);

  static void Describe(eng::TypeBuilder<SaveMePackButtonOLD>& t);

 protected:
  using GuiButton::Setup;
};

}  // namespace quarn
