#pragma once
#include <array>
#include <string_view>
#include <utility>

namespace eng {
class FontRegistry;
}

namespace quarn {

class GuiText;

// The older per-language font switch, from before the language sets: languages whose glyphs the
// title font lacks get a font of their own by name. Nothing in the game calls it any more; the
// language sets (Localization::FindCharacterSet) give every text its font now.
class LocalizeUtil {
 public:
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> LanguageFonts{{
      {"Japanese", "Arial Unicode Japanese"},
      {"Chinese (Traditional)", "Arial Unicode Chinese"},
      {"Chinese (Simplified)", "Arial Unicode Chinese"},
      {"Russian", "Arial Unicode Russian Turkish"},
      {"Turkish", "Arial Unicode Russian Turkish"},
      {"Korean", "Arial Unicode Korean"},
  }};

  // The font resource of a language; empty for a language without one.
  static std::string_view FontFor(std::string_view language);

  // For a language of the table, only while the game runs: the text takes that font, its outline is
  // thinned to a quarter (the substitute faces are drawn thinner), and its line and character
  // spacing go back to plain. A font the registry does not know is a warning and the text stays
  // as it was. True when the text was changed.
  static bool LocalizeFont(GuiText& text, std::string_view language, eng::FontRegistry& fonts, bool playing);
  // The same with the GUI's current language and the engine's fonts.
  static bool LocalizeFont(GuiText& text);
};

}  // namespace quarn
