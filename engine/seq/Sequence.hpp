#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/base/Tween.hpp"
#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/seq/SeqEvent.hpp"
#include "engine/seq/SeqParticleTrack.hpp"

namespace eng {

enum class SeqProp { Scale, Position, Rotation, Alpha, Active, Color };

// A frame timeline: tracks that key a property of an object below the sequence's parent (paths are
// relative to that parent, the view that owns the sequence), and events at frames. A sequence that runs
// out rests on its last frame, not playing, so its owner can tell that it ended; a looping one wraps
// and fires its events on every pass. GUI sequences run on unscaled time by default. Sound events play
// named clips of the sound bank; particle tracks drive emitters from a per-frame cache.
class Sequence : public ComponentOf<Sequence> {
 public:
  struct Key {
    int frame = 0;
    Vec4 value;
    Tween::Fn ease = nullptr;  // towards the next key; null is linear
  };
  struct Track {
    std::string target;  // path below the parent; empty: the parent itself
    SeqProp prop = SeqProp::Scale;
    std::vector<Key> keys;
    Ref<SceneObject> object;
  };
  // Events of kinds the engine does not know, kept for the game to turn into its own event types.
  struct RawEvent {
    int frame = 0;
    Json data;
  };

  static constexpr int MaxLength = 36000;  // frames a timeline may hold (20 minutes at 30 fps)

  std::string Source;  // content file of the timeline ("gui/sequences/Intro.json"); may stay empty
  float FrameRate = 30;
  int Length = 0;  // in frames
  bool Loop = false;
  bool Unscaled = true;
  std::string SoundGroup;  // the mixer group of its sound events; empty: "Master"

  // Reads the timeline (from Source unless given) and resolves the track targets. Safe to call again.
  void Init();
  void Load(const Json& timeline);
  void AddTrack(Track track);
  void AddEvent(std::unique_ptr<SeqEvent> event);
  void AddParticleTrack(SeqParticleTrack track);
  std::vector<SeqParticleTrack>& ParticleTracks() { return particleTracks_; }
  const std::vector<std::unique_ptr<SeqEvent>>& Events() const { return events_; }
  const std::vector<RawEvent>& RawEvents() const { return raw_; }

  void Play();  // from the start
  void Stop();  // rewinds to frame 0
  void Pause();
  void Resume();
  void SetFrame(int frame);
  void SetTime(float seconds);

  bool IsPlaying() const { return playing_; }
  int CurrentFrame() const;
  float CurrentTime() const { return time_; }
  float Duration() const { return FrameRate > 0 ? float(Length) / FrameRate : 0; }
  // The object events and tracks are relative to.
  SceneObject* Root() const { return Owner().Parent() ? Owner().Parent() : &Owner(); }

  void OnLateFrame() override;

  static void Describe(TypeBuilder<Sequence>& t);

 private:
  void Apply(float time);
  void ApplyTrack(Track& track, float frame);
  void FireEvents(float from, float to, bool inclusiveFrom);
  void UpdateRunning();
  void StopRunning();
  void CallOnRoot(const std::string& method);
  void LoadParticleTrack(const Json& track);
  void LoadSoundEvent(int frame, const Json& event);

  std::vector<Track> tracks_;
  std::vector<std::unique_ptr<SeqEvent>> events_;
  std::vector<SeqParticleTrack> particleTracks_;
  std::vector<RawEvent> raw_;
  std::vector<std::pair<int, std::string>> calls_;
  bool loaded_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
};

}  // namespace eng
