#pragma once
// A one-section tower built from rows of text, with the heroine and an input to drive her.
//
// Legend: '.' empty, '#' tower wall (not solid floor), 'X' unbreakable block, '=' breakable block,
// '%' cracked block, 'i' ice (slippery, unbreakable), 'c' coin (20), '$' treasure block (30 coins,
// glowing), 'P' push block, 'B' barred window (rays "RayLeft", "RayRight"), 'M' moving block, reward
// blocks 'G' gift, 'U' power-up, 'O' store, 'A' watch-ad (icons under "Icon"), 'e' enemy walker (stops
// before gaps), 'w' plain walker, '@' the heroine.
// Every occupant is a one-unit box; breaking one takes it off the grid at once.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/GameInput.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldGameLink.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn::test {

// The tower's breakable, counting its breaks.
class GridBreakable : public eng::ComponentOf<GridBreakable, Breakable> {
 public:
  int Breaks = 0;
  void Break(eng::Vec3 direction, WorldObject* hitter) override;
  static void Describe(eng::TypeBuilder<GridBreakable>& t) { t.Name("GridBreakable").Base<Breakable>(); }
};

// Counts what the heroine tells the game, and answers for the game's combo and its item list.
struct RecordingDiggerLink : DiggerGameLink {
  int noises = 0;
  int coinsGrabbed = 0;
  int combo = 0;
  std::vector<ItemDef*> shelf;           // the game's item list
  std::vector<std::string> brokenNames;  // NotifyBreak, in order (reserved: breaks allocate nothing)
  RecordingDiggerLink() { brokenNames.reserve(64); }
  void MakeNoise(eng::Vec3) override { ++noises; }
  const std::vector<ItemDef*>& Items() override { return shelf; }
  ItemDef* GetItem(const std::string& name) override {
    for (ItemDef* item : shelf)
      if (item->Name() == name) return item;
    return nullptr;
  }
  void NotifyBreak(WorldObject& wo, eng::Vec3) override { brokenNames.push_back(wo.Owner().Name()); }
  int Combo() override { return combo; }
  void CoinGrabbed() override { ++coinsGrabbed; }
};

// The world's side: names the heroine, as the game controller does.
struct HeroineWorldLink : WorldGameLink {
  WorldObject* heroine = nullptr;
  eng::Camera* camera = nullptr;
  WorldObject* Digger() override { return heroine; }
  eng::Camera* GameCamera() override { return camera; }
};

struct StepReport {
  int stoppedBeforeFall = 0;
  std::vector<std::string> blockedBy;  // names of OnMoveTo blockers, in order
};

// A world object that records the walker's reports.
class ReportingObject : public eng::ComponentOf<ReportingObject, WorldObject> {
 public:
  StepReport* Report = nullptr;
  void StoppedBeforeFall() override;
  bool OnMoveTo(eng::Vec3 direction, WorldObject* wo) override;
  static void Describe(eng::TypeBuilder<ReportingObject>& t) {
    t.Name("ReportingObject").Base<WorldObject>();
  }
};

// The 'e' creature: a real enemy (the base class, no behaviour of its own) that reports like the above.
class ReportingEnemy : public eng::ComponentOf<ReportingEnemy, Enemy> {
 public:
  StepReport* Report = nullptr;
  void StoppedBeforeFall() override;
  bool OnMoveTo(eng::Vec3 direction, WorldObject* wo) override;
  static void Describe(eng::TypeBuilder<ReportingEnemy>& t) { t.Name("ReportingEnemy").Base<Enemy>(); }
};

class MiniSection {
 public:
  explicit MiniSection(const std::vector<std::string>& rows);

  eng::Engine engine;
  World* world = nullptr;
  TileMap* map = nullptr;
  GameInput* input = nullptr;
  Digger* digger = nullptr;
  RecordingDiggerLink link;
  HeroineWorldLink worldLink;
  StepReport report;

  WorldObject* At(int x, int y) const { return map->TileAt(x, y); }
  // The object built from the glyph at (x, y), whether or not it still holds its cell.
  eng::SceneObject* Built(int x, int y) const;
  Walker& HeroineWalker() const { return *digger->GetWalker(); }
  // The first walker built from the glyph ('e' or 'w'), in reading order.
  Walker* FirstWalker(char glyph) const;
  eng::Vec3 Centre(int x, int y) const { return world->GetPositionFromCoord({map->Index, x, y}); }
  // A game camera over the middle of the section that sees all of it (what counts as on screen).
  eng::Camera& AddCamera();
  // A real item of class T on an object named after it, put on the shelf of `to` (the section's own
  // link when none is given).
  template <class T>
  T& AddItem(const std::string& name, int cost = 0, RecordingDiggerLink* to = nullptr) {
    T& item = engine.CreateObject(name).Add<T>();
    item.Cost = cost;
    (to ? to : &link)->shelf.push_back(&item);
    return item;
  }

  // One frame with the given flags raised the way a swipe raises them ("L", "R", "D", "U" letters).
  void Frame(const std::string& flags = "");
  void Frames(int n);
  // Scripted swipes: each step is the flags of one frame, then frames to let it play.
  struct Step {
    const char* flags;
    int frames;
  };
  void Play(std::initializer_list<Step> script);
  // The grid as text, with the same legend.
  std::vector<std::string> Dump() const;

 private:
  WorldObject& Build(char glyph, eng::SceneObject& parent, int x, int y);
  template <class Cube>
  Cube& Reward(eng::SceneObject& o);
  std::vector<eng::SceneObject*> built_;
  eng::SceneObject& Tile(const char* name, eng::SceneObject& parent);
};

}  // namespace quarn::test
