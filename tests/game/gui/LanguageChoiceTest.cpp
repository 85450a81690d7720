/*
 * Exercises which language a start of the game settles on: the one stored in prefs.json, else the
 * device's, else English. The tests that start the game create the save folder first and build
 * Start objects over it, so the folder outlives the engines using it. A restart is played by
 * closing one Start's scope before building the next, which leaves the preferences file as the
 * only link between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/SystemLanguage.hpp"
#include "game/gui/TextSource.hpp"
#include "tests/game/gui/GuiKit.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace {
using quarn::Localization;
using quarn::test::SaveTempDir;

// One start of the game on a save folder: an engine with file preferences there and a GUI root.
struct Start {
  explicit Start(const SaveTempDir& save) : kit(Config(save)) {}
  static eng::EngineConfig Config(const SaveTempDir& save) {
    eng::EngineConfig c;
    c.saveDir = save.Path().string();
    return c;
  }
  Localization& Texts() { return kit.gui->Texts(); }
  // Puts the term through a real GuiText and TextSource pair and runs one script frame before
  // reading the target, so the result is the text on screen and not the raw table entry.
  std::string Shown(const std::string& term) {
    eng::SceneObject& o = kit.engine.CreateObject(term, kit.root);
    o.Add<quarn::GuiText>();
    auto& source = o.Add<quarn::TextSource>();
    source.SetLocalizedKey(term);
    kit.script.Frame();
    return source.Target()->Text();
  }
  quarn::test::GuiKit kit;
};

TEST(LanguageChoiceTest, TheChosenLanguageSurvivesARestart) {
  SaveTempDir save;
  {
    Start first(save);
    EXPECT_EQ(first.Texts().CurrentLanguage(), "English");  // nothing chosen, headless: English
    EXPECT_EQ(first.Texts().NativeName("Spanish"), "Español");
    EXPECT_EQ(first.Texts().NativeName("Klingon"), "Klingon");
    EXPECT_FALSE(first.Texts().ChooseLanguage("Klingon"));
    // A refused choice must not reach the file either, or the next start would load a language
    // without terms.
    EXPECT_EQ(SaveTempDir::ReadFile(save / "prefs.json").find("Klingon"), std::string::npos);
    ASSERT_TRUE(first.Texts().ChooseLanguage("Spanish"));
    EXPECT_EQ(first.Shown("UI.Back"), "Atrás");
  }
  // Read once the first engine is gone, so a write made as late as its shutdown would count too.
  EXPECT_NE(SaveTempDir::ReadFile(save / "prefs.json").find(R"("Language": "Spanish")"), std::string::npos)
      << SaveTempDir::ReadFile(save / "prefs.json");
  {
    Start second(save);
    EXPECT_EQ(second.Texts().CurrentLanguage(), "Spanish");
    EXPECT_EQ(second.Shown("UI.Back"), "Atrás");
    ASSERT_TRUE(second.Texts().ChooseLanguage("Arabic"));
  }
  Start third(save);
  EXPECT_EQ(third.Texts().CurrentLanguage(), "Arabic");
  EXPECT_TRUE(third.Texts().RTL());
}

TEST(LanguageChoiceTest, AnUnusableStoredLanguageFallsBackWithALogLine) {
  SaveTempDir save;
  SaveTempDir::WriteFile(save / "prefs.json", R"({"Language": "Klingon", "Other": 3})");
  // Created before the engine, because the language is picked, and the warning logged, while the
  // Start is being built.
  eng::TestLog log;
  {
    Start start(save);
    EXPECT_EQ(start.Texts().CurrentLanguage(), "English");
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning, "Stored language \"Klingon\" has no term file; using English"));
    // The device's language is the fallback when the game has its terms.
    const Localization withDevice(start.kit.engine, "Spanish");
    EXPECT_EQ(withDevice.CurrentLanguage(), "Spanish");
    EXPECT_TRUE(log.Contains("has no term file; using Spanish"));
    // Neither Klingon nor Japanese has terms here, so the chain runs to its end at English.
    const Localization unknownDevice(start.kit.engine, "Japanese");
    EXPECT_EQ(unknownDevice.CurrentLanguage(), "English");
  }
  // Nothing else of the preferences was touched by the fallback.
  EXPECT_NE(SaveTempDir::ReadFile(save / "prefs.json").find(R"("Other": 3)"), std::string::npos);
}

TEST(LanguageChoiceTest, DeviceLocalesName) {
  // Region, encoding and letter case play no part: "es_ES.UTF-8" gives Spanish and "EN" gives
  // English. Locales that name no known language give an empty string, which leaves the fallback
  // to the caller.
  const std::pair<const char*, const char*> cases[] = {{"es_ES.UTF-8", "Spanish"},
                                                       {"ar-EG", "Arabic"},
                                                       {"en_GB", "English"},
                                                       {"EN", "English"},
                                                       {"C", ""},
                                                       {"POSIX", ""},
                                                       {"", ""},
                                                       {"xx_YY", ""}};
  for (auto& [locale, language] : cases)
    EXPECT_EQ(quarn::SystemLanguage::FromLocale(locale), language) << locale;
}

}  // namespace
