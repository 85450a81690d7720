/*
 * Builds a whole view on a kit's engine as soon as it is constructed, and keeps pointers to the
 * screen and its buttons for tests to use. The small helpers each create an object under a given
 * parent and attach the component that draws it; rows, currencies and buttons are put together
 * from those. Texts are given as localization terms, with numbers filled in by placeholder name,
 * so the same tree serves each language. The kit must outlive the sample, which holds a reference
 * to it.
 */
#pragma once
// A sample screen for looking at the GUI kit in the three languages: a panel with a title, mission
// lines with their glyphs, the currencies, a big number and three buttons. Not a shipped screen.
#include <string>

#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/TextSource.hpp"
#include "tests/game/gui/GuiKit.hpp"

namespace quarn::test {

struct GuiSample {
  explicit GuiSample(GuiKit& kit) : kit(kit) {
    screen = &kit.Make("Sample", nullptr, {0, 0, 0}, {9, 16}, [&](eng::SceneObject& o) {
      // A larger z lies farther from the camera: backdrop at 2, card at 1, texts at 0. The card
      // reaches from y 0 to 5.5 and holds the level line and the three missions; the currencies at
      // y -0.9 sit below it.
      Panel(o, "Backdrop", {0, 0, 2}, {8.6f, 15}, {43, 58, 92, 255});
      Panel(o, "Card", {0, 2.75f, 1}, {7.8f, 5.5f}, {250, 246, 236, 255});
      Text(o, "Title", {0, 6.6f, 0}, "UI.Missions", 0.9f, eng::TextAlign::Center, {255, 255, 255, 255}, true);
      TextSource& level =
          Text(o, "Level", {0, 5.05f, 0}, "UI.MissionLevel", 0.5f, eng::TextAlign::Center, {80, 70, 60, 255});
      level.SetInteger("level", 7);
      // Mission lines and currencies share this parent so that one FlipIfRTL mirrors them
      // together: a glyph at x -3.1 appears at 3.1 in Arabic. The texts outside it are centred on
      // x 0 and need no mirroring.
      eng::SceneObject& rows = Object(o, "Rows", {0, 0, 0});
      rows.Add<FlipIfRTL>();
      // GuiPictureTest counts pink pixels around this glyph at (-3.1, 3.8), so moving the line
      // means changing that test too.
      Row(rows, 3.8f, "GlyphPig", "Mission.KillEnemy", 5);
      Row(rows, 2.3f, "GlyphFloor", "Mission.BreakFloor.1", 1);
      Row(rows, 0.8f, "FireflyIcon", "Mission.KillFirefly", 1500);
      Currency(rows, -2.9f, -0.9f, "FireflyIcon", 12345);
      Currency(rows, 0.3f, -0.9f, "ScaleIcon", 30);
      Currency(rows, 2.5f, -0.9f, "HeartIcon", 3);
      TextSource& best = Text(o, "Best", {0, -2.3f, 0}, "UI.BestScore", 0.6f, eng::TextAlign::Center,
                              {255, 220, 120, 255}, true);
      best.SetBigNum("score", BigNum(1.5e6));
      TextSource& note = Text(o, "Note", {0, -6.8f, 0}, "UI.RemoveInterstitials", 0.36f,
                              eng::TextAlign::Center, {210, 220, 240, 255});
      note.Target()->Style().wrapWidth = 7.6f;
    });
    // Buttons are positioned in world space by Make, which matches the local positions used
    // elsewhere because the screen is at the origin. At z -1 they are nearer than the screen's own
    // touch rectangle and get the touch first. The green of this face is the 0x5EBE5A that
    // GuiPictureTest looks for.
    play = &Button(screen->Owner(), "Play", {0, -3.9f, -1}, {5.6f, 1.4f}, "UI.Play", {94, 190, 90, 255});
    shop = &Button(screen->Owner(), "Shop", {-2.1f, -5.6f, -1}, {3.6f, 1.2f}, "UI.Shop", {78, 121, 191, 255});
    settings = &Button(screen->Owner(), "Settings", {2.1f, -5.6f, -1}, {3.6f, 1.2f}, "UI.Settings",
                       {138, 91, 200, 255});
    screen->Show();
  }

  eng::SceneObject& Object(eng::SceneObject& parent, const std::string& name, eng::Vec3 at) {
    eng::SceneObject& o = kit.engine.CreateObject(name, &parent);
    // The kit's GUI camera draws just this layer, so an object left on another one would not
    // appear.
    o.SetLayer(Gui::kUILayer);
    o.GetTransform().SetLocalPosition(at);
    return o;
  }
  void Panel(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
             eng::Rgba color) {
    auto& p = Object(parent, name, at).Add<GuiPanel>();
    p.Size = size;
    p.Color = color;
  }
  void Icon(eng::SceneObject& parent, const std::string& sprite, eng::Vec3 at, float size) {
    auto& i = Object(parent, sprite, at).Add<GuiIcon>();
    i.Sprite = sprite;
    i.Size = {size, size};
  }
  TextSource& Text(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, const std::string& term,
                   float size, eng::TextAlign align, eng::Rgba color, bool outline = false) {
    eng::SceneObject& o = Object(parent, name, at);
    GuiText& t = o.Add<GuiText>();
    t.Style().size = size;
    t.Style().align = align;
    t.Color = color;
    // The outline grows with the letters: a title of size 0.9 gets 0.072.
    if (outline) t.Style().outline = size * 0.08f;
    TextSource& s = o.Add<TextSource>();
    s.SetLocalizedKey(term);
    return s;
  }
  // The glyph spans x -3.65 to -2.55 and the text starts at -2.3. With a wrap width of 5.6 it ends
  // at 3.3, inside the card's edge at 3.9.
  void Row(eng::SceneObject& rows, float y, const std::string& glyph, const std::string& term, int count) {
    Icon(rows, glyph, {-3.1f, y, 0}, 1.1f);
    TextSource& t = Text(rows, term, {-2.3f, y, 0}, term, 0.46f, eng::TextAlign::Left, {60, 52, 48, 255});
    t.Target()->Style().wrapWidth = 5.6f;
    t.SetInteger("C", count, "N0");
  }
  void Currency(eng::SceneObject& rows, float x, float y, const std::string& icon, int value) {
    Icon(rows, icon, {x, y, 0}, 0.9f);
    // The three currencies share one term and differ in icon and number. The text starts 0.6 to
    // the right of the icon's centre, 0.15 beyond its edge.
    TextSource& t = Text(rows, icon + "Count", {x + 0.6f, y, 0}, "UI.Coins", 0.5f, eng::TextAlign::Left,
                         {255, 255, 255, 255}, true);
    t.SetInteger("c", value, "N0");
  }
  GuiButton& Button(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
                    const std::string& term, eng::Rgba color) {
    // Face and label are made in the build step, before the GuiButton is added, so they exist when
    // it is set up. The button's own object carries the touch rectangle, and these children are
    // what is seen.
    return kit.Make<GuiButton>(name, &parent, at, size, [&](eng::SceneObject& o) {
      auto& face = Object(o, "Face", {0, 0, 0}).Add<GuiButtonFace>();
      face.Size = size;
      face.Color = color;
      Text(o, "Label", {0, 0.05f, -0.1f}, term, size.y * 0.42f, eng::TextAlign::Center, {255, 255, 255, 255},
           true);
    });
  }

  GuiKit& kit;
  // These point to components that live in the kit's engine; the sample does not own or delete
  // them.
  GuiView* screen = nullptr;
  GuiButton* play = nullptr;
  GuiButton* shop = nullptr;
  GuiButton* settings = nullptr;
};

}  // namespace quarn::test
