/*
 * Picks a font for a language from a fixed table and restyles the text in place. The short
 * overload gathers the GUI's current language, the engine's fonts and the playing flag for the
 * full one, which finishes its checks before it touches the style, so a refused call leaves the
 * text unchanged.
 */
#include "game/gui/LocalizeUtil.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/text/FontRegistry.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/Localization.hpp"

namespace quarn {

std::string_view LocalizeUtil::FontFor(std::string_view language) {
  for (const auto& [name, font] : LanguageFonts)
    if (name == language) return font;
  return {};
}

bool LocalizeUtil::LocalizeFont(GuiText& text, std::string_view language, eng::FontRegistry& fonts,
                                bool playing) {
  if (!playing) return false;
  const std::string_view font = FontFor(language);
  if (font.empty()) return false;
  if (!fonts.Knows(font)) {
    eng::Log::Warning("Can't find font " + std::string(font) + " for " + std::string(language), &text);
    return false;
  }
  eng::TextStyle& style = text.Style();
  style.font = fonts.Find(font);
  // Scales the outline the style has now: 0.4 becomes 0.1, and a second call would make it 0.025.
  if (style.outline > 0) style.outline *= 0.25f;
  style.lineSpacing = 1.0f;
  style.characterSpacing = 0.0f;
  return true;
}

bool LocalizeUtil::LocalizeFont(GuiText& text) {
  if (!Gui::HasInstance()) return false;
  eng::Engine& engine = text.Owner().GetEngine();
  return LocalizeFont(text, Gui::Instance().Texts().CurrentLanguage(), engine.Fonts(),
                      engine.Config().profile.applicationPlaying);
}

}  // namespace quarn
