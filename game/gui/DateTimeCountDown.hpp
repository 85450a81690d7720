#pragma once
#include <functional>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/platform/DateTime.hpp"

namespace quarn {

class TextSource;

// A text showing the time left until a moment (placeholder "t", compact form), with an action that
// runs once when the moment has passed.
class DateTimeCountDown : public eng::ComponentOf<DateTimeCountDown> {
 public:
  eng::Ref<TextSource> m_Text;
  eng::DateTime End;
  std::function<void()> OnEnd;

  void Setup(eng::DateTime end, std::function<void()> onEnd);
  bool Ended() const { return ended_; }

  void OnFrame() override;

  static void Describe(eng::TypeBuilder<DateTimeCountDown>& t);

 private:
  bool ended_ = false;
  long long lastTime_ = -1;
  bool shown_ = false;
};

}  // namespace quarn
