#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlTextDrawer.hpp"
#include "engine/render/IRenderOut.hpp"
#include "engine/text/TextLayouter.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

// Draws DrawLists with an SDL_Renderer: a window's, or SDL's software renderer on an off-screen
// surface (no display needed). With SDL_RENDER_DRIVER=software both give the same pixels.
class SdlRenderer : public IRenderOut {
 public:
  // Draws into a renderer someone else owns (the window).
  SdlRenderer(SDL_Renderer* renderer, TextLayouter& text);
  // A software renderer on its own surface; null (with an error logged) when SDL refuses.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, TextLayouter& text);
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
  SDL_Texture* Texture(TextureId id) const;
  TextureId Add(SDL_Texture* texture);
  void Draw(const DrawList& list, const DrawCommand& c, int outHeight);
  void DrawTriangles(const DrawList& list, const DrawCommand& c, int outHeight);
  void DrawCircle(Vec2 centre, float rx, float ry, bool filled, int outHeight);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // set when off-screen: owned with the renderer
  bool owned_ = false;
  std::vector<SDL_Texture*> textures_;   // index = id - 1
  std::unique_ptr<SdlTextDrawer> text_;  // before the renderer goes: its textures belong to it
  std::vector<uint32_t> order_;
  std::vector<SDL_Vertex> meshVertices_;  // a triangles command in pixels, reused
  std::vector<int> meshIndices_;
};

}  // namespace eng
