/*
 * Lays out text in two stages: the boxes, then the quads that draw it. Code points are split into
 * paragraphs, cut into runs of one direction, face and script, shaped by HarfBuzz, broken into
 * lines, put in visual order and aligned to the anchor. Positions stay code point indices until
 * PlaceLine turns them into byte offsets. Measuring and size fitting stop after the boxes and
 * leave the atlas alone; Layout adds quads and caches the result. The working arrays are members
 * reused by each call, so one layout must finish before another begins.
 */
#include "engine/text/TextLayouter.hpp"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/base/Log.hpp"

namespace eng {

namespace {
constexpr float FallbackAdvance = 0.6f;  // of the pixel size, per code point, when there is no face
constexpr uint32_t Replacement = 0xFFFD;
constexpr uint32_t ZeroWidthSpace = 0x200B;  // default-ignorable: the shaper draws nothing for it

// These are the places where a line may break between words. A no-break space is not among them,
// so it holds its neighbours together.
bool IsBlank(uint32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Digits, punctuation and combining marks fall here; Itemise gives them the script of their
// neighbours.
bool IsNeutralScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// One UTF-8 sequence at text[i]; malformed bytes read as U+FFFD one byte at a time.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return uint8_t(text[k]); };
  const uint8_t b0 = byte(i);
  // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that cannot
  // start a sequence.
  int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return extra == 0 ? b0 : Replacement;
  }
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three continuation
  // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = U+00E9.
  uint32_t c = extra == 0 ? b0 : uint32_t(b0 & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + size_t(k)) & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the byte that broke the sequence is read afresh: C3 41
      // gives U+FFFD and then 'A'.
      ++i;
      return Replacement;
    }
    c = c << 6 | (byte(i + size_t(k)) & 0x3F);
  }
  i += size_t(extra) + 1;
  return c;
}

// A size in whole pixels, kept within bounds whatever the caller passed (NaN included).
int Pixels(float value, int low, int high) {
  // An infinite value also gives the low bound, not the high one. The clamp comes before the
  // rounding so the result fits an int.
  return std::isfinite(value) ? int(std::lround(std::clamp(value, float(low), float(high)))) : low;
}

// Covers what decides the layout. Colours and visibleBytes are left out because SameLayout ignores
// them, so texts differing only there share one cached layout.
uint64_t HashOf(std::string_view text, const TextStyle& s, float pixelsPerUnit) {
  uint64_t h = std::hash<std::string_view>{}(text);
  const auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  const auto bits = [](float f) {
    uint32_t u;
    static_assert(sizeof u == sizeof f);
    std::memcpy(&u, &f, sizeof u);
    return uint64_t(u);
  };
  mix(uint64_t(s.font));
  mix(bits(s.size));
  mix(bits(s.outline));
  // Each enumeration gets its own byte, so different combinations do not overlap.
  mix(uint64_t(s.align) | uint64_t(s.verticalAlign) << 8 | uint64_t(s.direction) << 16);
  mix(bits(s.wrapWidth));
  mix(s.script);
  mix(bits(s.lineSpacing));
  mix(bits(s.characterSpacing));
  mix(bits(pixelsPerUnit));
  return h;
}
}  // namespace

// The vectors keep their capacity for the next layout. The pixel size and scale are not reset here
// because LayoutBoxes sets them right after.
void TextLayout::Clear() {
  glyphs_.clear();
  runs_.clear();
  lines_.clear();
  quads_.clear();
  bounds_ = ink_ = {};
  fallbackMetrics_ = false;
}

TextLayouter::TextLayouter(FontRegistry& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {
  cache_.reserve(CacheCapacity);
}

TextLayouter::~TextLayouter() {
  hb_buffer_destroy(buffer_);
}

// Finds or makes the cached boxes for a request. The quads are left to Layout, so a text that is
// only measured rasterises nothing.
TextLayouter::Cached& TextLayouter::Entry(std::string_view text, const TextStyle& style,
                                          float pixelsPerUnit) {
  const uint64_t key = HashOf(text, style, pixelsPerUnit);
  ++uses_;
  auto it = cache_.find(key);
  // Equal hashes do not prove equal requests, so the text, style and scale are compared as well.
  // On a collision the code below refills the same slot for the new request.
  if (it != cache_.end() && it->second.text == text && SameLayout(it->second.style, style) &&
      it->second.pixelsPerUnit == pixelsPerUnit) {
    it->second.lastUse = uses_;
    return it->second;
  }
  if (it == cache_.end()) {
    // Eviction comes before the insertion, so the new entry, whose lastUse is not yet set, cannot
    // be dropped by it.
    if (cache_.size() >= CacheCapacity) Evict();
    it = cache_.try_emplace(key).first;
  }
  Cached& c = it->second;
  c.text.assign(text);
  c.style = style;
  c.pixelsPerUnit = pixelsPerUnit;
  c.lastUse = uses_;
  c.quadsMade = false;
  LayoutBoxes(text, style, pixelsPerUnit, c.layout);
  return c;
}

// The reference points into the cache: it holds until a later Layout or Measure evicts or refills
// the entry, so a caller keeping a layout longer needs a copy.
const TextLayout& TextLayouter::Layout(std::string_view text, const TextStyle& style, float pixelsPerUnit) {
  Cached& c = Entry(text, style, pixelsPerUnit);
  // Quads point into the atlas: they are made again once it has started over.
  if (!c.quadsMade || c.quadsGeneration != atlas_.Generation()) {
    PlaceGlyphs(c.style, c.layout);
    c.quadsMade = true;
    // Read after placing, because placing may itself make the atlas start over.
    c.quadsGeneration = atlas_.Generation();
  }
  return c.layout;
}

TextBox TextLayouter::Measure(std::string_view text, const TextStyle& style, float pixelsPerUnit) {
  const TextLayout& l = Entry(text, style, pixelsPerUnit).layout;
  // The layout's own scale is used, not the argument, since LayoutBoxes replaces a zero, negative
  // or non-finite scale with 1.
  const float ppu = l.PixelsPerUnit();
  const TextBox& b = l.Bounds();
  return {b.x / ppu, b.y / ppu, b.width / ppu, b.height / ppu};
}

// Takes the fields that do not affect layout from one style and then compares everything else. A
// field that moves glyphs must not be added to the copied ones, or a stale layout would be
// returned.
bool TextLayouter::SameLayout(const TextStyle& a, const TextStyle& b) {
  TextStyle colourless = b;
  colourless.color = a.color;
  colourless.outlineColor = a.outlineColor;
  colourless.visibleBytes = a.visibleBytes;
  return a == colourless;
}

// Searches whole pixel sizes by halving, on the assumption that a size fits whenever a larger one
// does. A limit of zero or less is no limit. Trials go to a scratch layout, not the cache, so they
// evict nothing. Wrap width, outline and spacing keep the style's values at each trial size.
float TextLayouter::FitSize(std::string_view text, const TextStyle& style, float maxWidth, float maxHeight,
                            float minSize, float pixelsPerUnit) {
  const float ppu = pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 1.0f;
  int low = Pixels(minSize * ppu, 1, MaxPixelSize), high = Pixels(style.size * ppu, 1, MaxPixelSize);
  const auto fits = [&](int pixels) {
    TextStyle trial = style;
    trial.size = float(pixels) / ppu;
    LayoutBoxes(text, trial, ppu, fitting_);
    return (maxWidth <= 0 || fitting_.Bounds().width <= maxWidth * ppu) &&
           (maxHeight <= 0 || fitting_.Bounds().height <= maxHeight * ppu);
  };
  // When the style's own size fits it is returned unrounded. When the floor is not below it, the
  // floor is returned untested.
  if (high <= low || fits(high)) return high <= low ? float(low) / ppu : style.size;
  // With low 10, high 20 and 16 the largest that fits: 15 fits, 17 does not, 16 does, and the loop
  // ends with low 16 and high 17.
  while (high - low > 1) {  // low fits or is the floor; high does not fit
    const int mid = (low + high) / 2;
    (fits(mid) ? low : high) = mid;
  }
  return float(low) / ppu;
}

// Drops the layouts asked for least recently: the older half.
void TextLayouter::Evict() {
  // Each request has its own number, so at most half the capacity survives. With a capacity of 8
  // and uses_ at 100, entries last used at 96 to 99 stay.
  const uint64_t keepFrom = uses_ - CacheCapacity / 2;
  for (auto it = cache_.begin(); it != cache_.end();)
    it = it->second.lastUse < keepFrom ? cache_.erase(it) : std::next(it);
}

// Gives null both past the chain's end and for a font that did not load, so callers have one case
// to handle.
Font* TextLayouter::LoadedFace(FontId font, int index, int pixelSize) {
  Font* f = fonts_.Face(font, index, pixelSize);
  return f && f->Loaded() ? f : nullptr;
}

// Runs both stages into the caller's layout, bypassing the cache.
void TextLayouter::LayoutInto(std::string_view text, const TextStyle& style, float pixelsPerUnit,
                              TextLayout& out) {
  LayoutBoxes(text, style, pixelsPerUnit, out);
  PlaceGlyphs(style, out);
}

void TextLayouter::LayoutBoxes(std::string_view text, const TextStyle& style, float pixelsPerUnit,
                               TextLayout& out) {
  out.Clear();
  const float ppu = pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 1.0f;
  const int pixelSize = Pixels(style.size * ppu, 1, MaxPixelSize);
  out.pixelSize_ = pixelSize;
  out.pixelsPerUnit_ = ppu;
  // The paragraph steps below write through out_ and look faces up by font_, so both are set
  // before any of them runs.
  out_ = &out;
  font_ = style.font;
  // Line metrics come from the first face even where other faces supply the glyphs, so line
  // spacing does not depend on the characters. Without that face they are estimated: size 20 gives
  // 16, 4 and 24.
  if (const Font* primary = LoadedFace(style.font, 0, pixelSize))
    metrics_ = {primary->Ascent(), primary->Descent(), primary->LineSkip()};
  else
    metrics_ = {pixelSize * 0.8f, pixelSize * 0.2f, pixelSize * 1.2f};
  // An empty text has no lines and an empty box, but its size and scale are already set, so
  // Measure can divide by them.
  if (text.empty()) return;
  Decode(text);
  // Shape adds to these entries, so they have to start from zero.
  advances_.assign(codePoints_.size() + 1, 0.0f);
  const float wrap = style.wrapWidth > 0 && std::isfinite(style.wrapWidth) ? style.wrapWidth * ppu : 0.0f;
  spacing_ = std::isfinite(style.characterSpacing) ? style.characterSpacing * ppu : 0.0f;
  uint32_t start = 0;
  const auto count = uint32_t(codePoints_.size());
  // Runs one step past the last code point to close the final paragraph. "a\n" therefore gives two
  // paragraphs, and the second, empty one still gets a line.
  for (uint32_t i = 0; i <= count; ++i)
    if (i == count || codePoints_[i] == '\n') {
      LayoutParagraph(start, i, style, pixelSize, wrap);
      start = i + 1;
    }
  // Waits for all paragraphs, since the block's height depends on the number of lines.
  Align(style, out);
  out_ = nullptr;
}

void TextLayouter::PlaceGlyphs(const TextStyle& style, TextLayout& out) {
  // Set again because a cached layout may get its quads long after its boxes, with other fonts
  // laid out in between.
  font_ = style.font;
  const int outline = Pixels(style.outline * out.pixelsPerUnit_, 0, MaxOutline);
  const uint64_t generation = atlas_.Generation();
  MakeQuads(outline, out);
  if (atlas_.Generation() != generation) MakeQuads(outline, out);  // the atlas started over midway
}

void TextLayouter::Decode(std::string_view text) {
  codePoints_.clear();
  offsets_.clear();
  for (size_t i = 0; i < text.size();) {
    offsets_.push_back(uint32_t(i));
    // This moves i past the character, so text[i] below is the one after it. Each character yields
    // exactly one code point, which keeps the two arrays parallel: "a\r\nb" becomes 'a', a
    // zero-width space, '\n' and 'b'.
    uint32_t c = NextCodePoint(text, i);
    // Control characters show nothing: a tab is a blank, "\r\n" and a lone '\r' end a line.
    if (c == '\t')
      c = ' ';
    else if (c == '\r')
      c = i < text.size() && text[i] == '\n' ? ZeroWidthSpace : uint32_t('\n');
    else if ((c < 0x20 && c != '\n') || c == 0x7F)
      c = ZeroWidthSpace;
    codePoints_.push_back(c);
  }
  // The extra entry lets an end index map to a byte offset like any other index.
  offsets_.push_back(uint32_t(text.size()));
}

void TextLayouter::LayoutParagraph(uint32_t start, uint32_t end, const TextStyle& style, int pixelSize,
                                   float wrap) {
  Itemise(start, end, style, pixelSize);
  runGlyphs_.clear();
  // Shaping comes before line breaking, which needs the advances. Runs are shaped once for the
  // whole paragraph, and PlaceLine later deals their glyphs out to the lines.
  for (LogicalRun& run : runs_) Shape(run, start, end, pixelSize);
  BreakLines(start, end, wrap);
  uint32_t lineStart = start;
  for (uint32_t lineEnd : breaks_) {
    PlaceLine(lineStart, lineEnd, *out_);
    lineStart = lineEnd;
    while (lineStart < end && IsBlank(codePoints_[lineStart])) ++lineStart;  // blanks at a break vanish
  }
}

// Levels from the bidirectional algorithm, then a face and a script per character, then runs.
void TextLayouter::Itemise(uint32_t start, uint32_t end, const TextStyle& style, int pixelSize) {
  runs_.clear();
  const uint32_t n = end - start;
  if (n == 0) return;
  bidiTypes_.resize(n);
  brackets_.resize(n);
  levels_.resize(n);
  const auto* text = reinterpret_cast<const FriBidiChar*>(codePoints_.data() + start);
  auto* types = reinterpret_cast<FriBidiCharType*>(bidiTypes_.data());
  auto* brackets = reinterpret_cast<FriBidiBracketType*>(brackets_.data());
  fribidi_get_bidi_types(text, FriBidiStrIndex(n), types);
  fribidi_get_bracket_types(text, FriBidiStrIndex(n), types, brackets);
  // With no direction given, the first strongly directional character decides, and a paragraph
  // without one reads left to right.
  FriBidiParType base = style.direction == TextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                        : style.direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                        : FRIBIDI_PAR_ON;
  static_assert(sizeof(FriBidiLevel) == sizeof(uint8_t));
  // Zero means failure; the whole paragraph then takes one level from the style's direction.
  if (fribidi_get_par_embedding_levels_ex(types, brackets, FriBidiStrIndex(n), &base,
                                          reinterpret_cast<FriBidiLevel*>(levels_.data())) == 0)
    std::fill(levels_.begin(), levels_.end(), uint8_t(style.direction == TextDirection::RightToLeft ? 1 : 0));

  faces_.resize(n);
  scripts_.resize(n);
  const int faceCount = fonts_.FaceCount(font_);
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t c = codePoints_[start + i];
    const hb_script_t script = hb_unicode_script(unicode, c);
    const bool neutral = IsNeutralScript(script);
    int face = -1;
    // Stays with the previous character's face when it can, so a space or comma between words from
    // a fallback face does not split them into separate runs.
    if (neutral && i > 0 && faces_[i - 1] >= 0) {
      const Font* prev = LoadedFace(font_, faces_[i - 1], pixelSize);
      if (prev && prev->HasGlyph(c)) face = faces_[i - 1];
    }
    for (int f = 0; face < 0 && f < faceCount; ++f)
      if (const Font* candidate = LoadedFace(font_, f, pixelSize); candidate && candidate->HasGlyph(c))
        face = f;
    if (face < 0) {
      face = 0;  // the first face's missing-glyph box, or fixed advances
      ReportMissing(c);
    }
    faces_[i] = face;
    // A script set in the style overrides detection; zero marks a neutral character for the passes
    // below to fill.
    scripts_[i] = style.script ? style.script : neutral ? 0 : uint32_t(script);
  }
  // Neutral characters take the script of the run they sit in: the one before, else the one after.
  for (uint32_t i = 1; i < n; ++i)
    if (!scripts_[i]) scripts_[i] = scripts_[i - 1];
  // After the forward pass only leading neutrals are still zero, so in "12 ab" the digits and the
  // space take the script of 'a'. A wholly neutral paragraph stays zero, which Shape passes on as
  // the common script.
  for (uint32_t i = n - 1; i-- > 0;)
    if (!scripts_[i]) scripts_[i] = scripts_[i + 1];

  // Runs are cut in logical order wherever the level, face or script changes; visual order is
  // settled per line.
  for (uint32_t i = 0; i < n;) {
    uint32_t j = i + 1;
    while (j < n && levels_[j] == levels_[i] && faces_[j] == faces_[i] && scripts_[j] == scripts_[i]) ++j;
    runs_.push_back({start + i, start + j, levels_[i], faces_[i], scripts_[i], 0, 0});
    i = j;
  }
}

void TextLayouter::ReportMissing(uint32_t c) {
  // The insertion comes last in the condition, so only characters that are reported get recorded,
  // once per font.
  if (c == ZeroWidthSpace || c == '\n' || fonts_.FaceCount(font_) == 0 || !missing_.insert({font_, c}).second)
    return;
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
  Log::Warning("Font '" + fonts_.Name(font_) + "' has no glyph for " + code);
}

void TextLayouter::Shape(LogicalRun& run, uint32_t paragraphStart, uint32_t paragraphEnd, int pixelSize) {
  run.firstGlyph = uint32_t(runGlyphs_.size());
  const Font* face = LoadedFace(font_, run.face, pixelSize);
  if (!face) {
    out_->fallbackMetrics_ = true;
    for (uint32_t i = run.start; i < run.end; ++i) {
      // At pixel size 20 each code point is 12 pixels wide, plus the spacing.
      advances_[i] = pixelSize * FallbackAdvance + spacing_;
      runGlyphs_.push_back({0, i, 0, 0, advances_[i]});
    }
    // HarfBuzz returns right-to-left glyphs in visual order, so these are reversed to match what
    // PlaceLine expects.
    if (run.level % 2) std::reverse(runGlyphs_.begin() + run.firstGlyph, runGlyphs_.end());
    run.glyphCount = uint32_t(runGlyphs_.size()) - run.firstGlyph;
    return;
  }
  hb_buffer_clear_contents(buffer_);
  // The whole paragraph is the context, so letters join across run edges as they should.
  hb_buffer_add_utf32(buffer_, codePoints_.data() + paragraphStart, int(paragraphEnd - paragraphStart),
                      run.start - paragraphStart, int(run.end - run.start));
  hb_buffer_set_direction(buffer_, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer_, run.script ? hb_script_t(run.script) : HB_SCRIPT_COMMON);
  // Fills in only what is still unset, here the language; the direction and script given above
  // stay.
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(face->Shaper(), buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
  for (unsigned g = 0; g < count; ++g) {
    // HarfBuzz counts clusters from the start of the text it was given, which is the paragraph.
    const uint32_t cluster = paragraphStart + info[g].cluster;
    // Positions are in 64ths of a pixel, so 640 is 10 pixels. Glyphs without an advance, such as
    // combining marks, get no spacing, which keeps them on their base.
    const float advance = float(pos[g].x_advance) / 64.0f + (pos[g].x_advance ? spacing_ : 0.0f);
    runGlyphs_.push_back({info[g].codepoint, cluster, float(pos[g].x_offset) / 64.0f,
                          float(pos[g].y_offset) / 64.0f, advance});
    // A cluster's whole width gathers on its first character and the rest stay at zero; BreakLines
    // uses that to find where a word can be cut.
    advances_[cluster] += advance;
  }
  run.glyphCount = count;
}

// Greedy breaking between words: a word goes to the next line when it would pass the wrap width; a
// word wider than the width alone is cut between characters.
void TextLayouter::BreakLines(uint32_t start, uint32_t end, float wrap) {
  breaks_.clear();
  if (wrap <= 0) {
    breaks_.push_back(end);
    return;
  }
  float lineWidth = 0;  // up to the end of the last word on the line
  float pending = 0;    // blanks after that word
  bool lineHasWord = false;
  uint32_t lastWordEnd = start;
  for (uint32_t i = start; i < end;) {
    if (IsBlank(codePoints_[i])) {
      pending += advances_[i++];
      continue;
    }
    uint32_t j = i;
    float word = 0;
    while (j < end && !IsBlank(codePoints_[j])) word += advances_[j++];
    // A break needs a word already on the line, otherwise an overlong first word would leave an
    // empty line before it.
    if (lineHasWord && lineWidth + pending + word > wrap) {
      breaks_.push_back(lastWordEnd);
      lineWidth = pending = 0;
      lineHasWord = false;
    }
    if (!lineHasWord && word > wrap) {
      float piece = 0;
      for (uint32_t k = i; k < j; ++k) {
        // Only where a cluster starts (it has the advance): marks and ligatures stay whole.
        if (advances_[k] > 0 && piece > 0 && piece + advances_[k] > wrap) {
          breaks_.push_back(k);
          piece = 0;
        }
        piece += advances_[k];
      }
      // The last piece leaves its line open, so the next word may still join it.
      lineWidth = piece;
    } else {
      lineWidth += pending + word;
    }
    pending = 0;
    lineHasWord = true;
    lastWordEnd = j;
    i = j;
  }
  breaks_.push_back(end);
}

// The line's pieces of runs, put in visual order (reversing every stretch at or above each odd
// level, highest first), then placed left to right from x = 0.
void TextLayouter::PlaceLine(uint32_t start, uint32_t end, TextLayout& out) {
  lineRuns_.clear();
  for (uint32_t r = 0; r < runs_.size(); ++r) {
    // A run that crosses a break contributes its overlapping part to each line.
    const uint32_t s = std::max(start, runs_[r].start), e = std::min(end, runs_[r].end);
    if (s < e) lineRuns_.push_back({r, s, e});
  }
  // With no odd level the lower bound stays at 255, above the highest level, and the reordering
  // loop does not run.
  int highest = 0, lowestOdd = 255;
  for (const LineRun& lr : lineRuns_) {
    const int level = runs_[lr.run].level;
    highest = std::max(highest, level);
    if (level % 2) lowestOdd = std::min(lowestOdd, level);
  }
  // Runs A, B, C, D at levels 0, 1, 2, 1: level 2 reverses C alone, level 1 reverses B C D, and
  // the line reads A D C B. Glyphs inside a run are in visual order already.
  for (int level = highest; level >= lowestOdd; --level)
    for (size_t i = 0; i < lineRuns_.size();) {
      if (runs_[lineRuns_[i].run].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < lineRuns_.size() && runs_[lineRuns_[j].run].level >= level) ++j;
      std::reverse(lineRuns_.begin() + ptrdiff_t(i), lineRuns_.begin() + ptrdiff_t(j));
      i = j;
    }

  TextLine line;
  line.firstRun = uint32_t(out.runs_.size());
  line.textStart = offsets_[start];
  line.textEnd = offsets_[end];
  float pen = 0;
  for (const LineRun& lr : lineRuns_) {
    const LogicalRun& run = runs_[lr.run];
    GlyphRun g;
    g.firstGlyph = uint32_t(out.glyphs_.size());
    g.textStart = offsets_[lr.start];
    g.textEnd = offsets_[lr.end];
    g.face = run.face;
    g.rightToLeft = run.level % 2 == 1;
    g.script = run.script;
    g.x = pen;
    for (uint32_t k = run.firstGlyph; k < run.firstGlyph + run.glyphCount; ++k) {
      const ShapedGlyph& sg = runGlyphs_[k];
      // Keeps the glyphs whose cluster lies in this line's part of the run; the others belong to
      // its neighbours.
      if (sg.cluster < lr.start || sg.cluster >= lr.end) continue;
      ShapedGlyph placed = sg;
      placed.cluster = offsets_[sg.cluster];
      placed.x = pen + sg.x;  // the shaper's offset, on the pen
      out.glyphs_.push_back(placed);
      pen += sg.advance;
    }
    g.glyphCount = uint32_t(out.glyphs_.size()) - g.firstGlyph;
    g.width = pen - g.x;
    out.runs_.push_back(g);
  }
  line.runCount = uint32_t(out.runs_.size()) - line.firstRun;
  line.width = pen;
  out.lines_.push_back(line);
}

// Lines go left, centred or right of the anchor; the block is centred on it vertically, with its
// baselines on whole pixels so glyphs land on the same texels in every backend.
void TextLayouter::Align(const TextStyle& style, TextLayout& out) {
  const size_t n = out.lines_.size();
  if (n == 0) return;
  // A negative line spacing counts as zero and a non-finite one as 1.
  const float skip =
      metrics_.lineSkip * (std::isfinite(style.lineSpacing) ? std::max(0.0f, style.lineSpacing) : 1.0f);
  // The first line's ascent, the last line's descent and a skip between each pair: three lines
  // with 16, 4 and 24 give 68. Centred, top is -34 and the baselines are -18, 6 and 30.
  const float height = metrics_.ascent + metrics_.descent + float(n - 1) * skip;
  const float top = style.verticalAlign == TextVerticalAlign::Top        ? 0.0f
                    : style.verticalAlign == TextVerticalAlign::Bottom   ? -height
                    : style.verticalAlign == TextVerticalAlign::Baseline ? -metrics_.ascent
                                                                         : -height / 2;
  float widest = 0;
  for (size_t i = 0; i < n; ++i) {
    TextLine& line = out.lines_[i];
    widest = std::max(widest, line.width);
    line.x = style.align == TextAlign::Left     ? 0.0f
             : style.align == TextAlign::Center ? -line.width / 2
                                                : -line.width;
    line.baseline = std::round(top + metrics_.ascent + float(i) * skip);
    for (uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      GlyphRun& run = out.runs_[r];
      // Runs and glyphs were placed from the line's own left edge; adding the line's position
      // makes them relative to the anchor. It adds in place, so it may run only once per layout.
      run.x += line.x;
      for (uint32_t k = run.firstGlyph; k < run.firstGlyph + run.glyphCount; ++k) out.glyphs_[k].x += line.x;
    }
  }
  // Each line was aligned by its own width, while the box takes the widest line's edge.
  const float left = style.align == TextAlign::Left     ? 0.0f
                     : style.align == TextAlign::Center ? -widest / 2
                                                        : -widest;
  out.bounds_ = {left, top, widest, height};
}

void TextLayouter::MakeQuads(int outline, TextLayout& out) {
  out.quads_.clear();
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  // Goes over all the glyphs once with a given outline width and emits a quad for each one that
  // has pixels, widening the ink box as it goes.
  const auto pass = [&](int grow, bool isOutline) {
    for (const TextLine& line : out.lines_)
      for (uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
        const GlyphRun& run = out.runs_[r];
        const Font* face = LoadedFace(font_, run.face, out.pixelSize_);
        // Text measured with fixed advances takes up room but draws nothing.
        if (!face) continue;
        for (uint32_t k = run.firstGlyph; k < run.firstGlyph + run.glyphCount; ++k) {
          const ShapedGlyph& g = out.glyphs_[k];
          // Copied into the quad at once, because the next Get may empty the atlas and the
          // reference with it.
          const AtlasGlyph& a = atlas_.Get(*face, g.glyph, grow);
          if (a.blank) continue;
          GlyphQuad q;
          // The pen is rounded before the whole-pixel offset is added: x 10.4 with left 1 gives
          // 11, and baseline 30 with top 12 gives 18.
          q.x = int(std::lround(g.x)) + a.left;
          q.y = int(std::lround(line.baseline - g.y)) - a.top;
          q.width = a.width, q.height = a.height;
          q.page = a.page, q.sourceX = a.x, q.sourceY = a.y;
          q.cluster = g.cluster;
          q.outline = isOutline;
          out.quads_.push_back(q);
          // The first quad sets the corners outright; starting from zero would stretch the box to
          // the anchor.
          x0 = any ? std::min(x0, q.x) : q.x, y0 = any ? std::min(y0, q.y) : q.y;
          x1 = any ? std::max(x1, q.x + q.width) : q.x + q.width;
          y1 = any ? std::max(y1, q.y + q.height) : q.y + q.height;
          any = true;
        }
      }
  };
  if (outline > 0) pass(outline, true);
  pass(0, false);
  out.ink_ = any ? TextBox{float(x0), float(y0), float(x1 - x0), float(y1 - y0)} : TextBox{};
}

}  // namespace eng
