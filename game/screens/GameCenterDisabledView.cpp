/*
 * Describes the notice to the type system, with NoticeView as its base and BackButton as a field.
 */
#include "game/screens/GameCenterDisabledView.hpp"

#include "engine/object/TypeInfo.hpp"

namespace quarn {

void GameCenterDisabledView::Describe(eng::TypeBuilder<GameCenterDisabledView>& t) {
  t.Name("GameCenterDisabledView").Base<NoticeView>();
  t.Field("BackButton", &GameCenterDisabledView::BackButton);
}

}  // namespace quarn
