/*
 * Writes JSON templates into a temporary content folder, loads them through an Engine's asset
 * database and checks the object trees, the field values and the reported problems. Tile and
 * Patrol are test components whose Describe methods tie JSON keys to members, and the EnumNames
 * specialisations supply the names for their enum fields. In these tests the order is fixed: set
 * the content folder in the config, construct the Engine, register the component types, then ask
 * for a template. Bad content inside a readable file gives a problem and a usable tree, whereas an
 * unreadable file gives a null template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDb.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Md5.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scenes.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace {
using namespace eng;

enum class Mood { Calm, Angry };
// Each value is a separate bit, so several can be held at once: Sight and Hearing together are 5.
enum class Sense { Sight = 1, Smell = 2, Hearing = 4 };
}  // namespace

// Supplies the names by which Mood is read and saved. The specialisation has to come before the
// code that uses a Mood field, and the order of the pairs is the order in which problem texts list
// the names.
template <>
struct eng::EnumNames<Mood> {
  static const std::vector<std::pair<std::string, Mood>>* Get() {
    // Static, so the returned pointer stays valid after the call.
    static const std::vector<std::pair<std::string, Mood>> names{{"Calm", Mood::Calm},
                                                                 {"Angry", Mood::Angry}};
    return &names;
  }
};

template <>
struct eng::EnumNames<Sense> {
  // Marks the enum as a bit set, which makes its JSON form a list of names; Mood has no such flag
  // and takes a single name.
  static constexpr bool Flags = true;
  static const std::vector<std::pair<std::string, Sense>>* Get() {
    static const std::vector<std::pair<std::string, Sense>> names{
        {"Sight", Sense::Sight}, {"Smell", Sense::Smell}, {"Hearing", Sense::Hearing}};
    return &names;
  }
};

namespace {

// A component with the field that receives its template's id.
class Tile : public ComponentOf<Tile> {
 public:
  std::string TemplateId;
  // The default is what a rejected value leaves behind, so the enum test expects 1 for its bad
  // Senses rows.
  Sense Senses = Sense::Sight;
  static void Describe(TypeBuilder<Tile>& t) {
    // This name is what the type key in a template must say, and the strings given to Field are
    // the JSON keys.
    t.Name("Tile").Base<Component>();
    t.Field("TemplateId", &Tile::TemplateId);
    t.Field("Senses", &Tile::Senses);
  }
};

// Offers one field for each kind of value under test: number, enum, string, and references to an
// object, to a component and to another template.
class Patrol : public ComponentOf<Patrol> {
 public:
  float MoveSpeed = 1;
  int Coins = 0;
  Mood Temper = Mood::Calm;
  std::string AttackAudio;
  // Written in JSON as child: followed by a path that starts at the template's root.
  Ref<SceneObject> Eye;
  // Uses the same child path form, but resolves to the Patrol component on that child and not to
  // the object.
  Ref<Patrol> Partner;
  // Written as the path of another template, which is loaded to fill the reference; this is how
  // templates can form chains and cycles.
  Ref<SceneObject> Drop;
  static void Describe(TypeBuilder<Patrol>& t) {
    t.Name("Patrol").Base<Component>();
    t.Field("MoveSpeed", &Patrol::MoveSpeed);
    t.Field("Coins", &Patrol::Coins);
    t.Field("Temper", &Patrol::Temper);
    t.Field("AttackAudio", &Patrol::AttackAudio);
    t.Field("Eye", &Patrol::Eye);
    t.Field("Partner", &Patrol::Partner);
    t.Field("Drop", &Patrol::Drop);
  }
};

class ContentFolder {
 public:
  // Present in every folder, so a test can use the coin as a Drop target without writing it.
  ContentFolder() { Write("templates/Coin.json", R"({"name": "Coin", "components": []})"); }
  void Write(const std::string& rel, const std::string& text) {
    auto path = dir_.Path() / rel;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // loader opens it.
    std::ofstream(path) << text;
  }
  std::string Root() const { return dir_.Path().string(); }

 private:
  quarn::test::SaveTempDir dir_;
};

TEST(ObjectTreeLoader, BuildsTreesWithFieldsReferencesAndPlacementAsleep) {
  ContentFolder content;
  content.Write("templates/Pig.json", R"({
    "name": "WarriorPig", "layer": "Enemy", "position": [1, 2, 0], "scale": [2, 2, 2],
    "components": [
      {"type": "Patrol", "MoveSpeed": 1.5, "Coins": 20, "Temper": "Angry", "AttackAudio": "sfx:pig_strike",
       "Eye": "child:Head/Eye", "Partner": "child:Head", "Drop": "templates/Coin.json"},
      {"type": "Patrol", "enabled": false}
    ],
    "children": [{"name": "Head", "active": false, "components": [{"type": "Patrol"}],
                  "children": [{"name": "Eye"}]}]
  })");
  EngineConfig cfg;
  cfg.contentDir = content.Root();
  Engine e(cfg);
  // Registration must come before the template is requested, or the loader would report Patrol as
  // an unknown component type.
  e.RegisterType(TypeOf<Patrol>());
  // Gives layer 9 the name that the template uses, so the loaded object's layer is 9.
  e.SetLayerName(9, "Enemy");
  SceneObject* tpl = e.Assets().Template("templates/Pig.json");
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(e.Assets().Problems().empty());
  EXPECT_EQ(e.Find("WarriorPig", IncludeInactive::Yes), nullptr);  // templates are not in the world
  EXPECT_EQ(tpl->Layer(), 9);
  std::vector<Patrol*> patrols;
  tpl->GetAll(patrols);
  // Two and not three: the Patrol on the child Head is not collected from the root.
  ASSERT_EQ(patrols.size(), 2u);
  EXPECT_FALSE(patrols[1]->Enabled());
  // Loading fills the fields but leaves the component uninitialised; Instantiate does that for the
  // copy further down.
  EXPECT_FALSE(patrols[0]->Initialised());
  Patrol& p = *patrols[0];
  EXPECT_FLOAT_EQ(p.MoveSpeed, 1.5f);
  EXPECT_EQ(p.Temper, Mood::Angry);
  EXPECT_EQ(p.AttackAudio, "sfx:pig_strike");
  EXPECT_EQ(p.Eye.Get(), tpl->Child("Head/Eye"));
  EXPECT_EQ(p.Partner.Get(), tpl->Child("Head")->Get<Patrol>());
  // Asking for the coin again returns the same object the reference holds, so a path is built once
  // and then shared.
  EXPECT_EQ(p.Drop.Get(), e.Assets().Template("templates/Coin.json"));

  SceneObject& pig = Instantiate(*tpl, {5, 0, 0}, Quat::Identity());
  EXPECT_TRUE(pig.Get<Patrol>()->Initialised());
  // The reference inside the copy points to the copy's own eye, not to the one in the template.
  EXPECT_EQ(pig.Get<Patrol>()->Eye.Get(), pig.Child("Head/Eye"));
  // The call passes a position and a rotation only, so the scale must come from the template.
  EXPECT_FLOAT_EQ(pig.GetTransform().LossyScale().x, 2);
}

TEST(ObjectTreeLoader, ProblemsNameTheFileAndPlaceAndTheRestStillLoads) {
  ContentFolder content;
  content.Write("templates/Bad.json", R"({
    "name": "Bad",
    "components": [
      {"type": "Nope"},
      {"type": "Patrol", "MoveSpeed": "fast", "Wings": 2, "Eye": "child:Missing", "Temper": "Sleepy"}
    ]
  })");
  // The text stops after a key, so this file is not valid JSON at all.
  content.Write("templates/Broken.json", R"({"name": )");
  EngineConfig cfg;
  cfg.contentDir = content.Root();
  TestLog log;
  Engine e(cfg);
  e.RegisterType(TypeOf<Patrol>());
  SceneObject* bad = e.Assets().Template("templates/Bad.json");
  ASSERT_NE(bad, nullptr);
  // The unknown component before it and the bad fields within it do not keep the Patrol from being
  // created.
  EXPECT_NE(bad->Get<Patrol>(), nullptr);
  auto& problems = e.Assets().Problems();
  // One each for the type Nope, the text in MoveSpeed, the unknown field Wings, the child that
  // does not exist and the mood Sleepy.
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems[0].file, "templates/Bad.json");
  EXPECT_NE(problems[0].text.find("unknown component type 'Nope'"), std::string::npos);
  // The place is written as object name, slash, component type, dot, field.
  EXPECT_EQ(problems[1].where, "Bad/Patrol.MoveSpeed");
  EXPECT_NE(problems[2].text.find("no field 'Wings'"), std::string::npos);
  EXPECT_EQ(e.Assets().Template("templates/Broken.json"), nullptr);
  // A path that climbs out of the content folder is refused with a null result and a logged error.
  EXPECT_EQ(e.Assets().Template("../outside.json"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "templates/Broken.json: invalid JSON"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "content paths must stay inside the content folder"));
  // A name of the wrong kind is a missing name, not an exception out of the loader.
  content.Write("templates/ListName.json", R"({"name": ["Pig"], "children": [{"name": 3}]})");
  ASSERT_NE(e.Assets().Template("templates/ListName.json"), nullptr);
  // The place that would stand between the two colons is empty here.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "templates/ListName.json: : an object has no name"));
}

// Enums are written by name, a bit set as the list of its bits' names. A bare number is still taken, so
// old content plays as before, but it is reported with the field and the names to write.
TEST(ObjectTreeLoader, EnumsAreReadByNameAndOthersAreReportedWithTheNames) {
  struct Case {
    const char* field;
    // Raw JSON text, pasted into the template as it stands, so a string value carries its own
    // quotes.
    const char* value;
    // The field's value after loading: the parsed one, or the member's default if the value was
    // rejected. A list with one bad name is rejected whole, so Smell with Taste leaves 1, not 2.
    int expected;
    const char* problem;  // empty: none
  };
  const Case cases[] = {
      {"Temper", R"("Angry")", int(Mood::Angry), ""},
      {"Temper", "1", int(Mood::Angry),
       "the bare number 1 cannot stand for a name here; write one of Calm, Angry"},
      {"Temper", R"("Sleepy")", int(Mood::Calm), R"(unknown name "Sleepy"; write one of Calm, Angry)"},
      {"Temper", R"(["Angry"])", int(Mood::Calm), "unknown name"},
      {"Senses", R"(["Sight", "Hearing"])", 5, ""},
      {"Senses", "[]", 0, ""},
      {"Senses", "6", 6,
       "the bare number 6 cannot stand for a name here; write a list of names from Sight, Smell, Hearing"},
      {"Senses", R"("Smell")", 1, "write a list of names from Sight, Smell, Hearing"},
      {"Senses", R"(["Smell", "Taste"])", 1, R"(unknown name "Taste")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.value);
    // Folder and engine are new for each row, because the engine keeps both the loaded templates
    // and the problems.
    ContentFolder content;
    // Temper is a field of Patrol and Senses a field of Tile.
    const std::string type = std::string(c.field) == "Temper" ? "Patrol" : "Tile";
    content.Write("templates/E.json",
                  R"({"components": [{"type": ")" + type + R"(", ")" + c.field + R"(": )" + c.value + "}]}");
    EngineConfig cfg;
    cfg.contentDir = content.Root();
    TestLog log;
    Engine e(cfg);
    e.RegisterType(TypeOf<Patrol>());
    e.RegisterType(TypeOf<Tile>());
    SceneObject* o = e.Assets().Template("templates/E.json");
    ASSERT_NE(o, nullptr);
    const int got = type == "Patrol" ? int(o->Get<Patrol>()->Temper) : int(o->Get<Tile>()->Senses);
    EXPECT_EQ(got, c.expected);
    const auto& problems = e.Assets().Problems();
    if (!*c.problem) {
      // The message is evaluated only when the check fails, and then the list has a first element.
      EXPECT_TRUE(problems.empty()) << problems.front().text;
      continue;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "templates/E.json");
    // The object gives no name, so the place starts with E, taken from the file name.
    EXPECT_EQ(problems[0].where, "E/" + type + "." + c.field);
    EXPECT_NE(problems[0].text.find(c.problem), std::string::npos) << problems[0].text;
  }
  // The way back: a single enum is saved as one name, a bit set as a list. The value 5 is 1 plus
  // 4, hence Sight and Hearing.
  Json mood, senses;
  FieldTraits<Mood>::Save(Mood::Angry, mood);
  FieldTraits<Sense>::Save(Sense(5), senses);
  EXPECT_EQ(mood, Json("Angry"));
  EXPECT_EQ(senses, Json::array({"Sight", "Hearing"}));
}

// A template's root is named after its file and its id derived from its path; a file that still
// writes either keeps loading while it agrees, and is reported when it does not.
TEST(ObjectTreeLoader, TemplatesTakeTheirIdAndRootNameFromTheirPath) {
  ContentFolder content;
  content.Write(
      "templates/Plain.json",
      R"({"components": [{"type": "Tile"}], "children": [{"name": "Inner", "components": [{"type": "Tile"}]}]})");
  content.Write("templates/alt/Plain.json", R"({"components": [{"type": "Tile"}]})");
  // The id is the MD5, in hex, of the path relative to the content folder.
  const std::string plainId = Md5Hex("templates/Plain.json");
  // Writes the id in both possible places, at the top level and in the component, and both agree
  // with the path.
  content.Write("templates/Old.json", R"({"name": "Old", "templateId": ")" + Md5Hex("templates/Old.json") +
                                          R"(", "components": [{"type": "Tile", "TemplateId": ")" +
                                          Md5Hex("templates/Old.json") + R"("}]})");
  // Both written ids disagree with the path, which accounts for the two problems expected later.
  content.Write(
      "templates/Wrong.json",
      R"({"name": "Named", "templateId": "0", "components": [{"type": "Tile", "TemplateId": "0"}]})");
  content.Write("scenes/S.scene.json", R"({"roots": [{"name": "S", "components": [{"type": "Tile"}]}]})");
  EngineConfig cfg;
  cfg.contentDir = content.Root();
  TestLog log;
  Engine e(cfg);
  // The path mapping is set before any template is loaded, because the ids are derived from the
  // mapped path. Here the file under alt takes the id of templates/Plain.json, while its content
  // is still read from its own file.
  e.RegisterType(TypeOf<Tile>());
  e.Assets().SetTemplateIdPath(
      [](const std::string& p) { return p == "templates/alt/Plain.json" ? "templates/Plain.json" : p; });

  SceneObject* plain = e.Assets().Template("templates/Plain.json");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Name(), "Plain");
  EXPECT_EQ(plain->Get<Tile>()->TemplateId, plainId);
  EXPECT_EQ(plain->Child("Inner")->Get<Tile>()->TemplateId, "");  // only the root is the template
  SceneObject* alt = e.Assets().Template("templates/alt/Plain.json");
  ASSERT_NE(alt, nullptr);
  EXPECT_EQ(alt->Get<Tile>()->TemplateId, plainId);
  EXPECT_EQ(e.Assets().TemplateIdOf("templates/alt/Plain.json"), plainId);
  SceneObject* old = e.Assets().Template("templates/Old.json");
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->Get<Tile>()->TemplateId, Md5Hex("templates/Old.json"));
  // Checked before Wrong.json is loaded: neither the mapped path nor ids that agree count as
  // problems.
  EXPECT_TRUE(e.Assets().Problems().empty());

  SceneObject* wrong = e.Assets().Template("templates/Wrong.json");
  ASSERT_NE(wrong, nullptr);
  EXPECT_EQ(wrong->Name(), "Named");  // a name of its own is the object's name, not an id
  // The derived id wins over the one written in the file.
  EXPECT_EQ(wrong->Get<Tile>()->TemplateId, Md5Hex("templates/Wrong.json"));
  const auto& problems = e.Assets().Problems();
  // One for the templateId at the top level and one for the TemplateId field of the Tile.
  ASSERT_EQ(problems.size(), 2u);
  for (const ContentProblem& p : problems) {
    EXPECT_EQ(p.file, "templates/Wrong.json");
    EXPECT_NE(p.text.find("disagrees with the id derived from the file's path"), std::string::npos) << p.text;
  }
  EXPECT_EQ(problems[0].where, "Named/Tile.TemplateId");

  ASSERT_TRUE(e.Assets().BuildSceneFile("scenes/S.scene.json", e.GetScenes().TemplateScene()));
  // The root just built is the last one in the scene.
  SceneObject* scene = e.GetScenes().TemplateScene().RawRoots().back();
  EXPECT_EQ(scene->Get<Tile>()->TemplateId, "");  // scenes are no templates
}

// A template that names itself, templates in a cycle, nesting without end: each gives one problem
// naming the file to mend, and asking again neither builds nor reports anything anew.
TEST(ObjectTreeLoader, CyclesAndDepthAreProblemsOfTheFileNotACrash) {
  // Builds text with depth nested objects around one leaf. Loops are used instead of recursion, so
  // a depth of 30000 costs no stack here.
  auto chain = [](int depth) {
    std::string tree;
    for (int i = 0; i < depth; ++i) tree += R"({"name": "N", "children": [)";
    tree += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) tree += "]}";
    return tree;
  };
  ContentFolder content;
  content.Write("templates/Self.json",
                R"({"name": "Self", "components": [{"type": "Patrol", "Drop": "templates/Self.json"}]})");
  content.Write("templates/A.json",
                R"({"name": "A", "components": [{"type": "Patrol", "Drop": "templates/B.json"}]})");
  // The reference back to A sits on a child, so the cycle has to be noticed below the root as
  // well.
  content.Write(
      "templates/B.json",
      R"({"name": "B", "children": [{"name": "C", "components": [{"type": "Patrol", "Drop": "templates/A.json"}]}]})");
  content.Write("templates/Deep.json", chain(30000));
  // As many wrappers as the limit plus the leaf, which must still load without a problem.
  content.Write("templates/Fine.json", chain(ObjectTreeLoader::MaxDepth));
  // T0 refers to T1 and so on up to T20: 21 files in a row, more than the 16 allowed.
  for (int i = 0; i < 20; ++i)
    content.Write("templates/T" + std::to_string(i) + ".json",
                  R"({"name": "T", "components": [{"type": "Patrol", "Drop": "templates/T)" +
                      std::to_string(i + 1) + R"(.json"}]})");
  // Ends the chain with a template that refers to nothing, so nesting is the only thing wrong with
  // it.
  content.Write("templates/T20.json", R"({"name": "T20"})");
  struct Case {
    const char* path;
    const char* file;  // the file the problem names
    const char* text;
  } cases[] = {
      {"templates/Self.json", "templates/Self.json", "cycle: templates/Self.json -> templates/Self.json"},
      {"templates/A.json", "templates/A.json",
       "cycle: templates/A.json -> templates/B.json -> templates/A.json"},
      {"templates/Deep.json", "templates/Deep.json", "nested more than 64 levels deep"},
      {"templates/T0.json", "templates/T0.json", "templates are nested more than 16 deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EngineConfig cfg;
    cfg.contentDir = content.Root();
    TestLog log;
    // A new engine for each case, so nothing built for one start path is already there for the
    // next.
    Engine e(cfg);
    e.RegisterType(TypeOf<Patrol>());
    SceneObject* root = e.Assets().Template(c.path);
    ASSERT_NE(root, nullptr);  // the rest of the tree still loads
    const auto& problems = e.Assets().Problems();
    ASSERT_FALSE(problems.empty());
    // Only the first problem is pinned down; for the cycle it names A.json, where loading began,
    // although B.json closes the loop.
    EXPECT_EQ(problems.front().file, c.file);
    EXPECT_NE(problems.front().text.find(c.text), std::string::npos) << problems.front().text;
    // Kept as a number, because the reference may show the very list that a second request could
    // add to.
    const size_t count = problems.size();
    e.Assets().Template(c.path);
    EXPECT_EQ(e.Assets().Problems().size(), count);
  }
  EngineConfig cfg;
  cfg.contentDir = content.Root();
  // A separate engine, so the empty problem list below speaks for Fine.json alone.
  Engine e(cfg);
  ASSERT_NE(e.Assets().Template("templates/Fine.json"), nullptr);
  EXPECT_TRUE(e.Assets().Problems().empty());
}

// A file that failed to read is reported once, however often it is asked for.
TEST(ObjectTreeLoader, AFailedReadIsRememberedAndReportedOnce) {
  ContentFolder content;
  content.Write("templates/Broken.json", R"({"name": )");
  EngineConfig cfg;
  cfg.contentDir = content.Root();
  TestLog log;
  Engine e(cfg);
  // Fifteen requests in all, but only two files fail, one through bad JSON and one by being
  // absent.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(e.Assets().Template("templates/Broken.json"), nullptr);
    EXPECT_EQ(e.Assets().Template("templates/Missing.json"), nullptr);
    // Data is asked for the same broken file as Template, and it must not add an error of its own.
    EXPECT_EQ(e.Assets().Data("templates/Broken.json"), nullptr);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
