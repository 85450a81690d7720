/*
 * Checks how material properties change the draw commands of a single sprite. Every case sets at
 * most one property on fresh props, lets the context turn them into a paint, draws sprite 0 with
 * it and reads the commands back from the list. No picture is made: the null output just takes the
 * uploads of art and textures.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/NullRenderOut.hpp"
#include "engine/render/MaterialProps.hpp"
#include "game/effects/DrawContext.hpp"

namespace quarn {
namespace {

// The material properties a drawer honours, turned into the paint of one sprite and drawn.
TEST(DrawContextTest, MaterialPropertiesBecomeTintOpacityCutAndFlash) {
  eng::ArtLibrary art;
  art.Build();  // the placeholder sprite alone
  eng::TextureRegistry textures;
  // Two RGBA pixels side by side: a near-black red and (250, 40, 30). The second is the brighter,
  // so it's the colour the flash case expects.
  textures.Add("ramp_red", 2, 1, {10, 0, 0, 255, 250, 40, 30, 255});
  eng::NullRenderOut out(64, 64);
  art.Upload(out);
  textures.Upload(out);
  MaterialNames names;
  eng::DrawList list;
  DrawContext ctx;
  ctx.list = &list;
  ctx.art = &art;
  ctx.textures = &textures;
  ctx.names = &names;
  struct Case {
    const char* what;
    void (*set)(eng::MaterialProps&, const MaterialNames&, int ramp);
    eng::Rgba tint;
    float heightShare;
    size_t commands;  // a flash adds two passes of added light
  };
  // Opacity ends up in the tint's alpha: a blend of 0.5 gives 0.5 * 255 = 127.5, expected as 128.
  const Case cases[] = {
      {"nothing set", [](eng::MaterialProps&, const MaterialNames&, int) {}, {255, 255, 255, 255}, 1, 1},
      {"_TintColor multiplies",
       [](eng::MaterialProps& p, const MaterialNames& n, int) {
         p.SetColor(n.tintColor, {128, 255, 0, 255});
       },
       {128, 255, 0, 255},
       1,
       1},
      {"_Blend fades",
       [](eng::MaterialProps& p, const MaterialNames& n, int) { p.SetFloat(n.blend, 0.5f); },
       {255, 255, 255, 128},
       1,
       1},
      {"_CutVal keeps the bottom share",
       [](eng::MaterialProps& p, const MaterialNames& n, int) { p.SetFloat(n.cutVal, 0.25f); },
       {255, 255, 255, 255},
       0.25f,
       1},
      {"_LightRamp flashes in the ramp's brightest colour",
       [](eng::MaterialProps& p, const MaterialNames& n, int ramp) { p.SetTexture(n.lightRamp, ramp); },
       {255, 255, 255, 255},
       1,
       3},
  };
  for (const Case& c : cases) {
    // The list is emptied for every case, so Commands()[0] is this case's base sprite; the view is
    // added anew and its index passed on.
    list.Clear();
    const int view = list.AddView(eng::OrthoView{});
    ctx.view = view;
    eng::MaterialProps props;
    c.set(props, names, textures.Find("ramp_red"));
    Paint paint;
    ctx.Apply(props, paint);
    ctx.Sprite(0, {0, 0}, {1, 1}, 2, 0, paint);
    ASSERT_EQ(list.Commands().size(), c.commands) << c.what;
    const eng::DrawCommand& base = list.Commands()[0];
    EXPECT_EQ(base.style.color, c.tint) << c.what;
    // The base command's b.y is the drawn height: with a cut of 0.25 a quarter of the sprite's own
    // height remains, otherwise all of it.
    EXPECT_NEAR(base.b.y, art.Sprite(0).size.y * c.heightShare, 1e-5f) << c.what;
    if (c.commands == 3) {
      EXPECT_EQ(list.Commands()[1].style.blend, eng::BlendMode::Additive);
      EXPECT_EQ(list.Commands()[1].style.color, (eng::Rgba{250, 40, 30, 255}));
    }
  }
}

}  // namespace
}  // namespace quarn
