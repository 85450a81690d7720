#include "game/progression/Characters.hpp"

#include <gtest/gtest.h>

#include "engine/loop/Engine.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "game/GameTypes.hpp"
#include "game/progression/SaveGame.hpp"
#include "tests/helpers/SaveTestClock.hpp"

namespace quarn::test {
namespace {

struct CharactersTest : testing::Test {
  eng::Engine engine;
  eng::MemoryPrefs prefs;
  SaveTestClock clock;
  Characters* characters = nullptr;

  void SetUp() override {
    RegisterGameTypes(engine);
    SaveGame::Bind(prefs, clock);
    characters = &engine.CreateObject("Characters").Add<Characters>();
  }
  void TearDown() override { SaveGame::Reset(); }

  void Load(const char* text) { ASSERT_TRUE(characters->Load(eng::Json::parse(text))) << text; }
};

TEST_F(CharactersTest, MalformedCataloguesAreRefusedAndTheOldOneKept) {
  Load(R"({"DefaultCharacter": "Ivy", "Characters": [{"Name": "Ivy"}, {"Name": "Opal"}]})");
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
  ASSERT_EQ(characters->PendingList().size(), 1u);
  EXPECT_EQ(characters->PendingList()[0]->Name, "Opal");
}

TEST_F(CharactersTest, AnUnknownDefaultFallsBackToTheFirstCharacter) {
  Load(R"({"DefaultCharacter": "Nobody", "Characters": [{"Name": "Wren"}, {"Name": "Ivy"}]})");
  EXPECT_EQ(characters->DefaultCharacter, "Wren");
}

TEST_F(CharactersTest, ChoosingToUnlockPrefersTheTowerInForceThenAnyPendingThenNone) {
  Load(R"({"DefaultCharacter": "Ivy", "Characters": [
      {"Name": "Ivy"}, {"Name": "Wren", "WorldEvent": "Halloween"}, {"Name": "Opal"}]})");
  for (int i = 0; i < 20; ++i) {
    const Character* c = characters->ChooseToUnlock(false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, "Opal") << "the default tower's character comes first";
  }
  SaveGame::Instance().SetCharacterOwned("Opal", true);
  ASSERT_NE(characters->ChooseToUnlock(false), nullptr);
  EXPECT_EQ(characters->ChooseToUnlock(false)->Name, "Wren");
  SaveGame::Instance().SetCharacterOwned("Wren", true);
  EXPECT_EQ(characters->ChooseToUnlock(false), nullptr);
}

TEST_F(CharactersTest, ProductIdsAreTheNameInLowerCase) {
  Load(R"({"Characters": [{"Name": "Ivy"}, {"Name": "MariGold"}]})");
  EXPECT_EQ(characters->ProductIds(),
            (std::vector<std::string>{"quarn.character.ivy", "quarn.character.marigold"}));
}

}  // namespace
}  // namespace quarn::test
