/*
 * Chooses each frame between a store track, day or night ambience, and silence. OnFrame turns the
 * pause state and the two view queries into a track index, where a negative one means no track,
 * and the ambience is allowed only without a track. Sources fade in through a routine run by this
 * component but fade out one step per frame, so each source has a handle with which the fade-out
 * stops a fade-in still under way. Random clips follow their own timer.
 */
#include "game/core/Music.hpp"

#include <algorithm>

#include "engine/audio/SoundSource.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

// Either function may be empty; OnFrame tests each before calling it.
void Music::SetViewQueries(std::function<bool()> wheelVisible, std::function<bool()> loadingVisible) {
  wheelVisible_ = std::move(wheelVisible);
  loadingVisible_ = std::move(loadingVisible);
}

// Returns the level minus 2 as a track index: loading level 3 gives 1. Level 1 gives -1, the same
// as no track.
int Music::ShouldPlayStoreMusic() const {
  if (!Game::HasInstance() || !Game::Instance().Ready() || !World::HasInstance()) return -1;
  const World& world = World::Instance();
  if (world.IsLoading()) return world.LoadingLevel() - 2;
  const quarn::Digger* digger = Game::Instance().Digger.Get();
  if (!digger) return -1;
  const TileMap* section = world.GetSection(digger->Coord.Section);
  // In a transition of 10 rows, y from 0 to 7 counts as the passage and rows 8 and 9 do not.
  if (section &&
      (section->IsLoadingSection || (section->IsTransition && digger->Coord.y < section->Rows - 2)))
    return SaveGame::Instance().WorldLevel() - 2;
  return -1;
}

void Music::OnFrame() {
  const bool guiReady = Gui::HasInstance() && Gui::Instance().Ready();
  const bool wheel = guiReady && wheelVisible_ && wheelVisible_();
  const bool loadingView = guiReady && loadingVisible_ && loadingVisible_();
  const bool playerPaused = GameTime::Paused() && !loadingView;
  const int index = playerPaused || wheel ? -1 : ShouldPlayStoreMusic();
  UpdateStoreMusic(index, playerPaused || wheel);
  // The pause button silences the ambience too; the loading pause does not count as one.
  const bool ambience = !playerPaused && Ambience(index);
  // If both fields name one source, it is updated once; separate day and night calls would start
  // it and fade it out in turn.
  if (AmbientDay.Get() == AmbientNight.Get()) {
    UpdateAmbient(AmbientDay.Get(), ambience, dayFade_);
  } else {
    const bool day = IsDay();
    UpdateAmbient(AmbientNight.Get(), ambience && !day, nightFade_);
    UpdateAmbient(AmbientDay.Get(), ambience && day, dayFade_);
  }
  UpdateClips(ambience);
}

void Music::UpdateStoreMusic(int index, bool quiet) {
  // Keeps one fade handle per track, so the loop can index both lists alike.
  storeFades_.resize(StoreMusic.size());
  // With three tracks, index 5 is held to 2, the last one.
  const int wanted = StoreMusic.empty() || index < 0 ? -1 : std::min(index, int(StoreMusic.size()) - 1);
  for (size_t i = 0; i < StoreMusic.size(); ++i) {
    eng::SoundSource* track = StoreMusic[i].Get();
    if (!track) continue;
    if (int(i) == wanted) {
      if (!track->IsPlaying()) FadeIn(*track, storeFades_[i]);
      continue;
    }
    if (!track->IsPlaying()) continue;
    // The closing sound goes with the first step of a fade-out, while the volume is still full. A
    // track cut short during its fade-in ends without it, as does one silenced by a pause or the
    // wheel.
    if (track->Volume() >= 1.0f && !quiet)
      if (eng::SoundSource* out = StoreMusicOut.Get()) out->Play();
    FadeDown(*track, storeFades_[i], *this);
  }
}

void Music::UpdateAmbient(eng::SoundSource* source, bool play, eng::RoutineHandle& fade) {
  if (!source) return;
  const bool playing = source->IsPlaying();
  if (!playing && play)
    FadeIn(*source, fade);
  else if (playing && !play)
    FadeDown(*source, fade, *this);
}

// The volume drops to 0 before Play so the start is not heard at full level. An older fade is
// stopped first, or two routines would set the same volume.
void Music::FadeIn(eng::SoundSource& source, eng::RoutineHandle& fade) {
  source.SetVolume(0);
  source.Play();
  if (fade.Running()) StopRoutine(fade);
  if (Game::HasInstance())
    fade = StartRoutine(Game::Instance().FadeAudio(eng::Ref<eng::SoundSource>(&source), 1.0f, FadeInSeconds));
  else
    source.SetVolume(1);
}

// Stops a source that has faded out, else lowers it by one frame of the 0.2 s fade. True once stopped.
bool Music::FadeDown(eng::SoundSource& source, eng::RoutineHandle& fade, Component& owner) {
  if (fade.Running()) owner.StopRoutine(fade);
  if (source.Volume() <= 0) {
    source.Stop();
    return true;
  }
  // With a frame of 0.05 s each step takes off 0.25, so a full source reaches 0 after four calls
  // and is stopped by the fifth.
  source.SetVolume(std::clamp(source.Volume() - eng::Time::RealDelta() / FadeOutSeconds, 0.0f, 1.0f));
  return false;
}

bool Music::Ambience(int index) const {
  if (index >= 0 || !Game::HasInstance()) return false;
  const Game& game = Game::Instance();
  const quarn::Digger* digger = game.Digger.Get();
  return game.Ready() && digger && digger->Owner().ActiveInTree() && !game.FullscreenViewOrTransition();
}

bool Music::IsDay() const {
  if (!Game::HasInstance()) return true;
  const WorldCustomizer* customizer = Game::Instance().CurrentCustomizer.Get();
  // Without a game or a customizer it counts as day.
  return !customizer || customizer->IsDay();
}

void Music::UpdateClips(bool ambience) {
  eng::Random& random = Owner().GetEngine().SharedRandom();
  const float now = eng::Time::Now();
  // The first call only sets the timer and plays nothing. A clip that falls due while the ambience
  // is off is dropped, not postponed: due at 12 s, the next comes 5 to 20 s later by default.
  if (clipTimeSet_ && now <= nextClipTime_) return;
  if (clipTimeSet_ && ambience && !AmbientClips.empty()) {
    // The ambient pick reseeds the shared stream from the clock; later draws continue from that seed.
    random.Seed(int32_t(eng::Time::RealNow() * 1000));
    if (eng::SoundSource* clip = AmbientClips[size_t(random.Range(0, int(AmbientClips.size())))].Get())
      clip->Play();
  }
  clipTimeSet_ = true;
  nextClipTime_ = now + random.Range(MinClipTime, MaxClipTime);
}

void Music::Describe(eng::TypeBuilder<Music>& t) {
  t.Name("Music").Base<eng::Component>();
  t.Field("StoreMusic", &Music::StoreMusic)
      .Field("StoreMusicOut", &Music::StoreMusicOut)
      .Field("AmbientNight", &Music::AmbientNight)
      .Field("AmbientDay", &Music::AmbientDay)
      .Field("MinClipTime", &Music::MinClipTime)
      .Field("MaxClipTime", &Music::MaxClipTime)
      .Field("AmbientClips", &Music::AmbientClips);
}

}  // namespace quarn
