/*
 * Types a text out by saving it whole, then writing a longer cut of the saved copy on each update.
 * The UTF-16 copy is the one measured and cut; the UTF-8 one is put back at the end.
 */
#include "game/gui/FTypeTextMeshEvent.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.hpp"
#include "engine/base/Mathx.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/platform/Utf16.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiText.hpp"

namespace quarn {

FTypeTextMeshEvent::FTypeTextMeshEvent(eng::SceneObject* owner) {
  if (owner) textMesh_ = owner->Get<GuiText>();
}

std::u16string FTypeTextMeshEvent::Cut(const std::u16string& text, size_t n) {
  n = std::min(n, text.size());
  // Looks back from the cut for the nearest bracket. In "a<b>c", n = 3 meets '<' first and gives
  // "a", while n = 4 meets '>' and gives "a<b>".
  for (size_t i = n; i > 0; --i) {
    if (text[i - 1] == u'>') break;
    if (text[i - 1] == u'<') {
      n = i - 1;
      break;
    }
  }
  return text.substr(0, n);
}

void FTypeTextMeshEvent::Remember() {
  if (GuiText* t = textMesh_.Get()) {
    initialText_ = t->Text();
    initial16_ = eng::Utf16::FromUtf8(initialText_);
  }
}

void FTypeTextMeshEvent::Restore() {
  if (GuiText* t = textMesh_.Get()) t->SetText(initialText_);
  StopLoop();
}

void FTypeTextMeshEvent::StopLoop() {
  if (!Gui::HasInstance()) return;
  if (eng::SoundSource* loop = Gui::Instance().TextLoop.Get()) loop->Stop();
}

void FTypeTextMeshEvent::OnInit(eng::Sequence&) {
  Remember();
}

void FTypeTextMeshEvent::OnTrigger(eng::Sequence&) {
  // Saved again before the text is emptied, so a text changed since OnInit is the one typed and
  // restored.
  Remember();
  if (GuiText* t = textMesh_.Get()) t->SetText({});
}

void FTypeTextMeshEvent::OnUpdate(eng::Sequence&, float since) {
  GuiText* t = textMesh_.Get();
  if (!t) return;
  if (Gui::HasInstance())
    if (eng::SoundSource* loop = Gui::Instance().TextLoop.Get(); loop && !loop->IsPlaying()) loop->Play();
  const double length = double(initial16_.size());
  // A Length of 0 or less shows everything at once. Ten units over 2 seconds show 3 after 0.6.
  const double share = Length > 0 ? double(since) / double(Length) : 1.0;
  const double n = std::clamp(eng::Mathx::RoundHalfEven(share * length), 0.0, length);
  t->SetText(eng::Utf16::ToUtf8(Cut(initial16_, size_t(n))));
}

void FTypeTextMeshEvent::OnFinish(eng::Sequence&) {
  Restore();
}

void FTypeTextMeshEvent::OnStop(eng::Sequence&) {
  Restore();
}

void FTypeTextMeshEvent::OnPause(eng::Sequence&) {
  StopLoop();
}

}  // namespace quarn
