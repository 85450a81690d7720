#include <gtest/gtest.h>

#include "engine/render/CameraMath.hpp"

namespace eng {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

CameraMath MakeCamera(float width, float height, float size, Vec3 position) {
  CameraMath cam;
  cam.SetPixelRect({0, 0, width, height});
  cam.SetOrthographicSize(size);
  cam.SetPosition(position);
  return cam;
}

struct Screen {
  float width, height;
};
const Screen kScreens[] = {{1080, 1920}, {1920, 1080}, {800, 800}, {540, 960}};

TEST(CameraMath, ViewportAndScreenAtSeveralAspects) {
  for (const Screen& s : kScreens) {
    CameraMath cam = MakeCamera(s.width, s.height, 6, {2, -30, -10});
    float aspect = s.width / s.height;
    EXPECT_FLOAT_EQ(cam.Aspect(), aspect);
    // Centre, corners and the depth along forward.
    ExpectNear(cam.WorldToViewport({2, -30, 0}), {0.5f, 0.5f, 10});
    ExpectNear(cam.ViewportToWorld({0, 0, 10}), {2 - 6 * aspect, -36, 0});
    ExpectNear(cam.ViewportToWorld({1, 1, 5}), {2 + 6 * aspect, -24, -5});
    // Bottom-left pixel origin, y up: the top edge of the world view is the top row of pixels.
    ExpectNear(cam.WorldToScreen({2 + 6 * aspect, -24, 0}), {s.width, s.height, 10});
    ExpectNear(cam.WorldToScreen({2, -36, 0}), {s.width / 2, 0, 10});
    ExpectNear(cam.ScreenToWorld({0, s.height, 10}), {2 - 6 * aspect, -24, 0});
    // Round trips.
    const Vec3 worlds[] = {{0, 0, 0}, {-3.5f, -28, 4}, {7, -40, 1}};
    for (Vec3 w : worlds) {
      ExpectNear(cam.ScreenToWorld(cam.WorldToScreen(w)), w);
      ExpectNear(cam.ViewportToWorld(cam.WorldToViewport(w)), w);
    }
    const Vec3 pixels[] = {{0, 0, 1}, {s.width * 0.3f, s.height * 0.9f, 20}, {s.width, s.height, 0.3f}};
    for (Vec3 p : pixels) ExpectNear(cam.WorldToScreen(cam.ScreenToWorld(p)), p);
  }
}

TEST(CameraMath, PixelRectOffsetAndExplicitAspect) {
  CameraMath cam = MakeCamera(0, 0, 5, {0, 0, -10});
  cam.SetPixelRect({100, 50, 400, 200});  // a camera drawing to part of the window
  ExpectNear(cam.WorldToScreen({0, 0, 0}), {300, 150, 10});
  ExpectNear(cam.WorldToScreen({-10, -5, 0}), {100, 50, 10});
  ExpectNear(cam.ScreenToWorld({500, 250, 10}), {10, 5, 0});
  cam.SetAspect(1);
  EXPECT_FLOAT_EQ(cam.HalfWidth(), 5);
  ExpectNear(cam.ScreenToWorld({500, 250, 10}), {5, 5, 0});
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.Aspect(), 2);
  // A minimised window has no area; the camera keeps giving finite answers.
  cam.SetPixelRect({0, 0, 0, 0});
  EXPECT_FLOAT_EQ(cam.Aspect(), 1);
  EXPECT_TRUE(std::isfinite(cam.WorldToViewport({1, 1, 0}).x));
}

TEST(CameraMath, RotatedCameraConvertsThroughItsOwnAxes) {
  CameraMath cam = MakeCamera(1000, 500, 2, {0, 0, 0});
  cam.SetRotation(Quat::AngleAxis(90, {0, 1, 0}));  // looks along +x; its right is -z
  ExpectNear(cam.Forward(), {1, 0, 0});
  ExpectNear(cam.WorldToViewport({3, 0, 0}), {0.5f, 0.5f, 3});
  ExpectNear(cam.WorldToViewport({3, 2, -4}), {1, 1, 3});
  ExpectNear(cam.ViewportToWorld({1, 0.5f, 3}), {3, 0, -4});
  ExpectNear(cam.ViewportToWorld(cam.WorldToViewport({1, 2, 3})), {1, 2, 3});
}

TEST(CameraMath, ScreenRaysStartOnTheNearPlaneAndRunForward) {
  for (const Screen& s : kScreens) {
    CameraMath cam = MakeCamera(s.width, s.height, 5, {1, 2, -10});
    cam.SetClipPlanes(0.5f, 50);
    CameraMath::Ray ray = cam.ScreenPointToRay({s.width * 0.75f, s.height * 0.25f});
    ExpectNear(ray.Direction, {0, 0, 1});
    ExpectNear(ray.Origin, cam.ScreenToWorld({s.width * 0.75f, s.height * 0.25f, 0.5f}));
    // Every point on the ray maps back to the same pixel: picking is a point test for an ortho camera.
    ExpectNear(cam.WorldToScreen(ray.GetPoint(7)), {s.width * 0.75f, s.height * 0.25f, 7.5f});
  }
  CameraMath tilted = MakeCamera(100, 100, 1, {});
  tilted.SetRotation(Quat::AngleAxis(-90, {1, 0, 0}));  // looking straight up
  ExpectNear(tilted.ViewportPointToRay({0.5f, 0.5f}).Direction, {0, 1, 0});
}

TEST(CameraMath, ViewBoundsAndVisibility) {
  CameraMath cam = MakeCamera(1080, 1920, 8, {0, -20, -10});
  cam.SetClipPlanes(1, 100);
  float hw = 8 * 1080.0f / 1920.0f;
  Bounds view = cam.ViewBounds();
  ExpectNear(view.Min(), {-hw, -28, -9});
  ExpectNear(view.Max(), {hw, -12, 90});

  struct Case {
    Bounds box;
    bool visible;
  } cases[] = {
      {Bounds({0, -20, 0}, {1, 1, 1}), true},
      {Bounds({0, -12.5f, 0}, {1, 1, 1}), true},   // straddles the top edge
      {Bounds({0, -11.4f, 0}, {1, 1, 1}), false},  // just above it
      {Bounds({hw + 0.49f, -20, 0}, {1, 1, 1}), true},
      {Bounds({hw + 0.51f, -20, 0}, {1, 1, 1}), false},  // just beyond the side, on a narrow screen
      {Bounds({0, -20, -10}, {1, 1, 1}), false},         // behind the near plane
      {Bounds({0, -20, 200}, {1, 1, 1}), false},         // past the far plane
      {Bounds({0, -20, 0}, {100, 100, 100}), true},      // around the whole view
  };
  for (const Case& c : cases)
    EXPECT_EQ(cam.IsVisible(c.box), c.visible) << c.box.Center.x << "," << c.box.Center.y;

  // A rolled camera sees along its own axes: a landscape view turned on its side.
  CameraMath rolled = MakeCamera(2000, 1000, 1, {0, 0, -10});
  rolled.SetRotation(Quat::AngleAxis(90, {0, 0, 1}));
  EXPECT_TRUE(rolled.IsVisible(Bounds({0, 1.8f, 0}, {0.1f, 0.1f, 0.1f})));
  EXPECT_FALSE(rolled.IsVisible(Bounds({1.8f, 0, 0}, {0.1f, 0.1f, 0.1f})));
  ExpectNear(rolled.ViewBounds().Max(), {1, 2, 990});
}

TEST(CameraMath, MatricesAgreeWithTheConversions) {
  CameraMath cam = MakeCamera(1080, 1920, 6, {3, -7, -10});
  cam.SetRotation(Quat::Euler(0, 0, 20));
  cam.SetClipPlanes(0.3f, 50);
  Mat4 viewProj = cam.ProjectionMatrix() * cam.WorldToCameraMatrix();
  const Vec3 worlds[] = {{3, -7, 0}, {1, -2, 5}, {6, -10, 30}};
  for (Vec3 w : worlds) {
    Vec3 ndc = viewProj.MultiplyPoint(w);
    Vec3 vp = cam.WorldToViewport(w);
    EXPECT_NEAR(ndc.x, vp.x * 2 - 1, 1e-4f);
    EXPECT_NEAR(ndc.y, vp.y * 2 - 1, 1e-4f);
  }
  EXPECT_NEAR(viewProj.MultiplyPoint(cam.ViewportToWorld({0.5f, 0.5f, 0.3f})).z, -1, 1e-4f);
  EXPECT_NEAR(viewProj.MultiplyPoint(cam.ViewportToWorld({0.5f, 0.5f, 50})).z, 1, 1e-4f);
}

}  // namespace
}  // namespace eng
