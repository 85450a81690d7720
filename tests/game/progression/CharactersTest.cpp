/*
 * Character catalogues are loaded from JSON text and then questioned about ownership, unlock
 * offers, derived names and the next heroine. The answers combine two sources: the catalogue held
 * by Characters, and the ownership and rescue flags held by the SaveGame singleton. SaveGame
 * therefore has to be bound to a preference store before use and reset before that store goes
 * away. The fixture does this in memory, while the last test binds it twice to the same folder on
 * disk to show that the answers survive a restart.
 */
#include "game/progression/Characters.hpp"

#include <gtest/gtest.h>

#include <set>

#include "engine/loop/Engine.hpp"
#include "engine/platform/FilePrefs.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "engine/scene/Scene.hpp"
#include "game/GameTypes.hpp"
#include "game/progression/SaveGame.hpp"
#include "tests/helpers/SaveTempDir.hpp"
#include "tests/helpers/SaveTestClock.hpp"

namespace quarn::test {
namespace {

struct CharactersTest : testing::Test {
  eng::Engine engine;
  eng::MemoryPrefs prefs;
  SaveTestClock clock;
  Characters* characters = nullptr;

  // Types are registered before the component is created, and the save is bound before a test
  // loads a catalogue or sets a flag.
  void SetUp() override {
    RegisterGameTypes(engine);
    SaveGame::Bind(prefs, clock);
    characters = &engine.CreateObject("Characters").Add<Characters>();
  }
  // Runs while prefs and clock are still alive, so the singleton lets go of them before the
  // fixture's members are destroyed.
  void TearDown() override { SaveGame::Reset(); }

  // A failed ASSERT here leaves just this helper; the test that called it runs on with the failure
  // recorded.
  void Load(const char* text) { ASSERT_TRUE(characters->Load(eng::Json::parse(text))) << text; }
};

TEST_F(CharactersTest, MalformedCataloguesAreRefusedAndTheOldOneKept) {
  Load(R"({"DefaultCharacter": "Ivy", "Characters": [{"Name": "Ivy"}, {"Name": "Opal"}]})");
  // Each text breaks one rule: the root must be an object, the list must not be empty, names must
  // be non-empty strings, and optional fields must have the right type or a known value. A list
  // whose sole character is disabled is refused as well, since nobody could be played.
  const char* bad[] = {
      R"([])",
      R"({"Characters": []})",
      R"({"Characters": [{"Name": ""}]})",
      R"({"Characters": [{"Name": 7}]})",
      R"({"Characters": [{"Name": "A", "Enabled": "yes"}]})",
      R"({"Characters": [{"Name": "A", "MinPreviousCharacters": 1.5}]})",
      R"({"Characters": [{"Name": "A", "WorldEvent": "Easter"}]})",
      R"({"Characters": [{"Name": "A", "Enabled": false}]})",
      R"({"DefaultCharacter": 3, "Characters": [{"Name": "A"}]})",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(characters->Load(eng::Json::parse(text))) << text;
    // Two entries and the default "Ivy" still stand after each refusal, so Load must finish
    // checking before it replaces anything.
    EXPECT_EQ(characters->List.size(), 2u) << text;
    EXPECT_EQ(characters->DefaultCharacter, "Ivy");
  }
}

TEST_F(CharactersTest, DisabledCharactersAreInNoListEvenWhenOwned) {
  Load(R"({"DefaultCharacter": "Ivy", "Characters": [
      {"Name": "Ivy"}, {"Name": "Sable", "Enabled": false}, {"Name": "Opal"}]})");
  SaveGame::Instance().SetCharacterOwned("Sable", true);
  EXPECT_EQ(characters->ByName("Sable"), nullptr);
  EXPECT_EQ(characters->OwnedCount(), 1);  // the default character is always owned
  // Ivy is owned by default and Sable is disabled, which leaves Opal as the one character on
  // offer.
  ASSERT_EQ(characters->PendingList().size(), 1u);
  EXPECT_EQ(characters->PendingList()[0]->Name, "Opal");
}

TEST_F(CharactersTest, AnUnknownDefaultFallsBackToTheFirstCharacter) {
  // A default of the wrong type makes Load fail, but a well-formed name that is not in the list is
  // replaced and the load succeeds.
  Load(R"({"DefaultCharacter": "Nobody", "Characters": [{"Name": "Wren"}, {"Name": "Ivy"}]})");
  EXPECT_EQ(characters->DefaultCharacter, "Wren");
}

TEST_F(CharactersTest, ChoosingToUnlockPrefersTheTowerInForceThenAnyPendingThenNone) {
  Load(R"({"DefaultCharacter": "Ivy", "Characters": [
      {"Name": "Ivy"}, {"Name": "Wren", "WorldEvent": "Halloween"}, {"Name": "Opal"}]})");
  // Wren stands before Opal in the catalogue, so list order alone would give the wrong answer.
  // Repeating the call would expose a choice that varies.
  for (int i = 0; i < 20; ++i) {
    const Character* c = characters->ChooseToUnlock(false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, "Opal") << "the default tower's character comes first";
  }
  SaveGame::Instance().SetCharacterOwned("Opal", true);
  ASSERT_NE(characters->ChooseToUnlock(false), nullptr);
  EXPECT_EQ(characters->ChooseToUnlock(false)->Name, "Wren");
  SaveGame::Instance().SetCharacterOwned("Wren", true);
  // With nobody left to offer the result is null, so a caller has to check it before reading the
  // name.
  EXPECT_EQ(characters->ChooseToUnlock(false), nullptr);
}

TEST_F(CharactersTest, ProductIdsAreTheNameInLowerCase) {
  Load(R"({"Characters": [{"Name": "Ivy"}, {"Name": "MariGold"}]})");
  EXPECT_EQ(characters->ProductIds(),
            (std::vector<std::string>{"quarn.character.ivy", "quarn.character.marigold"}));
}

TEST_F(CharactersTest, DerivedNamesComeFromTheIdentifierAndTheSceneFileName) {
  Load(R"({"Characters": [{"Name": "MariGold", "Scene": "characters/CharacterMariGold.scene.json"}]})");
  const Character& c = characters->List.front();
  EXPECT_EQ(c.NameLocalizedKey(), "CharacterMariGold");
  EXPECT_EQ(c.DescriptionLocalizedKey(), "CharacterMariGoldDescription");
  // The folder and the whole ".scene.json" ending are dropped from the path.
  EXPECT_EQ(c.SceneName(), "CharacterMariGold");
  EXPECT_EQ(c.ReferenceName(), "CharacterMariGold");
  EXPECT_EQ(c.ProductId(), "quarn.character.marigold");
  EXPECT_EQ(Character::ProductType(), eng::StoreProductType::NonConsumable);
  // An empty translation means there is none, and the plain name is shown instead. The second
  // translator answers to the name key alone, which proves that this is the key looked up.
  EXPECT_EQ(Characters::DisplayName(c, [](const std::string&) { return std::string(); }), "MariGold");
  EXPECT_EQ(Characters::DisplayName(
                c, [](const std::string& t) { return t == "CharacterMariGold" ? "Calendula" : ""; }),
            "Calendula");
}

TEST_F(CharactersTest, ANewCharacterAfterAnEscapeIsOwnedNotYetRescuedAndNeverTheCurrentOne) {
  Load(R"({"DefaultCharacter": "Ivy", "Characters": [{"Name": "Ivy"}, {"Name": "Opal"}, {"Name": "Wren"}]})");
  struct Case {
    std::vector<const char*> owned, rescued;
    std::set<std::string> expected;
  };
  const Case cases[] = {
      {{}, {}, {"Ivy"}},                                       // only the default: the default
      {{"Opal"}, {}, {"Opal"}},                                // the one owned besides her
      {{"Opal", "Wren"}, {"Opal"}, {"Wren"}},                  // not yet rescued first
      {{"Opal", "Wren"}, {"Opal", "Wren"}, {"Opal", "Wren"}},  // then any other owned one
  };
  for (const Case& c : cases) {
    // The catalogue stays loaded from case to case while the save is emptied, so the default is
    // named to the fresh save by hand.
    SaveGame::Reset();
    SaveGame::Bind(prefs, clock);
    prefs.DeleteAll();
    SaveGame::Instance().SetDefaultCharacter("Ivy");
    for (const char* n : c.owned) SaveGame::Instance().SetCharacterOwned(n, true);
    for (const char* n : c.rescued) SaveGame::Instance().SetCharacterRescued(n, true);
    std::set<std::string> seen;
    // The choice may differ between calls, so forty results are gathered into a set. Comparing
    // whole sets catches both a character that should not appear and one that never does.
    for (int i = 0; i < 40; ++i) seen.insert(characters->ChooseNewCharacter());
    EXPECT_EQ(seen, c.expected) << c.owned.size() << " owned, " << c.rescued.size() << " rescued";
  }
}

TEST(CharactersSave, OwnershipRescueAndTheOfferReadWhatTheSaveKeptOnDisk) {
  SaveTempDir dir;
  SaveTestClock clock;
  const char* catalogue =
      R"({"DefaultCharacter": "Ivy", "Characters": [{"Name": "Ivy"}, {"Name": "Opal"}, {"Name": "Wren"}]})";
  {
    // This scope ends the first session completely, so the second one can learn its state only
    // from the folder.
    eng::Engine engine;
    RegisterGameTypes(engine);
    eng::FilePrefs prefs(dir.Path());
    SaveGame::Bind(prefs, clock);
    Characters& characters = engine.CreateObject("Characters").Add<Characters>();
    ASSERT_TRUE(characters.Load(eng::Json::parse(catalogue)));
    SaveGame& save = SaveGame::Instance();
    save.SetCharacterOwned("Opal", true);
    save.SetCharacterRescued("Opal", true);
    save.SetCurrentCharacter("Wren");  // tried for one run, not owned
    save.Save(false);
    SaveGame::Reset();
  }
  eng::Engine engine;
  RegisterGameTypes(engine);
  eng::FilePrefs prefs(dir.Path());
  SaveGame::Bind(prefs, clock);
  Characters& characters = engine.CreateObject("Characters").Add<Characters>();
  ASSERT_TRUE(characters.Load(eng::Json::parse(catalogue)));
  // Ivy counts as the default and Opal as bought, which makes 2. Being the current character does
  // not make Wren owned.
  EXPECT_EQ(characters.OwnedCount(), 2);
  EXPECT_EQ(characters.RescuedCount(), 1);
  EXPECT_EQ(characters.Total(), 3);
  EXPECT_EQ(SaveGame::Instance().CurrentCharacter(), "Wren");
  ASSERT_EQ(characters.PendingList().size(), 1u) << "the tried character is still on offer";
  EXPECT_EQ(characters.ChooseToUnlock(false)->Name, "Wren");
  // There is no fixture to do this here, and the save must be released before the local prefs are
  // destroyed.
  SaveGame::Reset();
}

}  // namespace
}  // namespace quarn::test
