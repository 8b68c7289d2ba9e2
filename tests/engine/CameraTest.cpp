/*
 * Checks a camera's conversions between world, viewport and screen space, its visibility test, its
 * output size and the choice of main camera. Each test sets up the runtime before creating cameras
 * on fresh objects, then compares results with numbers worked out by hand. Those numbers rest on a
 * 1920 x 1080 screen, a 60 degree vertical field and clip planes at 0.3 and 1000, unless a test
 * changes them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
// The tolerance is absolute and applies to each axis alone. For screen and viewport points z is
// the depth in world units, not a pixel value.
void ExpectPoint(Vector3 actual, Vector3 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

Camera* MakeCamera(const char* name, Vector3 position = {}) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  return go->AddComponent<Camera>();
}
}  // namespace

TEST(CameraTest, PerspectiveConversionsOnFullHd) {
  TestRuntime t;
  Camera* cam = MakeCamera("cam");
  EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 1920, 1080));
  const float tan30 = std::tan(30.0f * Mathf::Deg2Rad);
  struct Case {
    const char* what;
    Vector3 world;
    Vector3 screen;
  };
  // Half the visible height is depth * tan30, about 11.55 at depth 20, and the half width is 16/9
  // of that, about 20.53. The product runs left to right in float, so 16 / 9 is never an integer
  // division.
  const Case cases[] = {
      {"centre", {0, 0, 10}, {960, 540, 10}},
      {"top edge", {0, 10 * tan30, 10}, {960, 1080, 10}},
      {"bottom-left corner", {-20 * tan30 * 16 / 9, -20 * tan30, 20}, {0, 0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectPoint(cam->WorldToScreenPoint(c.world), c.screen, 2e-3f);
    ExpectPoint(cam->ScreenToWorldPoint(c.screen), c.world, 2e-3f);
  }
  const Ray ray = cam->ScreenPointToRay({960, 540, 0});
  // The ray starts on the near plane, not at the camera's position.
  ExpectPoint(ray.origin, {0, 0, 0.3f}, 1e-5f);
  ExpectPoint(ray.direction, {0, 0, 1}, 1e-5f);
  ExpectPoint(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
  ExpectPoint(cam->ViewportToScreenPoint({0.25f, 0.75f, 3}), {480, 810, 3});

  // The rect is a fraction of the screen: the right half starts at pixel 960 and its centre is 960
  // + 480 = 1440. Viewport coordinates count within this rect, so 1440 maps back to 0.5.
  cam->rect = Rect(0.5f, 0, 0.5f, 1);
  EXPECT_EQ(cam->pixelRect(), Rect(960, 0, 960, 1080));
  ExpectPoint(cam->WorldToScreenPoint({0, 0, 10}), {1440, 540, 10});
  ExpectPoint(cam->ScreenToViewportPoint({1440, 540, 0}), {0.5f, 0.5f, 0});
}

TEST(CameraTest, TurnedCameraAndOrthographicConversions) {
  TestRuntime t;
  Camera* cam = MakeCamera("cam", {5, 0, 0});
  cam->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looks along +x
  ExpectPoint(cam->WorldToScreenPoint({15, 0, 0}), {960, 540, 10});
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, 0}).z, 0.0f);  // behind the camera: negative depth
  ExpectPoint(cam->ScreenPointToRay({960, 540, 0}).direction, {1, 0, 0}, 1e-5f);

  Camera* ortho = MakeCamera("ortho", {0, 0, -10});
  ortho->orthographic = true;
  ortho->orthographicSize = 5;
  // The orthographic size is half the height, so the half width is 5 * 16 / 9 = 8.888889. Depth 10
  // from z = -10 lands on z = 0.
  ExpectPoint(ortho->ViewportToWorldPoint({1, 1, 10}), {8.888889f, 5, 0}, 1e-4f);
  ExpectPoint(ortho->WorldToViewportPoint({8.888889f, 5, 0}), {1, 1, 10}, 1e-4f);
  ExpectPoint(ortho->WorldToScreenPoint({8.888889f, 5, 0}), {1920, 1080, 10}, 1e-2f);
  // Without perspective, distance alters only the depth: 30 + 10 = 40.
  ExpectPoint(ortho->WorldToScreenPoint({0, 0, 30}), {960, 540, 40}, 1e-3f);
  const Ray r = ortho->ViewportPointToRay({1, 0, 0});
  // Bottom-right corner on the near plane: -10 + 0.3 = -9.7.
  ExpectPoint(r.origin, {8.888889f, -5, -9.7f}, 1e-4f);
  ExpectPoint(r.direction, {0, 0, 1}, 1e-5f);
}

TEST(CameraTest, ViewTestOfBounds) {
  TestRuntime t;
  Camera* cam = MakeCamera("cam");
  struct Case {
    const char* what;
    Bounds bounds;
    bool visible;
  };
  // At depth 10 the left edge lies near x = -10.26, so the third box straddles it while the one at
  // -40 is clear of it. The last box surrounds the camera and must count as visible although its
  // centre lies before the near plane.
  const Case cases[] = {
      {"in front", Bounds({0, 0, 10}, {1, 1, 1}), true},
      {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
      {"half inside the left edge", Bounds({-10 * 0.57735f * 16 / 9, 0, 10}, {2, 2, 2}), true},
      {"wholly left", Bounds({-40, 0, 10}, {2, 2, 2}), false},
      {"beyond the far plane", Bounds({0, 0, 1100}, {2, 2, 2}), false},
      {"around the camera", Bounds({0, 0, 0}, {4, 4, 4}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cam->IsVisible(c.bounds), c.visible);
  }
  const auto planes = cam->FrustumPlanes();
  EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 0, 0.3f}), 0.0f, 1e-4f);  // near plane
  EXPECT_NEAR(planes[5].GetDistanceToPoint({0, 0, 1000}), 0.0f, 1e-2f);  // far plane
}

TEST(CameraTest, ResolutionTargetsAndTheMainCamera) {
  TestRuntime t;
  Camera* cam = MakeCamera("cam");
  Screen::SetSize(1280, 720);
  EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 1280, 720));
  EXPECT_EQ(cam->pixelWidth(), 1280);
  RenderTexture rt(64, 32, 24);
  cam->SetTargetTexture(&rt);
  EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 64, 32));
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  cam->SetAspect(1.5f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
  cam->ResetAspect();
  // A set aspect overrides the target's 64 / 32 until it is reset.
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);

  EXPECT_EQ(Camera::main(), nullptr);  // none tagged
  Camera* other = MakeCamera("other");
  other->gameObject()->SetTag("MainCamera");
  cam->gameObject()->SetTag("MainCamera");
  // The camera created first wins, even though it was tagged second.
  EXPECT_EQ(Camera::main(), cam);  // the first enabled
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  other->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST(CameraTest, CachedViewFollowsPoseLensAndScreenChanges) {
  TestRuntime t;
  GameObject* rig = GameObject::Create("rig");
  Camera* cam = MakeCamera("cam");
  cam->transform()->SetParent(rig->transform(), false);
  // Converting before each change gives a cached view the chance to go stale, so a missed refresh
  // would show in the next expectation.
  ExpectPoint(cam->WorldToScreenPoint({0, 0, 10}), {960, 540, 10});
  rig->transform()->SetPosition({0, 0, -10});  // the parent moves the camera
  ExpectPoint(cam->WorldToScreenPoint({0, 0, 10}), {960, 540, 20});
  EXPECT_FALSE(cam->IsVisible(Bounds({0, 0, -15}, {1, 1, 1})));
  rig->transform()->SetPosition({0, 0, -20});
  // From z = -20 the box at -15 is 5 in front; from -10 it was 5 behind.
  EXPECT_TRUE(cam->IsVisible(Bounds({0, 0, -15}, {1, 1, 1})));
  const float tan30 = std::tan(30.0f * Mathf::Deg2Rad);
  cam->fieldOfView = 90;  // tan 45° = 1: the old top edge now lands lower
  // At depth 30 the half height is now 30, so a point 17.32 up lands at 540 + 540 * 0.577, about
  // 852.
  ExpectPoint(cam->WorldToScreenPoint({0, 30 * tan30, 10}), {960, 540 + 540 * tan30, 30}, 2e-3f);
  Screen::SetSize(800, 600);
  ExpectPoint(cam->WorldToScreenPoint({0, 0, 10}), {400, 300, 30});
  ExpectPoint(cam->ScreenToWorldPoint({400, 300, 30}), {0, 0, 10});
}
