/*
 * Drives one mission line: its localized text, its tick box and a strikethrough bar as wide as the
 * text. SetMissionStatus fills in the text, and the Show methods then set the look without
 * consulting the record, so the caller picks the one that fits. Strike animates the bar as a
 * routine, which each Show method stops before applying its own state. CenterAndSize measures the
 * texts, so it has to run after they are set.
 */
#include "game/screens/MissionText.hpp"

#include <algorithm>

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/TextFrame.hpp"

namespace quarn {

std::string MissionText::Term(const Mission& mission) {
  std::string term = "Mission." + std::string(MissionTypeName(mission.Type));
  // A target of exactly 1 has its own term ending in ".1", so the wording can differ from that for
  // larger counts.
  if (mission.Count == 1) term += ".1";
  return term;
}

void MissionText::SetMissionStatus(const MissionStatus* status) {
  // Only the pointer is kept, so the record has to outlive its use here or be replaced through
  // Clear.
  status_ = status;
  TextSource* text = Text.Get();
  if (!text) return;
  text->SetLocalizedKey("");
  if (!status) {
    text->SetText("");
    return;
  }
  SetColor(PendingColor);
  // The count goes into the term's "{C}" here, so the line reads whole in every language.
  text->SetLocalizedKey(Term(status->Mission));
  text->SetInteger("C", status->Mission.Count);
  text->Apply();
  // Fitted after Apply, so that the frame works on the finished line with its count filled in.
  if (TextFrame* frame = text->Owner().Get<TextFrame>()) frame->Fit();
}

void MissionText::SetColor(eng::Rgba color) {
  if (TextSource* text = Text.Get())
    if (GuiText* shown = text->Target()) shown->Color = color;
}

void MissionText::SetBar(float fraction) {
  eng::SceneObject* bar = Strikethrough.Get();
  if (!bar) return;
  const float width = TextWidth() * std::clamp(fraction, 0.0f, 1.0f);
  eng::Transform& t = bar->GetTransform();
  const eng::Vec3 s = t.LocalScale();
  t.SetLocalScale({width, s.y, s.z});
  const eng::Vec3 p = t.LocalPosition();
  // Half the width keeps the bar's left end at the text's origin. For a text 4 wide at fraction
  // 0.5, the bar is 2 wide with its centre at 1, so it covers 0 to 2.
  t.SetLocalPosition({width / 2, p.y, p.z});
  bar->SetActive(fraction > 0);
}

void MissionText::ShowIncomplete() {
  Owner().SetActive(true);
  if (strike_.Running()) StopRoutine(strike_);
  SetBar(0);
  if (eng::SceneObject* box = TickParent.Get()) box->SetActive(true);
  if (eng::SceneObject* tick = Tick.Get()) tick->SetActive(false);
  SetColor(PendingColor);
}

void MissionText::ShowComplete() {
  Owner().SetActive(true);
  if (strike_.Running()) StopRoutine(strike_);
  if (eng::SceneObject* box = TickParent.Get()) box->SetActive(true);
  if (eng::SceneObject* tick = Tick.Get()) tick->SetActive(true);
  SetBar(1);
  SetColor(CompletedColor);
}

void MissionText::ShowCompleteAnimated() {
  Owner().SetActive(true);
  if (eng::SceneObject* box = TickParent.Get()) box->SetActive(true);
  if (eng::SceneObject* tick = Tick.Get()) tick->SetActive(true);
  // Otherwise two strikes would write to the same bar and colour.
  if (strike_.Running()) StopRoutine(strike_);
  strike_ = StartRoutine(Strike());
}

// The bar crosses the text while its colour fades from pending to completed.
eng::Routine MissionText::Strike() {
  const float start = eng::Time::RealNow();
  for (;;) {
    // A StrikeTime of zero or less finishes the line in the first pass.
    const float t = StrikeTime > 0 ? std::min(1.0f, (eng::Time::RealNow() - start) / StrikeTime) : 1;
    SetBar(t);
    // The cast cuts off decimals, so 0.5 is added to round: halfway from 0 to 255 gives 128.
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(float(a) + (float(b) - float(a)) * t + 0.5f); };
    SetColor({mix(PendingColor.r, CompletedColor.r), mix(PendingColor.g, CompletedColor.g),
              mix(PendingColor.b, CompletedColor.b), mix(PendingColor.a, CompletedColor.a)});
    // Tested after drawing, so the full bar and the exact completed colour are shown before the
    // routine ends.
    if (t >= 1) co_return;
    co_await eng::NextFrame{};
  }
}

void MissionText::Clear() {
  SetMissionStatus(nullptr);
  SetBar(0);
  if (eng::SceneObject* box = TickParent.Get()) box->SetActive(false);
}

float MissionText::TextWidth() {
  TextSource* source = Text.Get();
  const GuiText* text = source ? source->Target() : nullptr;
  // With no text or no Gui to measure it the width is 0, which also leaves the bar without length.
  if (!text || !Gui::HasInstance()) return 0;
  return text->TextSize(Gui::Instance().Painter().Text()).x;
}

float MissionText::FontSize() {
  TextSource* source = Text.Get();
  const GuiText* text = source ? source->Target() : nullptr;
  return text ? text->Style().size : 0;
}

void MissionText::CapFontSize(float size) {
  TextSource* source = Text.Get();
  if (!source) return;
  // Both the frame's limit and the current size can only go down here; a line that is already
  // smaller keeps its size.
  if (TextFrame* frame = source->Owner().Get<TextFrame>()) frame->MaxSize = std::min(frame->MaxSize, size);
  if (GuiText* text = source->Target()) text->Style().size = std::min(text->Style().size, size);
}

void MissionText::Center(float width) {
  // Zero means the line is centred by its own width instead of a shared one.
  if (width == 0) width = TextWidth();
  // A right-to-left line is mirrored (box on the right, the text running left from the origin).
  const bool rtl = Gui::HasInstance() && Gui::Instance().Texts().RTL();
  // With an offset of 0.5 and a width of 6, x is -2.5, or 2.5 for a right-to-left language.
  const float x = CenterOffset - width / 2;
  Owner().GetTransform().SetLocalPosition({rtl ? -x : x, 0, 0});
}

void MissionText::CenterAndSize(const std::array<MissionText*, 3>& lines, float maxFontSize) {
  // The first pass finds the smallest font size: 0.5, 0.4 and 0.45 under a limit of 0.5 give 0.4
  // for all. The second applies it before measuring, because the widths depend on it. The third
  // places every line by the widest one, so their starting edges align. Lines without a record
  // have no say in size or width but are still positioned.
  float size = maxFontSize;
  for (MissionText* line : lines)
    if (line && line->Status()) size = std::min(size, line->FontSize());
  float width = 0;
  for (MissionText* line : lines)
    if (line && line->Status()) {
      line->CapFontSize(size);
      width = std::max(width, line->TextWidth());
    }
  for (MissionText* line : lines)
    if (line) line->Center(width);
}

void MissionText::Describe(eng::TypeBuilder<MissionText>& t) {
  t.Name("MissionText").Base<eng::Component>();
  t.Field("Text", &MissionText::Text);
  t.Field("Strikethrough", &MissionText::Strikethrough);
  t.Field("Tick", &MissionText::Tick);
  t.Field("TickParent", &MissionText::TickParent);
  t.Field("CenterOffset", &MissionText::CenterOffset);
  t.Field("StrikeTime", &MissionText::StrikeTime);
}

}  // namespace quarn
