/*
 * Moves a day cycle around a ring of keyframes read from JSON and blends their palette, sky, stars
 * and light colours into target fields. DayCycle is the shared position: its whole part, wrapped,
 * picks a keyframe and its fraction the way to the next. OnCreate loads the ring and fills the
 * targets; then OnFrame feeds Step, which sets DayCycle, refreshes some targets and mixes in an
 * optional custom keyframe.
 */
#include "game/world/WorldCustomizer.hpp"

#include <cmath>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "engine/platform/DateTime.hpp"
#include "game/core/Game.hpp"
#include "game/enemies/Birds.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

namespace {

// Accepts exactly "#RRGGBB" in either letter case and writes out only on success. "#FF8000"
// accumulates to 0xFF8000, which splits into 255, 128 and 0.
bool ParseColor(const eng::Json& j, eng::Color& out) {
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return false;
  unsigned v = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = s[i];
    const int d = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                         : -1;
    if (d < 0) return false;
    v = v * 16 + unsigned(d);
  }
  out = eng::Color::FromBytes(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
  return true;
}

// A missing name is fine, but a missing or malformed colour or star value fails the keyframe and
// may leave k half filled.
bool ParseKeyframe(const eng::Json& j, WorldKeyframe& k) {
  if (!j.is_object()) return false;
  k.Name = j.value("name", std::string());
  auto pal = j.find("palette");
  if (pal == j.end() || !pal->is_array() || pal->size() != WorldKeyframe::PaletteSize) return false;
  for (size_t i = 0; i < WorldKeyframe::PaletteSize; ++i)
    if (!ParseColor((*pal)[i], k.Palette[i])) return false;
  auto stars = j.find("stars");
  if (stars == j.end() || !stars->is_number()) return false;
  k.Stars = std::clamp(stars->get<float>(), 0.0f, 1.0f);
  return j.contains("skyTop") && ParseColor(j["skyTop"], k.SkyTop) && j.contains("skyBottom") &&
         ParseColor(j["skyBottom"], k.SkyBottom) && j.contains("lightsSky") &&
         ParseColor(j["lightsSky"], k.LightsSky);
}

}  // namespace

// All or nothing: DayKeyframes is replaced only after every entry has parsed, so a failed load
// keeps the earlier ring.
bool WorldCustomizer::LoadKeyframes(const eng::Json& doc) {
  std::vector<WorldKeyframe> frames;
  auto list = doc.find("keyframes");
  if (list == doc.end() || !list->is_array()) return false;
  for (const eng::Json& j : *list) {
    WorldKeyframe k;
    if (!ParseKeyframe(j, k)) return false;
    frames.push_back(std::move(k));
  }
  // Keyframe 2 is day, so a ring needs at least three.
  if (frames.size() <= size_t(DayKeyframe)) return false;
  DayKeyframes = std::move(frames);
  return true;
}

void WorldCustomizer::OnCreate() {
  if (!DayKeyframes.empty() || KeyframesFile.empty()) return;
  const eng::Json* doc = Owner().GetEngine().Assets().Data(KeyframesFile);
  if (!doc || !LoadKeyframes(*doc)) eng::Log::Error("Day keyframes could not be read from " + KeyframesFile);
  // Fills all targets at once, because Step refreshes them in turns over several frames.
  BlendAll();
}

// The flocks fly by day: they ask this cycle. Once it is gone every hour is day to them again.
void WorldCustomizer::OnStart() {
  Birds* birds = Owner().GetEngine().FindFirstLive<Birds>();
  if (!birds) return;
  birds->SetDaylight([self = eng::Ref<WorldCustomizer>(this)] {
    const WorldCustomizer* cycle = self.Get();
    return !cycle || cycle->IsDay();
  });
}

// Splits t into keyframe i, its successor j and the eased way f between them. With four keyframes,
// t = 5.5 gives i = 1, j = 2 and f = 0.5 before easing. The ring must not be empty, since n
// divides; KeyframeFactor, BlendAll and Step check that first.
void WorldCustomizer::Indices(float t, int& i, int& j, float& f) const {
  const int n = int(DayKeyframes.size());
  const float whole = std::floor(t);
  // The second modulo lifts negative remainders: whole = -1 with n = 4 gives -1, then 3.
  i = ((int(whole) % n) + n) % n;
  j = (i + 1) % n;
  f = Eased(t - whole);
}

float WorldCustomizer::Eased(float fraction) const {
  return Curve.Keys().empty() ? fraction : Curve.Evaluate(fraction);
}

// The share of one keyframe in the blend at t: in a ring of four without a curve, t = 2.25 gives
// keyframe 2 0.75, keyframe 3 0.25 and the others 0.
float WorldCustomizer::KeyframeFactor(float t, int keyframe) const {
  if (DayKeyframes.empty()) return keyframe == DayKeyframe ? 1.0f : 0.0f;
  int i = 0, j = 0;
  float f = 0;
  Indices(t, i, j, f);
  if (keyframe == i) return 1.0f - f;
  if (keyframe == j) return f;
  return 0.0f;
}

// Places the cycle where running since midnight would have brought it: speed 0.25 at ten seconds
// gives 2.5. Values past the ring's end are wrapped by Indices.
void WorldCustomizer::SetFromWallClock(const eng::DateTime& now) {
  DayCycle = float(double(DayCycleSpeed) * now.SecondsSinceMidnight());
}

void WorldCustomizer::BlendPalette(float t) {
  int i = 0, j = 0;
  float f = 0;
  Indices(t, i, j, f);
  // Unclamped, so a curve that leaves 0 to 1 carries over into the colours.
  for (size_t k = 0; k < PaletteTarget.size(); ++k)
    PaletteTarget[k] =
        eng::Color::LerpUnclamped(DayKeyframes[size_t(i)].Palette[k], DayKeyframes[size_t(j)].Palette[k], f);
}

void WorldCustomizer::BlendSky(float t) {
  int i = 0, j = 0;
  float f = 0;
  Indices(t, i, j, f);
  const WorldKeyframe &a = DayKeyframes[size_t(i)], &b = DayKeyframes[size_t(j)];
  SkyTopTarget = eng::Color::LerpUnclamped(a.SkyTop, b.SkyTop, f);
  SkyBottomTarget = eng::Color::LerpUnclamped(a.SkyBottom, b.SkyBottom, f);
  StarsTarget = a.Stars + (b.Stars - a.Stars) * f;
}

void WorldCustomizer::BlendLightsSky(float t) {
  int i = 0, j = 0;
  float f = 0;
  Indices(t, i, j, f);
  LightsSkyTarget =
      eng::Color::LerpUnclamped(DayKeyframes[size_t(i)].LightsSky, DayKeyframes[size_t(j)].LightsSky, f);
}

// Has to follow the ring blends, which overwrite the targets. Step checks CustomKeyframe before
// this dereferences it.
void WorldCustomizer::CustomBlend() {
  const WorldKeyframe& o = *CustomKeyframe;
  const float a = CustomKeyframeAlpha;
  for (size_t k = 0; k < PaletteTarget.size(); ++k)
    PaletteTarget[k] = eng::Color::LerpUnclamped(PaletteTarget[k], o.Palette[k], a);
  SkyTopTarget = eng::Color::LerpUnclamped(SkyTopTarget, o.SkyTop, a);
  SkyBottomTarget = eng::Color::LerpUnclamped(SkyBottomTarget, o.SkyBottom, a);
  LightsSkyTarget = eng::Color::LerpUnclamped(LightsSkyTarget, o.LightsSky, a);
  StarsTarget += (o.Stars - StarsTarget) * a;
}

void WorldCustomizer::BlendAll() {
  if (DayKeyframes.empty()) return;
  BlendPalette(DayCycle);
  BlendSky(DayCycle);
  BlendLightsSky(DayCycle);
}

void WorldCustomizer::Step(bool tutorialComplete, bool gameReady, float realDt, float scaledDt,
                           bool lowPerformance, uint64_t frame) {
  // The tutorial pins the cycle; afterwards play advances it by scaled time, loading by real time.
  if (!tutorialComplete)
    DayCycle = TutorialDayCycle;
  else
    DayCycle += gameReady ? DayCycleSpeed * scaledDt : LoadingCycleSpeed * realDt;
  if (DayKeyframes.empty()) return;
  // The three outputs take turns, one per frame; the sky follows every frame while loading.
  const uint64_t turn = frame % 3;
  // Frame 3 blends the palette, 4 the sky, 5 the lights; until the game is ready, 3 and 5 blend
  // the sky too.
  if (turn == 0) BlendPalette(DayCycle);
  if (turn == 1 || !gameReady) BlendSky(DayCycle);
  if (turn == 2) BlendLightsSky(DayCycle);
  if (!lowPerformance && CustomKeyframe && CustomKeyframeAlpha > 0) CustomBlend();
}

// Without a Game instance the cycle counts as still loading and not low on performance.
void WorldCustomizer::OnFrame() {
  const bool hasGame = Game::HasInstance();
  Step(SaveGame::Instance().TutorialComplete(), hasGame && Game::Instance().Ready(), eng::Time::RealDelta(),
       eng::Time::Delta(), hasGame && Game::Instance().LowPerformance, Owner().GetEngine().FrameCount());
}

void WorldCustomizer::Describe(eng::TypeBuilder<WorldCustomizer>& t) {
  t.Name("WorldCustomizer").Base<eng::Component>();
  t.Field("DayCycleSpeed", &WorldCustomizer::DayCycleSpeed)
      .Field("LoadingCycleSpeed", &WorldCustomizer::LoadingCycleSpeed)
      .Field("CustomKeyframeAlpha", &WorldCustomizer::CustomKeyframeAlpha)
      .Field("KeyframesFile", &WorldCustomizer::KeyframesFile)
      .Runtime("DayCycle", &WorldCustomizer::DayCycle);
}

}  // namespace quarn
