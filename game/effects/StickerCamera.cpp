/*
 * Names a picture after the engine's wall clock and asks the graphics to save the next one under
 * that name.
 */
#include "game/effects/StickerCamera.hpp"

#include <cstdio>

#include "engine/loop/Engine.hpp"
#include "engine/platform/WallClock.hpp"
#include "engine/render/Graphics.hpp"

namespace quarn {

std::string StickerCamera::FileName(const eng::DateTime& now) {
  char name[64];
  // Numbers are not padded, so minute 4 is written "4", not "04". Dots part the time because
  // Windows does not allow colons in file names. Two requests within one second get the same name.
  std::snprintf(name, sizeof name, "Screenshot %d-%d-%d %d.%d.%d.png", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second());
  return name;
}

void StickerCamera::TakeScreenshot() {
  eng::Engine& engine = Owner().GetEngine();
  engine.GetGraphics().SaveNextPicture(FileName(engine.WallClock().Now()));
}

void StickerCamera::Describe(eng::TypeBuilder<StickerCamera>& t) {
  t.Name("StickerCamera").Base<eng::Component>();
  t.Field("filename", &StickerCamera::filename);
}

}  // namespace quarn
