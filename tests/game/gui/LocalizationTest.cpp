/*
 * Runs the localization chain on small term files written to a temporary folder: a language's
 * table feeds TextSource, which fills placeholders and writes to its GuiText on a script frame.
 * The same files, partly overwritten with faulty ones, then feed TermValidator, which reports
 * problems as a list of issues. The files have to be on disk before an engine is built over them,
 * and that decides the order of bases, members and calls here. The last test turns the validator
 * on the real content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TermValidator.hpp"
#include "game/gui/TextSource.hpp"
#include "tests/game/gui/GuiKit.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace {
using quarn::GuiText;
using quarn::TextSource;

// A throwaway content folder holding the same six terms in three languages. Several values differ
// between the languages, so a text left over from the old language shows up in a comparison.
struct Terms {
  quarn::test::SaveTempDir dir;
  // Writing to an existing path replaces the whole file. The stream is a temporary that closes at
  // the end of its statement, so the text is on disk when the call returns.
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((dir.Path() / file).parent_path());
    std::ofstream(dir.Path() / file) << text;
  }
  Terms() {
    Write("loc/English.json",
          R"({"UI.Missions":"Missions","Counter":"{c}/{t}","UI.BestScore":"Best {score}",)"
          R"("ScaleMillionSingular":"million","ScaleMillionPlural":"million","ScaleMillionShort":"M"})");
    Write("loc/Spanish.json",
          R"({"UI.Missions":"Misiones","Counter":"{c} de {t}","UI.BestScore":"Récord {score}",)"
          R"("ScaleMillionSingular":"millón","ScaleMillionPlural":"millones","ScaleMillionShort":"M"})");
    Write("loc/Arabic.json",
          R"({"UI.Missions":"المهام","Counter":"{c}/{t}","UI.BestScore":"الأفضل {score}",)"
          R"("ScaleMillionSingular":"مليون","ScaleMillionPlural":"ملايين","ScaleMillionShort":"م"})");
  }
  eng::EngineConfig Config() const {
    eng::EngineConfig c;
    c.contentDir = dir.Path().string();
    return c;
  }
};

// Terms is the first base, so its files exist before the kit member is built from Config(), and
// the folder is removed only after the kit is destroyed. Swapping the two roles would start the
// engine on an empty folder.
class LocalizationTest : private Terms, public testing::Test {
 protected:
  LocalizationTest() : kit(Config()) {}
  // A text object with its source; the source is added last, as content builds it.
  TextSource& Text(const std::string& term, eng::TextAlign align = eng::TextAlign::Center) {
    eng::SceneObject& o = kit.engine.CreateObject(term, kit.root);
    o.SetLayer(quarn::Gui::kUILayer);
    o.Add<GuiText>().SetAlignment(align);
    auto& source = o.Add<TextSource>();
    source.SetLocalizedKey(term);
    return source;
  }
  static std::string Shown(TextSource& s) { return s.Target()->Text(); }

  quarn::test::GuiKit kit;
};

TEST_F(LocalizationTest, SwitchingLanguageRefreshesEveryTextWithItsValues) {
  TextSource& title = Text("UI.Missions");
  TextSource& counter = Text("Counter");
  TextSource& best = Text("UI.BestScore");
  counter.SetInteger("c", 3);
  counter.SetInteger("t", 10);
  // One million is shown as the count 1 plus a scale term, which is why the expected text takes
  // the singular "million", and "millón" later in Spanish.
  best.SetBigNum("score", quarn::BigNum(1e6));
  kit.script.Frame();
  EXPECT_EQ(Shown(title), "Missions");
  EXPECT_EQ(Shown(counter), "3/10");
  EXPECT_EQ(Shown(best), "Best 1 million");

  // The write counter shows what comparing text can't: rewriting "3/10" with the same "3/10" would
  // look identical but cost a layout.
  const int writes = counter.Target()->Writes();
  counter.SetInteger("c", 3);  // unchanged: nothing is written
  // The term "{c}/{t}" has no such placeholder, so this value can't alter the text and must not
  // cause a write.
  counter.SetInteger("missing", 4);
  kit.script.Frame();
  EXPECT_EQ(counter.Target()->Writes(), writes);

  // No value is set again after the switch, so the Spanish texts can only be filled from the
  // values the sources kept.
  ASSERT_TRUE(kit.gui->Texts().SetLanguage("Spanish"));
  kit.script.Frame();
  EXPECT_EQ(Shown(title), "Misiones");
  EXPECT_EQ(Shown(counter), "3 de 10");
  EXPECT_EQ(Shown(best), "Récord 1 millón");
  EXPECT_TRUE(title.IsLocalized());

  // A language without a term file is refused and the current one stays in force.
  EXPECT_FALSE(kit.gui->Texts().SetLanguage("Klingon"));
  EXPECT_EQ(kit.gui->Texts().CurrentLanguage(), "Spanish");
}

TEST_F(LocalizationTest, AMissingTermAndAnUnfilledPlaceholderAreLoggedNotBlank) {
  eng::TestLog log;
  TextSource& lost = Text("UI.NoSuchTerm");
  TextSource& best = Text("UI.BestScore");
  kit.script.Frame();
  EXPECT_EQ(Shown(lost), "UI.NoSuchTerm");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Missing term UI.NoSuchTerm in English"));
  // An unfilled placeholder turns into nothing, so "Best {score}" keeps its trailing space.
  EXPECT_EQ(Shown(best), "Best ");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Placeholder {score} of UI.BestScore has no value"));
  kit.script.Frames(3);
  int reports = 0;
  // Each comparison adds 0 or 1, so the sum is the number of log entries that mention the
  // placeholder over the four frames run so far.
  for (const auto& e : log.Entries()) reports += e.text.find("{score}") != std::string::npos;
  EXPECT_EQ(reports, 1);  // once, not every frame

  // A text that drops its term for plain text (a countdown, a cleared line) asks for no term.
  lost.SetLocalizedKey("");
  lost.SetText("1:05");
  kit.script.Frame();
  EXPECT_EQ(Shown(lost), "1:05");
  // The two spaces are deliberate: this is how the message would read with an empty term name
  // between them.
  EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "Missing term  in"));
}

TEST_F(LocalizationTest, ArabicMirrorsTheLayoutAndTheAlignment) {
  ASSERT_TRUE(kit.gui->Texts().SetLanguage("Arabic"));
  TextSource& left = Text("UI.Missions", eng::TextAlign::Left);
  kit.script.Frame();
  EXPECT_EQ(Shown(left), "المهام");
  EXPECT_EQ(left.Target()->Style().align, eng::TextAlign::Right);
  // The test never adds this component itself, so finding it shows that the mirroring was set up
  // along with the text.
  ASSERT_NE(left.Owner().Get<quarn::FlipIfRTL>(), nullptr);
  EXPECT_LT(left.Owner().GetTransform().LocalScale().x, 0.0f);
  ASSERT_TRUE(kit.gui->Texts().SetLanguage("English"));
  kit.script.Frame();
  // The authored Left comes back, so the mirrored alignment must be worked out from the original
  // and not from the last value shown. Otherwise switching back and forth would drift.
  EXPECT_EQ(left.Target()->Style().align, eng::TextAlign::Left);
  EXPECT_GT(left.Owner().GetTransform().LocalScale().x, 0.0f);
}

TEST(LocalizationTitles, TheTitleSwitchAnchorsBaselineTextsAtTheirTop) {
  // Each pass needs its own folder and kit, because the switch is read from a file that has to
  // exist before the engine starts.
  for (bool fixes : {false, true}) {
    Terms terms;
    terms.Write("loc/LocalizationLanguages.json",
                std::string(R"({"LanguageSets":[{"Languages":["English","Spanish","Arabic"],)") +
                    R"("FontPath":"DejaVuSans-Bold.ttf"}],"ReallySpecificFixesForTitles":)" +
                    (fixes ? "true}" : "false}"));
    quarn::test::GuiKit kit(terms.Config());
    eng::SceneObject& o = kit.engine.CreateObject("Title", kit.root);
    GuiText& text = o.Add<GuiText>();
    // Set before the source is added, and no frame runs before the check, so the anchor has to
    // change while the source is being added or given its key.
    text.Style().verticalAlign = eng::TextVerticalAlign::Baseline;
    o.Add<TextSource>().SetLocalizedKey("UI.Missions");
    EXPECT_EQ(text.Style().verticalAlign,
              fixes ? eng::TextVerticalAlign::Top : eng::TextVerticalAlign::Baseline);
  }
}

TEST(TextSourceFormats, NumbersAndTimeSpans) {
  // Floats keep at most two decimals, rounded, and drop trailing zeros: 1.256 gives "1.26" and 3.0
  // gives "3".
  EXPECT_EQ(TextSource::FormatFloat(2.5f), "2.5");
  EXPECT_EQ(TextSource::FormatFloat(3.0f), "3");
  EXPECT_EQ(TextSource::FormatFloat(1.256f), "1.26");
  EXPECT_EQ(TextSource::FormatInteger(-12345, {}), "-12345");
  // "N0" groups thousands without decimals, while "D3" pads with zeros to three digits, so 7
  // becomes "007".
  EXPECT_EQ(TextSource::FormatInteger(12345, "N0"), "12,345");
  EXPECT_EQ(TextSource::FormatInteger(7, "D3"), "007");
  // Time spans count units of 100 nanoseconds, ten million to the second.
  constexpr int64_t second = 10'000'000;
  EXPECT_EQ(TextSource::FormatTimeSpan((3600 + 120 + 3) * second), "01:02:03");
  // From 24 hours on, the days go in front with a dot: 86400 s is one day and zero hours,
  // "1.00:00:00".
  EXPECT_EQ(TextSource::FormatTimeSpan(86400 * second), "1.00:00:00");
  // The sign covers the whole span, and the 5 leftover units appear as a seven-digit fraction,
  // which is left out when it is zero.
  EXPECT_EQ(TextSource::FormatTimeSpan(-(90 * second + 5)), "-00:01:30.0000005");
}

class TermValidatorTest : private Terms, public testing::Test {
 protected:
  // Builds a new engine and asset database on every call, so files rewritten beforehand are the
  // ones validated.
  std::vector<std::string> Issues() {
    eng::Engine engine(Config());
    eng::AssetDb assets(engine, Config().contentDir);
    std::vector<quarn::ContentIssue> issues;
    quarn::TermValidator(assets, issues).Run();
    std::vector<std::string> out;
    // The small fixture files lack many terms the validator asks for, so issues mentioning Scale,
    // Item or Abbr are dropped. A test about such terms would need another filter, since its
    // issues would vanish here.
    for (const auto& i : issues)
      if (i.Text.find("Scale") == std::string::npos && i.Text.find("Item") == std::string::npos &&
          i.Text.find("Abbr") == std::string::npos)
        out.push_back(i.ToString());
    return out;
  }
  // Terms is a private base, so test bodies, which derive from this fixture, can't call Write
  // directly and go through this.
  void Rewrite(const std::string& file, const std::string& text) { Write(file, text); }
};

TEST_F(TermValidatorTest, ATermMissingInOneLanguageOrAStrayPlaceholderFails) {
  // Spanish renames {t} to {total}, and Arabic below loses UI.Missions: one fault for each
  // expected message.
  Rewrite("loc/Spanish.json",
          R"({"UI.Missions":"Misiones","Counter":"{c} de {total}","UI.BestScore":"Récord {score}"})");
  Rewrite("loc/Arabic.json", R"({"Counter":"{c}/{t}","UI.BestScore":"الأفضل {score}"})");
  // This content object is what makes UI.Missions a used term, as the expected message says.
  Rewrite("gui/Sample.json", R"({"name":"Sample","children":[{"name":"T","components":[)"
                             R"({"type":"TextSource","LocalizedKey":"UI.Missions"}]}]})");
  std::string all;
  for (const std::string& i : Issues()) all += i + "\n";
  EXPECT_NE(all.find("loc/Arabic.json: term UI.Missions is used but missing in Arabic"), std::string::npos)
      << all;
  EXPECT_NE(
      all.find("loc/Spanish.json: term Counter has placeholders {c}, {total} but English fills {c}, {t}"),
      std::string::npos)
      << all;
  EXPECT_EQ(all.find("English.json: term UI.Missions"), std::string::npos) << all;
}

// Unlike the fixture above, nothing is filtered here: a single issue in the real content fails the
// test and is printed.
TEST(TermValidatorContent, TheShippedTermFilesAreComplete) {
  eng::Engine engine;
  eng::AssetDb assets(engine, std::string(QUARN_SOURCE_DIR) + "/content");
  std::vector<quarn::ContentIssue> issues;
  quarn::TermValidator(assets, issues).Run();
  std::string all;
  for (const auto& i : issues) all += i.ToString() + "\n";
  EXPECT_TRUE(issues.empty()) << all;
}

}  // namespace
