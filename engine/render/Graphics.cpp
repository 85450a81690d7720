/*
 * Carries a frame through four draw lists and renders them to an output in a fixed order.
 * BeginFrame empties and sizes the stages and adds the composite's two full-screen copies,
 * BuildFrame lets the drawers fill the lists, and Render sends them out with the interface last.
 * The copies start with texture 0, because target ids belong to an output and are known only by
 * the time of Render. The bound and targets fields record what was last uploaded and made, so
 * Render can tell when to redo it.
 */
#include "engine/render/Graphics.hpp"

#include <algorithm>
#include <climits>

#include "engine/base/Log.hpp"
#include "engine/render/IRenderOut.hpp"

namespace eng {

namespace {
constexpr Rgba kNeutralLight{255, 255, 255, 255};
constexpr int kCopyLayer = INT_MIN;  // under every full-screen effect of the composite

// Rounds up and never returns less than 1: 541 by 4 gives 136, and 0 gives 1.
int Divided(int size, int divisor) {
  return std::max(1, (size + divisor - 1) / divisor);
}
}  // namespace

Graphics::Graphics() {
  stages_[World].name = "World";
  stages_[Light].name = "Light";
  stages_[Light].divisor = LightDivisor;
  stages_[Composite].name = "Composite";
  stages_[Composite].offscreen = false;
  stages_[Gui].name = "Gui";
  stages_[Gui].offscreen = false;
  drawers_.reserve(16);
}

Graphics::~Graphics() = default;

RenderStage* Graphics::FindStage(std::string_view name) {
  for (RenderStage& s : stages_)
    if (s.name == name) return &s;
  return nullptr;
}

int Graphics::AddDrawer(int order, std::function<void()> draw) {
  const int token = nextToken_++;
  // upper_bound lands after drawers of equal order, which keeps ties in the order they were added.
  auto at = std::upper_bound(drawers_.begin(), drawers_.end(), order,
                             [](int o, const Drawer& d) { return o < d.order; });
  drawers_.insert(at, Drawer{token, order, std::move(draw)});
  return token;
}

void Graphics::RemoveDrawer(int token) {
  // Cleared, not erased: a drawer may leave while the drawers run.
  for (Drawer& d : drawers_)
    if (d.token == token) d.draw = nullptr;
}

void Graphics::BeginFrame(int screenWidth, int screenHeight) {
  // Slots emptied by RemoveDrawer are dropped here, before the frame's drawers run.
  std::erase_if(drawers_, [](const Drawer& d) { return !d.draw; });
  screenWidth_ = std::max(1, screenWidth);
  screenHeight_ = std::max(1, screenHeight);
  for (RenderStage& s : stages_) {
    s.list.Clear();
    s.width = Divided(screenWidth_, s.divisor);
    s.height = Divided(screenHeight_, s.divisor);
  }
  built_ = false;
  AddComposite();
}

void Graphics::AddComposite() {
  DrawList& list = stages_[Composite].list;
  const float w = float(screenWidth_), h = float(screenHeight_);
  // Half the height as the view's size, centred on the screen, makes one world unit one pixel.
  OrthoView screen{{w / 2, h / 2}, h / 2, w / h, 0, 0, screenWidth_, screenHeight_, true, {0, 0, 0, 255}};
  const int view = list.AddView(screen);
  list.Sprite(view, 0, {w / 2, h / 2}, {w, h},
              DrawStyle{{255, 255, 255, 255}, kCopyLayer, 0, BlendMode::Opaque});
  // Remembered by index so that Render can put the real target into this command.
  worldCopy_ = uint32_t(list.Commands().size() - 1);
  list.Sprite(view, 0, {w / 2, h / 2}, {w, h},
              DrawStyle{{255, 255, 255, 255}, kCopyLayer + 1, 0, BlendMode::Multiply});
  lightCopy_ = uint32_t(list.Commands().size() - 1);
}

void Graphics::BuildFrame() {
  for (size_t i = 0; i < drawers_.size(); ++i)
    if (drawers_[i].draw) drawers_[i].draw();
  DrawList& light = stages_[Light].list;
  // Judged by views, not commands: a drawer that adds a light view without drawing a light still
  // counts as lighting the frame.
  neutralLight_ = light.Views().empty();
  if (neutralLight_) {
    const RenderStage& s = stages_[Light];
    const float w = float(s.width), h = float(s.height);
    light.AddView(OrthoView{{w / 2, h / 2}, h / 2, w / h, 0, 0, s.width, s.height, true, kNeutralLight});
  }
  built_ = true;
}

OrthoView Graphics::LightViewOf(const OrthoView& world) const {
  OrthoView v = world;
  v.viewportX = world.viewportX / LightDivisor;
  v.viewportY = world.viewportY / LightDivisor;
  v.viewportWidth = Divided(world.viewportWidth, LightDivisor);
  v.viewportHeight = Divided(world.viewportHeight, LightDivisor);
  // Taken from the world view because the rounded pixel size can have another ratio: 541x960 is
  // 0.5635, but 136x240 is 0.5667.
  v.aspect = world.Aspect();
  v.clearColor = kNeutralLight;
  return v;
}

void Graphics::MakeTargets(IRenderOut& out) {
  for (RenderStage& s : stages_) {
    if (!s.offscreen) continue;
    // Old ids mean something only to the output that made them, so they are destroyed only when
    // that output is still the bound one.
    if (s.target && bound_ == &out) out.DestroyTexture(s.target);
    s.target = out.CreateRenderTarget(s.width, s.height);
    if (s.target == 0) Log::Error("The \"" + s.name + "\" stage has no render target; it stays black");
    out.SetTextureSmooth(s.target, s.divisor > 1);
  }
  const RenderStage& light = stages_[Light];
  if (lightTemp_ && bound_ == &out) out.DestroyTexture(lightTemp_);
  lightTemp_ = out.CreateRenderTarget(light.width, light.height);
  out.SetTextureSmooth(lightTemp_, true);
  lightPost_.Prepare(light.width, light.height);
  targetsWidth_ = screenWidth_;
  targetsHeight_ = screenHeight_;
}

void Graphics::Bind(IRenderOut& out) {
  // Zero only until the first BeginFrame, which clamps to at least 1; binding earlier takes the
  // output's own size.
  if (screenWidth_ == 0) {
    screenWidth_ = out.Width();
    screenHeight_ = out.Height();
    for (RenderStage& s : stages_) {
      s.width = Divided(screenWidth_, s.divisor);
      s.height = Divided(screenHeight_, s.divisor);
    }
  }
  if (art_.Built()) art_.Upload(out);
  textures_.Upload(out);
  if (bound_ != &out) {
    for (RenderStage& s : stages_) s.target = 0;  // ids of another output
    lightTemp_ = 0;
  }
  MakeTargets(out);
  // Set after MakeTargets, which compares the old value to decide whether the previous targets are
  // its to destroy.
  bound_ = &out;
  boundArt_ = art_.Built() ? art_.BuildCount() : 0;
  boundTextures_ = textures_.Generation();
}

void Graphics::Render(IRenderOut& out) {
  // A change in either registry binds again in full, which also remakes the targets; a change of
  // screen size alone remakes just the targets.
  const bool stale = bound_ != &out || textures_.Generation() != boundTextures_ ||
                     (art_.Built() && art_.BuildCount() != boundArt_);
  if (stale) Bind(out);
  if (targetsWidth_ != screenWidth_ || targetsHeight_ != screenHeight_) MakeTargets(out);
  out.BeginPicture();
  out.Render(stages_[World].list, stages_[World].target);
  DrawList& composite = stages_[Composite].list;
  // A neutral light map multiplies every pixel by one: it is neither drawn nor applied, which gives
  // the same picture for less work.
  const bool lit = lightMap_ && !neutralLight_;
  // Before the first BeginFrame the list is empty and lightCopy_ is 0, so this skips SetTexture,
  // which would throw on a missing command.
  if (composite.Commands().size() > lightCopy_) {
    composite.SetTexture(worldCopy_, stages_[World].target);
    composite.SetTexture(lightCopy_, lit ? stages_[Light].target : 0);  // no texture: nothing drawn
  }
  if (lit) {
    // The light map has to be drawn and softened before the composite samples it.
    out.Render(stages_[Light].list, stages_[Light].target);
    PostProcessLight(out);
  }
  out.Render(composite, 0);
  out.Render(stages_[Gui].list, 0);
  if (!pendingPicture_.empty()) {
    if (out.SaveScreenshot(pendingPicture_))
      Log::Info("Picture saved to " + pendingPicture_);
    else
      Log::Warning("The picture could not be saved to " + pendingPicture_);
    // Cleared on failure too, so each request gets one attempt.
    pendingPicture_.clear();
  }
}

void Graphics::PostProcessLight(IRenderOut& out) {
  const TextureId map = stages_[Light].target;
  if (!lightPost_.Active() || !map || !lightTemp_) return;
  std::array<LightPostProcess::Pass, LightPostProcess::MaxPasses + 1> passes;
  // With 2 bleeds and 1 blur the plan has 4 passes: into the temporary, into the map, into the
  // temporary, then a copy into the map, which is the texture the composite reads.
  const int n = LightPostProcess::Plan(lightPost_.Bleeds(), lightPost_.Blurs(), passes);
  for (int i = 0; i < n; ++i) {
    const LightPostProcess::Pass& pass = passes[size_t(i)];
    const TextureId from = pass.intoTemporary ? map : lightTemp_;
    out.Render(lightPost_.ListFor(pass, from), pass.intoTemporary ? lightTemp_ : map);
  }
}

}  // namespace eng
