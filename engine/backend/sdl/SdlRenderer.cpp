#include "engine/backend/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.hpp"

namespace eng {

namespace {
constexpr int CircleSegments = 48;

SDL_FPoint ToSdl(Vec2 pixel, int outHeight) {
  return {pixel.x, float(outHeight) - pixel.y};
}

void SetColor(SDL_Renderer* r, Rgba c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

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
  const float left = std::round(topLeft.x), top = std::round(topLeft.y);
  const float right = std::round(topLeft.x + width), bottom = std::round(topLeft.y + height);
  return {left, top, right - left, bottom - top};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  order_.reserve(4096);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, FontLibrary& fonts) {
  // Opaque, like a window surface, so both give the same pixels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error("Off-screen renderer could not be created");
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  auto out = std::make_unique<SdlRenderer>(renderer, fonts);
  out->surface_ = surface;
  out->owned_ = true;
  return out;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, cached] : textCache_) SDL_DestroyTexture(cached.texture);
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  if (owned_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

TextureId SdlRenderer::Add(SDL_Texture* texture) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textures_.push_back(texture);
  return TextureId(textures_.size());
}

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

void SdlRenderer::DestroyTexture(TextureId id) {
  if (SDL_Texture* t = Texture(id)) {
    SDL_DestroyTexture(t);
    textures_[size_t(id) - 1] = nullptr;
  }
}

bool SdlRenderer::TextureSize(TextureId id, int& width, int& height) const {
  SDL_Texture* t = Texture(id);
  return t && SDL_QueryTexture(t, nullptr, nullptr, &width, &height) == 0;
}

void SdlRenderer::SetTextureSmooth(TextureId id, bool smooth) {
  if (SDL_Texture* t = Texture(id))
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

bool SdlRenderer::WriteImage(const std::string& path, int width, int height, const uint8_t* rgba) {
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

void SdlRenderer::BeginPicture() {
  ++frame_;
  EvictText();
  inPicture_ = true;
}

void SdlRenderer::Render(const DrawList& list, TextureId target) {
  if (!inPicture_) ++frame_;
  SDL_Texture* targetTexture = Texture(target);
  SDL_SetRenderTarget(renderer_, targetTexture);
  int outWidth = 0, outHeight = 0;
  if (targetTexture)
    SDL_QueryTexture(targetTexture, nullptr, nullptr, &outWidth, &outHeight);
  else
    SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight);

  list.DrawOrder(order_);
  size_t next = 0;
  for (int v = 0; v < int(list.Views().size()); ++v) {
    const OrthoView& view = list.Views()[size_t(v)];
    const SDL_Rect clip{view.viewportX, outHeight - view.viewportY - view.viewportHeight, view.viewportWidth,
                        view.viewportHeight};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (view.clear) {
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
  if (!inPicture_) EvictText();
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
      const SDL_FPoint topLeft = ToSdl(view.WorldToPixel({c.a.x - c.b.x / 2, c.a.y + c.b.y / 2}), outHeight);
      const bool upright = c.rotation == 0;
      const SDL_FRect rect = upright ? Snapped(topLeft, c.b.x * sx, c.b.y * sy)
                                     : SDL_FRect{topLeft.x, topLeft.y, c.b.x * sx, c.b.y * sy};
      if (c.kind == DrawKind::FillRect) {
        SDL_RenderFillRectF(renderer_, &rect);
      } else if (c.kind == DrawKind::OutlineRect) {
        SDL_RenderDrawRectF(renderer_, &rect);
      } else if (SDL_Texture* t = Texture(c.texture)) {
        SDL_SetTextureColorMod(t, c.style.color.r, c.style.color.g, c.style.color.b);
        SDL_SetTextureAlphaMod(t, c.style.color.a);
        SDL_SetTextureBlendMode(t, blend);
        const SDL_Rect src{c.source.x, c.source.y, c.source.w, c.source.h};
        const SDL_Rect* part = c.source.w > 0 && c.source.h > 0 ? &src : nullptr;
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
      DrawCircle(view.WorldToPixel(c.a), c.b.x * sx, c.b.x * sy, c.kind == DrawKind::FillCircle, outHeight);
      return;
    case DrawKind::Text:
      DrawText(list, c, view, outHeight);
      return;
  }
}

void SdlRenderer::DrawCircle(Vec2 centre, float rx, float ry, bool filled, int outHeight) {
  const SDL_FPoint c = ToSdl(centre, outHeight);
  if (filled) {
    // Whole-pixel spans, one per row, give the same fill on every renderer.
    const int top = int(std::floor(c.y - ry)), bottom = int(std::ceil(c.y + ry));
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
  SDL_FPoint points[CircleSegments + 1];
  for (int i = 0; i <= CircleSegments; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * float(i) / CircleSegments;
    points[i] = {c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
  }
  SDL_RenderDrawLinesF(renderer_, points, CircleSegments + 1);
}

void SdlRenderer::DrawText(const DrawList& list, const DrawCommand& c, const OrthoView& view, int outHeight) {
  const int pixelSize = std::max(1, int(std::lround(c.b.x * view.PixelsPerUnitY())));
  const CachedText* text = TextTexture(list.TextOf(c), pixelSize, c.style.color);
  if (!text) return;
  const SDL_FPoint anchor = ToSdl(view.WorldToPixel(c.a), outHeight);
  float x = anchor.x;
  if (c.align == TextAlign::Center) x -= text->width / 2.0f;
  if (c.align == TextAlign::Right) x -= float(text->width);
  const SDL_FRect dst{x, anchor.y - text->height / 2.0f, float(text->width), float(text->height)};
  SDL_SetTextureBlendMode(text->texture, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(renderer_, text->texture, nullptr, &dst);
}

// Text textures live while they are drawn every frame, so a static label is rasterised once.
const SdlRenderer::CachedText* SdlRenderer::TextTexture(std::string_view text, int pixelSize, Rgba color) {
  if (text.empty()) return nullptr;
  std::string key(text);
  key += '\x1f';
  key += std::to_string(pixelSize) + ',' + std::to_string(color.r) + ',' + std::to_string(color.g) + ',' +
         std::to_string(color.b) + ',' + std::to_string(color.a);
  auto it = textCache_.find(key);
  if (it != textCache_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  Font& font = fonts_.GetDefault(pixelSize);
  if (!font.Loaded()) return nullptr;
  const std::string line(text);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font.Native(), line.c_str(),
                                                  SDL_Color{color.r, color.g, color.b, color.a}, 0);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  CachedText cached{t, s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return &(textCache_[key] = cached);
}

void SdlRenderer::EvictText() {
  for (auto it = textCache_.begin(); it != textCache_.end();) {
    if (it->second.lastFrame + 1 < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = textCache_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Present() {
  inPicture_ = false;
  SDL_RenderPresent(renderer_);
}

bool SdlRenderer::ReadPixels(std::vector<uint32_t>& argb, int& width, int& height) const {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  argb.resize(size_t(width) * size_t(height));
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  bool ok = ReadPixels(pixels, w, h);
  SDL_Surface* s =
      ok ? SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)
         : nullptr;
  ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  if (!ok) Log::Error("Screenshot could not be written: " + path);
  return ok;
}

}  // namespace eng
