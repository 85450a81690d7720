/*
 * Turns a term or plain text plus named values into the string a GuiText shows. The setters store
 * formatted values and mark the source dirty; Apply joins them with the text and clears the mark.
 * OnLateFrame first catches up with a language change, then logs values never set, then applies
 * what is still pending. While frozen, changes gather and wait for Unfreeze.
 */
#include "game/gui/TextSource.hpp"

#include <cstdlib>

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/platform/Formats.hpp"
#include "engine/platform/TimeSpan.hpp"
#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/Localization.hpp"

namespace quarn {

namespace {
// Swaps left and right and leaves other alignments alone. Applied twice it restores the original,
// which is how a text gets its own side back after a right-to-left language.
eng::TextAlign Mirrored(eng::TextAlign a) {
  if (a == eng::TextAlign::Left) return eng::TextAlign::Right;
  if (a == eng::TextAlign::Right) return eng::TextAlign::Left;
  return a;
}
// Null while there is no GUI, so callers must check it.
Localization* Texts() {
  return Gui::HasInstance() ? &Gui::Instance().Texts() : nullptr;
}
}  // namespace

// "{c}/{t} {c}" gives c and t. A brace that is never closed ends the scan, and "{}" yields an
// empty name.
void TextSource::ExtractPlaceholders(std::string_view text, std::vector<std::string>& out) {
  out.clear();
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    std::string name(text.substr(open + 1, close - open - 1));
    // "{([^}]*)}": a second "{" inside belongs to the name.
    bool seen = false;
    for (const std::string& n : out) seen = seen || n == name;
    if (!seen) out.push_back(std::move(name));
    open = close;
  }
}

void TextSource::OnCreate() {
  if (!LocalizedKey.empty()) LoadTerm();
  Localize();
  dirty_ = true;
  Localization* texts = Texts();
  // Remembering the version keeps the first late frame from loading the same term again. Without a
  // GUI it is 0, which differs from the starting version 1, so the term is loaded once the GUI
  // exists.
  languageVersion_ = texts ? texts->Version() : 0;
  rtl_ = texts && texts->RTL();
  if (rtl_) {
    if (!Owner().Get<FlipIfRTL>()) Owner().Add<FlipIfRTL>();
    if (GuiText* t = Target()) t->SetAlignment(Mirrored(t->Style().align));
  }
}

GuiText* TextSource::Target() {
  // Looked up again as long as none is found, so a GuiText added later is still picked up.
  if (!target_) target_ = Owner().Get<GuiText>();
  return target_.Get();
}

// The font of the current language, and the paragraph direction it reads in.
void TextSource::Localize() {
  Localization* texts = Texts();
  GuiText* t = Target();
  if (!texts || !t) return;
  t->Style().font = Gui::Instance().Painter().Text().FontFor(texts->CurrentLanguage());
  t->Style().direction = texts->RTL() ? eng::TextDirection::RightToLeft : eng::TextDirection::Auto;
  if (t->Style().verticalAlign == eng::TextVerticalAlign::Baseline &&
      texts->FindCharacterSet(texts->CurrentLanguage()) && texts->ReallySpecificFixesForTitles())
    t->Style().verticalAlign = eng::TextVerticalAlign::Top;
}

// Replaces Text but does not mark it dirty; the callers do that. When the term is missing, the key
// itself becomes the text and no placeholders are looked for.
bool TextSource::LoadTerm() {
  Localization* texts = Texts();
  const std::string translation = texts ? texts->Translate(LocalizedKey) : std::string();
  if (translation.empty()) {
    Text = LocalizedKey;
    eng::Log::Warning(
        "Missing term " + LocalizedKey + " in " + (texts ? texts->CurrentLanguage() : "no language"), this);
    return false;
  }
  Text = translation;
  FindPlaceholders();
  return true;
}

// Adds only names not yet known. Existing placeholders keep their values, so a language switch
// does not lose what was filled in.
void TextSource::FindPlaceholders() {
  std::vector<std::string> names;
  ExtractPlaceholders(Text, names);
  for (std::string& n : names)
    if (!Find(n)) {
      Placeholder p;
      p.Key = std::move(n);
      // May move the vector's elements, so a pointer from Find must not be kept across this.
      Placeholders.push_back(std::move(p));
    }
}

Placeholder* TextSource::Find(std::string_view name) {
  for (Placeholder& p : Placeholders)
    if (p.Key == name) return &p;
  return nullptr;
}

// Does not apply at once, which lets the caller fill the new term's values first. The result shows
// at the next Apply, at the latest at the end of the frame unless frozen.
bool TextSource::SetLocalizedKey(const std::string& term) {
  LocalizedKey = term;
  dirty_ = true;
  // No term: the caller writes plain text next (a countdown, a line being cleared); nothing to look up.
  if (term.empty()) {
    Text.clear();
    return false;
  }
  return LoadTerm();
}

// LocalizedKey is left as it is, and a key still set would bring its term back at the next
// language change. Clear it first with SetLocalizedKey and an empty term.
void TextSource::SetText(const std::string& text) {
  Text = text;
  dirty_ = true;
  Apply();
}

// With applyNow false the change waits for the next Apply, so several big number updates in a
// frame cost one rewrite.
void TextSource::Changed(Placeholder& p, PlaceholderType type, std::string text, bool applyNow) {
  p.Type = type;
  p.Text = std::move(text);
  dirty_ = true;
  if (applyNow) Apply();
}

void TextSource::SetString(std::string_view name, const std::string& value) {
  Placeholder* p = Find(name);
  // An unknown name is ignored. An unset Text never equals a value, so even a first empty string
  // is recorded as set.
  if (!p || (p->Type == PlaceholderType::String && p->Text == value)) return;
  Changed(*p, PlaceholderType::String, value);
}

void TextSource::SetInteger(std::string_view name, int value, std::string_view format) {
  Placeholder* p = Find(name);
  // Text is tested too because Integer starts at 0: without it a first value of 0 would look
  // unchanged and never be shown.
  if (!p || (p->Type == PlaceholderType::Integer && p->Text && p->Integer == value)) return;
  p->Integer = value;
  Changed(*p, PlaceholderType::Integer, FormatInteger(value, format));
}

void TextSource::SetFloat(std::string_view name, float value) {
  Placeholder* p = Find(name);
  if (!p || (p->Type == PlaceholderType::Float && p->Text && p->Float == value)) return;
  p->Float = value;
  Changed(*p, PlaceholderType::Float, FormatFloat(value));
}

void TextSource::SetBigNum(std::string_view name, quarn::BigNum value) {
  Placeholder* p = Find(name);
  // The type is part of the test because the long and short forms share the BigNum field;
  // switching form must format again even for an equal value.
  if (!p || (p->Type == PlaceholderType::BigNum && p->Text && p->BigNum.Value == value.Value)) return;
  p->BigNum = value;
  Changed(*p, PlaceholderType::BigNum, value.ToString(), false);
}

void TextSource::SetBigNumShort(std::string_view name, quarn::BigNum value) {
  Placeholder* p = Find(name);
  if (!p || (p->Type == PlaceholderType::BigNumShort && p->Text && p->BigNum.Value == value.Value)) return;
  p->BigNum = value;
  Changed(*p, PlaceholderType::BigNumShort, value.ToShortString(), false);
}

void TextSource::SetTimeSpan(std::string_view name, int64_t ticks) {
  Placeholder* p = Find(name);
  if (!p || (p->Type == PlaceholderType::TimeSpan && p->Text && p->TimeSpan == ticks)) return;
  p->TimeSpan = ticks;
  Changed(*p, PlaceholderType::TimeSpan, FormatTimeSpan(ticks));
}

// "N0" groups the digits and "D3" pads to three; anything else, a lone "D" included, gives the
// plain number.
std::string TextSource::FormatInteger(int value, std::string_view format) {
  if (format == "N0") return eng::Formats::Grouped(value);
  if (format.size() > 1 && (format[0] == 'D' || format[0] == 'd'))
    return eng::Formats::Padded(value, std::atoi(std::string(format.substr(1)).c_str()));
  return std::to_string(value);
}

std::string TextSource::FormatFloat(float value) {
  return eng::Formats::UpToDecimals(double(value), 2);
}

std::string TextSource::FormatTimeSpan(int64_t ticks) {
  std::string out = ticks < 0 ? "-" : "";
  // Adding 1 before negating keeps the smallest int64 from overflowing: for -5 it is -(-4) + 1 =
  // 5.
  uint64_t t = ticks < 0 ? uint64_t(-(ticks + 1)) + 1 : uint64_t(ticks);
  const uint64_t days = t / uint64_t(eng::TimeSpan::TicksPerDay);
  t %= uint64_t(eng::TimeSpan::TicksPerDay);
  const uint64_t hours = t / uint64_t(eng::TimeSpan::TicksPerHour);
  t %= uint64_t(eng::TimeSpan::TicksPerHour);
  const uint64_t minutes = t / uint64_t(eng::TimeSpan::TicksPerMinute);
  t %= uint64_t(eng::TimeSpan::TicksPerMinute);
  const uint64_t seconds = t / uint64_t(eng::TimeSpan::TicksPerSecond);
  const uint64_t fraction = t % uint64_t(eng::TimeSpan::TicksPerSecond);
  // Days appear only when there are some: 26 hours give "1.02:00:00", 2 hours "02:00:00".
  if (days > 0) out += std::to_string(days) + ".";
  out += eng::Formats::Padded(int64_t(hours), 2) + ":" + eng::Formats::Padded(int64_t(minutes), 2) + ":" +
         eng::Formats::Padded(int64_t(seconds), 2);
  if (fraction > 0) out += "." + eng::Formats::Padded(int64_t(fraction), 7);
  return out;
}

std::string TextSource::ActualText() const {
  std::string out = Text;
  for (const Placeholder& p : Placeholders) {
    const std::string token = "{" + p.Key + "}";
    const std::string value = p.Text.value_or(std::string());
    // The search goes on behind the inserted value, so a value that contains its own token cannot
    // loop forever.
    for (size_t at = out.find(token); at != std::string::npos; at = out.find(token, at + value.size()))
      out.replace(at, token.size(), value);
  }
  return out;
}

// The default language counts as localized without a lookup. In others the translation must exist
// and differ from the English one.
bool TextSource::IsLocalized() const {
  const Localization* texts = Texts();
  if (!texts) return false;
  if (texts->CurrentLanguage() == Localization::DefaultLanguage) return true;
  const std::string here = texts->Translate(LocalizedKey);
  return !here.empty() && here != texts->TranslateIn(Localization::DefaultLanguage, LocalizedKey);
}

void TextSource::Unfreeze() {
  freeze_ = false;
  Apply();
}

void TextSource::Apply() {
  // Returning here, or finding no GuiText below, leaves dirty_ set, so the change is written later
  // instead of being lost.
  if (freeze_ || !dirty_) return;
  if (GuiText* t = Target()) {
    t->SetText(ActualText());
    dirty_ = false;
  }
}

void TextSource::ReportMissingValues() {
  for (Placeholder& p : Placeholders) {
    // Placeholders of earlier terms stay in the list, so one whose token is not in the current
    // text is no reason to warn.
    if (p.Text || p.reported || Text.find("{" + p.Key + "}") == std::string::npos) continue;
    p.reported = true;
    eng::Log::Warning(
        "Placeholder {" + p.Key + "} of " + (LocalizedKey.empty() ? Text : LocalizedKey) + " has no value",
        this);
  }
}

void TextSource::OnLateFrame() {
  if (Localization* texts = Texts(); texts && texts->Version() != languageVersion_) {
    languageVersion_ = texts->Version();
    if (!LocalizedKey.empty()) LoadTerm();
    Localize();
    // Mirrors only when the direction really changes; mirroring between two languages of the same
    // direction would put the text on the wrong side.
    if (texts->RTL() != rtl_) {
      rtl_ = texts->RTL();
      if (GuiText* t = Target()) t->SetAlignment(Mirrored(t->Style().align));
      if (rtl_ && !Owner().Get<FlipIfRTL>()) Owner().Add<FlipIfRTL>();
    }
    // Placeholders of big numbers take the new scale words.
    for (Placeholder& p : Placeholders) {
      // The stored strings hold the old language's scale words, and setting an equal value again
      // would be skipped, so they are formatted anew here.
      if (p.Type == PlaceholderType::BigNum && p.Text) p.Text = p.BigNum.ToString();
      if (p.Type == PlaceholderType::BigNumShort && p.Text) p.Text = p.BigNum.ToShortString();
    }
    dirty_ = true;
  }
  // Must come before Apply, which clears dirty_.
  if (dirty_ && !freeze_) ReportMissingValues();
  Apply();
}

void TextSource::Describe(eng::TypeBuilder<TextSource>& t) {
  t.Name("TextSource").Base<eng::Component>();
  t.Field("RemoveEndLines", &TextSource::RemoveEndLines);
  t.Field("LocalizedKey", &TextSource::LocalizedKey);
  t.Field("Text", &TextSource::Text);
}

}  // namespace quarn
