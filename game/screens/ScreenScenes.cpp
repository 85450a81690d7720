/*
 * Builds the save-me, pack, lose, pause and confirmation screens in code and registers them as
 * loadable scenes. A table pairs each scene name with its builder; Register matches those names
 * against the view list asset and hands the engine a callback that runs Build when the scene
 * loads. The builders share one order: root, content, view component, Link, Stack, and then the
 * view's references to its parts. The settings and small dialogs are passed on to DialogScenes.
 */
#include "game/screens/ScreenScenes.hpp"

#include <array>
#include <string>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiRadial.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/BuySaveMePackViewOLD.hpp"
#include "game/screens/ConfirmView.hpp"
#include "game/screens/DialogScenes.hpp"
#include "game/screens/LoseView.hpp"
#include "game/screens/PauseButtonView.hpp"
#include "game/screens/PauseView.hpp"
#include "game/screens/SaveMeButton.hpp"
#include "game/screens/SaveMePackButtonOLD.hpp"
#include "game/screens/SaveMeView.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ScreenTable.hpp"

namespace quarn {

namespace {
using B = ScreenBuilder;
// The full design area, x from -4.5 to 4.5 and y from -8 to 8; as a root size it makes the blocker
// cover the whole screen.
constexpr eng::Vec2 Screen{9, 16};

// Panel returns nothing, so a view that needs one later gets it by name here. Only direct children
// are searched and the first match decides; a misspelt name gives null.
GuiPanel* PanelOf(eng::SceneObject& parent, const std::string& name) {
  for (eng::SceneObject* c : parent.Children())
    if (c->Name() == name) return c->Get<GuiPanel>();
  return nullptr;
}

// A row whose buttons side by side swap sides right to left, so the first choice is read first.
eng::SceneObject& Choices(eng::SceneObject& parent, eng::Vec3 at) {
  eng::SceneObject& row = B::Object(parent, "Choices", at);
  row.Add<FlipIfRTL>();
  return row;
}

void HeartPrice(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, const std::string& term,
                float size, eng::Ref<TextSource>* text) {
  // The row is an object of its own, so the heart and the number move and hide together.
  eng::SceneObject& row = B::Object(parent, name, at);
  // A centred number reads the same in both directions, so the heart never runs into it.
  B::Icon(row, "HeartIcon", {-0.6f, 0, 0}, size * 1.3f);
  TextSource& t = B::Text(row, name + "Text", {0.4f, 0, 0}, term, size, B::White);
  // The text is handed back only on request; a null pointer skips it.
  if (text) *text = &t;
}

void BuildSaveMe(eng::Engine& e) {
  eng::SceneObject& root = B::Root("SaveMeView", Screen);
  // Depths are layered the same way across these screens: backdrop at 3, card at 2, texts near 0
  // and buttons at -1, all in front of the blocker at 4.
  B::Panel(root, "Shade", {0, 0, 3}, Screen, B::Shade);
  B::Panel(root, "Card", {0, 0.4f, 2}, {7.8f, 8.4f}, {43, 58, 92, 255});
  B::Text(root, "Title", {0, 3.6f, 0}, "UI.SaveMe", 0.95f, B::White);
  GuiRadial& dial = B::Object(root, "Timer", {0, 1.95f, 0.5f}).Add<GuiRadial>();
  dial.Radius = 0.85f;
  dial.Color = B::Gold;
  TextSource& timer = B::Text(root, "TimerText", {0, 1.98f, 0}, "UI.Timer", 0.8f, B::White);
  eng::SceneObject& offers = Choices(root, {0, -0.3f, 0});
  // Makes one offer button with both of its faces, the video label and the heart price, in the
  // same place. The button component gets a reference to each container, so it can switch between
  // them.
  auto offer = [&](const std::string& name, float x, float w) -> SaveMeButton& {
    eng::SceneObject& o = B::ButtonObject(offers, name, {x, 0, -1}, {w, 1.7f}, "", B::Green);
    eng::SceneObject& ad = B::Object(o, "AdContainer", {0, 0, -0.1f});
    B::Text(ad, "Label", {0, 0, 0}, "UI.WatchVideo", 0.42f, B::White, w - 0.4f);
    eng::SceneObject& hearts = B::Object(o, "HeartsContainer", {0, 0, -0.1f});
    eng::Ref<TextSource> price;
    HeartPrice(hearts, "Price", {-0.15f, 0, 0}, "UI.SaveMePrice", 0.7f, &price);
    // Added after both containers exist; its references are filled in right after, so code that
    // runs inside Add cannot rely on them.
    SaveMeButton& button = o.Add<SaveMeButton>();
    button.AdContainer = &ad;
    button.HeartsContainer = &hearts;
    button.HeartsText = price;
    return button;
  };
  // The pair covers -3.7 to -0.2 and 0.2 to 3.7, inside the card's half width of 3.9.
  SaveMeButton& left = offer("SaveMeLeft", -1.95f, 3.5f);
  SaveMeButton& right = offer("SaveMeRight", 1.95f, 3.5f);
  // The centre button spans -2.5 to 2.5 in the same row and so overlaps both side buttons; it is
  // meant to stand in for the pair, not beside it.
  SaveMeButton& center = offer("SaveMeCenter", 0, 5);
  eng::SceneObject& coins = B::Object(root, "SaveMeCoinsContainer", {0, -2, 0});
  eng::Ref<TextSource> coinsText;
  HeartPrice(coins, "SaveMeCoins", {0, 0, 0}, "UI.SaveMeCoins", 0.6f, &coinsText);
  GuiButton& dismiss = B::Button(root, "DismissButton", {0, -4.9f, -1}, {4.4f, 1.2f}, "UI.NoThanks", B::Grey);
  // The view goes on last so that it finds its content, and Link needs it in place. The references
  // below are assigned after that, so work done inside Add sees them unset.
  SaveMeView& view = root.Add<SaveMeView>();
  B::Link(root);
  B::Stack(view, 20);
  view.SaveMeLeft = &left;
  view.SaveMeRight = &right;
  view.SaveMeCenter = &center;
  view.DismissButton = &dismiss;
  view.SaveMeCoinsText = coinsText;
  view.SaveMeCoinsContainer = &coins;
  view.TimerText = &timer;
  view.Timer = &dial;
}

// Builds the pack shop with its three pack buttons. Its index of 25 puts it over the save-me offer
// at 20 and the lose screen at 22, and below the pause screen at 30.
void BuildPacks(eng::Engine& e) {
  eng::SceneObject& root = B::Root("BuySaveMePackViewOLD", Screen);
  B::Panel(root, "Shade", {0, 0, 3}, Screen, B::Shade);
  B::Panel(root, "Card", {0, 0.3f, 2}, {8.2f, 9}, B::Card);
  TextSource& body = B::Text(root, "Body", {0, 3.7f, 0}, "UI.NeedSaveMes", 0.55f, B::Ink, 7.2f);
  // Holds the buttons until the view exists, since the view is added after its content and can
  // take them only then.
  std::array<SaveMePackButtonOLD*, 3> packs{};
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -2.65, 0 and 2.65; with a width of 2.45 that leaves gaps of 0.2, and the
    // outer edges at 3.875 stay within the card's 4.1.
    const float x = -2.65f + 2.65f * float(i);
    eng::SceneObject& o =
        B::ButtonObject(root, "Pack" + std::to_string(i + 1), {x, 0.6f, -1}, {2.45f, 3.6f}, "", B::Blue);
    eng::Ref<TextSource> count;
    HeartPrice(o, "Count", {-0.05f, 0.8f, -0.1f}, "UI.PackSize", 0.6f, &count);
    TextSource& price = B::Text(o, "Price", {0, -0.9f, -0.1f}, "UI.Price", 0.46f, B::White, 2.2f);
    // The badge straddles the button's top edge: its centre is at 1.75 and the edge at 1.8. The
    // plate and its text share a parent, so they can be hidden as one.
    eng::SceneObject& badge = B::Object(o, "DiscountBadge", {0.7f, 1.75f, -0.2f});
    B::Panel(badge, "Badge", {0, 0, 0.05f}, {1.3f, 0.6f}, B::Red);
    TextSource& discount = B::Text(badge, "Discount", {0, 0, 0}, "UI.DiscountBadge", 0.36f, B::White);
    auto& button = o.Add<SaveMePackButtonOLD>();
    button.SaveMeCount = count;
    button.Price = &price;
    button.Discount = &discount;
    packs[size_t(i)] = &button;
  }
  TextSource& remove =
      B::Text(root, "RemoveInterstitialsText", {0, -2.1f, 0}, "UI.RemoveInterstitials", 0.36f, B::Ink, 7.2f);
  GuiButton& cancel = B::Button(root, "CancelButton", {0, -3.3f, -1}, {4, 1.1f}, "UI.Back", B::Grey);
  auto& view = root.Add<BuySaveMePackViewOLD>();
  B::Link(root);
  B::Stack(view, 25);
  for (size_t i = 0; i < 3; ++i) view.PackButtons[i] = packs[i];
  view.CancelButton = &cancel;
  view.Body = &body;
  // The view takes the text's object here, not its source, so it can show or hide the line but
  // sets no term through this reference.
  view.RemoveInterstitialsText = &remove.Owner();
}

// Builds the result screen with the jar, the score lines, the main buttons and the video banner.
// Several parts share a place on purpose, and the view receives a reference to each so that it can
// pick what shows.
void BuildLose(eng::Engine& e) {
  eng::SceneObject& root = B::Root("LoseView", Screen);
  B::Panel(root, "Backdrop", {0, 0, 3}, Screen, {28, 34, 62, 255});
  // The jar: glass, the glow that rises with the fill, and its fireflies.
  eng::SceneObject& jar = B::Object(root, "Jar", {0, 2.6f, 0});
  B::Panel(jar, "Glass", {0, 0, 2}, {3.2f, 3.6f}, {70, 96, 140, 255});
  B::Panel(jar, "Lid", {0, 2.0f, 1.5f}, {2.2f, 0.45f}, {150, 110, 70, 255});
  // Starts with no height; the view gets this panel and a full height of 3.0 further down, which
  // fits in the 3.6 of the glass.
  B::Panel(jar, "Fill", {0, -1.5f, 1.8f}, {2.9f, 0}, {214, 176, 88, 255});
  eng::SceneObject& bottle = B::Object(jar, "BottleFireflies", {0, 0, 1});
  for (int i = 0; i < 12; ++i) {
    // Four columns by three rows, with the middle row shifted by 0.3 so that the fireflies don't
    // line up. For i = 5, column 1 and row 1 give x = -0.95 + 0.63 + 0.3 = -0.02 and y = -1.2 +
    // 0.95 = -0.25.
    const float x = -0.95f + 0.63f * float(i % 4) + (i / 4 % 2 ? 0.3f : 0.0f);
    const float y = -1.2f + 0.95f * float(i / 4);
    B::Icon(bottle, "FireflyIcon", {x, y, 0}, 0.45f);
  }
  eng::SceneObject& flow = B::Object(root, "FlowFireflies", {0, 0, 0.5f});
  // All start on one spot, as the view gets the two ends of their path below.
  for (int i = 0; i < 6; ++i) B::Icon(flow, "FireflyIcon", {0, 0, 0}, 0.4f);
  TextSource& percent = B::Text(root, "PrizePercentage", {0, 0.25f, 0}, "UI.JarPercent", 0.55f, B::Gold);
  TextSource& score = B::Text(root, "ScoreText", {0, -0.9f, 0}, "UI.Score", 1.3f, B::White);
  // The multiplier, the save-me reward, the best score and the new-best line all sit at y -2.1, so
  // showing two of them at once would print one over the other.
  eng::SceneObject& multiplier = B::Object(root, "MultiplierContainer", {0, -2.1f, 0});
  TextSource& m = B::Text(multiplier, "MultiplierText", {0, 0, 0}, "UI.Multiplier", 0.8f, B::Gold);
  TextSource& saveMes = B::Text(root, "SaveMesText", {0, -2.1f, 0}, "UI.SaveMesReward", 0.6f, B::Gold);
  eng::SceneObject& best = B::Object(root, "BestContainer", {0, -2.1f, 0});
  TextSource& bestText = B::Text(best, "BestScoreText", {0, 0, 0}, "UI.BestScore", 0.6f, B::White);
  eng::SceneObject& newBest = B::Object(root, "NewBestContainer", {0, -2.1f, 0});
  B::Text(newBest, "NewBest", {0, 0, 0}, "UI.NewBest", 0.7f, B::Gold);
  // Restart and Leaderboard share a parent, so one reference hides or shows both.
  eng::SceneObject& buttons = B::Object(root, "Buttons", {0, 0, 0});
  GuiButton& restart =
      B::Button(buttons, "RestartButton", {0, -3.6f, -1}, {5.2f, 1.4f}, "UI.Restart", B::Green);
  GuiButton& board =
      B::Button(buttons, "LeaderboardButton", {0, -5.3f, -1}, {5.2f, 1.1f}, "UI.Leaderboard", B::Blue);
  eng::SceneObject& banner = B::Object(root, "WatchAdBannerContainer", {0, 0, -0.5f});
  // The card spans y -6.3 to -2.3, the same rows as the Restart and Leaderboard buttons, so the
  // banner takes their place when it shows.
  B::Panel(banner, "Card", {0, -4.3f, 0.2f}, {8.2f, 4}, B::Card);
  TextSource& watchText =
      B::Text(banner, "WatchAdText", {0, -3.1f, 0}, "UI.WatchAdMore", 0.45f, B::Ink, 7.4f);
  // Only the two buttons are in the flipping row; the card and the question stay put in either
  // reading direction.
  eng::SceneObject& choices = Choices(banner, {0, -4.6f, 0});
  GuiButton& watch =
      B::Button(choices, "WatchAdButton", {-2.0f, 0, -1}, {3.9f, 1.1f}, "UI.WatchVideo", B::Green);
  GuiButton& decline =
      B::Button(choices, "DontWatchAdButton", {2.0f, 0, -1}, {3.9f, 1.1f}, "UI.NoThanks", B::Grey);
  // Same place and size as Restart, but a child of the root, so it can stay visible while the
  // Buttons group is hidden.
  GuiButton& complete = B::Button(root, "CompleteButton", {0, -3.6f, -1}, {5.2f, 1.4f}, "UI.Unlock", B::Gold);
  GuiButton& skip =
      B::Button(root, "SkipButton", {3.3f, 7.2f, -1}, {2.1f, 0.9f}, "UI.Skip", {52, 60, 100, 255});
  LoseView& view = root.Add<LoseView>();
  B::Link(root);
  B::Stack(view, 22);  // over the save-me offer as it closes
  view.RestartButton = &restart;
  view.CompleteButton = &complete;
  view.LeaderboardButton = &board;
  view.SkipButton = &skip;
  view.WatchAdButton = &watch;
  view.DontWatchAdButton = &decline;
  view.PrizePercentage = &percent;
  view.ScoreText = &score;
  view.BestScoreText = &bestText;
  view.WatchAdText = &watchText;
  view.SaveMesText = &saveMes;
  view.MultiplierText = &m;
  view.Buttons = &buttons;
  view.BestContainer = &best;
  view.NewBestContainer = &newBest;
  view.MultiplierContainer = &multiplier;
  view.WatchAdBannerContainer = &banner;
  // The name must match the one given to the panel above, or the view gets null.
  view.PrizeFill = PanelOf(jar, "Fill");
  view.PrizeFillHeight = 3.0f;
  view.BottleFireflies = &bottle;
  view.FlowFireflies = &flow;
  // The path runs from near the top of the screen down to y 3, inside the glass, which spans 0.8
  // to 4.4. The flow container sits at the root's origin, so these points need no offset.
  view.FlowFrom = {0, 7.0f, 0};
  view.FlowTo = {0, 3.0f, 0};
}

void BuildPause(eng::Engine& e) {
  eng::SceneObject& root = B::Root("PauseView", Screen);
  // Alpha 0 makes the background invisible at first. The view gets this panel and the card, so it
  // can change their colours itself.
  B::Panel(root, "Background", {0, 0, 3}, Screen, {16, 20, 36, 0});
  B::Panel(root, "Card", {0, 0.5f, 2}, {7, 8.6f}, {43, 58, 92, 235});
  B::Text(root, "Title", {0, 3.9f, 0}, "UI.Paused", 1.0f, B::White);
  GuiButton& cont = B::Button(root, "Continue", {0, 2.1f, -1}, {5.4f, 1.4f}, "UI.Continue", B::Green);
  GuiButton& restart = B::Button(root, "Restart", {0, 0.4f, -1}, {5.4f, 1.2f}, "UI.Restart", B::Red);
  GuiButton& options = B::Button(root, "Options", {0, -1.1f, -1}, {5.4f, 1.2f}, "UI.Settings", B::Blue);
  GuiButton& shop = B::Button(root, "Shop", {0, -2.6f, -1}, {5.4f, 1.2f}, "UI.Shop", {138, 91, 200, 255});
  PauseView& view = root.Add<PauseView>();
  B::Link(root);
  B::Stack(view, 30);
  view.Continue = &cont;
  view.Restart = &restart;
  view.Options = &options;
  view.Shop = &shop;
  view.Background = PanelOf(root, "Background");
  view.Card = PanelOf(root, "Card");
}

void BuildPauseButton(eng::Engine& e) {
  // A zero size means no blocker, so touches beside the button still reach the run.
  eng::SceneObject& root = B::Root("PauseButtonView", {0, 0});
  // Must come before Stack, which keeps x and y but replaces the depth with -0.5; set afterwards,
  // it would put the depth back to 0. The button then reaches x 4.3 and y 7.8, just inside the
  // screen's corner.
  root.GetTransform().SetPosition({3.75f, 7.25f, 0});  // top right: the firefly count holds the top left
  eng::SceneObject& o = B::ButtonObject(root, "PauseButton", {0, 0, -1}, {1.1f, 1.1f}, "", {0, 0, 0, 110});
  B::Panel(o, "BarLeft", {-0.18f, 0, -0.1f}, {0.16f, 0.55f}, B::White);
  B::Panel(o, "BarRight", {0.18f, 0, -0.1f}, {0.16f, 0.55f}, B::White);
  // ButtonObject is used instead of Button so that the two bars exist before this component is
  // added.
  GuiButton& button = o.Add<GuiButton>();
  auto& view = root.Add<PauseButtonView>();
  B::Link(root);
  B::Stack(view, 5);
  view.PauseButton = &button;
}

// Shared by both questions, which differ only in root name, text, kind and stacking index. The
// kind is what tells the view which question it is asking.
void BuildConfirm(eng::Engine& e, const std::string& name, const std::string& term, ConfirmView::Kind kind,
                  int zIndex) {
  eng::SceneObject& root = B::Root(name, Screen);
  B::Panel(root, "Shade", {0, 0, 3}, Screen, B::Shade);
  B::Panel(root, "Card", {0, 0, 2}, {7.6f, 4.6f}, B::Card);
  B::Text(root, "Question", {0, 0.9f, 0}, term, 0.62f, B::Ink, 7);
  eng::SceneObject& choices = Choices(root, {0, -1.1f, 0});
  // The buttons run from -3.4 to -0.2 and from 0.2 to 3.4, inside the card's half width of 3.8.
  // Red marks the answer that ends something, green the one that goes back.
  GuiButton& yes = B::Button(choices, "YesButton", {-1.8f, 0, -1}, {3.2f, 1.2f}, "UI.Yes", B::Red);
  GuiButton& no = B::Button(choices, "NoButton", {1.8f, 0, -1}, {3.2f, 1.2f}, "UI.No", B::Green);
  ConfirmView& view = root.Add<ConfirmView>();
  B::Link(root);
  B::Stack(view, zIndex);
  view.Question = kind;
  view.YesButton = &yes;
  view.NoButton = &no;
}

void BuildConfirmExit(eng::Engine& e) {
  // The exit question can come over the restart question (the back key while it shows).
  BuildConfirm(e, "ConfirmExit", "UI.ConfirmExit", ConfirmView::Kind::Exit, 42);
}
// Index 40 lies over the pause screen's 30 and under the exit question's 42.
void BuildConfirmRestart(eng::Engine& e) {
  BuildConfirm(e, "ConfirmRestart", "UI.ConfirmRestart", ConfirmView::Kind::Restart, 40);
}

// The names serve as scene names and equal the root names given in the builders. A new screen
// needs a row here and an entry in the view list, or it is never registered. The builders create
// their objects in Engine::Current(), so the engine passed in has to be the current one.
constexpr ScreenTable::Entry Entries[] = {{"SaveMeView", BuildSaveMe},
                                          {"BuySaveMePackViewOLD", BuildPacks},
                                          {"LoseView", BuildLose},
                                          {"PauseView", BuildPause},
                                          {"PauseButtonView", BuildPauseButton},
                                          {"ConfirmExit", BuildConfirmExit},
                                          {"ConfirmRestart", BuildConfirmRestart}};
constexpr ScreenTable Table{Entries};
}  // namespace

bool ScreenScenes::Build(eng::Engine& engine, const std::string& scene) {
  return Table.Build(engine, scene);
}

std::vector<std::string> ScreenScenes::Names() {
  return Table.Names();
}

// Makes the component types of these screens known to the engine. ConfirmView is registered once
// though two scenes use it, since the type is shared.
void ScreenScenes::RegisterTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<SaveMeButton>());
  engine.RegisterType(eng::TypeOf<SaveMeView>());
  engine.RegisterType(eng::TypeOf<SaveMePackButtonOLD>());
  engine.RegisterType(eng::TypeOf<BuySaveMePackViewOLD>());
  engine.RegisterType(eng::TypeOf<LoseView>());
  engine.RegisterType(eng::TypeOf<PauseView>());
  engine.RegisterType(eng::TypeOf<PauseButtonView>());
  engine.RegisterType(eng::TypeOf<ConfirmView>());
  // The settings and the small dialogs are built in their own unit.
  DialogScenes::RegisterTypes(engine);
}

void ScreenScenes::Register(eng::Engine& engine) {
  // Passes Build itself as the callback, so a scene is built by the same name lookup that produced
  // the list.
  RegisterListed(engine, Names(), Build);
  // The settings and the small dialogs register from their own unit, the same way.
  DialogScenes::Register(engine);
}

// Registers the scenes that appear both in names and in the view list, under the list's build
// index. A known name that the list lacks is left out, and a listed name that is not known here is
// ignored, which lets several units go through the same list with their own names.
void ScreenScenes::RegisterListed(eng::Engine& engine, const std::vector<std::string>& names, BuildFn build) {
  const eng::Json* list = engine.Assets().Data(std::string(Gui::ViewListPath));
  // A missing or malformed list registers nothing and raises no error.
  if (!list || !list->is_object() || !list->contains("Scenes") || !(*list)["Scenes"].is_array()) return;
  for (const eng::Json& entry : (*list)["Scenes"]) {
    // A bad entry is skipped alone and the rest still count; a BuildIndex written as the text "3",
    // for example, fails the integer check.
    if (!entry.is_object() || !entry.contains("Scene") || !entry.contains("BuildIndex")) continue;
    if (!entry["Scene"].is_string() || !entry["BuildIndex"].is_number_integer()) continue;
    const std::string name = entry["Scene"].get<std::string>();
    // The callback holds copies of build and name, because it runs when the scene loads, long
    // after this loop's variables are gone.
    for (const std::string& known : names)
      if (name == known)
        engine.GetScenes().Register(name, entry["BuildIndex"].get<int>(),
                                    [build, name](eng::Engine& e, eng::Scene&) { build(e, name); });
  }
}

}  // namespace quarn
