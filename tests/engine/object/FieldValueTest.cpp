/*
 * Saves and loads component fields through their registered descriptions, without a scene loader.
 * A sample component holds fields of several kinds, a recording context stands in for the loader,
 * and two helpers reach a field's save and load functions by name. One test goes from values to
 * JSON and back; the other feeds in bad values and runs a deferred reference by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/loop/Engine.hpp"

namespace {
using namespace eng;

// The gap matters: Angry is 2 but second in the name table, so mixing up position and value would
// show.
enum class Mood { Calm = 0, Angry = 2 };
}  // namespace

template <>
struct eng::EnumNames<Mood> {
  // The specialization has to come before the code that describes a Mood field, hence the break in
  // the unnamed namespace. The static local keeps the returned pointer valid between calls.
  static const std::vector<std::pair<std::string, Mood>>* Get() {
    static const std::vector<std::pair<std::string, Mood>> names{{"Calm", Mood::Calm},
                                                                 {"Angry", Mood::Angry}};
    return &names;
  }
};

namespace {
using namespace eng;

class Sampler : public ComponentOf<Sampler> {
 public:
  int Count = 0;
  unsigned Mask = 0;
  float Speed = 0;
  bool Armed = false;
  std::string Label;
  Mood Temper = Mood::Calm;
  Vec2 Offset{};
  Vec3 Spot{};
  NameId Tag;
  std::vector<int> Steps;
  std::vector<Vec2> Path;
  Ref<SceneObject> Target;

  // The names given here are the keys that FindField takes; a member left out cannot be saved or
  // loaded by the tests.
  static void Describe(TypeBuilder<Sampler>& t) {
    t.Name("FieldValueSampler").Base<Component>();
    t.Field("Count", &Sampler::Count);
    t.Field("Mask", &Sampler::Mask);
    t.Field("Speed", &Sampler::Speed);
    t.Field("Armed", &Sampler::Armed);
    t.Field("Label", &Sampler::Label);
    t.Field("Temper", &Sampler::Temper);
    t.Field("Offset", &Sampler::Offset);
    t.Field("Spot", &Sampler::Spot);
    t.Field("Tag", &Sampler::Tag);
    t.Field("Steps", &Sampler::Steps);
    t.Field("Path", &Sampler::Path);
    t.Field("Target", &Sampler::Target);
  }
};

// Acts on nothing and writes down what a field's load asks for. It holds a reference to the
// current object, which must outlive it.
class Context : public LoadContext {
 public:
  explicit Context(SceneObject& current) : current_(current) {}
  // Any text resolves to the current object, so a test learns when and with what text it was
  // asked, not whether lookup works.
  Object* ResolveObject(const std::string& text, const SceneObject&) override {
    resolved.push_back(text);
    return &current_;
  }
  // Keeps the fixup instead of running it, which lets a test look at the field before and after.
  void Defer(std::function<void()> fixup) override { deferred.push_back(std::move(fixup)); }
  SceneObject& Current() override { return current_; }
  void Problem(const std::string& text) override { problems.push_back(text); }

  std::vector<std::string> resolved, problems;
  std::vector<std::function<void()>> deferred;

 private:
  SceneObject& current_;
};

// The result of FindField is used unchecked, so the name must be one that Describe registered.
Json Saved(const Sampler& s, const std::string& field) {
  Json out;
  TypeOf<Sampler>().FindField(field)->save(s, out);
  return out;
}

void Load(Sampler& s, const std::string& field, const Json& value, Context& ctx) {
  TypeOf<Sampler>().FindField(field)->load(s, value, ctx);
}

// Each field written as content holds it, and read back from that text into a fresh component.
TEST(FieldValue, FieldsSaveAsContentWritesThemAndLoadBack) {
  Engine e;
  SceneObject& obj = e.CreateObject("Holder");
  auto& s = obj.Add<Sampler>();
  s.Count = -7;
  // Above 2147483647, so passing through a signed 32-bit int would change it.
  s.Mask = 4000000000u;
  s.Speed = 2.5f;
  s.Armed = true;
  s.Label = "spike";
  s.Temper = Mood::Angry;
  s.Offset = {1.5f, -2};
  s.Spot = {1, 2, 3};
  s.Tag = NameId("boss");
  s.Steps = {3, 1, 2};
  s.Path = {{0, 1}, {2, 3}};
  s.Target = &obj;

  const struct {
    const char* field;
    const char* json;
  } cases[] = {
      {"Count", "-7"},
      {"Mask", "4000000000"},
      {"Speed", "2.5"},
      {"Armed", "true"},
      {"Label", "\"spike\""},
      {"Temper", "\"Angry\""},
      {"Offset", "[1.5,-2.0]"},
      {"Spot", "[1.0,2.0,3.0]"},
      {"Tag", "\"boss\""},
      {"Steps", "[3,1,2]"},
      {"Path", "[[0.0,1.0],[2.0,3.0]]"},
  };
  auto& fresh = e.CreateObject("Fresh").Add<Sampler>();
  Context ctx(fresh.Owner());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const Json saved = Saved(s, c.field);
    EXPECT_EQ(saved.dump(), c.json);
    Load(fresh, c.field, Json::parse(c.json), ctx);
    // Saving the loaded field again compares any type through its JSON, without a comparison for
    // each one.
    EXPECT_EQ(Saved(fresh, c.field), saved);
  }
  EXPECT_TRUE(ctx.problems.empty());
  // Kept out of the table because loading a reference is deferred and would not be done by the
  // second save.
  EXPECT_EQ(Saved(s, "Target"), Json(obj.ToString()));
  s.Target.Reset();
  EXPECT_TRUE(Saved(s, "Target").is_null());
}

// What the loader reports: wrong types throw (the loader logs them as bad values), an enum of an
// unknown name and a reference that is not a text are problems, and a reference resolves only once
// the whole tree exists.
TEST(FieldValue, BadValuesThrowOrAreReportedAndReferencesWaitForTheTree) {
  Engine e;
  auto& s = e.CreateObject("Holder").Add<Sampler>();
  Context ctx(s.Owner());

  EXPECT_THROW(Load(s, "Count", Json("seven"), ctx), nlohmann::json::exception);
  EXPECT_THROW(Load(s, "Spot", Json::parse("[1]"), ctx), nlohmann::json::exception);
  EXPECT_THROW(Load(s, "Steps", Json::parse("{\"a\": 1}"), ctx), nlohmann::json::exception);
  Load(s, "Temper", Json("Furious"), ctx);
  Load(s, "Target", Json(5), ctx);
  // Stops here if the count is off, since the entries are indexed next. The three throws above add
  // no problem of their own.
  ASSERT_EQ(ctx.problems.size(), 2u);
  EXPECT_NE(ctx.problems[0].find("unknown name \"Furious\""), std::string::npos) << ctx.problems[0];
  EXPECT_EQ(ctx.problems[1], "a reference must be a text, got 5");

  // Two numbers are enough for a Vec3, while the single one above throws.
  Load(s, "Spot", Json::parse("[4, 5]"), ctx);
  EXPECT_EQ(s.Spot.z, 0.0f) << "a missing z reads as zero";
  // Null is accepted as an empty list, unlike the object above, which throws.
  Load(s, "Steps", Json(nullptr), ctx);
  EXPECT_TRUE(s.Steps.empty());

  Load(s, "Target", Json("child:Somewhere"), ctx);
  EXPECT_EQ(s.Target.Get(), nullptr);
  ASSERT_EQ(ctx.deferred.size(), 1u);
  // Plays the loader's part once the tree exists; until this call the text has not been resolved
  // and the target is null.
  ctx.deferred[0]();
  EXPECT_EQ(ctx.resolved, std::vector<std::string>{"child:Somewhere"});
  EXPECT_EQ(s.Target.Get(), &s.Owner());
}

}  // namespace
