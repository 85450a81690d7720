#pragma once
#include <string>

#include "engine/object/Ref.hpp"
#include "engine/seq/SeqEvent.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

class GuiText;

// Typewriter text on a sequence: over the event's length the text on its owner object appears
// character by character, with the GUI's typing loop sounding meanwhile. A rich-text tag is never shown
// half-typed. Stopping or finishing restores the whole text.
class FTypeTextMeshEvent : public eng::SeqEvent {
 public:
  explicit FTypeTextMeshEvent(eng::SceneObject* owner);

  // The first n 16-bit units of the text, cut back to before a tag that n would split.
  static std::u16string Cut(const std::u16string& text, size_t n);

  void OnInit(eng::Sequence&) override;
  void OnTrigger(eng::Sequence&) override;
  void OnUpdate(eng::Sequence&, float sinceTrigger) override;
  void OnFinish(eng::Sequence&) override;
  void OnStop(eng::Sequence&) override;
  void OnPause(eng::Sequence&) override;

 private:
  void Remember();
  void Restore();
  static void StopLoop();

  eng::Ref<GuiText> textMesh_;
  std::string initialText_;
  std::u16string initial16_;
};

}  // namespace quarn
