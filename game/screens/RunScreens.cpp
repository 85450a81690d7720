#include "game/screens/RunScreens.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/scene/Scenes.hpp"
#include "engine/seq/Sequence.hpp"
#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/GuiViews.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/BombButton.hpp"
#include "game/screens/InGameMissionCompleteView.hpp"
#include "game/screens/InGameStatsView.hpp"
#include "game/screens/ItemsView.hpp"
#include "game/screens/LoadingView.hpp"
#include "game/screens/MissionCounter.hpp"
#include "game/screens/PauseButtonView.hpp"
#include "game/screens/ScreenKit.hpp"
#include "game/screens/Splash.hpp"
#include "game/screens/StartView.hpp"
#include "game/screens/TextFrame.hpp"
#include "game/screens/TutorialView.hpp"

namespace quarn {

namespace {

constexpr int Position = int(eng::SeqProp::Position);
constexpr int Active = int(eng::SeqProp::Active);
constexpr int Scale = int(eng::SeqProp::Scale);
constexpr eng::Rgba Gold{255, 214, 102, 255};
constexpr eng::Rgba Ink{52, 46, 44, 255};

void BuildSplash(ScreenKit& kit) {
  kit.View<Splash>("Splash", nullptr, {0, 0, 0}, {0, 0}, [&](eng::SceneObject& o) {
    eng::SceneObject& first = kit.Object(o, "FirstSplash", {0, 0, 1});
    kit.Panel(first, "Backdrop", {0, 0, 1}, {9.4f, 16.4f}, {28, 34, 58, 255});
    kit.Text(first, "Title", {0, 1.2f, 0}, "UI.Title", 2.2f, {8, 3}, eng::TextAlign::Center, Gold);
    eng::SceneObject& second = kit.Object(o, "SecondSplash", {0, 0, 1});
    kit.Panel(second, "Backdrop", {0, 0, 1}, {9.4f, 16.4f}, {46, 30, 58, 255});
    kit.Text(second, "Loading", {0, 0, 0}, "UI.Loading", 0.8f, {8, 1.2f});
  });
}

void BuildStart(ScreenKit& kit) {
  StartView* view = nullptr;
  GuiButton *characters = nullptr, *towers = nullptr, *wheel = nullptr, *play = nullptr, *options = nullptr,
            *shop = nullptr;
  eng::SceneObject *wheelContainer = nullptr, *playContainer = nullptr;
  TextSource* lucky = nullptr;
  view = &kit.View<StartView>("StartView", nullptr, {0, 0, 0}, {0, 0}, [&](eng::SceneObject& o) {
    kit.Text(o, "Title", {0, 4.6f, 0}, "UI.Title", 2.0f, {8.4f, 2.6f}, eng::TextAlign::Center, Gold);
    playContainer = &kit.Object(o, "PlayButtonContainer", {0, 0, 0});
    play = &kit.Button(*playContainer, "PlayButton", {0, -1.6f, -1}, {5.8f, 1.5f}, "UI.Play",
                       {94, 190, 90, 255});
    wheelContainer = &kit.Object(o, "WheelButtonContainer", {0, 0, 0});
    kit.Text(*wheelContainer, "TapToPlay", {0, -1.6f, 0}, "UI.Play", 0.75f, {8.4f, 1.2f});
    wheel = &kit.Button(*wheelContainer, "WheelButton", {0, -3.3f, -1}, {3.8f, 1.2f}, "Fortune",
                        {226, 160, 60, 255});
    lucky = wheel->Owner().FindInTree("Label", eng::IncludeInactive::Yes)->Get<TextSource>();
    characters = &kit.Button(o, "CharactersButton", {-2.95f, -5.2f, -1}, {2.8f, 1.1f}, "UI.Characters",
                             {78, 121, 191, 255});
    towers = &kit.Button(o, "TowersButton", {0, -5.2f, -1}, {2.8f, 1.1f}, "UI.Tower", {120, 96, 168, 255});
    shop = &kit.Button(o, "ShopButton", {2.95f, -5.2f, -1}, {2.8f, 1.1f}, "UI.Shop", {64, 150, 150, 255});
    options =
        &kit.Button(o, "OptionsButton", {0, -6.6f, -1}, {3.6f, 1.0f}, "UI.Settings", {96, 100, 120, 255});
  });
  view->CharactersButton = characters;
  view->TowersButton = towers;
  view->WheelButton = wheel;
  view->PlayButton = play;
  view->OptionsButton = options;
  view->ShopButton = shop;
  view->WheelButtonContainer = wheelContainer;
  view->PlayButtonContainer = playContainer;
  view->LuckyText = lucky;
}

void BuildLoading(ScreenKit& kit) {
  kit.View<LoadingView>("LoadingView", nullptr, {0, 0, -2}, {0, 0}, [&](eng::SceneObject& o) {
    eng::SceneObject& plate = kit.Object(o, "Plate", {0, -6.2f, 0});
    kit.Panel(plate, "Back", {0, 0, 1}, {4.2f, 1.1f}, {20, 24, 40, 220});
    kit.Text(plate, "Text", {0, 0.05f, 0}, "UI.Loading", 0.5f, {3.8f, 0.9f});
    eng::Sequence& s = kit.Sequence(o, "Loading", 40, true);
    ScreenKit::Track(s, "Plate", Scale, {{0, {1, 1, 1, 0}}, {20, {1.06f, 1.06f, 1, 0}}, {40, {1, 1, 1, 0}}});
  });
}

void BuildStats(ScreenKit& kit) {
  TextSource *coins = nullptr, *increment = nullptr;
  eng::SceneObject* counters = nullptr;
  std::array<MissionCounter*, 3> slots{};
  InGameStatsView& view =
      kit.View<InGameStatsView>("InGameStatsView", nullptr, {0, 0, 0}, {0, 0}, [&](eng::SceneObject& o) {
        eng::SceneObject& bar = kit.Object(o, "CoinBar", {-2.6f, 7.2f, 0});
        kit.Panel(bar, "Back", {0.35f, 0, 1}, {3.5f, 1.0f}, {20, 24, 40, 180});
        kit.Icon(bar, "FireflyIcon", {-1.0f, 0, 0}, 0.8f);
        coins = &kit.Text(bar, "CoinsText", {-0.45f, 0.03f, 0}, "UI.Coins", 0.6f, {2.4f, 0.8f},
                          eng::TextAlign::Left);
        increment = &kit.Text(o, "IncrementCoinsText", {-3.05f, 6.35f, 0}, "UI.CoinsGained", 0.5f,
                              {2.4f, 0.7f}, eng::TextAlign::Left, Gold);
        counters = &kit.Object(o, "MissionCounterParent", {-3.7f, 5.5f, 0});
        for (size_t i = 0; i < slots.size(); ++i) {
          eng::SceneObject& c =
              kit.Object(*counters, "MissionCounter" + std::to_string(i), {0, -0.75f * float(i), 0});
          kit.Panel(c, "Back", {1.25f, 0, 1}, {3.2f, 0.66f}, {20, 24, 40, 150});
          kit.Icon(c, "GlyphFloor", {0, 0, 0}, 0.58f);
          TextSource& count = kit.Text(c, "CountText", {0.45f, 0.02f, 0}, "UI.MissionCount", 0.42f,
                                       {2.3f, 0.6f}, eng::TextAlign::Left);
          slots[i] = &c.Add<MissionCounter>();
          slots[i]->Icon = c.FindInTree("GlyphFloor", eng::IncludeInactive::Yes)->Get<GuiIcon>();
          slots[i]->CountText = &count;
        }
        eng::Sequence& s = kit.Sequence(o, "IncrementCoins", 24);
        ScreenKit::Track(s, "IncrementCoinsText", Active,
                         {{0, {1, 0, 0, 0}}, {23, {1, 0, 0, 0}}, {24, {0, 0, 0, 0}}});
        ScreenKit::Track(s, "IncrementCoinsText", Position,
                         {{0, {-3.05f, 6.35f, 0, 0}}, {24, {-3.05f, 6.0f, 0, 0}}});
      });
  view.CoinsText = coins;
  view.IncrementCoinsText = increment;
  view.MissionCounterParent = counters;
  for (size_t i = 0; i < slots.size(); ++i) view.Counters[i] = slots[i];
  view.MissionCounterSeparation = 0.75f;
}

void BuildItems(ScreenKit& kit) {
  BombButton* bombs = nullptr;
  eng::SceneObject* badge = nullptr;
  ItemsView& view = kit.View<ItemsView>("ItemsView", nullptr, {0, 0, 0}, {0, 0}, [&](eng::SceneObject& o) {
    bombs = &kit.Button<BombButton>(o, "BombsButton", {2.7f, -6.5f, -1}, {3.0f, 1.3f}, "ItemBombX1Name",
                                    {200, 72, 60, 255});
    badge = &kit.Object(bombs->Owner(), "Counter", {1.4f, 0.6f, -0.2f});
    kit.Panel(*badge, "Back", {0, 0, 1}, {0.8f, 0.7f}, {250, 246, 236, 255});
    bombs->CountText = &kit.Text(*badge, "CountText", {0, 0.02f, 0}, "UI.Coins", 0.42f, {0.7f, 0.6f},
                                 eng::TextAlign::Center, Ink);
  });
  view.BombsButton = bombs;
  view.Counter = badge;
}

void BuildPauseButton(ScreenKit& kit) {
  GuiButton* button = nullptr;
  PauseButtonView& view =
      kit.View<PauseButtonView>("PauseButtonView", nullptr, {0, 0, 0}, {0, 0}, [&](eng::SceneObject& o) {
        button = &kit.Button(o, "PauseButton", {3.75f, 7.2f, -1}, {1.1f, 1.0f}, "", {96, 100, 120, 255});
        kit.Text(button->Owner(), "Bars", {0, 0.04f, -0.1f}, "", 0.55f, {0.9f, 0.8f}).SetText("II");
      });
  view.PauseButton = button;
}

void BuildMissionComplete(ScreenKit& kit) {
  TextSource* text = nullptr;
  eng::SceneObject* tick = nullptr;
  InGameMissionCompleteView& view = kit.View<InGameMissionCompleteView>(
      "InGameMissionCompleteView", nullptr, {0, 0, 0}, {0, 0}, [&](eng::SceneObject& o) {
        eng::SceneObject& card = kit.Object(o, "Card", {0, -4.3f, 0});
        kit.Panel(card, "Back", {0, 0, 1}, {8.2f, 2.2f}, {250, 246, 236, 240});
        kit.Text(card, "Title", {0, 0.5f, 0}, "UI.MissionComplete", 0.55f, {7.6f, 0.8f},
                 eng::TextAlign::Center, {200, 120, 30, 255});
        text = &kit.Text(card, "Text", {0, -0.35f, 0}, "", 0.45f, {7.6f, 0.8f}, eng::TextAlign::Center, Ink);
        tick = &kit.Object(card, "Tick", {0, -0.35f, -0.1f});
        kit.Panel(*tick, "Bar", {0, 0, 0}, {7.2f, 0.09f}, {200, 120, 30, 255});
      });
  view.Text = text;
  view.Tick = tick;
}

void BuildTutorial(ScreenKit& kit) {
  struct Hint {
    const char* name;
    const char* term;
    eng::Vec3 at, to;
  };
  constexpr Hint Hints[] = {{"SwipeUp", "UI.SwipeUp", {0, -2.6f, 0}, {0, -2.2f, 0}},
                            {"SwipeDown", "UI.SwipeDown", {0, -2.2f, 0}, {0, -2.6f, 0}},
                            {"SwipeRight", "UI.SwipeRight", {-0.2f, -2.4f, 0}, {0.2f, -2.4f, 0}},
                            {"SwipeLeft", "UI.SwipeLeft", {0.2f, -2.4f, 0}, {-0.2f, -2.4f, 0}}};
  kit.View<TutorialView>("TutorialView", nullptr, {0, 0, 0}, {0, 0}, [&](eng::SceneObject& o) {
    for (const Hint& h : Hints) {
      eng::SceneObject& hint = kit.Object(o, h.name, h.at);
      kit.Panel(hint, "Back", {0, 0, 1}, {6.4f, 1.4f}, {20, 24, 40, 200});
      kit.Text(hint, "Text", {0, 0.04f, 0}, h.term, 0.8f, {6.0f, 1.1f});
      eng::Sequence& s = kit.Sequence(o, h.name, 45);
      ScreenKit::Track(s, h.name, Active, {{0, {0, 0, 0, 0}}, {1, {1, 0, 0, 0}}});
      ScreenKit::Track(
          s, h.name, Position,
          {{1, {h.at.x, h.at.y, 0, 0}}, {22, {h.to.x, h.to.y, 0, 0}}, {45, {h.at.x, h.at.y, 0, 0}}});
    }
  });
}

void Build(std::string_view name, eng::Engine& engine) {
  ScreenKit kit(engine);
  if (name == "Splash") BuildSplash(kit);
  if (name == "StartView") BuildStart(kit);
  if (name == "LoadingView") BuildLoading(kit);
  if (name == "InGameStatsView") BuildStats(kit);
  if (name == "ItemsView") BuildItems(kit);
  if (name == "PauseButtonView") BuildPauseButton(kit);
  if (name == "InGameMissionCompleteView") BuildMissionComplete(kit);
  if (name == "TutorialView") BuildTutorial(kit);
}

}  // namespace

int RunScreens::BuildIndex(std::string_view name) {
  const int slot = GuiViews::FieldIndex(name);
  return 100 + (slot >= 0 ? slot : int(GuiViews::FieldNames.size()));
}

void RunScreens::Register(eng::Engine& engine) {
  RegisterTypes(engine);
  for (std::string_view name : Names)
    engine.GetScenes().Register(std::string(name), BuildIndex(name),
                                [name](eng::Engine& e, eng::Scene&) { Build(name, e); });
}

void RunScreens::RegisterTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<TextFrame>());
  engine.RegisterType(eng::TypeOf<TutorialView>());
  engine.RegisterType(eng::TypeOf<StartView>());
  engine.RegisterType(eng::TypeOf<Splash>());
  engine.RegisterType(eng::TypeOf<LoadingView>());
  engine.RegisterType(eng::TypeOf<InGameStatsView>());
  engine.RegisterType(eng::TypeOf<MissionCounter>());
  engine.RegisterType(eng::TypeOf<ItemsView>());
  engine.RegisterType(eng::TypeOf<BombButton>());
  engine.RegisterType(eng::TypeOf<PauseButtonView>());
  engine.RegisterType(eng::TypeOf<InGameMissionCompleteView>());
}

}  // namespace quarn
