/*
 * Checks how the answer to the consent question reaches analytics and crash logging, and how
 * advertising and remote values start around it. Each test builds a ServicesFixture on a temporary
 * save folder; its prepare callback can install a form or store an answer before the services
 * exist. The fixture's constructor already runs one frame, so whatever is read straight after it
 * is the state at the end of the first frame.
 */
#include "game/services/PrivacyManager.hpp"

#include <gtest/gtest.h>

#include "engine/render/Graphics.hpp"

#include "engine/base/Log.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/ConsentLocal.hpp"
#include "engine/services/CrashLogService.hpp"
#include "tests/game/services/ServicesFixture.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

// The local consent form, offered as a window would offer it.
void WithForm(eng::Engine& e) {
  // Availability is set while the pointer is still held here; the move hands the form over, so it
  // cannot be reached through this variable afterwards.
  auto form = std::make_unique<eng::ConsentLocal>(e);
  form->SetFormAvailable(true);
  eng::ConsentService::Install(e, std::move(form));
}

// Searches the Gui stage's draw list for the form's first line, so it answers from what was drawn
// and not from what the consent service reports. The kind is tested first, so TextOf is asked
// about text commands only.
bool FormDrawn(eng::Engine& e) {
  for (const eng::DrawCommand& c : e.GetGraphics().Stage(eng::Graphics::Gui).list.Commands())
    if (c.kind == eng::DrawKind::Text && e.GetGraphics().Stage(eng::Graphics::Gui).list.TextOf(c) == PrivacyManager::FormLines[0])
      return true;
  return false;
}

TEST(PrivacyConsent, ServicesStartWithNothingConsentedWhileTheFormWaitsAndTheAnswerIsPassedOn) {
  for (bool agreed : {true, false}) {
    SaveTempDir dir;
    ServicesFixture s(dir.Path(), WithForm);
    eng::ConsentService& consent = eng::ConsentService::Of(s.engine);
    // Thirty frames without an answer: the form must stay up although the step has ended, so a
    // silent player holds up neither advertising nor remote values.
    s.engine.RunFrames(30);
    ASSERT_TRUE(consent.FormShowing());
    EXPECT_TRUE(FormDrawn(s.engine));
    EXPECT_TRUE(s.privacy->Ready()) << "the step ends in its first frame";
    EXPECT_TRUE(s.remote->ReadyToUse());
    EXPECT_TRUE(s.ads->VRAvailable());
    EXPECT_FALSE(PrivacyManager::IsConsentObtained()) << "unanswered is no consent";
    EXPECT_FALSE(eng::AnalyticsService::Of(s.engine).CollectionEnabled());
    EXPECT_FALSE(eng::CrashLogService::Of(s.engine).CollectionEnabled());
    consent.Answer(agreed);
    s.engine.RunFrame();
    EXPECT_FALSE(FormDrawn(s.engine));
    EXPECT_EQ(PrivacyManager::IsConsentObtained(), agreed);
    EXPECT_EQ(eng::AnalyticsService::Of(s.engine).CollectionEnabled(), agreed);
    EXPECT_EQ(eng::CrashLogService::Of(s.engine).CollectionEnabled(), agreed);
    // The default of -1 tells a stored refusal, 0, from an answer that was never stored.
    EXPECT_EQ(s.engine.GetPrefs().GetInt(eng::ConsentLocal::AnswerKey, -1), agreed ? 1 : 0) << "kept";
  }
}

TEST(PrivacyConsent, TheConsentSignalsAreSetBeforeAdvertisingAndRemoteValuesStart) {
  SaveTempDir dir;
  // The last argument leaves PrivacyManager out, so the fixture's own frame passes without a
  // consent step; it is added below, once the defaults are emptied.
  ServicesFixture s(
      dir.Path(), [](eng::Engine& e) { ServicesFixture::Consent(e, true); }, false);
  bool collectingWhenStarted = false;
  s.remote->SetDefaults({});  // an empty table makes the start raise: the moment it is asked to start
  PrivacyManager& privacy = s.engine.CreateObject("Privacy").Add<PrivacyManager>();
  eng::TestLog log;
  s.engine.RunFrame();
  // Collection is read after the frame, yet still proves the order: the failed start leaves the
  // step unfinished, so collection must have been switched on before it.
  collectingWhenStarted = log.Contains("Firebase dafaults are missing") &&
                          eng::AnalyticsService::Of(s.engine).CollectionEnabled();
  EXPECT_TRUE(collectingWhenStarted);
  EXPECT_TRUE(s.ads->VRAvailable()) << "advertising started before the remote services";
  EXPECT_FALSE(privacy.Ready());
}

TEST(PrivacyConsent, WithoutAFormTheStepEndsInItsFirstFrameAndNothingUnansweredIsConsentedTo) {
  struct Case {
    std::optional<bool> stored;
    bool collects;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{true, true}, Case{false, false}}) {
    SaveTempDir dir;
    ServicesFixture s(dir.Path(), [&](eng::Engine& e) {
      if (c.stored) ServicesFixture::Consent(e, *c.stored);
    });
    EXPECT_TRUE(s.privacy->Ready());
    EXPECT_TRUE(s.remote->ReadyToUse());
    EXPECT_TRUE(PrivacyManager::IsConsentRequired());
    EXPECT_FALSE(PrivacyManager::IsConsentFormAvailable()) << "headless: nobody to ask";
    EXPECT_EQ(eng::AnalyticsService::Of(s.engine).CollectionEnabled(), c.collects);
  }
}

TEST(PrivacyConsent, AnsweredOnceTheFormStaysAwayUntilResetOrAskedForAgainAndStartsNothingTwice) {
  SaveTempDir dir;
  // Listening starts before the fixture is built, so the first start's fetch is counted too.
  eng::TestLog log;
  ServicesFixture s(dir.Path(), [](eng::Engine& e) {
    WithForm(e);
    ServicesFixture::Consent(e, true);
  });
  eng::ConsentService& consent = eng::ConsentService::Of(s.engine);
  EXPECT_FALSE(consent.FormShowing()) << "already answered";
  EXPECT_TRUE(s.privacy->Ready());
  const AdProvider* provider = &s.ads->Provider();
  s.privacy->StartRoutine(s.privacy->RequestConsent(true));  // the settings' consent button
  EXPECT_TRUE(consent.FormShowing());
  consent.Answer(false);
  s.engine.RunFrame();
  EXPECT_FALSE(eng::AnalyticsService::Of(s.engine).CollectionEnabled()) << "the new answer is passed on";
  PrivacyManager::ResetConsent();
  EXPECT_FALSE(consent.IsConsentAnswered());
  // After the reset, false is enough to bring the form up; above, true was passed to show it over
  // a stored answer.
  s.privacy->StartRoutine(s.privacy->RequestConsent(false));
  EXPECT_TRUE(consent.FormShowing()) << "after a reset the player is asked again";
  consent.Answer(true);
  s.engine.RunFrame();
  int fetches = 0;
  // rfind with position 0 matches only at the start of an entry, and each match adds 1.
  for (const eng::LogEntry& e : log.Entries()) fetches += e.text.rfind("Fetching data", 0) == 0;
  EXPECT_EQ(fetches, 1) << "one fetch per start, however often consent is asked";
  EXPECT_EQ(&s.ads->Provider(), provider) << "and one ad provider, so its ten videos stay ten";
}

}  // namespace
}  // namespace quarn::test
