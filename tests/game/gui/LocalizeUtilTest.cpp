/*
 * Checks the swap of a text's font for languages that need their own. LocalizeFont looks the
 * language up in a table, asks the font registry for that name and, on success, also resets
 * outline and spacings. When it returns false the style has to be exactly as it was.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/text/FontRegistry.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/LocalizeUtil.hpp"
#include "tests/game/gui/GuiKit.hpp"

namespace {
using quarn::GuiText;
using quarn::LocalizeUtil;

TEST(LocalizeUtilTest, LanguagesOfTheTableTakeTheirFontWhileTheGameRuns) {
  quarn::test::GuiKit kit;
  eng::FontRegistry& fonts = kit.engine.Fonts();
  const eng::FontId japanese = fonts.Define("Arial Unicode Japanese", {"DejaVuSans.ttf"});
  // Every style starts away from the values a successful swap sets, so both a change and the lack
  // of one can be seen.
  auto fresh = [&]() -> GuiText& {
    GuiText& t = kit.engine.CreateObject("Title", kit.root).Add<GuiText>();
    t.Style().outline = 0.2f;
    t.Style().lineSpacing = 1.4f;
    t.Style().characterSpacing = 0.1f;
    return t;
  };
  EXPECT_EQ(LocalizeUtil::FontFor("Chinese (Simplified)"), "Arial Unicode Chinese");
  EXPECT_EQ(LocalizeUtil::FontFor("Spanish"), "");

  GuiText& title = fresh();
  ASSERT_TRUE(LocalizeUtil::LocalizeFont(title, "Japanese", fonts, true));
  EXPECT_EQ(title.Style().font, japanese);
  EXPECT_FLOAT_EQ(title.Style().outline, 0.05f);
  EXPECT_FLOAT_EQ(title.Style().lineSpacing, 1.0f);
  EXPECT_FLOAT_EQ(title.Style().characterSpacing, 0.0f);

  // Three separate reasons to refuse: a language outside the table, a game that isn't playing, and
  // a font missing from the registry. Only the last is expected to log.
  const struct {
    const char* language;
    bool playing;
  } unchanged[] = {{"Spanish", true}, {"Japanese", false}, {"Korean", true}};  // Korean: no such font
  eng::TestLog log;
  for (const auto& c : unchanged) {
    GuiText& t = fresh();
    const eng::TextStyle before = t.Style();
    EXPECT_FALSE(LocalizeUtil::LocalizeFont(t, c.language, fonts, c.playing)) << c.language;
    // Compares the whole style, so a half-applied change, such as a reset outline under the old
    // font, fails as well.
    EXPECT_TRUE(t.Style() == before) << c.language;
  }
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Can't find font Arial Unicode Korean for Korean"));
  // Through the GUI's current language (English is not in the table).
  EXPECT_FALSE(LocalizeUtil::LocalizeFont(fresh()));
}

}  // namespace
