/*
 * Makes the GUI's components known to an engine, one RegisterType call for each. The descriptors
 * come from the types themselves: GuiToggle and GuiTrack, for instance, give their name, base and
 * fields in Describe. The call belongs before the first screen is read, and a new component needs
 * its own line in the list.
 */
#include "game/gui/GuiTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/seq/Sequence.hpp"
#include "game/gui/BoundingBox.hpp"
#include "game/gui/DateTimeCountDown.hpp"
#include "game/gui/DelayedAnimation.hpp"
#include "game/gui/DontLocalize.hpp"
#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiParticles.hpp"
#include "game/gui/GuiRadial.hpp"
#include "game/gui/GuiScroll.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/GuiToggle.hpp"
#include "game/gui/GuiTrack.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/InitGuiView.hpp"
#include "game/gui/SequenceRandomPlay.hpp"
#include "game/gui/Strikethrough.hpp"
#include "game/gui/TextBounds.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

// A negative answer from LayerFromName means that no layer has the name yet; a layer already named
// "Gui" is kept as it is.
void RegisterGuiTypes(eng::Engine& engine) {
  // Screens name their layer ("layer": "Gui"), so the name exists before a screen is read. The
  // interface camera layers stay for the Gui itself to name: a camera seeing them draws the interface.
  if (engine.LayerFromName("Gui") < 0) engine.SetLayerName(Gui::kGuiLayer, "Gui");
  // The engine's own Sequence is in the list because GuiView finds its "Intro" and "Outro"
  // timelines as Sequence components on child objects.
  engine.RegisterType(eng::TypeOf<eng::Sequence>());
  engine.RegisterType(eng::TypeOf<Gui>());
  engine.RegisterType(eng::TypeOf<GuiView>());
  engine.RegisterType(eng::TypeOf<GuiButton>());
  // Comes after GuiButton, the base it names in Describe, just as InitGuiView comes after GuiView.
  engine.RegisterType(eng::TypeOf<GuiToggle>());
  engine.RegisterType(eng::TypeOf<GuiScroll>());
  engine.RegisterType(eng::TypeOf<GuiTrack>());
  engine.RegisterType(eng::TypeOf<GuiPanel>());
  engine.RegisterType(eng::TypeOf<GuiRadial>());
  engine.RegisterType(eng::TypeOf<GuiButtonFace>());
  engine.RegisterType(eng::TypeOf<GuiIcon>());
  engine.RegisterType(eng::TypeOf<GuiParticles>());
  engine.RegisterType(eng::TypeOf<GuiText>());
  engine.RegisterType(eng::TypeOf<TextSource>());
  engine.RegisterType(eng::TypeOf<FlipIfRTL>());
  engine.RegisterType(eng::TypeOf<BoundingBox>());
  engine.RegisterType(eng::TypeOf<TextBounds>());
  engine.RegisterType(eng::TypeOf<Strikethrough>());
  engine.RegisterType(eng::TypeOf<DateTimeCountDown>());
  engine.RegisterType(eng::TypeOf<SequenceRandomPlay>());
  engine.RegisterType(eng::TypeOf<DelayedAnimation>());
  engine.RegisterType(eng::TypeOf<InitGuiView>());
  engine.RegisterType(eng::TypeOf<DontLocalize>());
}

}  // namespace quarn
