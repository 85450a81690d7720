/*
 * Plays a timeline of keyed tracks, particle tracks and events on the objects below a root. Init
 * reads the content through Load and binds targets; after that OnLateFrame moves time_ on, Apply
 * poses the tracks for it, FireEvents triggers what the step passed over and UpdateRunning serves
 * events that have a length. Posing comes before firing, so handlers see the objects as they are
 * at the new time. Jumps through SetTime or SetFrame pose without firing events.
 */
#include "engine/seq/Sequence.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Quat.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/seq/SeqSoundEvent.hpp"

namespace eng {

namespace {
// Leaves `out` untouched for an unknown name. "particles" is not in the table because Load
// branches off to LoadParticleTrack before asking.
bool PropFromName(const std::string& name, SeqProp& out) {
  static constexpr std::pair<const char*, SeqProp> names[] = {
      {"scale", SeqProp::Scale}, {"position", SeqProp::Position}, {"rotation", SeqProp::Rotation},
      {"alpha", SeqProp::Alpha}, {"active", SeqProp::Active},     {"color", SeqProp::Color}};
  for (auto& [n, p] : names)
    if (name == n) {
      out = p;
      return true;
    }
  return false;
}

// Content fields of the wrong kind keep their fallback instead of throwing out of the reader.
float NumberOr(const Json& o, const char* key, float fallback, float lo, float hi) {
  if (!o.is_object()) return fallback;
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return fallback;
  const double v = it->get<double>();
  return v >= lo && v <= hi ? float(v) : std::clamp(float(v), lo, hi);
}
int FrameOr(const Json& o, const char* key, int fallback) {
  return int(NumberOr(o, key, float(fallback), 0, float(Sequence::MaxLength)));
}
int FrameOf(const Json& v) {
  const double f = v.get<double>();
  // The range is checked on the double, as converting one that does not fit an int is undefined.
  // 12.9 gives 12, a negative number 0. The caller must have checked that the value is a number.
  return f >= 0 && f <= Sequence::MaxLength ? int(f) : (f > 0 ? Sequence::MaxLength : 0);
}
std::string TextOr(const Json& o, const char* key) {
  if (!o.is_object()) return {};
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Vec4 ValueOf(const Json& v) {
  if (v.is_number()) return {v.get<float>(), 0, 0, 0};
  if (v.is_boolean()) return {v.get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
  // A colour written as [1, 0.5, 0] becomes opaque because w starts at 1. A lone number, handled
  // above, fills only x, so a scale or position key needs an array to set y and z.
  Vec4 out{0, 0, 0, 1};
  if (v.is_array())
    for (size_t i = 0; i < v.size() && i < 4; ++i)
      if (v[i].is_number()) (&out.x)[i] = v[i].get<float>();
  return out;
}
}  // namespace

void Sequence::Init() {
  if (!loaded_ && !Source.empty()) {
    if (const Json* j = Owner().GetEngine().Assets().Data(Source))
      Load(*j);
    else
      Log::Error("Sequence file " + Source + " could not be read", this);
  }
  // Also set when the file could not be read or no Source is given, so a later Play or SetTime
  // does not come back here.
  loaded_ = true;
  SceneObject* root = Root();
  // A target that is not found leaves the track without an object, and ApplyTrack passes over it.
  for (Track& t : tracks_) t.object = t.target.empty() ? root : root->Child(t.target);
  for (SeqParticleTrack& t : particleTracks_) t.Resolve(*root);
  for (auto& e : events_) e->OnInit(*this);
}

void Sequence::Load(const Json& j) {
  loaded_ = true;
  if (!j.is_object()) return;
  // The lower limit of 1 keeps a rate read from content out of reach of zero, since times are
  // found by dividing by it.
  FrameRate = NumberOr(j, "fps", FrameRate, 1, 1000);
  Length = FrameOr(j, "length", Length);
  if (auto loop = j.find("loop"); loop != j.end() && loop->is_boolean()) Loop = loop->get<bool>();
  if (auto tracks = j.find("tracks"); tracks != j.end() && tracks->is_array())
    for (const Json& tj : *tracks) {
      if (TextOr(tj, "prop") == "particles") {
        LoadParticleTrack(tj);
        continue;
      }
      Track t;
      t.target = TextOr(tj, "target");
      if (!PropFromName(TextOr(tj, "prop"), t.prop)) {
        Log::Warning("Sequence track with an unknown property in " + Source, this);
        continue;
      }
      if (auto keys = tj.find("keys"); keys != tj.end() && keys->is_array())
        for (const Json& kj : *keys) {
          // A malformed key is dropped without a message and the rest of the track is kept.
          if (!kj.is_array() || kj.size() < 2 || !kj[0].is_number()) continue;
          Key k{FrameOf(kj[0]), ValueOf(kj[1]), nullptr};
          // Without an ease of its own a key moves linearly to the next one.
          if (kj.size() > 2 && kj[2].is_string()) k.ease = Tween::ByName(kj[2].get<std::string>());
          t.keys.push_back(k);
        }
      AddTrack(std::move(t));
    }
  if (auto events = j.find("events"); events != j.end() && events->is_array())
    for (const Json& ej : *events) {
      if (!ej.is_object()) continue;
      const int frame = FrameOr(ej, "frame", 0);
      // A "call" that is not text falls through to the later branches; an event with neither a
      // usable call nor a sound is kept as raw content with its frame.
      if (auto call = ej.find("call"); call != ej.end() && call->is_string())
        calls_.emplace_back(frame, call->get<std::string>());
      else if (ej.contains("sound"))
        LoadSoundEvent(frame, ej);
      else
        raw_.push_back({frame, ej});
    }
}

// {"target":"Content/Sparks","prop":"particles","keys":[[0,"play"],[20,"stop"],[40,"clear"]]}
void Sequence::LoadParticleTrack(const Json& tj) {
  static constexpr std::pair<const char*, SeqParticleTrack::Cue> cues[] = {
      {"play", SeqParticleTrack::Cue::Play},
      {"stop", SeqParticleTrack::Cue::Stop},
      {"clear", SeqParticleTrack::Cue::Clear}};
  SeqParticleTrack t;
  t.Target = TextOr(tj, "target");
  if (auto keys = tj.find("keys"); keys != tj.end() && keys->is_array())
    for (const Json& kj : *keys) {
      bool known = false;
      if (kj.is_array() && kj.size() >= 2 && kj[0].is_number() && kj[1].is_string())
        for (auto& [name, cue] : cues)
          if (kj[1].get<std::string>() == name) {
            t.Keys.push_back({FrameOf(kj[0]), cue});
            known = true;
          }
      // Only the bad key is lost; the track is added with those that were understood.
      if (!known)
        Log::Warning("Sequence particle key that is not [frame, play|stop|clear] in " + Source, this);
    }
  AddParticleTrack(std::move(t));
}

// {"frame":0,"sound":"sfx:whoosh","volume":0.8,"group":"UISfx","stop":true}
void Sequence::LoadSoundEvent(int frame, const Json& ej) {
  // The key must exist, because a const object cannot add it on access; Load checks for it before
  // calling.
  const Json& clip = ej["sound"];
  if (!clip.is_string() || clip.get<std::string>().empty()) {
    Log::Warning("Sequence sound event without a clip name in " + Source, this);
    return;
  }
  auto e = std::make_unique<SeqSoundEvent>();
  e->Frame = frame;
  e->Clip = clip.get<std::string>();
  if (auto g = ej.find("group"); g != ej.end() && g->is_string()) e->Group = g->get<std::string>();
  if (auto v = ej.find("volume"); v != ej.end() && v->is_number())
    e->Volume = std::clamp(v->get<float>(), 0.0f, 1.0f);
  if (auto st = ej.find("stop"); st != ej.end() && st->is_boolean()) e->StopWithSequence = st->get<bool>();
  AddEvent(std::move(e));
}

void Sequence::AddParticleTrack(SeqParticleTrack track) {
  particleTracks_.push_back(std::move(track));
}

void Sequence::AddTrack(Track track) {
  // Stable, so two keys on one frame keep their written order and make a jump: with 0:0, 10:1 and
  // 10:5 the value eases towards 1 and is 5 from frame 10 on.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Key& a, const Key& b) { return a.frame < b.frame; });
  tracks_.push_back(std::move(track));
}

void Sequence::AddEvent(std::unique_ptr<SeqEvent> event) {
  // The sequence now owns the event. OnInit is called from Init alone, so an event added
  // afterwards has not had it.
  events_.push_back(std::move(event));
}

int Sequence::CurrentFrame() const {
  // Rounds to the nearest frame, as a time made from a frame number may come back a hair below it.
  return int(std::lround(time_ * FrameRate));
}

void Sequence::Play() {
  if (!loaded_) Init();
  // Restarting in mid-play tells running events to stop before time goes back to 0.
  StopRunning();
  time_ = 0;
  playing_ = true;
  paused_ = false;
  Apply(0);
  // The flags are set by now, so a frame 0 handler that stops or pauses the sequence is not
  // overruled.
  FireEvents(0, 0, true);
}

void Sequence::Stop() {
  StopRunning();
  playing_ = false;
  paused_ = false;
  time_ = 0;
  Apply(0);
  // Rewound: the emitters go back to the particle system, which lets whatever frame 0 holds fly.
  for (SeqParticleTrack& t : particleTracks_) t.Release();
  for (auto& e : events_) e->OnSequenceStop(*this);
}

void Sequence::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  for (auto& e : events_) {
    if (e->running_) e->OnPause(*this);
    e->OnSequencePause(*this);
  }
}

void Sequence::Resume() {
  if (!paused_) return;
  paused_ = false;
  for (auto& e : events_) e->OnSequenceResume(*this);
}

void Sequence::SetFrame(int frame) {
  SetTime(float(std::clamp(frame, 0, Length)) / FrameRate);
}

void Sequence::SetTime(float seconds) {
  if (!loaded_) Init();
  // Leaves playing_ and paused_ alone. A playing sequence goes on from here, and events that were
  // jumped over do not fire.
  time_ = std::clamp(seconds, 0.0f, Duration());
  Apply(time_);
}

void Sequence::OnLateFrame() {
  if (!playing_ || paused_) return;
  const Engine& engine = Owner().GetEngine();
  const float dt = float(Unscaled ? engine.RealDelta() : engine.ScaledDelta());
  const float from = time_, end = Duration();
  float to = from + dt;
  if (to >= end) {
    // A looping sequence of no length would divide by zero in fmod, so it ends like one that does
    // not loop.
    if (Loop && end > 0) {
      FireEvents(from, end, false);
      // With an end of 2 s, a step from 1.9 to 2.2 fires what lies up to 2.0, wraps to 0.2 and
      // fires from frame 0 on, frame 0 included.
      to = std::fmod(to, end);
      time_ = to;
      Apply(to);
      FireEvents(0, to, true);
      UpdateRunning();
      return;
    }
    to = end;
    playing_ = false;  // resting on the last frame: the owner sees that it ran out
  }
  time_ = to;
  Apply(to);
  FireEvents(from, to, false);
  UpdateRunning();
  // Read again because a handler on the last frame may have called Play; the new run then keeps
  // its events and emitters. Otherwise events longer than the sequence get OnStop here instead of
  // OnFinish.
  if (!playing_) {
    StopRunning();
    // Ran out: what the particle tracks threw lives out its life in the particle system.
    for (SeqParticleTrack& t : particleTracks_) t.Release();
  }
}

void Sequence::FireEvents(float from, float to, bool inclusiveFrom) {
  // The start is left out unless asked for: at 30 frames a second, 0.5 s to 1 s covers frames 16
  // to 30. The small margin makes frame 10 due when the product comes to 9.99995.
  const float f0 = from * FrameRate, f1 = to * FrameRate + 1e-4f;
  auto due = [&](int frame) { return (inclusiveFrom ? frame >= f0 : frame > f0) && frame <= f1; };
  // Calls go before events, both in list order rather than by frame, even when a long step covers
  // several frames.
  for (auto& [frame, method] : calls_)
    if (due(frame)) CallOnRoot(method);
  for (auto& e : events_)
    if (due(e->Frame)) {
      e->running_ = e->Length > 0;
      e->OnTrigger(*this);
      if (!e->running_) e->OnFinish(*this);
    }
}

void Sequence::UpdateRunning() {
  for (auto& e : events_) {
    if (!e->running_) continue;
    // Counted from the event's own frame, not from the update that triggered it: frame 15 at 30
    // frames a second and a time of 0.6 s give 0.1 s.
    const float since = time_ - float(e->Frame) / FrameRate;
    if (since >= e->Length) {
      e->running_ = false;
      e->OnFinish(*this);
    } else {
      e->OnUpdate(*this, since);
    }
  }
}

void Sequence::StopRunning() {
  for (auto& e : events_)
    if (e->running_) {
      // Cleared before the handler runs, so one that stops the sequence itself is not told twice.
      e->running_ = false;
      e->OnStop(*this);
    }
}

void Sequence::CallOnRoot(const std::string& method) {
  bool called = false;
  // All live components that know the method are called, not just the first.
  for (auto& c : Root()->Components())
    if (!c->Dead() && c->Call(method)) called = true;
  if (!called) Log::Warning("Sequence event " + method + " found no receiver on " + Root()->Name(), this);
}

void Sequence::Apply(float time) {
  const float frame = time * FrameRate;
  // These go first because Playback reads the emitter's position, which a track may just have
  // moved.
  for (Track& t : tracks_) ApplyTrack(t, frame);
  for (SeqParticleTrack& t : particleTracks_) t.Playback(time, FrameRate, Length);
}

void Sequence::ApplyTrack(Track& track, float frame) {
  SceneObject* o = track.object.Get();
  if (!o || track.keys.empty()) return;
  const Key* a = &track.keys.front();
  const Key* b = a;
  // Finds the keys around the frame. Before the first key and after the last, a and b end up the
  // same and that key's value holds.
  for (size_t i = 0; i < track.keys.size(); ++i) {
    if (float(track.keys[i].frame) <= frame) a = b = &track.keys[i];
    if (float(track.keys[i].frame) > frame) {
      b = &track.keys[i];
      break;
    }
  }
  Vec4 v = a->value;
  // Activity steps from key to key; everything else is eased between them.
  if (b != a && b->frame > a->frame && track.prop != SeqProp::Active) {
    // For keys at 0 and 10 and frame 4, the left key's ease gets t = 4, the start value, the
    // change and d = 10.
    const float d = float(b->frame - a->frame), t = frame - float(a->frame);
    const Tween::Fn ease = a->ease ? a->ease : Tween::Linear;
    for (int i = 0; i < 4; ++i) (&v.x)[i] = ease(t, (&a->value.x)[i], (&b->value.x)[i] - (&a->value.x)[i], d);
  }
  Transform& tr = o->GetTransform();
  switch (track.prop) {
    case SeqProp::Scale:
      tr.SetLocalScale({v.x, v.y, v.z});
      break;
    case SeqProp::Position:
      tr.SetLocalPosition({v.x, v.y, v.z});
      break;
    case SeqProp::Rotation:
      // The angles are eased before they become a quaternion, so a key pair from 0 to 360 makes a
      // full turn instead of none.
      tr.SetLocalRotation(Quat::Euler(v.x, v.y, v.z));
      break;
    case SeqProp::Active:
      o->SetActive(v.x > 0.5f);
      break;
    case SeqProp::Alpha:
    case SeqProp::Color:
      for (auto& c : o->Components())
        if (auto* tint = dynamic_cast<SeqTintable*>(c.get()))
          tint->SetSequenceTint(v.x, v.y, v.z, track.prop == SeqProp::Alpha ? v.x : v.w,
                                track.prop == SeqProp::Alpha);
      break;
  }
}

void Sequence::Describe(TypeBuilder<Sequence>& t) {
  // Tracks and events are not fields here; they come from the Source content or the Add methods.
  t.Name("Sequence").Base<Component>();
  t.Field("Source", &Sequence::Source);
  t.Field("FrameRate", &Sequence::FrameRate);
  t.Field("Length", &Sequence::Length);
  t.Field("Loop", &Sequence::Loop);
  t.Field("Unscaled", &Sequence::Unscaled);
  t.Field("SoundGroup", &Sequence::SoundGroup);
}

}  // namespace eng
