#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/IRenderOut.hpp"
#include "engine/text/FontLibrary.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// Draws DrawLists with an SDL_Renderer: a window's, or SDL's software renderer on an off-screen
// surface (no display needed). With SDL_RENDER_DRIVER=software both give the same pixels.
class SdlRenderer : public IRenderOut {
 public:
  // Draws into a renderer someone else owns (the window).
  SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
  // A software renderer on its own surface; null (with an error logged) when SDL refuses.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, FontLibrary& fonts);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
  TextureId LoadTexture(const std::string& path) override;
  TextureId CreateRenderTarget(int width, int height) override;
  void DestroyTexture(TextureId id) override;
  bool TextureSize(TextureId id, int& width, int& height) const override;
  void SetTextureSmooth(TextureId id, bool smooth) override;
  bool WriteImage(const std::string& path, int width, int height, const uint8_t* rgba) override;

  void BeginPicture() override;
  void Render(const DrawList& list, TextureId target = 0) override;
  void Present() override;
  bool SaveScreenshot(const std::string& path) override;

  int Width() const override;
  int Height() const override;

  // The current target's pixels as 0xAARRGGBB, rows from the top (for tests and screenshots).
  bool ReadPixels(std::vector<uint32_t>& argb, int& width, int& height) const;
  SDL_Renderer* Native() const { return renderer_; }

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
  };

  SDL_Texture* Texture(TextureId id) const;
  TextureId Add(SDL_Texture* texture);
  void Draw(const DrawList& list, const DrawCommand& c, int outHeight);
  void DrawCircle(Vec2 centre, float rx, float ry, bool filled, int outHeight);
  void DrawText(const DrawList& list, const DrawCommand& c, const OrthoView& view, int outHeight);
  const CachedText* TextTexture(std::string_view text, int pixelSize, Rgba color);
  void EvictText();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // set when off-screen: owned with the renderer
  bool owned_ = false;
  FontLibrary& fonts_;
  std::vector<SDL_Texture*> textures_;  // index = id - 1
  std::map<std::string, CachedText> textCache_;
  std::vector<uint32_t> order_;
  uint64_t frame_ = 0;
  bool inPicture_ = false;
};

}  // namespace eng
