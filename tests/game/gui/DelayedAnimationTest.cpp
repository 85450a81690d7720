#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimClip.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/audio/SoundSource.hpp"
#include "game/gui/DelayedAnimation.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/WorldObject.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

// A decoration of the shipped game in a section below the heroine: a one-second clip, a flash and a
// sound, waiting for her to arrive.
struct Decoration {
  explicit Decoration(MainGame& g) {
    eng::SceneObject& o = g.engine.CreateObject("Deco");
    wo = &o.Add<WorldObject>();
    wo->Coord = Coord{g.game().Digger->Coord.Section + 1, 3, 2};
    flash = &g.engine.CreateObject("Flash", &o);
    auto clip = std::make_shared<eng::AnimClip>();
    clip->Length = 1;
    player = &o.Add<eng::ClipPlayer>();
    player->SetClip(clip);
    sound = &o.Add<eng::SoundSource>();
    sound->SetClip("sfx:deco");
    deco = &o.Add<DelayedAnimation>();
    deco->Animation = player;
    deco->FlashSkewer = flash;
    deco->WO = wo;
    deco->Clip = sound;
  }
  WorldObject* wo = nullptr;
  eng::SceneObject* flash = nullptr;
  eng::ClipPlayer* player = nullptr;
  eng::SoundSource* sound = nullptr;
  DelayedAnimation* deco = nullptr;
};

TEST(DelayedAnimationTest, PlaysOnceAfterAShortDelayWhenTheHeroineReachesItsSection) {
  MainGame g(1, [](SaveGame& s) { s.SetTutorialComplete(true); });
  ASSERT_GT(g.RunUntil([&] { return Game::HasInstance() && g.game().Ready() && !g.game().Loading(); }, 1500),
            0);
  eng::SoundBank::Of(g.engine).RegisterLength("sfx:deco", 3);
  Decoration d(g);
  g.RunUntil([] { return false; }, 120);  // two seconds in another section: nothing
  EXPECT_FALSE(d.flash->ActiveSelf());
  EXPECT_FALSE(d.deco->Started());
  EXPECT_FALSE(d.player->IsPlaying());

  // She reaches its section (the decoration's cell is named in hers).
  const int32_t hers = g.game().Digger->Coord.Section;
  d.wo->Coord.Section = hers;
  const int frames = g.RunUntil([&] { return d.player->IsPlaying(); }, 200);
  ASSERT_GT(frames, 0);
  EXPECT_LE(frames, int(DelayedAnimation::MaxDelay * 60) + 3);
  EXPECT_TRUE(d.deco->Started());
  EXPECT_TRUE(d.flash->ActiveSelf());
  EXPECT_TRUE(d.sound->IsPlaying());
  ASSERT_GT(g.RunUntil([&] { return d.deco->Finished(); }, 90), 0);
  EXPECT_FALSE(d.player->IsPlaying());

  // Once in its lifetime: still in her section, nothing starts again.
  g.RunUntil([] { return false; }, 150);
  EXPECT_FALSE(d.player->IsPlaying());
}

}  // namespace
}  // namespace quarn::test
