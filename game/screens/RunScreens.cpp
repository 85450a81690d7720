/*
 * Builds the run's screens in code and offers them by scene name. Each screen's builder creates a
 * root, hangs panels, texts, icons and animation sequences under it as needed, adds the view
 * component, calls Link and then hands the view any references it takes. Sequences address objects
 * by path below the root, so renaming an object means changing its tracks as well. Build finds the
 * function through Table, Register passes on the listed names with Build as the callback, and
 * RegisterTypes announces the component types.
 */
#include "game/screens/RunScreens.hpp"

#include <array>
#include <string>
#include <vector>

#include "engine/loop/Engine.hpp"
#include "engine/scene/Scenes.hpp"
#include "engine/seq/Sequence.hpp"
#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/GuiTrack.hpp"
#include "game/gui/GuiViews.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/BombButton.hpp"
#include "game/screens/ComboView.hpp"
#include "game/screens/InGameMissionCompleteView.hpp"
#include "game/screens/InGameStatsView.hpp"
#include "game/screens/ItemGetView.hpp"
#include "game/screens/ItemsView.hpp"
#include "game/screens/LoadingView.hpp"
#include "game/screens/LoseMissionsView.hpp"
#include "game/screens/MissionCounter.hpp"
#include "game/screens/MissionText.hpp"
#include "game/screens/MissionsView.hpp"
#include "game/screens/PowerupCounter.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ScreenScenes.hpp"
#include "game/screens/ScreenTable.hpp"
#include "game/screens/Splash.hpp"
#include "game/screens/StartView.hpp"
#include "game/screens/TextFrame.hpp"
#include "game/screens/TutorialView.hpp"

namespace quarn {

namespace {

using B = ScreenBuilder;
// Short names for the properties a track animates. Keys carry four values whatever the property:
// the position and scale tracks use the first three, the active ones only the first, as 1 or 0.
constexpr int Position = int(eng::SeqProp::Position);
constexpr int Active = int(eng::SeqProp::Active);
constexpr int Scale = int(eng::SeqProp::Scale);
constexpr eng::Rgba Ink{52, 46, 44, 255};
constexpr eng::Rgba Plate{20, 24, 40, 200};

// A screen root at a depth: nearer (more negative) roots draw over the others.
eng::SceneObject& Root(const std::string& name, float z = 0) {
  eng::SceneObject& root = B::Root(name, {0, 0});
  root.GetTransform().SetLocalPosition({0, 0, z});
  return root;
}

// A button whose label shrinks to stay on its face.
template <class T = GuiButton>
T& FitButton(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
             const std::string& term, eng::Rgba color) {
  // Takes the label's frame from the face: a 5.8 by 1.5 button gets 5.4 by 1.2 for its text, at a
  // size between 0.24 and 0.6. The label is searched for even when inactive, and a face without
  // one gets no frame.
  eng::SceneObject& o = B::ButtonObject(parent, name, at, size, term, color);
  if (eng::SceneObject* label = o.FindInTree("Label", eng::IncludeInactive::Yes)) {
    TextFrame& frame = label->Add<TextFrame>();
    frame.Size = {size.x - 0.4f, size.y * 0.8f};
    frame.MaxSize = size.y * 0.4f;
    frame.MinSize = frame.MaxSize * 0.4f;
  }
  // T lets a caller put another component on the same face, as BuildItems does with BombButton.
  return o.Add<T>();
}

void BuildSplash(eng::Engine&) {
  // Depth -60 puts it in front of every other root built here, the nearest of which is
  // LoseMissionsView at -8.
  eng::SceneObject& o = Root("Splash", -60);
  eng::SceneObject& first = B::Object(o, "FirstSplash", {0, 0, 1});
  B::Panel(first, "Backdrop", {0, 0, 1}, {9.4f, 16.4f}, {28, 34, 58, 255});
  B::FitText(first, "Title", {0, 1.2f, 0}, "UI.Title", 2.2f, {8, 3}, B::Gold);
  // Both splashes cover the same area at the same depth, so they are meant to be shown one at a
  // time.
  eng::SceneObject& second = B::Object(o, "SecondSplash", {0, 0, 1});
  B::Panel(second, "Backdrop", {0, 0, 1}, {9.4f, 16.4f}, {46, 30, 58, 255});
  B::FitText(second, "Loading", {0, 0, 0}, "UI.Loading", 0.8f, {8, 1.2f});
  o.Add<Splash>();
  B::Link(o);
}

void BuildStart(eng::Engine&) {
  eng::SceneObject& o = Root("StartView");
  B::FitText(o, "Title", {0, 4.6f, 0}, "UI.Title", 2.0f, {8.4f, 2.6f}, B::Gold);
  // The play button and the wheel's tap text sit at the same height, -1.6, in separate containers,
  // so the view can show one container in place of the other.
  eng::SceneObject& playContainer = B::Object(o, "PlayButtonContainer", {0, 0, 0});
  GuiButton& play =
      FitButton(playContainer, "PlayButton", {0, -1.6f, -1}, {5.8f, 1.5f}, "UI.Play", {94, 190, 90, 255});
  eng::SceneObject& wheelContainer = B::Object(o, "WheelButtonContainer", {0, 0, 0});
  B::FitText(wheelContainer, "TapToPlay", {0, -1.6f, 0}, "UI.Play", 0.75f, {8.4f, 1.2f});
  GuiButton& wheel =
      FitButton(wheelContainer, "WheelButton", {0, -3.3f, -1}, {3.8f, 1.2f}, "Fortune", {226, 160, 60, 255});
  // Not checked for null: the button must keep a child called "Label" with a TextSource, the same
  // child FitButton looks for.
  TextSource* lucky = wheel.Owner().FindInTree("Label", eng::IncludeInactive::Yes)->Get<TextSource>();
  // Three buttons 2.8 wide at a spacing of 2.95 leave gaps of 0.15; the outer edges fall at 4.35
  // on either side.
  GuiButton& characters =
      FitButton(o, "CharactersButton", {-2.95f, -5.2f, -1}, {2.8f, 1.1f}, "UI.Characters", B::Blue);
  GuiButton& towers =
      FitButton(o, "TowersButton", {0, -5.2f, -1}, {2.8f, 1.1f}, "UI.Tower", {120, 96, 168, 255});
  GuiButton& shop =
      FitButton(o, "ShopButton", {2.95f, -5.2f, -1}, {2.8f, 1.1f}, "UI.Shop", {64, 150, 150, 255});
  GuiButton& options =
      FitButton(o, "OptionsButton", {0, -6.6f, -1}, {3.6f, 1.0f}, "UI.Settings", {96, 100, 120, 255});
  StartView& view = o.Add<StartView>();
  // References to the objects made above are assigned after Link, the order the other builders
  // follow as well.
  B::Link(o);
  view.CharactersButton = &characters;
  view.TowersButton = &towers;
  view.WheelButton = &wheel;
  view.PlayButton = &play;
  view.OptionsButton = &options;
  view.ShopButton = &shop;
  view.WheelButtonContainer = &wheelContainer;
  view.PlayButtonContainer = &playContainer;
  view.LuckyText = lucky;
}

void BuildLoading(eng::Engine&) {
  eng::SceneObject& o = Root("LoadingView", -2);
  eng::SceneObject& plate = B::Object(o, "Plate", {0, -6.2f, 0});
  B::Panel(plate, "Back", {0, 0, 1}, {4.2f, 1.1f}, {20, 24, 40, 220});
  B::FitText(plate, "Text", {0, 0.05f, 0}, "UI.Loading", 0.5f, {3.8f, 0.9f});
  eng::Sequence& s = B::Sequence(o, "Loading", 40, true);
  // The plate swells by 6 percent and comes back; equal first and last keys let the sequence
  // repeat without a jump.
  B::Track(s, "Plate", Scale, {{0, {1, 1, 1, 0}}, {20, {1.06f, 1.06f, 1, 0}}, {40, {1, 1, 1, 0}}});
  o.Add<LoadingView>();
  B::Link(o);
}

// The HUD's left column: one slot of a counter (mission or stock) with a glyph and its count after it;
// right to left the glyph takes the plate's right end and the count reads from it.
eng::SceneObject& CounterSlot(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, float width,
                              const std::string& term, TextSource** count) {
  eng::SceneObject& c = B::Object(parent, name, at);
  // Shifts the row so that the glyph stays on the slot's origin at any width. For width 1.9 middle
  // is 0.6: the card runs from 0.6 - 0.95 = -0.35 to 1.55, the glyph is at 0.6 - 0.6 = 0 and the
  // count starts at 0.45. The card is centred on the row's own origin, which lets the row mirror
  // in place.
  const float middle = width / 2 - 0.35f;
  eng::SceneObject& row = B::Object(c, "Row", {middle, 0, 0});
  row.Add<FlipIfRTL>();
  B::Panel(row, "Card", {0, 0, 1}, {width, 0.66f}, {20, 24, 40, 150});
  // BuildStats looks the icon up under this name without a null check.
  B::Icon(row, "GlyphFloor", {-middle, 0, 0}, 0.58f);
  *count = &B::FitText(row, "CountText", {0.45f - middle, 0.02f, 0}, term, 0.42f, {width - 0.9f, 0.6f},
                       B::White, eng::TextAlign::Left);
  return c;
}

// A counter group sliding in from the left edge to x, or out to it.
void Slide(eng::Sequence& s, const std::string& path, eng::Vec3 at, bool in) {
  // Away is 2.4 to the left: a group shown at -3.7 starts from or ends at -6.1. Both directions
  // use the same two points, so an exit ends where an entrance begins.
  const eng::Vec4 shown{at.x, at.y, at.z, 0}, away{at.x - 2.4f, at.y, at.z, 0};
  B::Track(s, path, Position, {{0, in ? away : shown}, {9, in ? shown : away}});
}

void BuildStats(eng::Engine&) {
  eng::SceneObject& o = Root("InGameStatsView");
  // The firefly count: the icon, then the number; right to left the icon goes to the bar's right end.
  eng::SceneObject& bar = B::Object(B::Object(o, "CoinBar", {-2.25f, 7.2f, 0}), "Content");
  bar.Add<FlipIfRTL>();  // a child of its own: the intro scales the bar
  B::Panel(bar, "Card", {0, 0, 1}, {3.5f, 1.0f}, {20, 24, 40, 180});
  B::Icon(bar, "FireflyIcon", {-1.35f, 0, 0}, 0.8f);
  TextSource& coins = B::FitText(bar, "CoinsText", {-0.8f, 0.03f, 0}, "UI.Coins", 0.6f, {2.4f, 0.8f},
                                 B::White, eng::TextAlign::Left);
  TextSource& increment = B::FitText(o, "IncrementCoinsText", {-3.05f, 6.35f, 0}, "UI.CoinsGained", 0.5f,
                                     {2.4f, 0.7f}, B::Gold, eng::TextAlign::Left);
  // The active power-ups: a row centred between the firefly count and the pause button, a second row
  // below it from the fifth.
  eng::SceneObject& row = B::Object(o, "PowerUpsRow", {1.15f, 7.2f, 0});
  eng::SceneObject& powerUps = B::Object(row, "PowerUps", {0, 0, 0});
  std::vector<GuiIcon*> icons;
  for (int i = 0; i < 10; ++i) {
    eng::SceneObject& slot = B::Object(powerUps, "PowerUp" + std::to_string(i), {0, 0, 0});
    B::Panel(slot, "Back", {0, 0, 0.5f}, {1.5f, 1.5f}, {20, 24, 40, 150});
    GuiIcon& icon = slot.Add<GuiIcon>();
    icon.Size = {1.3f, 1.3f};
    // A slot stays hidden until something activates it, so unused places show no empty back.
    slot.SetActive(false);
    icons.push_back(&icon);
  }
  // Stock and mission counters share one place and are meant to take turns there: OutPowerups
  // clears the stock away and InMissions brings the counters in.
  const eng::Vec3 stockAt{-3.7f, 5.5f, 0}, missionsAt{-3.7f, 5.5f, 0};
  eng::SceneObject& stock = B::Object(o, "PowerupCounterParent", stockAt);
  std::vector<PowerupCounter*> stocks;
  // One slot fewer than PowerUpKindCount, stacked downwards 0.75 apart, so slot 2 sits at -1.5
  // from the group's origin.
  for (int i = 0; i + 1 < PowerUpKindCount; ++i) {
    TextSource* count = nullptr;
    eng::SceneObject& c = CounterSlot(stock, "PowerupCounter" + std::to_string(i), {0, -0.75f * float(i), 0},
                                      1.9f, "UI.Stock", &count);
    PowerupCounter& counter = c.Add<PowerupCounter>();
    counter.Icon = c.FindInTree("GlyphFloor", eng::IncludeInactive::Yes)->Get<GuiIcon>();
    counter.CountText = count;
    stocks.push_back(&counter);
  }
  eng::SceneObject& counters = B::Object(o, "MissionCounterParent", missionsAt);
  std::array<MissionCounter*, 3> slots{};
  for (size_t i = 0; i < slots.size(); ++i) {
    TextSource* count = nullptr;
    eng::SceneObject& c = CounterSlot(counters, "MissionCounter" + std::to_string(i),
                                      {0, -0.75f * float(i), 0}, 3.2f, "UI.MissionCount", &count);
    slots[i] = &c.Add<MissionCounter>();
    slots[i]->Icon = c.FindInTree("GlyphFloor", eng::IncludeInactive::Yes)->Get<GuiIcon>();
    slots[i]->CountText = count;
  }
  eng::Sequence& intro = B::Sequence(o, "Intro", 9);
  B::Track(intro, "CoinBar", Scale, {{0, {0.6f, 0.6f, 1, 0}}, {6, {1.08f, 1.08f, 1, 0}}, {9, {1, 1, 1, 0}}});
  Slide(B::Sequence(o, "InPowerups", 9), "PowerupCounterParent", stockAt, true);
  Slide(B::Sequence(o, "OutPowerups", 9), "PowerupCounterParent", stockAt, false);
  Slide(B::Sequence(o, "InMissions", 9), "MissionCounterParent", missionsAt, true);
  eng::Sequence& s = B::Sequence(o, "IncrementCoins", 24);
  // Held at 1 up to key 23 and dropped at 24, so the gain stays visible during the move and is
  // gone when it ends.
  B::Track(s, "IncrementCoinsText", Active, {{0, {1, 0, 0, 0}}, {23, {1, 0, 0, 0}}, {24, {0, 0, 0, 0}}});
  B::Track(s, "IncrementCoinsText", Position, {{0, {-3.05f, 6.35f, 0, 0}}, {24, {-3.05f, 6.0f, 0, 0}}});
  InGameStatsView& view = o.Add<InGameStatsView>();
  B::Link(o);
  view.CoinsText = &coins;
  view.IncrementCoinsText = &increment;
  view.PowerUps = &powerUps;
  for (GuiIcon* icon : icons) view.PowerUpIcons.emplace_back(icon);
  // At half scale a back of 1.5 is 0.75 wide, so a separation of 0.85 leaves 0.1 between
  // neighbours; four columns put the fifth icon at the start of the second row.
  view.PowerUpScale = 0.5f;
  view.PowerUpSeparation = {0.85f, -0.85f};
  view.PowerUpCols = 4;
  view.PowerupCounterParent = &stock;
  for (PowerupCounter* counter : stocks) view.PowerupCounters.emplace_back(counter);
  view.MissionCounterParent = &counters;
  for (size_t i = 0; i < slots.size(); ++i) view.Counters[i] = slots[i];
  view.MissionCounterSeparation = 0.75f;
}

void BuildItems(eng::Engine&) {
  eng::SceneObject& o = Root("ItemsView");
  // BuildItemGet flies the bomb pop-up to this very position, {2.7, -6.5}, so moving the button
  // means moving that key too.
  BombButton& bombs = FitButton<BombButton>(o, "BombsButton", {2.7f, -6.5f, -1}, {3.0f, 1.3f},
                                            "ItemBombX1Name", {200, 72, 60, 255});
  // A child of the button, close to its upper right corner at {1.5, 0.65} from the centre, so it
  // moves with the button and lies in front of it.
  eng::SceneObject& badge = B::Object(bombs.Owner(), "Counter", {1.4f, 0.6f, -0.2f});
  B::Panel(badge, "Badge", {0, 0, 1}, {0.8f, 0.7f}, B::Card);
  bombs.CountText = &B::FitText(badge, "CountText", {0, 0.02f, 0}, "UI.Coins", 0.42f, {0.7f, 0.6f}, Ink);
  ItemsView& view = o.Add<ItemsView>();
  B::Link(o);
  view.BombsButton = &bombs;
  view.Counter = &badge;
}

void BuildMissionComplete(eng::Engine&) {
  eng::SceneObject& o = Root("InGameMissionCompleteView");
  eng::SceneObject& card = B::Object(o, "Popup", {0, -4.3f, 0});
  B::Panel(card, "Card", {0, 0, 1}, {8.2f, 2.2f}, {250, 246, 236, 240});
  B::FitText(card, "Title", {0, 0.5f, 0}, "UI.MissionComplete", 0.55f, {7.6f, 0.8f}, {200, 120, 30, 255});
  TextSource& text = B::FitText(card, "Text", {0, -0.35f, 0}, "", 0.45f, {7.6f, 0.8f}, Ink);
  // The tick is a thin bar across the text's own line, slightly nearer, so it strikes the mission
  // through rather than ticking a box.
  eng::SceneObject& tick = B::Object(card, "Tick", {0, -0.35f, -0.1f});
  B::Panel(tick, "Bar", {0, 0, 0}, {7.2f, 0.09f}, {200, 120, 30, 255});
  InGameMissionCompleteView& view = o.Add<InGameMissionCompleteView>();
  B::Link(o);
  view.Text = &text;
  view.Tick = &tick;
}

void BuildTutorial(eng::Engine&) {
  struct Hint {
    const char* name;
    const char* term;
    eng::Vec3 at, to;
  };
  // Each hint drifts 0.4 in the direction of its swipe and back: SwipeUp goes from -2.6 to -2.2,
  // SwipeDown the other way. The name serves for both the object and its sequence.
  constexpr Hint Hints[] = {{"SwipeUp", "UI.SwipeUp", {0, -2.6f, 0}, {0, -2.2f, 0}},
                            {"SwipeDown", "UI.SwipeDown", {0, -2.2f, 0}, {0, -2.6f, 0}},
                            {"SwipeRight", "UI.SwipeRight", {-0.2f, -2.4f, 0}, {0.2f, -2.4f, 0}},
                            {"SwipeLeft", "UI.SwipeLeft", {0.2f, -2.4f, 0}, {-0.2f, -2.4f, 0}}};
  eng::SceneObject& o = Root("TutorialView");
  for (const Hint& h : Hints) {
    eng::SceneObject& hint = B::Object(o, h.name, h.at);
    B::Panel(hint, "Back", {0, 0, 1}, {6.4f, 1.4f}, Plate);
    B::FitText(hint, "Text", {0, 0.04f, 0}, h.term, 0.8f, {6.0f, 1.1f});
    eng::Sequence& s = B::Sequence(o, h.name, 45);
    // Key 0 keeps the hint off and key 1 turns it on, so a sequence resting at its start shows
    // nothing. No key turns it off again at the end.
    B::Track(s, h.name, Active, {{0, {0, 0, 0, 0}}, {1, {1, 0, 0, 0}}});
    B::Track(s, h.name, Position,
             {{1, {h.at.x, h.at.y, 0, 0}}, {22, {h.to.x, h.to.y, 0, 0}}, {45, {h.at.x, h.at.y, 0, 0}}});
  }
  o.Add<TutorialView>();
  B::Link(o);
}

// A mission line: the tick box, the text from the line's origin and the strike-through bar.
MissionText& MissionLine(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Rgba pending,
                         eng::Rgba completed) {
  // The holder keeps the line's place in the panel, because the line's own local position is
  // rewritten while it is shown: MissionsView moves it out of sight and Center places it.
  eng::SceneObject& holder = B::Object(parent, name + "Parent", at);
  eng::SceneObject& o = B::Object(holder, name, {0, 0, 0});
  eng::SceneObject& box = B::Object(o, "TickParent", {-0.45f, 0, 0});
  B::Panel(box, "Box", {0, 0, 0.5f}, {0.46f, 0.46f}, B::Card);
  eng::SceneObject& tick = B::Object(box, "Tick", {0, 0, 0});
  B::Panel(tick, "Mark", {0, 0, 0}, {0.3f, 0.3f}, B::Green);
  TextSource& text =
      B::FitText(o, "Text", {0, 0.02f, 0}, "", 0.42f, {6.4f, 0.6f}, pending, eng::TextAlign::Left);
  // Nearer than the text by 0.1 so that it crosses over the letters, and inactive until a line is
  // struck through.
  eng::SceneObject& bar = B::Object(o, "Strikethrough", {0, 0, -0.1f});
  B::Panel(bar, "Bar", {0, 0, 0}, {1, 0.07f}, completed);
  bar.SetActive(false);
  o.Add<FlipIfRTL>();
  MissionText& line = o.Add<MissionText>();
  line.Text = &text;
  line.Strikethrough = &bar;
  line.Tick = &tick;
  line.TickParent = &box;
  line.PendingColor = pending;
  line.CompletedColor = completed;
  return line;
}

constexpr eng::Rgba Done{150, 160, 176, 255};

void BuildMissions(eng::Engine&) {
  eng::SceneObject& o = Root("MissionsView");
  // This height is only a starting value equal to StartY; MissionsView::ShowAnimated sets y again
  // at each opening.
  eng::SceneObject& panel = B::Object(o, "Panel", {0, 1.55f, 0});
  B::Panel(panel, "Card", {0, 0, 2}, {8.4f, 3.5f}, {20, 24, 40, 215});
  B::FitText(panel, "Title", {-1.2f, 1.25f, 0}, "UI.Missions", 0.5f, {4.6f, 0.6f}, B::Gold);
  eng::SceneObject& level = B::Object(panel, "LevelParent", {2.6f, 1.25f, 0});
  TextSource& levelText = B::FitText(level, "LevelText", {0, 0, 0}, "UI.MissionLevel", 0.42f, {2.6f, 0.6f});
  std::array<MissionText*, 3> lines{};
  for (size_t i = 0; i < lines.size(); ++i)
    lines[i] = &MissionLine(panel, "MissionText" + std::to_string(i), {0, 0.45f - 0.78f * float(i), 0},
                            B::White, Done);
  eng::SceneObject& setDone = B::Object(panel, "SetCompleteMessage", {0, -1.45f, -0.2f});
  B::FitText(setDone, "Text", {0, 0, 0}, "UI.SetComplete", 0.34f, {8, 0.45f}, B::Gold);
  // Placed in the middle, over the lines, which are empty when this message shows.
  eng::SceneObject& allDone = B::Object(panel, "AllCompleteMessage", {0, 0, -0.2f});
  B::FitText(allDone, "Text", {0, 0, 0}, "UI.AllMissionsComplete", 0.55f, {7.8f, 0.8f}, B::Gold);
  MissionsView& view = o.Add<MissionsView>();
  B::Link(o);
  view.LevelParent = &level;
  view.LevelText = &levelText;
  for (size_t i = 0; i < lines.size(); ++i) view.MissionTexts[i] = lines[i];
  view.SetCompleteMessage = &setDone;
  view.AllCompleteMessage = &allDone;
  view.Panel = &panel;
}

void BuildLoseMissions(eng::Engine&) {
  eng::SceneObject& o = B::Root("LoseMissionsView", {9, 16});
  o.GetTransform().SetLocalPosition({0, 0, -8});
  // The backdrop ends up at depth -8 + 3 = -5, still nearer than the ComboView and ItemGet roots
  // at -4, so the screen covers them.
  B::Panel(o, "Backdrop", {0, 0, 3}, {9.4f, 16.4f}, {28, 34, 62, 255});
  B::FitText(o, "Title", {0, 5.9f, 0}, "UI.Missions", 1.0f, {8, 1.3f}, B::Gold);
  eng::SceneObject& rank = B::Object(o, "RankContainer", {0, 4.7f, 0});
  TextSource& rankText = B::FitText(rank, "RankText", {0, 0, 0}, "UI.Rank", 0.6f, {8, 0.8f});
  std::array<MissionText*, 3> current{}, coming{};
  eng::SceneObject& now = B::Object(o, "Current", {0, 1.8f, 0});
  B::Panel(now, "Card", {0, 0, 2}, {8.4f, 3.2f}, {20, 24, 40, 230});
  // Waits 10 to the right: the card's left edge at 10 - 4.2 = 5.8 is past the backdrop's edge at
  // 4.7.
  eng::SceneObject& next = B::Object(o, "Next", {10, 1.8f, 0});
  B::Panel(next, "Card", {0, 0, 2}, {8.4f, 3.2f}, {20, 24, 40, 230});
  for (size_t i = 0; i < 3; ++i) {
    const eng::Vec3 at{0, 0.85f - 0.85f * float(i), 0};
    current[i] = &MissionLine(now, "Mission" + std::to_string(i), at, B::White, Done);
    coming[i] = &MissionLine(next, "NextMission" + std::to_string(i), at, B::White, Done);
  }
  eng::SceneObject& allDone = B::Object(o, "AllCompleteMessage", {0, -1.4f, 0});
  B::FitText(allDone, "Text", {0, 0, 0}, "UI.AllMissionsComplete", 0.6f, {8, 0.9f}, B::Gold);
  GuiButton& nextButton = FitButton(o, "NextButton", {0, -4.8f, -1}, {4.4f, 1.3f}, "UI.Next", B::Green);
  eng::Sequence& change = B::Sequence(o, "MissionsChange", 24);
  // Both cards travel 10 to the left over the same keys, so the next missions land exactly where
  // the current ones were.
  B::Track(change, "Current", Position, {{0, {0, 1.8f, 0, 0}}, {20, {-10, 1.8f, 0, 0}}});
  B::Track(change, "Next", Position, {{0, {10, 1.8f, 0, 0}}, {20, {0, 1.8f, 0, 0}}});
  // The button is off during the move and appears at key 20, when the cards have arrived.
  B::Track(change, "NextButton", Active, {{0, {0, 0, 0, 0}}, {20, {1, 0, 0, 0}}});
  eng::Sequence& show = B::Sequence(o, "ShowButton", 8);
  B::Track(show, "NextButton", Active, {{0, {1, 0, 0, 0}}});
  B::Track(show, "NextButton", Scale, {{0, {0.7f, 0.7f, 1, 0}}, {8, {1, 1, 1, 0}}});
  LoseMissionsView& view = o.Add<LoseMissionsView>();
  B::Link(o);
  view.RankContainer = &rank;
  view.RankText = &rankText;
  view.NextButton = &nextButton;
  for (size_t i = 0; i < 3; ++i) {
    view.Missions[i] = current[i];
    view.NextMissions[i] = coming[i];
  }
  view.AllCompleteMessage = &allDone;
  view.CurrentContainer = &now;
  view.NextContainer = &next;
}

void BuildCombo(eng::Engine&) {
  eng::SceneObject& o = Root("ComboView", -4);
  eng::SceneObject& parent = B::Object(o, "ComboTextParent", {0, 0, 0});
  // The track component belongs to the parent and the animation to the Flash child, so positioning
  // the parent and raising the flash from 0.9 to 1.5 do not overwrite each other.
  GuiTrack& track = parent.Add<GuiTrack>();
  eng::SceneObject& flash = B::Object(parent, "Flash", {0, 0.9f, 0});
  TextSource& text = B::FitText(flash, "ComboText", {0, 0, 0}, "UI.Combo", 0.7f, {5, 1}, B::Gold);
  eng::Sequence& s = B::Sequence(o, "Combo", 36);
  B::Track(s, "ComboTextParent/Flash", Scale,
           {{0, {0.5f, 0.5f, 1, 0}}, {6, {1.2f, 1.2f, 1, 0}}, {10, {1, 1, 1, 0}}, {36, {1, 1, 1, 0}}});
  B::Track(s, "ComboTextParent/Flash", Position, {{0, {0, 0.9f, 0, 0}}, {36, {0, 1.5f, 0, 0}}});
  ComboView& view = o.Add<ComboView>();
  B::Link(o);
  view.ComboTextParent = &track;
  view.ComboText = &text;
}

void BuildItemGet(eng::Engine&) {
  eng::SceneObject& o = Root("ItemGet", -4);
  eng::SceneObject& popup = B::Object(o, "Popup", {0, 2.6f, 0});
  B::Panel(popup, "Card", {0, 0, 2}, {4.6f, 3.6f}, B::Card);
  B::FitText(popup, "Title", {0, 1.2f, 0}, "UI.YouGot", 0.5f, {4.2f, 0.7f}, Ink);
  // The single item's icon and the power-up trio share one spot; both are handed to the view,
  // which can show one or the other.
  eng::SceneObject& icon = B::Object(popup, "Icon", {0, -0.35f, 0});
  GuiIcon& shown = icon.Add<GuiIcon>();
  shown.Size = {1.8f, 1.8f};
  eng::SceneObject& pack = B::Object(popup, "PowerUpsIcon", {0, -0.35f, 0});
  B::Icon(pack, "BombX3Icon", {-0.95f, 0, 0}, 1.0f);
  B::Icon(pack, "ArmorIcon", {0, 0.15f, -0.05f}, 1.1f);
  B::Icon(pack, "ParachuteIcon", {0.95f, 0, 0}, 1.0f);
  eng::Sequence& intro = B::Sequence(o, "Intro", 75);
  B::Track(intro, "Popup", Scale,
           {{0, {0, 0, 1, 0}}, {7, {1.1f, 1.1f, 1, 0}}, {10, {1, 1, 1, 0}}, {75, {1, 1, 1, 0}}});
  eng::Sequence& bomb = B::Sequence(o, "IntroBomb", 75);
  // Follows Intro up to key 10 and holds until 60, then shrinks to 0.3 while the popup flies to
  // the bomb button. Scale and position leave their rest at the same key, so the flight and the
  // shrinking run together.
  B::Track(bomb, "Popup", Scale,
           {{0, {0, 0, 1, 0}},
            {7, {1.1f, 1.1f, 1, 0}},
            {10, {1, 1, 1, 0}},
            {60, {1, 1, 1, 0}},
            {75, {0.3f, 0.3f, 1, 0}}});
  B::Track(bomb, "Popup", Position, {{0, {0, 2.6f, 0, 0}}, {60, {0, 2.6f, 0, 0}}, {75, {2.7f, -6.5f, 0, 0}}});
  ItemGetView& view = o.Add<ItemGetView>();
  B::Link(o);
  view.IconTemplate = &shown;
  view.PowerUpsIcon = &pack;
}

// Each name equals the root name its builder uses, and other code finds views by these names:
// RunNotices asks for ComboView, ItemGet and InGameStatsView, PauseView for MissionsView. A new
// screen needs an entry here and its component types in RegisterTypes.
constexpr ScreenTable::Entry Entries[] = {
    {"MissionsView", BuildMissions}, {"LoseMissionsView", BuildLoseMissions},
    {"ComboView", BuildCombo},       {"ItemGet", BuildItemGet},
    {"Splash", BuildSplash},         {"StartView", BuildStart},
    {"LoadingView", BuildLoading},   {"InGameStatsView", BuildStats},
    {"ItemsView", BuildItems},       {"InGameMissionCompleteView", BuildMissionComplete},
    {"TutorialView", BuildTutorial}};
constexpr ScreenTable Table{Entries};

}  // namespace

bool RunScreens::Build(eng::Engine& engine, const std::string& scene) {
  return Table.Build(engine, scene);
}

std::vector<std::string> RunScreens::Names() {
  return Table.Names();
}

void RunScreens::Register(eng::Engine& engine) {
  // The names come from the same table Build searches, so a listed scene has a builder.
  ScreenScenes::RegisterListed(engine, Names(), Build);
}

// Covers parts such as TextFrame, MissionText, BombButton and the counters as well as the views
// the builders add.
void RunScreens::RegisterTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<TextFrame>());
  engine.RegisterType(eng::TypeOf<TutorialView>());
  engine.RegisterType(eng::TypeOf<StartView>());
  engine.RegisterType(eng::TypeOf<Splash>());
  engine.RegisterType(eng::TypeOf<LoadingView>());
  engine.RegisterType(eng::TypeOf<InGameStatsView>());
  engine.RegisterType(eng::TypeOf<MissionCounter>());
  engine.RegisterType(eng::TypeOf<PowerupCounter>());
  engine.RegisterType(eng::TypeOf<ItemsView>());
  engine.RegisterType(eng::TypeOf<BombButton>());
  engine.RegisterType(eng::TypeOf<InGameMissionCompleteView>());
  engine.RegisterType(eng::TypeOf<MissionText>());
  engine.RegisterType(eng::TypeOf<MissionsView>());
  engine.RegisterType(eng::TypeOf<LoseMissionsView>());
  engine.RegisterType(eng::TypeOf<ComboView>());
  engine.RegisterType(eng::TypeOf<ItemGetView>());
}

}  // namespace quarn
