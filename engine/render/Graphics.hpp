#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/ArtLibrary.hpp"
#include "engine/render/LightPostProcess.hpp"
#include "engine/render/RenderStage.hpp"
#include "engine/render/TextureRegistry.hpp"

namespace eng {

class IRenderOut;

// The engine's picture: the art library (recipes and atlases), the texture registry, and the fixed
// chain of output stages every backend draws in the same order:
//   "World"     the scene through every camera that sees world layers, into a screen-sized target;
//   "Light"     the light map at a quarter of the screen's resolution (neutral white unless something
//               draws lights into it), multiplied over the world;
//   "Composite" the screen: the world target, the light map over it, then full-screen effects;
//   "Gui"       the interface through its own camera, straight over the composite (never clears).
// Drawers fill the stages in the output phase, and only for frames whose picture someone looks at; a
// host binds its picture output once (uploading what the registries hold) and renders every frame.
class Graphics {
 public:
  static constexpr int World = 0, Light = 1, Composite = 2, Gui = 3, StageCount = 4;
  static constexpr int LightDivisor = 4;

  Graphics();
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  ArtLibrary& Art() { return art_; }
  TextureRegistry& Textures() { return textures_; }
  RenderStage& Stage(int index) { return stages_.at(size_t(index)); }
  const RenderStage& Stage(int index) const { return stages_.at(size_t(index)); }
  // Null when no stage has that name.
  RenderStage* FindStage(std::string_view name);

  // The light map multiplies the world ("ENABLE_LIGHTMAP"); off ("DISABLE_LIGHTMAP"), the world shows
  // as drawn and the light stage is skipped.
  void SetLightMap(bool on) { lightMap_ = on; }
  bool LightMap() const { return lightMap_; }
  // Bleed and blur passes run over the light map once its lights are drawn (none by default).
  LightPostProcess& LightPost() { return lightPost_; }

  // Drawers run in increasing order (ties in the order they were added) while a frame is built.
  int AddDrawer(int order, std::function<void()> draw);
  void RemoveDrawer(int token);

  // The output phase: clears and sizes the stages; then, for a frame that will be looked at, runs the
  // drawers. The composite's view 0 spans the screen in pixels (origin bottom-left).
  void BeginFrame(int screenWidth, int screenHeight);
  void BuildFrame();
  bool Built() const { return built_; }
  // The light map's view of a world view: the same camera over the light map's pixels.
  OrthoView LightViewOf(const OrthoView& world) const;

  // The next picture rendered is also written to `path` as a PNG (a log line says whether it was).
  void SaveNextPicture(std::string path) { pendingPicture_ = std::move(path); }
  bool PicturePending() const { return !pendingPicture_.empty(); }

  // Uploads the art's atlas pages and every registered texture, and makes the stage targets.
  void Bind(IRenderOut& out);
  // Draws every stage into `out` (binding it first when it is not the bound output or when the
  // registries changed since).
  void Render(IRenderOut& out);

 private:
  struct Drawer {
    int token;
    int order;
    std::function<void()> draw;
  };
  void MakeTargets(IRenderOut& out);
  void AddComposite();
  void PostProcessLight(IRenderOut& out);

  ArtLibrary art_;
  TextureRegistry textures_;
  std::array<RenderStage, StageCount> stages_;
  std::vector<Drawer> drawers_;
  int nextToken_ = 1;
  bool lightMap_ = true;
  LightPostProcess lightPost_;
  TextureId lightTemp_ = 0;  // the light map's partner in post-processing
  std::string pendingPicture_;
  bool built_ = false;
  bool neutralLight_ = true;  // nothing drew lights this frame
  int screenWidth_ = 0, screenHeight_ = 0;
  uint32_t worldCopy_ = 0, lightCopy_ = 0;
  IRenderOut* bound_ = nullptr;
  uint64_t boundArt_ = 0, boundTextures_ = 0;
  int targetsWidth_ = 0, targetsHeight_ = 0;
};

}  // namespace eng
