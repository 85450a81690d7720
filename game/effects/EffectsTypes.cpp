/*
 * Makes the engine ready for the presentation side of the game in two steps. First it hands over
 * the type record of each component class, so that loaded content can create them. Then it touches
 * the engine-local objects that drawing shares: the light, glow and property lists and the day's
 * palette. Those are not components, so they have no registration line; asking for them once here
 * is what brings them into being ahead of the first frame.
 */
#include "game/effects/EffectsTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "game/effects/CloudParticles.hpp"
#include "game/effects/CopyCameraAspect.hpp"
#include "game/effects/DayCycleAlpha.hpp"
#include "game/effects/DebugLightDirMap.hpp"
#include "game/effects/DebugLightMap.hpp"
#include "game/effects/DisableOnLowPerformance.hpp"
#include "game/effects/DragonMesh.hpp"
#include "game/effects/GlowList.hpp"
#include "game/effects/HeroineDoll.hpp"
#include "game/effects/HeroineLook.hpp"
#include "game/effects/LightCircle.hpp"
#include "game/effects/LightList.hpp"
#include "game/effects/LightsCameraCustomizer.hpp"
#include "game/effects/LightsPostProcessor.hpp"
#include "game/effects/LightsView.hpp"
#include "game/effects/PaletteShade.hpp"
#include "game/effects/ParticleSystemTrigger.hpp"
#include "game/effects/PlatformEnable.hpp"
#include "game/effects/PositionNoise.hpp"
#include "game/effects/PropertyCustomizer.hpp"
#include "game/effects/RandomRotate.hpp"
#include "game/effects/RenderOnLights.hpp"
#include "game/effects/ScreenFlash.hpp"
#include "game/effects/Screenshooter.hpp"
#include "game/effects/StickerCamera.hpp"
#include "game/effects/WorldView.hpp"
#include "game/effects/ZFightFix.hpp"

namespace quarn {

void RegisterEffectsTypes(eng::Engine& engine) {
  // The record passed on is the one a class fills in its Describe method: HeroineDoll, for one,
  // gives its name, its base, a method and a runtime field there.
  engine.RegisterType(eng::TypeOf<WorldView>());
  engine.RegisterType(eng::TypeOf<HeroineDoll>());
  engine.RegisterType(eng::TypeOf<ScreenFlash>());
  engine.RegisterType(eng::TypeOf<HeroineLook>());
  engine.RegisterType(eng::TypeOf<LightCircle>());
  engine.RegisterType(eng::TypeOf<LightsView>());
  engine.RegisterType(eng::TypeOf<LightsPostProcessor>());
  engine.RegisterType(eng::TypeOf<RenderOnLights>());
  engine.RegisterType(eng::TypeOf<CloudParticles>());
  engine.RegisterType(eng::TypeOf<CopyCameraAspect>());
  engine.RegisterType(eng::TypeOf<DayCycleAlpha>());
  engine.RegisterType(eng::TypeOf<DisableOnLowPerformance>());
  engine.RegisterType(eng::TypeOf<DragonMesh>());
  engine.RegisterType(eng::TypeOf<ParticleSystemTrigger>());
  engine.RegisterType(eng::TypeOf<PositionNoise>());
  engine.RegisterType(eng::TypeOf<RandomRotate>());
  engine.RegisterType(eng::TypeOf<ZFightFix>());
  engine.RegisterType(eng::TypeOf<StickerCamera>());
  engine.RegisterType(eng::TypeOf<Screenshooter>());
  engine.RegisterType(eng::TypeOf<PlatformEnable>());
  engine.RegisterType(eng::TypeOf<PropertyCustomizer>());
  engine.RegisterType(eng::TypeOf<LightsCameraCustomizer>());
  engine.RegisterType(eng::TypeOf<DebugLightMap>());
  engine.RegisterType(eng::TypeOf<DebugLightDirMap>());
  // Lights and glows join their lists as they are switched on, in frames: the lists must exist before.
  eng::EngineLocal<LightList>::Of(engine);
  // The returned list is not used here, only built: its constructor reserves room for 256
  // pointers. It does not own them, so a glow has to be removed before it is destroyed.
  eng::EngineLocal<GlowList>::Of(engine);
  // PropertyCustomizer counts twice in this function: above as a component type, here for its
  // nested List.
  eng::EngineLocal<PropertyCustomizer::List>::Of(engine);
  // The day's palette is worked out before the world's drawers run.
  eng::EngineLocal<PaletteShade>::Of(engine);
}

}  // namespace quarn
