#pragma once
#include <cstdint>
#include <string>

#include "engine/render/DrawList.hpp"

namespace eng {

// A backend's picture output. Textures and render targets share one id space; a render target can
// be drawn as a sprite once rendered into.
class IRenderOut {
 public:
  virtual ~IRenderOut() = default;

  // Pixels as R, G, B, A bytes, rows from the top.
  virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  // A PNG file; 0 (with a warning) when it cannot be read.
  virtual TextureId LoadTexture(const std::string& path) = 0;
  virtual TextureId CreateRenderTarget(int width, int height) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  virtual bool TextureSize(TextureId id, int& width, int& height) const = 0;
  // Sampled smoothly (bilinear) when scaled instead of the nearest texel; outputs without filtering
  // choices ignore it.
  virtual void SetTextureSmooth(TextureId, bool) {}
  // Writes R, G, B, A bytes (rows from the top) as a PNG file; false when this output cannot.
  virtual bool WriteImage(const std::string&, int, int, const uint8_t*) { return false; }

  // Starts one frame's picture (several stages rendered one after another): caches of things drawn in
  // the previous picture but not in this one may go.
  virtual void BeginPicture() {}
  // Draws a list into the screen (target 0) or a render target.
  virtual void Render(const DrawList& list, TextureId target = 0) = 0;
  virtual void Present() = 0;
  // The last rendered screen as a PNG file.
  virtual bool SaveScreenshot(const std::string& path) = 0;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

}  // namespace eng
