/*
 * Compiles JSON recipe documents into scores that the synthesiser can render. ReadEffects and
 * ReadMusic both go through ReadAll, which runs a maker, EffectOf or SongOf, on each list entry.
 * The makers and their helpers report trouble by throwing; ReadAll turns BadRecipe and JSON
 * exceptions into error lines, so one bad entry does not stop the others. An effect layer becomes
 * one patch with one note, while a song lays its patterns end to end on a step grid.
 */
#include "engine/audio/SynthRecipes.hpp"

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/base/Json.hpp"

namespace eng {

namespace {

// A recipe that cannot be used; its message names the field.
struct BadRecipe : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads an optional number with inclusive bounds. A missing key gives the fallback without a range
// check, so EffectOf can pass 0 for a missing "length" and leave the refusal to Finish. A value of
// the wrong type or out of range throws instead of being clamped.
float Number(const Json& obj, const char* key, float fallback, float lo, float hi) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number()) throw BadRecipe(std::string("\"") + key + "\" is not a number");
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi)
    throw BadRecipe(std::string("\"") + key + "\" is outside [" + std::to_string(lo) + ", " +
                    std::to_string(hi) + "]");
  return float(v);
}

// Only a missing "wave" means square; a misspelt name or a value that is not a string throws, so a
// typo is not silently played as a square.
SynthWave WaveOf(const Json& obj) {
  auto it = obj.find("wave");
  if (it == obj.end()) return SynthWave::Square;
  static const std::map<std::string, SynthWave> names = {{"square", SynthWave::Square},
                                                         {"triangle", SynthWave::Triangle},
                                                         {"saw", SynthWave::Saw},
                                                         {"noise", SynthWave::Noise},
                                                         {"sine", SynthWave::Sine}};
  if (it->is_string())
    if (auto w = names.find(it->get<std::string>()); w != names.end()) return w->second;
  throw BadRecipe("\"wave\" is not one of square, triangle, saw, noise, sine");
}

SynthPatch PatchOf(const Json& obj) {
  if (!obj.is_object()) throw BadRecipe("a patch is not an object");
  SynthPatch p;
  p.wave = WaveOf(obj);
  p.duty = Number(obj, "duty", p.duty, 0.05f, 0.95f);
  p.freq = Number(obj, "freq", p.freq, 10.0f, 20000.0f);
  p.attack = Number(obj, "attack", p.attack, 0.0f, 10.0f);
  p.decay = Number(obj, "decay", p.decay, 0.0f, 10.0f);
  p.sustain = Number(obj, "sustain", p.sustain, 0.0f, 1.0f);
  p.release = Number(obj, "release", p.release, 0.0f, 10.0f);
  // The lower bound stays above zero because the synthesiser takes the logarithm of this ratio.
  p.sweep = Number(obj, "sweep", p.sweep, 0.01f, 100.0f);
  p.sweepTime = Number(obj, "sweepTime", p.sweepTime, 0.0f, 60.0f);
  p.vibratoHz = Number(obj, "vibratoHz", p.vibratoHz, 0.0f, 50.0f);
  p.vibratoSemitones = Number(obj, "vibratoSemitones", p.vibratoSemitones, 0.0f, 12.0f);
  p.vibratoDelay = Number(obj, "vibratoDelay", p.vibratoDelay, 0.0f, 10.0f);
  p.lowpassHz = Number(obj, "lowpassHz", p.lowpassHz, 0.0f, 20000.0f);
  p.lowpassEndHz = Number(obj, "lowpassEndHz", p.lowpassEndHz, 0.0f, 20000.0f);
  p.gain = Number(obj, "gain", p.gain, 0.0f, 4.0f);
  return p;
}

SynthDelay DelayOf(const Json& obj) {
  SynthDelay d;
  auto it = obj.find("delay");
  if (it == obj.end()) return d;
  if (!it->is_object()) throw BadRecipe("\"delay\" is not an object");
  d.time = Number(*it, "time", 0.0f, 0.0f, 2.0f);
  // Staying below 1 makes each repeat quieter than the last, and keeps the logarithm that
  // RenderRaw divides by away from zero.
  d.feedback = Number(*it, "feedback", 0.0f, 0.0f, 0.9f);
  d.mix = Number(*it, "mix", 0.0f, 0.0f, 1.0f);
  return d;
}

std::string NameOf(const Json& obj) {
  auto it = obj.find("name");
  if (it == obj.end() || !it->is_string() || it->get<std::string>().empty())
    throw BadRecipe("a recipe has no \"name\"");
  return it->get<std::string>();
}

uint64_t Fnv1a(const std::string& text, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Loudness and sample rate are mixed in because they shape the samples but are not part of the
// recipe object. The hash covers the parsed recipe written out again, so reformatting the
// document's whitespace does not change it.
uint64_t HashOf(const Json& recipe, float loudness, int sampleRate) {
  return Fnv1a(recipe.dump() + "|" + std::to_string(loudness) + "|" + std::to_string(sampleRate) + "|v" +
               std::to_string(SynthRecipes::Version));
}

uint32_t SeedOf(const Json& obj, const std::string& name) {
  auto it = obj.find("seed");
  // Setting the low bit keeps the seed from being zero, and makes seeds 4 and 5 the same. A
  // negative, fractional or non-numeric seed is ignored in favour of one hashed from the name, so
  // differently named recipes normally get different noise without asking.
  if (it != obj.end() && it->is_number_unsigned()) return uint32_t(it->get<uint64_t>()) | 1u;
  return uint32_t(Fnv1a(name)) | 1u;
}

const Json& ListOf(const Json& doc, const char* key) {
  // The result is a reference, so the empty list has to outlive the call. A missing key and a
  // value that is not an array look the same to callers, which decide whether an empty list is an
  // error.
  static const Json empty = Json::array();
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_array()) return empty;
  return *it;
}

// Last check of both makers, needed because a song's length is known only once its order has been
// laid out.
void Finish(SynthScore& s) {
  if (s.notes.size() > SynthRecipes::MaxNotesPerScore) throw BadRecipe("too many notes");
  if (s.length <= 0 || s.length > SynthRecipes::MaxLength) throw BadRecipe("the length is out of range");
}

// ---------------------------------------------------------------- effects

SynthScore EffectOf(const Json& clip, float loudness, int sampleRate) {
  if (!clip.is_object()) throw BadRecipe("a clip is not an object");
  SynthScore s;
  s.name = NameOf(clip);
  s.length = Number(clip, "length", 0.0f, 0.01f, float(SynthRecipes::MaxLength));
  s.peak = Number(clip, "peak", s.peak, 0.05f, 1.0f);
  s.delay = DelayOf(clip);
  s.loudnessLufs = loudness;
  s.seed = SeedOf(clip, s.name);
  // A "loop" that is not a boolean throws a JSON exception here, which ReadAll catches separately
  // from BadRecipe.
  s.loop = clip.value("loop", false);
  const Json& layers = ListOf(clip, "layers");
  if (layers.empty()) throw BadRecipe("\"layers\" is missing or empty");
  for (const Json& layer : layers) {
    SynthNote n;
    // The index is taken before the push, so it names the patch added on the next line.
    n.patch = int(s.patches.size());
    s.patches.push_back(PatchOf(layer));
    n.freq = s.patches.back().freq;
    n.start = Number(layer, "start", 0.0f, 0.0f, float(s.length));
    // Without a "gate" the layer lasts to the end of the clip: length 2 and start 0.5 give 1.5 s.
    // Its release then lies past the end, where a one-shot cuts it and a loop folds it back.
    n.gate = Number(layer, "gate", float(s.length - n.start), 0.001f, float(SynthRecipes::MaxLength));
    s.notes.push_back(n);
  }
  s.hash = HashOf(clip, loudness, sampleRate);
  Finish(s);
  return s;
}

// ---------------------------------------------------------------- music

struct Track {
  // May be empty when the steps hold only instrument names, holds and rests; a note name then has
  // nothing to play it and is refused.
  std::string instrument;
  std::vector<std::string> steps;
  int transpose = 0;
  float velocity = 1.0f;
};

// Splits on whitespace alone, so a bar mark must stand by itself: "C4 | - ." gives three steps,
// while "|C4" stays one token that AddPattern refuses.
std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string t; in >> t;)
    if (t != "|") out.push_back(t);
  return out;
}

std::map<std::string, std::vector<Track>> PatternsOf(const Json& song,
                                                     const std::map<std::string, int>& instruments) {
  std::map<std::string, std::vector<Track>> patterns;
  auto it = song.find("patterns");
  if (it == song.end() || !it->is_object() || it->empty()) throw BadRecipe("\"patterns\" is missing");
  for (auto& [name, tracks] : it->items()) {
    if (!tracks.is_array()) throw BadRecipe("pattern " + name + " is not a list of tracks");
    size_t steps = 0;
    for (const Json& t : tracks) {
      if (!t.is_object() || !t.contains("steps") || !t["steps"].is_string())
        throw BadRecipe("a track of pattern " + name + " has no \"steps\"");
      Track track;
      track.instrument = t.value("instrument", std::string());
      // Checked here because AddPattern looks the name up with at(), whose std::out_of_range
      // ReadAll does not catch.
      if (!track.instrument.empty() && !instruments.count(track.instrument))
        throw BadRecipe("pattern " + name + " names the unknown instrument " + track.instrument);
      track.steps = Tokens(t["steps"].get<std::string>());
      // Semitones are whole: the cast drops a fraction, so 1.5 becomes 1.
      track.transpose = int(Number(t, "transpose", 0.0f, -48.0f, 48.0f));
      track.velocity = Number(t, "velocity", 1.0f, 0.0f, 2.0f);
      if (steps != 0 && track.steps.size() != steps)
        throw BadRecipe("the tracks of pattern " + name + " differ in length");
      steps = track.steps.size();
      patterns[name].push_back(std::move(track));
    }
    // This also refuses a pattern with no tracks at all, which AddPattern relies on when it reads
    // tracks.front().
    if (steps == 0) throw BadRecipe("pattern " + name + " is empty");
  }
  return patterns;
}

// Adds one pattern's notes from `start`; returns the pattern's length in steps.
size_t AddPattern(SynthScore& s, const std::vector<Track>& tracks,
                  const std::map<std::string, int>& instruments, double start, double step, int transpose,
                  const std::string& where) {
  for (const Track& track : tracks) {
    // The note that "-" would lengthen. It starts empty for each track, so a hold at the start of
    // a pattern cannot reach back into the previous one and acts as a rest.
    SynthNote* open = nullptr;
    for (size_t i = 0; i < track.steps.size(); ++i) {
      const std::string& tok = track.steps[i];
      if (tok == "-") {
        // "C4 - -" ends with a gate of three steps.
        if (open) open->gate += step;
        continue;
      }
      open = nullptr;
      if (tok == ".") continue;
      SynthNote n;
      n.start = start + double(i) * step;
      n.gate = step;
      n.velocity = track.velocity;
      float freq = 0;
      // Instrument names are tried first, so an instrument called "C4" would hide that note. Notes
      // played this way keep their patch's own pitch and ignore both transpositions.
      if (auto inst = instruments.find(tok); inst != instruments.end()) {
        n.patch = inst->second;
        n.freq = s.patches[size_t(n.patch)].freq;
      } else if (!track.instrument.empty() && SynthRecipes::NoteFrequency(tok, freq)) {
        n.patch = instruments.at(track.instrument);
        // The track's and the order entry's semitones add up: 12 and -5 give 7, a ratio of about
        // 1.5.
        n.freq = freq * std::pow(2.0f, float(track.transpose + transpose) / 12.0f);
      } else {
        throw BadRecipe(where + ": \"" + tok + "\" is neither a note, an instrument, \"-\" nor \".\"");
      }
      s.notes.push_back(n);
      // Checked on every push, not just in Finish, so an order that repeats patterns many times
      // stops before the list grows far past the limit.
      if (s.notes.size() > SynthRecipes::MaxNotesPerScore) throw BadRecipe("too many notes");
      // Taken afresh after each push because push_back may move the notes and leave an older
      // pointer dangling.
      open = &s.notes.back();
    }
  }
  return tracks.front().steps.size();
}

SynthScore SongOf(const Json& song, float loudness, int sampleRate) {
  if (!song.is_object()) throw BadRecipe("a song is not an object");
  SynthScore s;
  s.name = NameOf(song);
  s.loop = song.value("loop", true);
  s.delay = DelayOf(song);
  s.peak = Number(song, "peak", s.peak, 0.05f, 1.0f);
  s.loudnessLufs = loudness;
  s.seed = SeedOf(song, s.name);
  const float bpm = Number(song, "bpm", 120.0f, 30.0f, 300.0f);
  const float stepsPerBeat = Number(song, "stepsPerBeat", 4.0f, 1.0f, 8.0f);
  // Seconds per step: 120 bpm with 4 steps per beat gives 0.125.
  const double step = 60.0 / bpm / stepsPerBeat;
  std::map<std::string, int> instruments;
  auto inst = song.find("instruments");
  if (inst == song.end() || !inst->is_object() || inst->empty())
    throw BadRecipe("\"instruments\" is missing");
  for (auto& [name, patch] : inst->items()) {
    instruments[name] = int(s.patches.size());
    s.patches.push_back(PatchOf(patch));
  }
  // Needs the complete instrument map, since tracks are checked against it.
  const auto patterns = PatternsOf(song, instruments);
  const Json& order = ListOf(song, "order");
  if (order.empty()) throw BadRecipe("\"order\" is missing or empty");
  double t = 0;
  for (const Json& entry : order) {
    const std::string name =
        entry.is_string() ? entry.get<std::string>() : entry.value("pattern", std::string());
    const int transpose = entry.is_object() ? int(Number(entry, "transpose", 0.0f, -48.0f, 48.0f)) : 0;
    auto p = patterns.find(name);
    if (p == patterns.end()) throw BadRecipe("\"order\" names the unknown pattern " + name);
    t += double(AddPattern(s, p->second, instruments, t, step, transpose, name)) * step;
  }
  // A loop ends exactly on its last step, because its ring-out is folded onto the start. A
  // one-shot gets a tail, 1 s by default, for releases and echoes to ring in.
  s.length = t + (s.loop ? 0.0 : double(Number(song, "tail", 1.0f, 0.0f, 10.0f)));
  s.hash = HashOf(song, loudness, sampleRate);
  Finish(s);
  return s;
}

template <typename Make>
std::vector<SynthScore> ReadAll(const Json& doc, const char* listKey, float defaultLoudness, int sampleRate,
                                std::vector<std::string>& errors, Make make) {
  std::vector<SynthScore> out;
  if (!doc.is_object()) {
    errors.push_back(std::string("the recipe document is not an object"));
    return out;
  }
  float loudness = defaultLoudness;
  try {
    // A bad document loudness is reported but does not stop the reading; the default stays in
    // force.
    loudness = Number(doc, "loudness", defaultLoudness, -40.0f, -6.0f);
  } catch (const BadRecipe& e) {
    errors.push_back(e.what());
  }
  const Json& list = ListOf(doc, listKey);
  if (list.empty()) errors.push_back(std::string("\"") + listKey + "\" is missing or empty");
  for (const Json& item : list) {
    // Counts accepted scores only, so failed recipes do not use up the limit.
    if (out.size() >= SynthRecipes::MaxScores) {
      errors.push_back("too many recipes; the rest are left out");
      break;
    }
    const auto name = item.is_object() ? item.find("name") : item.end();
    // Read before the maker runs, so that a recipe failing on any field can still be named in its
    // error; "?" stands in when there is no usable name.
    const std::string label = name != item.end() && name->is_string() ? name->get<std::string>() : "?";
    try {
      SynthScore s = make(item, loudness, sampleRate);
      bool duplicate = false;
      for (const SynthScore& o : out) duplicate = duplicate || o.name == s.name;
      // The first recipe with a name wins and later ones are dropped.
      if (duplicate)
        errors.push_back(label + ": the name is used twice");
      else
        out.push_back(std::move(s));
    } catch (const BadRecipe& e) {
      errors.push_back(label + ": " + e.what());
    } catch (const Json::exception& e) {
      errors.push_back(label + ": " + e.what());
    }
  }
  return out;
}

}  // namespace

std::vector<SynthScore> SynthRecipes::ReadEffects(const Json& doc, int sampleRate,
                                                  std::vector<std::string>& errors) {
  return ReadAll(doc, "clips", -16.0f, sampleRate, errors, EffectOf);
}

std::vector<SynthScore> SynthRecipes::ReadMusic(const Json& doc, int sampleRate,
                                                std::vector<std::string>& errors) {
  return ReadAll(doc, "songs", -20.0f, sampleRate, errors, SongOf);
}

// Accepts a letter A to G, an optional # or b, an optional minus and exactly one octave digit. On
// false, freq is left untouched.
bool SynthRecipes::NoteFrequency(const std::string& text, float& freq) {
  static constexpr int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (text.size() < 2 || text.size() > 4 || text[0] < 'A' || text[0] > 'G') return false;
  int semitone = semis[text[0] - 'A'];
  size_t i = 1;
  if (text[i] == '#')
    semitone += 1, ++i;
  else if (text[i] == 'b')
    semitone -= 1, ++i;
  if (i >= text.size()) return false;
  const bool negative = text[i] == '-';
  if (negative) ++i;
  if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return false;
  const int octave = (negative ? -1 : 1) * (text[i] - '0');
  // Octaves start at C and A4 comes out as 69. "Bb2" is 3 * 12 + 10 = 46, about 116.5 Hz; "Cb4"
  // gives 59, the same as "B3".
  const int midi = (octave + 1) * 12 + semitone;
  freq = 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
  return true;
}

}  // namespace eng
