#include <gtest/gtest.h>

#include "engine/audio/SoundSource.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/AudioSourceController.hpp"
#include "game/core/GameTime.hpp"
#include "game/core/Music.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldCustomizer.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

// The shipped game past the tutorial, ready at level 1 on the default noon date.
struct MusicGame : MainGame {
  MusicGame() : MainGame(1, [](SaveGame& s) { s.SetTutorialComplete(true); }) {
    ready = RunUntil([&] { return Game::HasInstance() && game().Ready() && !game().Loading(); }, 1200);
    music = engine.FindFirstLive<Music>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) input.Frame();
  }
  // A section below her, made a loading corridor: the corridor itself streams in only later.
  TileMap* LoadingSection() {
    TileMap* m = World::Instance().GetSection(2);
    if (m) m->IsLoadingSection = true;
    return m;
  }
  void PutHeroine(const TileMap& section, int row) { game().Digger->Coord = Coord{section.Index, 5, row}; }
  eng::SoundSource& Track(int i) { return *music->StoreMusic[size_t(i)].Get(); }
  int ready = -1;
  Music* music = nullptr;
};

TEST(MusicTest, StoreMusicTakesOverBetweenLevelsAndAmbienceComesBackBelowTheTransitionsTop) {
  MusicGame g;
  ASSERT_GT(g.ready, 0);
  ASSERT_NE(g.music, nullptr);
  ASSERT_EQ(g.music->StoreMusic.size(), 3u);
  eng::SoundSource& day = *g.music->AmbientDay.Get();
  eng::SoundSource& night = *g.music->AmbientNight.Get();
  eng::SoundSource& sting = *g.music->StoreMusicOut.Get();
  g.Frames(90);
  ASSERT_TRUE(g.game().CurrentCustomizer->IsDay());  // noon
  EXPECT_TRUE(day.IsPlaying());
  EXPECT_FLOAT_EQ(day.Volume(), 1.0f);
  EXPECT_FALSE(night.IsPlaying());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(g.Track(i).IsPlaying());

  // Level 1 complete: she falls through the loading corridor towards level 2.
  TileMap* corridor = g.LoadingSection();
  ASSERT_NE(corridor, nullptr);
  SaveGame::Instance().SetWorldLevel(2);
  g.PutHeroine(*corridor, 1);
  g.Frames(1);
  EXPECT_TRUE(g.Track(0).IsPlaying());
  g.Frames(70);
  EXPECT_FLOAT_EQ(g.Track(0).Volume(), 1.0f);  // faded in over a second
  EXPECT_FALSE(day.IsPlaying());               // faded out within 0.2 s
  EXPECT_FALSE(g.Track(1).IsPlaying());

  // The top of a transition keeps the track; her last two rows there hand back to the ambience, and the
  // track's fade plays the closing sting once.
  corridor->IsLoadingSection = false;
  corridor->IsTransition = true;
  g.PutHeroine(*corridor, corridor->Rows - 3);
  g.Frames(10);
  EXPECT_TRUE(g.Track(0).IsPlaying());
  EXPECT_FALSE(sting.IsPlaying());
  g.PutHeroine(*corridor, corridor->Rows - 2);
  g.Frames(1);
  EXPECT_TRUE(sting.IsPlaying());
  EXPECT_LT(g.Track(0).Volume(), 1.0f);
  g.Frames(14);  // 0.2 s of fade and the frame that stops it
  EXPECT_FALSE(g.Track(0).IsPlaying());
  EXPECT_TRUE(day.IsPlaying());

  // Passages into later levels take later tracks, the last one for every level after it.
  corridor->IsTransition = false;
  corridor->IsLoadingSection = true;
  for (auto [level, track] : {std::pair{3, 1}, std::pair{7, 2}}) {
    SaveGame::Instance().SetWorldLevel(level);
    g.PutHeroine(*corridor, 1);
    g.Frames(2);
    EXPECT_TRUE(g.Track(track).IsPlaying()) << level;
  }
}

TEST(MusicTest, ThePauseButtonStopsAmbienceAndTheWheelStopsTheTrackWithoutASting) {
  MusicGame g;
  ASSERT_GT(g.ready, 0);
  eng::SoundSource& day = *g.music->AmbientDay.Get();
  g.Frames(90);
  ASSERT_TRUE(day.IsPlaying());
  GameTime::Pause();
  g.Frames(15);
  EXPECT_FALSE(day.IsPlaying());
  GameTime::Resume();
  g.Frames(70);
  EXPECT_TRUE(day.IsPlaying());

  bool wheel = false;
  g.music->SetViewQueries([&wheel] { return wheel; }, [] { return false; });
  SaveGame::Instance().SetWorldLevel(2);
  g.PutHeroine(*g.LoadingSection(), 1);
  g.Frames(70);
  ASSERT_FLOAT_EQ(g.Track(0).Volume(), 1.0f);
  wheel = true;
  g.Frames(15);
  EXPECT_FALSE(g.Track(0).IsPlaying());
  EXPECT_FALSE(g.music->StoreMusicOut->IsPlaying());
}

TEST(MusicTest, AmbientClipsComeAtRandomTimesWithinTheirRange) {
  MusicGame g;
  ASSERT_GT(g.ready, 0);
  const float now = eng::Time::Now();
  EXPECT_GE(g.music->NextClipTime(), now - 1.0f);
  EXPECT_LE(g.music->NextClipTime(), now + g.music->MaxClipTime);
  int played = 0;
  for (int frame = 0; frame < 60 * 50 && played == 0; ++frame) {
    g.Frames(1);
    for (const auto& clip : g.music->AmbientClips) played += clip->IsPlaying();
  }
  EXPECT_GT(played, 0) << "no ambient clip within the longest wait";
}

TEST(VolumeByDistanceTest, FadesWithHeightDifference) {
  struct Case {
    float source, digger, volume;
  } cases[] = {
      {0, 0.5f, 1},       // within the minimum distance
      {-10, 0, 0},        // ten below her: silent
      {5, 0, 0},          // five above her: silent
      {-5.25f, 0, 0.5f},  // half way down the range below her
      {0, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(VolumeByDistance::VolumeAt(c.source, c.digger, 0.5f, 10, 5), c.volume, 1e-5)
        << c.source << " vs " << c.digger;
}

}  // namespace
}  // namespace quarn::test
