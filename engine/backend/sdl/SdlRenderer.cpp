/*
 * Turns a DrawList into SDL calls and keeps the textures those draws refer to. Render binds the
 * target, walks the views in order and hands each view's commands to Draw, which maps world
 * positions through the view to pixels and then to SDL's top-down rows, passing text, meshes and
 * circles on to their own drawers. Textures are addressed by id, and 0 means none, so it marks a
 * failed creation as well as the default target. Clip, blend mode and target are state of the SDL
 * renderer, so Render puts them back when it ends.
 */
#include "engine/backend/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.hpp"

namespace eng {

namespace {
constexpr int CircleSegments = 48;

// Flips y from bottom-up to SDL's top-down: with outHeight 960, a pixel y of 100 becomes 860.
SDL_FPoint ToSdl(Vec2 pixel, int outHeight) {
  return {pixel.x, float(outHeight) - pixel.y};
}

void SetColor(SDL_Renderer* r, Rgba c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

// There is no default label, so compilers can warn when a new BlendMode lacks a case; Normal
// leaves the switch for the final return.
SDL_BlendMode ToSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MOD;
    case BlendMode::Opaque:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Normal:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

// An upright rectangle snapped to whole pixels edge by edge: two rectangles that meet in the world
// meet on the same pixel boundary, whatever fraction of a pixel the camera sits at, so neighbouring
// tiles never leave a one-pixel seam or overlap between them.
SDL_FRect Snapped(SDL_FPoint topLeft, float width, float height) {
  // With x 10.4 and width 5.3, the edges 10.4 and 15.7 round to 10 and 16, so the width becomes 6
  // and a neighbour starting at 15.7 also begins at 16. Rounding the width itself would give 5 and
  // open a gap.
  const float left = std::round(topLeft.x), top = std::round(topLeft.y);
  const float right = std::round(topLeft.x + width), bottom = std::round(topLeft.y + height);
  return {left, top, right - left, bottom - top};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextLayouter& text)
    : renderer_(renderer), text_(std::make_unique<SdlTextDrawer>(renderer, text)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // These lists keep their capacity between pictures, so they allocate again only when a picture
  // outgrows them.
  order_.reserve(4096);
  meshVertices_.reserve(1024);
  meshIndices_.reserve(2048);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, TextLayouter& text) {
  // Opaque, like a window surface, so both give the same pixels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  // The software renderer draws into the surface without owning it, so a failure here has to free
  // the surface, and on success the object keeps both for its destructor.
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error("Off-screen renderer could not be created");
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  auto out = std::make_unique<SdlRenderer>(renderer, text);
  out->surface_ = surface;
  out->owned_ = true;
  return out;
}

// The order matters: textures go before the renderer that made them, and the surface goes last
// because the software renderer draws into it. A renderer passed in from outside has owned_ false
// and is left to its owner.
SdlRenderer::~SdlRenderer() {
  text_.reset();
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  if (owned_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// The id is the list index plus one, so the first texture gets 1. Slots are never reused, so the
// id of a destroyed texture finds null and not a newer texture.
TextureId SdlRenderer::Add(SDL_Texture* texture) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textures_.push_back(texture);
  return TextureId(textures_.size());
}

// Null for 0, for ids out of range and for destroyed textures. Render takes that null as the
// default target, while a sprite with it is skipped.
SDL_Texture* SdlRenderer::Texture(TextureId id) const {
  return id > 0 && size_t(id) <= textures_.size() ? textures_[size_t(id) - 1] : nullptr;
}

TextureId SdlRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    Log::Error("Texture could not be created");
    return 0;
  }
  SDL_UpdateTexture(t, nullptr, rgba, width * 4);  // ABGR8888 is R, G, B, A bytes on little-endian
  return Add(t);
}

TextureId SdlRenderer::LoadTexture(const std::string& path) {
  SDL_Texture* t = IMG_LoadTexture(renderer_, path.c_str());
  if (!t) {
    Log::Warning("Image could not be loaded: " + path);
    return 0;
  }
  return Add(t);
}

TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    Log::Error("Render target could not be created");
    return 0;
  }
  return Add(t);
}

// The slot stays in the list as null, so the other ids keep their index and a second call with the
// same id does nothing.
void SdlRenderer::DestroyTexture(TextureId id) {
  if (SDL_Texture* t = Texture(id)) {
    SDL_DestroyTexture(t);
    textures_[size_t(id) - 1] = nullptr;
  }
}

// An unknown id returns false and leaves width and height untouched.
bool SdlRenderer::TextureSize(TextureId id, int& width, int& height) const {
  SDL_Texture* t = Texture(id);
  return t && SDL_QueryTexture(t, nullptr, nullptr, &width, &height) == 0;
}

void SdlRenderer::SetTextureSmooth(TextureId id, bool smooth) {
  if (SDL_Texture* t = Texture(id))
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

bool SdlRenderer::WriteImage(const std::string& path, int width, int height, const uint8_t* rgba) {
  // The surface borrows the caller's pixels without copying them, and freeing it leaves them
  // alone. The const_cast is only needed because SDL takes a plain pointer; saving just reads.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_ABGR8888);
  const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  return ok;
}

int SdlRenderer::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::BeginPicture() {}

void SdlRenderer::Render(const DrawList& list, TextureId target) {
  SDL_Texture* targetTexture = Texture(target);
  SDL_SetRenderTarget(renderer_, targetTexture);
  int outWidth = 0, outHeight = 0;
  if (targetTexture)
    SDL_QueryTexture(targetTexture, nullptr, nullptr, &outWidth, &outHeight);
  else
    SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight);

  // The cursor `next` runs once through order_ across all the views, so the commands must come
  // grouped by ascending view. A command for an earlier view would stall it, and nothing after
  // that would be drawn.
  list.DrawOrder(order_);
  size_t next = 0;
  for (int v = 0; v < int(list.Views().size()); ++v) {
    const OrthoView& view = list.Views()[size_t(v)];
    // Viewports count y from the bottom and SDL from the top: in a target 960 high, viewportY 100
    // with height 200 gives a top of 660.
    const SDL_Rect clip{view.viewportX, outHeight - view.viewportY - view.viewportHeight, view.viewportWidth,
                        view.viewportHeight};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (view.clear) {
      // A filled rectangle is used because SDL_RenderClear ignores the clip and would wipe the
      // other views too. Blending is off so that the clear colour replaces the old pixels, even
      // when it is translucent.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SetColor(renderer_, view.clearColor);
      SDL_RenderFillRect(renderer_, &clip);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    for (; next < order_.size() && list.Commands()[order_[next]].view == v; ++next)
      Draw(list, list.Commands()[order_[next]], outHeight);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (targetTexture) SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderer::Draw(const DrawList& list, const DrawCommand& c, int outHeight) {
  const OrthoView& view = list.Views()[size_t(c.view)];
  const float sx = view.PixelsPerUnitX(), sy = view.PixelsPerUnitY();
  SetColor(renderer_, c.style.color);
  const SDL_BlendMode blend = ToSdl(c.style.blend);
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  switch (c.kind) {
    case DrawKind::FillRect:
    case DrawKind::OutlineRect:
    case DrawKind::Sprite: {
      // a is the centre and b the full size, with y up in the world, so the top edge is at plus
      // half the height: centre (5, 5) and size (2, 4) start at (4, 7).
      const SDL_FPoint topLeft = ToSdl(view.WorldToPixel({c.a.x - c.b.x / 2, c.a.y + c.b.y / 2}), outHeight);
      const bool upright = c.rotation == 0;
      const SDL_FRect rect = upright ? Snapped(topLeft, c.b.x * sx, c.b.y * sy)
                                     : SDL_FRect{topLeft.x, topLeft.y, c.b.x * sx, c.b.y * sy};
      if (c.kind == DrawKind::FillRect) {
        SDL_RenderFillRectF(renderer_, &rect);
      } else if (c.kind == DrawKind::OutlineRect) {
        SDL_RenderDrawRectF(renderer_, &rect);
      } else if (SDL_Texture* t = Texture(c.texture)) {
        // Colour, alpha and blend mode stay on the texture after a draw, so they are set before
        // each copy; otherwise a sprite would inherit the style of the last one sharing its
        // texture.
        SDL_SetTextureColorMod(t, c.style.color.r, c.style.color.g, c.style.color.b);
        SDL_SetTextureAlphaMod(t, c.style.color.a);
        SDL_SetTextureBlendMode(t, blend);
        const SDL_Rect src{c.source.x, c.source.y, c.source.w, c.source.h};
        // A source without a positive width and height means the whole texture, which SDL expects
        // as a null rectangle.
        const SDL_Rect* part = c.source.w > 0 && c.source.h > 0 ? &src : nullptr;
        // The plain copy serves the common case. The other call takes degrees, and its null pivot
        // turns the sprite about the centre of rect, so the unrotated top-left corner is still the
        // right one to pass.
        if (c.rotation == 0 && !c.flipX)
          SDL_RenderCopyF(renderer_, t, part, &rect);
        else  // SDL turns clockwise on screen; world angles turn counter-clockwise with y up
          SDL_RenderCopyExF(renderer_, t, part, &rect, -double(c.rotation), nullptr,
                            c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      }
      return;
    }
    case DrawKind::Line: {
      const SDL_FPoint p = ToSdl(view.WorldToPixel(c.a), outHeight);
      const SDL_FPoint q = ToSdl(view.WorldToPixel(c.b), outHeight);
      SDL_RenderDrawLineF(renderer_, p.x, p.y, q.x, q.y);
      return;
    }
    case DrawKind::FillCircle:
    case DrawKind::OutlineCircle:
      // The radius is in b.x and is scaled per axis, so a view with different x and y scales shows
      // an ellipse.
      DrawCircle(view.WorldToPixel(c.a), c.b.x * sx, c.b.x * sy, c.kind == DrawKind::FillCircle, outHeight);
      return;
    case DrawKind::Text:
      text_->Draw(list, c, outHeight);
      return;
    case DrawKind::Triangles:
      DrawTriangles(list, c, outHeight);
      return;
  }
}

void SdlRenderer::DrawTriangles(const DrawList& list, const DrawCommand& c, int outHeight) {
  const OrthoView& view = list.Views()[size_t(c.view)];
  const Rgba tint = c.style.color;
  // Multiplies two channels as fractions of 255, and the added 127 rounds to nearest: 255 leaves
  // the other value unchanged, and 128 with 128 gives 64.
  auto scaled = [](uint8_t a, uint8_t b) { return uint8_t((int(a) * int(b) + 127) / 255); };
  meshVertices_.clear();
  for (const MeshVertex& v : list.VerticesOf(c)) {
    const SDL_Color colour{scaled(v.color.r, tint.r), scaled(v.color.g, tint.g), scaled(v.color.b, tint.b),
                           scaled(v.color.a, tint.a)};
    meshVertices_.push_back({ToSdl(view.WorldToPixel(v.position), outHeight), colour, {0, 0}});
  }
  meshIndices_.assign(list.IndicesOf(c).begin(), list.IndicesOf(c).end());
  // The data pointer of an empty list may be null, and SDL reads null indices as an order to draw
  // the vertices in sequence.
  if (meshIndices_.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, meshVertices_.data(), int(meshVertices_.size()), meshIndices_.data(),
                     int(meshIndices_.size()));
}

void SdlRenderer::DrawCircle(Vec2 centre, float rx, float ry, bool filled, int outHeight) {
  const SDL_FPoint c = ToSdl(centre, outHeight);
  if (filled) {
    // Whole-pixel spans, one per row, give the same fill on every renderer.
    const int top = int(std::floor(c.y - ry)), bottom = int(std::ceil(c.y + ry));
    // Each row is sampled at its middle. With centre (10, 10) and both radii 2, row 8 has dy -0.75
    // and half 1.32, so it fills x 9 and 10; row 12 has dy 1.25, lies outside and is skipped
    // before the square root could go negative.
    for (int y = top; y <= bottom; ++y) {
      const float dy = (float(y) + 0.5f - c.y) / ry;
      if (std::abs(dy) > 1.0f) continue;
      const float half = rx * std::sqrt(1.0f - dy * dy);
      const int left = int(std::lround(c.x - half)), right = int(std::lround(c.x + half));
      const SDL_Rect span{left, y, right - left, 1};
      if (span.w > 0) SDL_RenderFillRect(renderer_, &span);
    }
    return;
  }
  // The extra point repeats the angle of the first one, which closes the outline.
  SDL_FPoint points[CircleSegments + 1];
  for (int i = 0; i <= CircleSegments; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * float(i) / CircleSegments;
    points[i] = {c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
  }
  SDL_RenderDrawLinesF(renderer_, points, CircleSegments + 1);
}

void SdlRenderer::Present() {
  SDL_RenderPresent(renderer_);
}

// Reads whichever target is bound; Render leaves the default one bound. The pixels mean something
// only when this returns true.
bool SdlRenderer::ReadPixels(std::vector<uint32_t>& argb, int& width, int& height) const {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  argb.resize(size_t(width) * size_t(height));
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  bool ok = ReadPixels(pixels, w, h);
  // The surface points into `pixels`, so it must be freed before that vector goes out of scope.
  SDL_Surface* s =
      ok ? SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)
         : nullptr;
  ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  if (!ok) Log::Error("Screenshot could not be written: " + path);
  return ok;
}

}  // namespace eng
