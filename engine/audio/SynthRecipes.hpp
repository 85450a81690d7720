#pragma once
#include <string>
#include <vector>

#include "engine/audio/SynthScore.hpp"
#include "engine/object/TypeInfo.hpp"

namespace eng {

// Reads the two recipe documents into scores.
//
// Effects ({"loudness": -16, "clips": [...]}): a clip has a "name", a "length" in seconds, optional
// "peak", "delay" {"time", "feedback", "mix"} and "seed", and "layers": each a patch (the fields of
// SynthPatch, "wave" by name) plus "start" and "gate" seconds.
//
// Music ({"loudness": -20, "songs": [...]}): a song has "bpm", "stepsPerBeat", "loop", "instruments"
// (name -> patch), "patterns" (name -> list of tracks) and "order" (pattern names, or {"pattern",
// "transpose"}). A track is {"instrument", "steps", "transpose", "velocity"}; "steps" is a line of
// tokens, one per step: a note ("C4", "F#3", "Bb2") for the track's instrument, an instrument name
// (a drum, at its own pitch), "-" to hold the previous note, "." for a rest; "|" marks bars.
class SynthRecipes {
 public:
  // Bump when rendering changes, so cached clips of older versions are not reused.
  static constexpr int Version = 1;
  static constexpr size_t MaxScores = 512;
  static constexpr size_t MaxNotesPerScore = 20000;
  static constexpr double MaxLength = 90.0;

  // Problems are appended to `errors` ("<recipe>: <what>"); a bad recipe is left out.
  static std::vector<SynthScore> ReadEffects(const Json& doc, int sampleRate,
                                             std::vector<std::string>& errors);
  static std::vector<SynthScore> ReadMusic(const Json& doc, int sampleRate, std::vector<std::string>& errors);

  // Frequency of a note name ("A4" = 440 Hz); false when the text is not a note.
  static bool NoteFrequency(const std::string& text, float& freq);
};

}  // namespace eng
