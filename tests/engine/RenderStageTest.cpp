/*
 * Checks when and in which order cameras render within a frame, and how render textures live, are
 * pooled and die. Cameras with a target draw after LateUpdate and before routines waiting for the
 * end of the frame resume, so the tests observe them through hooks, through such a routine or by
 * reading the texture after t.Frames. The hooks are shared by all cameras and outlast a test's
 * locals, so a test that adds one removes it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/GameObject.h"
#include "engine/RenderStage.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "support/RoutineHost.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
// The solid background marks the texture, so a single pixel tells which camera cleared it last.
// Cameras with a lower depth render first.
Camera* TargetCamera(const char* name, RenderTexture* rt, float depth, Color background) {
  Camera* c = GameObject::Create(name)->AddComponent<Camera>();
  c->SetTargetTexture(rt);
  c->depth = depth;
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = background;
  return c;
}

// Resumes after the cameras have rendered and copies the pixels out. Both pointers are used after
// the wait, so the texture and the vector must outlive the routine.
Routine ReadAfterEndOfFrame(RenderTexture* rt, std::vector<Color32>* out) {
  co_yield WaitForEndOfFrame{};
  *out = rt->ReadPixels({0, 0, rt->width(), rt->height()});
}

class LatePoseReader : public Behaviour {
  KVRT_TYPE(LatePoseReader, Behaviour, "Tests.LatePoseReader")

 public:
  // Must be set before the first frame, because LateUpdate uses it without a check.
  Transform* watched = nullptr;
  std::vector<float> seen;

 protected:
  void LateUpdate() override { seen.push_back(watched->position().x); }
};
}  // namespace

TEST(RenderStageTest, TargetCameraClearsItsTextureBeforeTheEndOfFrame) {
  TestRuntime t;
  RenderTexture rt(64, 32, 24);
  Camera* cam = TargetCamera("cam", &rt, 0, Color(0.5f, 0.3f, 1.0f, 1.0f));
  EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 64, 32));
  std::vector<Color32> pixels;
  TestSupport::RoutineHost::Create()->StartCoroutine(ReadAfterEndOfFrame(&rt, &pixels));
  t.Frames(1);
  ASSERT_EQ(pixels.size(), 64u * 32u);
  // 0.5 × 255 = 127.5 gives 128 and 0.3 × 255 = 76.5 gives 76, as halves go to the even number.
  EXPECT_EQ(pixels.front(), (Color32{128, 76, 255, 255}));
  EXPECT_EQ(pixels.back(), (Color32{128, 76, 255, 255}));
  // Depth-only clears keep what was there.
  cam->clearFlags = CameraClearFlags::Depth;
  rt.SetPixel(3, 4, Color32{1, 2, 3, 4});
  t.Frames(1);
  EXPECT_EQ(rt.GetPixel(3, 4), (Color32{1, 2, 3, 4}));
}

TEST(RenderStageTest, CamerasWithTargetsRenderByDepthAndScreenCamerasDrawNothing) {
  TestRuntime t;
  RenderTexture a(4, 4, 0), b(4, 4, 0);
  // Made first but with the higher depth, so making order and rendering order differ.
  TargetCamera("late", &a, 5, Color::red());
  TargetCamera("early", &b, -1, Color::blue());
  Camera* screen = GameObject::Create("screen")->AddComponent<Camera>();
  // Shares a texture with "early" and would come after it. Were a disabled camera rendered, b
  // would end up green and not blue.
  TargetCamera("off", &b, 0, Color::green())->SetEnabled(false);
  std::vector<std::string> order;
  const auto pre = Camera::onPreRender().Add([&](Camera& c) { order.push_back("pre " + c.gameObject()->name()); });
  const auto draw = RenderStage::drawHook().Add([&](Camera& c, RenderTexture& rt) {
    order.push_back("draw " + c.gameObject()->name() + " " + std::to_string(rt.width()));
  });
  const auto post = Camera::onPostRender().Add([&](Camera& c) { order.push_back("post " + c.gameObject()->name()); });
  t.Frames(1);
  Camera::onPreRender().Remove(pre);
  RenderStage::drawHook().Remove(draw);
  Camera::onPostRender().Remove(post);
  // The camera without a target appears in none of the three events.
  EXPECT_EQ(order, (std::vector<std::string>{"pre early", "draw early 4", "post early", "pre late", "draw late 4",
                                             "post late"}));
  EXPECT_EQ(b.GetPixel(0, 0), Color32(Color::blue()));
  EXPECT_EQ(screen->targetTexture(), nullptr);
}

TEST(RenderStageTest, AHookThatThrowsIsLoggedAndTheOtherCamerasRender) {
  TestRuntime t;
  RenderTexture a(2, 2, 0), b(2, 2, 0);
  TargetCamera("first", &a, 0, Color::red());
  TargetCamera("second", &b, 1, Color::green());
  const auto pre = Camera::onPreRender().Add([](Camera& c) {
    if (c.gameObject()->name() == "first") throw std::runtime_error("hook failed");
  });
  t.Frames(1);
  Camera::onPreRender().Remove(pre);
  EXPECT_EQ(b.GetPixel(1, 1), Color32(Color::green()));
  // The exception came before the first camera had cleared its target, and the rest of that
  // camera's rendering was skipped, so its texture was not even created.
  EXPECT_FALSE(a.IsCreated());
  EXPECT_TRUE(t.log().Contains("hook failed"));
}

TEST(RenderStageTest, BrainsRunAfterLateUpdateSoLateUpdateSeesThePreviousPose) {
  TestRuntime t;
  GameObject* camGo = GameObject::Create("cam");
  camGo->AddComponent<Camera>();
  camGo->AddComponent<CameraBrain>();
  GameObject* vgo = GameObject::Create("v");
  VirtualCamera* v = vgo->AddComponent<VirtualCamera>();
  // With no body or aim behaviour the virtual camera passes on its own transform's pose, so
  // positions can be compared exactly.
  v->body = BodyMode::None;
  v->aim = AimMode::None;
  auto* reader = GameObject::Create("reader")->AddComponent<LatePoseReader>();
  reader->watched = camGo->transform();
  vgo->transform()->SetPosition({1, 0, 0});
  t.Frames(1);
  vgo->transform()->SetPosition({2, 0, 0});
  t.Frames(1);
  // In the first frame LateUpdate sees the camera at 0 and the brain then moves it to 1; in the
  // second it sees 1 and the brain moves it to 2.
  EXPECT_EQ(reader->seen, (std::vector<float>{0, 1}));
  EXPECT_FLOAT_EQ(camGo->transform()->position().x, 2);
}

TEST(RenderTextureTest, TemporaryPoolByDescriptionAndTheActiveTexture) {
  TestRuntime t;
  RenderTexture* first = RenderTexture::GetTemporary(32, 32, 24);
  RenderTexture* other = RenderTexture::GetTemporary(32, 32, 24);
  EXPECT_NE(first, other);  // in use: a second one
  RenderTexture::ReleaseTemporary(first);
  EXPECT_EQ(RenderTexture::GetTemporary(32, 32, 24), first);  // same description: reused
  // A different height is a different description, so this makes a third texture. It is not
  // released, and it is the one left after the 20 frames.
  EXPECT_NE(RenderTexture::GetTemporary(32, 16, 24), first);
  RenderTexture::ReleaseTemporary(first);
  RenderTexture::ReleaseTemporary(other);
  RenderTexture::SetActive(first);
  EXPECT_EQ(RenderTexture::active(), first);
  EXPECT_EQ(RenderTexture::TemporaryCount(), 3u);
  t.Frames(20);  // released ones unused for 15 frames go; the one still in use stays
  EXPECT_EQ(RenderTexture::TemporaryCount(), 1u);
  // The active texture was one of those dropped, and the active pointer must not be left dangling.
  EXPECT_EQ(RenderTexture::active(), nullptr);

  // Sizes below 1 are raised to 1, and the depth of 7 becomes 24.
  RenderTexture rt(0, -5, 7, RenderTextureFormat::ARGB32);
  EXPECT_EQ(rt.width(), 1);
  EXPECT_EQ(rt.height(), 1);
  EXPECT_EQ(rt.depth(), 24);
  EXPECT_FALSE(rt.IsCreated());
  EXPECT_TRUE(rt.ReadPixels({0, 0, 1, 1}).empty());
  rt.Create();
  rt.SetWidth(8);  // a size change releases the pixels
  EXPECT_FALSE(rt.IsCreated());
  // Writing a pixel brings the storage back; otherwise the read below would be empty, as it was
  // before Create. The rectangle covers x 6 to 15 and y −3 to 0, of which only (6, 0) and (7, 0)
  // lie inside the 8 × 1 texture.
  rt.SetPixel(7, 0, Color32{9, 9, 9, 9});
  EXPECT_EQ(rt.ReadPixels({6, -3, 10, 4}).size(), 2u);  // clipped to the texture
}

TEST(RenderStageTest, ADestroyedTargetLeavesTheCameraOnTheScreen) {
  TestRuntime t;
  auto rt = std::make_unique<RenderTexture>(64, 32, 24);
  Camera* cam = TargetCamera("cam", rt.get(), 0, Color::red());
  t.Frames(1);
  EXPECT_TRUE(rt->IsCreated());
  // Destroys the texture while the camera still refers to it. The camera must then report no
  // target and the screen's size, and the next frame must run without an exception.
  rt.reset();
  EXPECT_EQ(cam->targetTexture(), nullptr);
  EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 1920, 1080));
  t.Frames(1);
  EXPECT_EQ(t.log().Count("", LogLevel::Exception), 0u) << t.log().Dump();
}
