/*
 * Builds the settings screen, four small dialogs and the frame-rate counter from objects made in
 * code. A table pairs each scene name with its builder; Build and Names both read that table, and
 * Register hands the two of them to ScreenScenes. A builder makes the root, hangs panels, texts
 * and buttons under it, adds the view to the root, links and stacks it, and then fills in the
 * references the view needs. The component types are registered by a separate call, RegisterTypes.
 */
#include "game/screens/DialogScenes.hpp"

#include <array>
#include <string>

#include "engine/loop/Engine.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiToggle.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/FPSView.hpp"
#include "game/screens/GameCenterDisabledView.hpp"
#include "game/screens/PurchaseFeedbackView.hpp"
#include "game/screens/RateUsView.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ScreenScenes.hpp"
#include "game/screens/ScreenTable.hpp"
#include "game/screens/SettingsView.hpp"
#include "game/screens/ThankYouView.hpp"

namespace quarn {

namespace {
using B = ScreenBuilder;
// Positions count from the middle of this area, so x runs from -4.5 to 4.5 and y from -8 to 8. The
// frame-rate button, 0.9 wide at {-3.95, -7.45}, reaches -4.4 and -7.9 and so just fits the
// corner.
constexpr eng::Vec2 Screen{9, 16};
constexpr eng::Rgba Night{43, 58, 92, 240};

// A switch: its caption on top and an "On" or "Off" badge below, the face green while on.
GuiToggle& Toggle(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, const std::string& term) {
  constexpr eng::Vec2 size{3.6f, 1.8f};
  eng::SceneObject& o = B::ButtonObject(parent, name, at, size, "", B::Blue);
  B::Text(o, "Caption", {0, 0.38f, -0.1f}, term, 0.5f, B::White);
  // On and Off share one position, so they must not show together; the toggle gets them as its
  // active and inactive parts below.
  eng::SceneObject& on = B::Object(o, "On", {0, -0.42f, -0.1f});
  B::Panel(on, "Badge", {0, 0, 0.05f}, {1.9f, 0.66f}, B::Green);
  B::Text(on, "State", {0, 0.02f, 0}, "UI.On", 0.38f, B::White);
  eng::SceneObject& off = B::Object(o, "Off", {0, -0.42f, -0.1f});
  B::Panel(off, "Badge", {0, 0, 0.05f}, {1.9f, 0.66f}, B::Grey);
  B::Text(off, "State", {0, 0.02f, 0}, "UI.Off", 0.38f, B::White);
  GuiToggle& toggle = o.Add<GuiToggle>();
  toggle.ActiveParts.emplace_back(&on);
  toggle.InactiveParts.emplace_back(&off);
  return toggle;
}

// A small card with a message and one button that closes it.
eng::SceneObject& Notice(const std::string& name, const std::string& term, const std::string& buttonTerm,
                         eng::Rgba buttonColor, GuiButton** button) {
  // Adds no view: the caller adds its own to the returned root, then links and stacks it. `button`
  // must not be null, as the new button is always written through it. The button object is called
  // OkButton for the term "UI.Ok" and BackButton for any other term.
  eng::SceneObject& root = B::Root(name, Screen);
  B::Panel(root, "Shade", {0, 0, 3}, Screen, B::Shade);
  B::Panel(root, "Card", {0, 0, 2}, {7.6f, 4.4f}, B::Card);
  B::Text(root, "Message", {0, 0.85f, 0}, term, 0.6f, B::Ink, 6.8f);
  *button = &B::Button(root, buttonTerm == "UI.Ok" ? "OkButton" : "BackButton", {0, -1.05f, -1}, {4, 1.2f},
                       buttonTerm, buttonColor);
  return root;
}

// The parts are kept in local references because the view that needs them is added last. Services,
// ads and restore each sit in a container object, and the view gets the container as well as the
// button, so it can address the whole block.
void BuildSettings(eng::Engine&) {
  eng::SceneObject& root = B::Root("SettingsView", Screen);
  B::Panel(root, "Shade", {0, 0, 3}, Screen, B::Shade);
  B::Panel(root, "Card", {0, 0.1f, 2}, {8.2f, 13.6f}, Night);
  B::Text(root, "Title", {0, 5.95f, 0}, "UI.Settings", 0.9f, B::White);
  // The pairs side by side read in the language's direction: music first, on the right in Arabic.
  eng::SceneObject& switches = B::Object(root, "Switches", {0, 4.3f, 0});
  switches.Add<FlipIfRTL>();
  // The centres are 3.9 apart and a switch is 3.6 wide, which leaves a gap of 0.3; together the
  // pair spans 7.5, the width of the language button below.
  GuiToggle& music = Toggle(switches, "Music", {-1.95f, 0, -1}, "UI.Music");
  GuiToggle& sfx = Toggle(switches, "SFX", {1.95f, 0, -1}, "UI.Sound");

  // This button carries two texts of its own, so its face is made with an empty caption and the
  // GuiButton is added by hand once the texts are there. The sign-in button below is made the same
  // way.
  eng::SceneObject& lang = B::ButtonObject(root, "Language", {0, 2.5f, -1}, {7.5f, 1.6f}, "", B::Blue);
  B::Text(lang, "Caption", {0, 0.36f, -0.1f}, "UI.Language", 0.4f, B::White);
  B::Text(lang, "Name", {0, -0.24f, -0.1f}, "LanguageName", 0.58f, B::Gold);
  GuiButton& language = lang.Add<GuiButton>();

  eng::SceneObject& services = B::Object(root, "GooglePlayContainer", {0, 0.95f, 0});
  eng::SceneObject& sign = B::ButtonObject(services, "GooglePlay", {0, 0, -1}, {7.5f, 1.2f}, "", B::Green);
  // The text source is kept apart from its button because the view takes both; LoginTerm is just
  // the term it starts with.
  TextSource& signText =
      B::Text(sign, "GooglePlayText", {0, 0.05f, -0.1f}, SettingsView::LoginTerm, 0.48f, B::White);
  GuiButton& signIn = sign.Add<GuiButton>();
  GuiButton& boards =
      B::Button(root, "Leaderboards", {0, -0.4f, -1}, {7.5f, 1.1f}, "UI.Leaderboards", B::Blue);
  GuiButton& achievements =
      B::Button(root, "Achievements", {0, -1.65f, -1}, {7.5f, 1.1f}, "UI.Achievements", B::Blue);
  eng::SceneObject& links = B::Object(root, "Links", {0, -2.95f, 0});
  links.Add<FlipIfRTL>();
  // The container carries the offset of -1.95 and its button sits at 0 inside it, so moving the
  // container moves the button along.
  eng::SceneObject& adsBox = B::Object(links, "AdsContainer", {-1.95f, 0, 0});
  GuiButton& ads = B::Button(adsBox, "Ads", {0, 0, -1}, {3.6f, 1.1f}, "UI.Privacy", B::Blue);
  GuiButton& community = B::Button(links, "Discord", {1.95f, 0, -1}, {3.6f, 1.1f}, "UI.Community", B::Blue);
  eng::SceneObject& restoreBox = B::Object(root, "RestorePurchasesContainer", {0, -4.25f, 0});
  GuiButton& restore =
      B::Button(restoreBox, "RestorePurchases", {0, 0, -1}, {7.5f, 1.1f}, "UI.RestorePurchases", B::Blue);
  GuiButton& back = B::Button(root, "Back", {0, -5.6f, -1}, {4.4f, 1.2f}, "UI.Back", B::Grey);

  // The references are set after Add returns, so nothing the view does while it is being added can
  // count on them.
  SettingsView& view = root.Add<SettingsView>();
  B::Link(root);
  // The stack numbers in these scenes all differ: thanks 10, rate us 35, settings 45, game
  // services 50, purchase 52 and the frame-rate counter 60. The counter has the largest, as it has
  // to stay over whatever is open.
  B::Stack(view, 45);
  view.Music = &music;
  view.SFX = &sfx;
  view.Language = &language;
  view.GooglePlay = &signIn;
  view.GooglePlayText = &signText;
  view.GooglePlayContainer = &services;
  view.Leaderboards = &boards;
  view.Achievements = &achievements;
  view.Ads = &ads;
  view.AdsContainer = &adsBox;
  view.Discord = &community;
  view.RestorePurchases = &restore;
  view.RestorePurchasesContainer = &restoreBox;
  view.Back = &back;
}

void BuildRateUs(eng::Engine&) {
  eng::SceneObject& root = B::Root("RateUs", Screen);
  B::Panel(root, "Shade", {0, 0, 3}, Screen, B::Shade);
  B::Panel(root, "Card", {0, 0, 2}, {7.8f, 6.6f}, B::Card);
  B::Text(root, "Question", {0, 1.75f, 0}, "UI.RateUs", 0.6f, B::Ink, 7);
  GuiButton& yes = B::Button(root, "YesButton", {0, 0.05f, -1}, {6, 1.4f}, "UI.RateYes", B::Green);
  eng::SceneObject& choices = B::Object(root, "Choices", {0, -1.75f, 0});
  choices.Add<FlipIfRTL>();  // later is read first
  // Two buttons 3 wide with centres 3.2 apart leave a gap of 0.2 between them.
  GuiButton& later = B::Button(choices, "LaterButton", {-1.6f, 0, -1}, {3, 1.15f}, "UI.Later", B::Blue);
  GuiButton& never = B::Button(choices, "NeverButton", {1.6f, 0, -1}, {3, 1.15f}, "UI.Never", B::Grey);
  RateUsView& view = root.Add<RateUsView>();
  B::Link(root);
  B::Stack(view, 35);
  view.YesButton = &yes;
  view.LaterButton = &later;
  view.NeverButton = &never;
}

void BuildThankYou(eng::Engine&) {
  // No touch rectangle: the thanks stays over the run until the heroine moves, so swipes go through.
  eng::SceneObject& root = B::Root("ThankYou", {0, 0});
  B::Panel(root, "Card", {0, 4.6f, 2}, {7.6f, 1.8f}, B::Card);
  B::Text(root, "Message", {0, 4.6f, 0}, "UI.ThankYou", 0.62f, B::Ink, 7);
  // This view gets no references, since the card has no button to press.
  ThankYouView& view = root.Add<ThankYouView>();
  B::Link(root);
  B::Stack(view, 10);
}

void BuildGameCenterDisabled(eng::Engine&) {
  // Notice fills this in; it goes into the view once the view exists.
  GuiButton* back = nullptr;
  eng::SceneObject& root = Notice("GameCenterDisabled", "UI.ServicesDisabled", "UI.Back", B::Grey, &back);
  auto& view = root.Add<GameCenterDisabledView>();
  B::Link(root);
  B::Stack(view, 50);
  view.BackButton = back;
}

void BuildPurchaseFeedback(eng::Engine&) {
  GuiButton* ok = nullptr;
  eng::SceneObject& root = Notice("PurchaseFeedback", "UI.PurchaseDone", "UI.Ok", B::Green, &ok);
  auto& view = root.Add<PurchaseFeedbackView>();
  B::Link(root);
  B::Stack(view, 52);
  view.OkButton = ok;
}

void BuildFps(eng::Engine&) {
  // No touch rectangle: only the button takes touches, the rest of the screen plays on.
  eng::SceneObject& root = B::Root("FPSView", {0, 0});
  eng::SceneObject& o =
      B::ButtonObject(root, "Button", {-3.95f, -7.45f, -1}, {0.9f, 0.9f}, "", {0, 0, 0, 110});
  // Three bars growing to the right. Each is 0.16 taller than the last and its centre 0.08 higher,
  // half the growth, so they stand on one line: heights 0.24, 0.40 and 0.56 at y -0.12, -0.04 and
  // 0.04 all have their foot at -0.24.
  for (int i = 0; i < 3; ++i)
    B::Panel(o, "Bar" + std::to_string(i), {-0.22f + 0.22f * float(i), -0.12f + 0.08f * float(i), -0.1f},
             {0.14f, 0.24f + 0.16f * float(i)}, B::White);
  GuiButton& button = o.Add<GuiButton>();
  eng::SceneObject& plate = B::Object(root, "Reading", {-2.55f, -7.45f, 0});
  B::Panel(plate, "Badge", {0, 0, 0.5f}, {1.8f, 0.7f}, {0, 0, 0, 150});
  TextSource& text = B::Text(plate, "Text", {0, 0.02f, 0}, "UI.Fps", 0.36f, B::White);
  auto& view = root.Add<FPSView>();
  B::Link(root);
  B::Stack(view, 60);
  view.Text = &text;
  view.Button = &button;
}

// Each name here is also the name its builder gives to the root. A new dialog needs a builder and
// an entry here, and its view type in RegisterTypes.
constexpr ScreenTable::Entry Entries[] = {{"SettingsView", BuildSettings},
                                          {"RateUs", BuildRateUs},
                                          {"ThankYou", BuildThankYou},
                                          {"GameCenterDisabled", BuildGameCenterDisabled},
                                          {"PurchaseFeedback", BuildPurchaseFeedback},
                                          {"FPSView", BuildFps}};
constexpr ScreenTable Table{Entries};
}  // namespace

bool DialogScenes::Build(eng::Engine& engine, const std::string& scene) {
  return Table.Build(engine, scene);
}

std::vector<std::string> DialogScenes::Names() {
  return Table.Names();
}

void DialogScenes::RegisterTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<SettingsView>());
  engine.RegisterType(eng::TypeOf<RateUsView>());
  engine.RegisterType(eng::TypeOf<ThankYouView>());
  // No scene here adds a plain NoticeView; it is registered because GameCenterDisabledView
  // describes it as its base.
  engine.RegisterType(eng::TypeOf<NoticeView>());
  engine.RegisterType(eng::TypeOf<GameCenterDisabledView>());
  engine.RegisterType(eng::TypeOf<PurchaseFeedbackView>());
  engine.RegisterType(eng::TypeOf<FPSView>());
}

// Covers the scenes alone; the types they use come from RegisterTypes.
void DialogScenes::Register(eng::Engine& engine) {
  ScreenScenes::RegisterListed(engine, Names(), Build);
}

}  // namespace quarn
