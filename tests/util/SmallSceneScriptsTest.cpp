// Small scene scripts and helpers: render queues on renderers and particle renderers, the
// scrolling texture offset, the shake on particle hits, random mesh points and the threaded
// nearest-point texture resize.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "engine/Color.h"
#include "engine/DebugDraw.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/ParticleCollision.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "util/scene/ObjectShaker.h"
#include "util/scene/OnParticleCollisionShake.h"
#include "util/scene/SelectRandomMeshPoints.h"
#include "util/scene/SetRenderQueue.h"
#include "util/scene/SetRenderQueueParticles.h"
#include "util/scene/SmallSceneRecords.h"
#include "util/scene/TextureScale.h"
#include "util/scene/UVLerp.h"

namespace {

using Engine::GameObject;
using Engine::Material;
using Engine::Vector2;
using Engine::Vector3;

// Makes a new shader and a new material on each call, so materials in one test share nothing and
// start with a raw queue of -1, the value of a queue not yet set.
Material* PlainMaterial() { return Engine::Asset::Make<Material>(Engine::Asset::Make<Engine::Shader>("Plain")); }

class SetRenderQueueTest : public ::testing::Test {
 protected:
  TestRuntime t_;
};

TEST_F(SetRenderQueueTest, MissingListSetsNothingEmptyListSetsTheMainQueue) {
  struct Case {
    const char* label;
    std::optional<std::vector<int32_t>> queues;
    int first, second;
  };
  // A missing list and an empty list differ: the first leaves the materials alone, the second puts
  // the main queue on the first slot only. A list sets its slots one by one, and a slot beyond its
  // end stays at -1 and does not get the main queue.
  const std::vector<Case> cases{
      {"no list", std::nullopt, -1, -1},
      {"empty list", std::vector<int32_t>{}, 3100, -1},
      {"per slot", std::vector<int32_t>{2000, 2500}, 2000, 2500},
      {"shorter list", std::vector<int32_t>{2000}, 2000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Material* a = PlainMaterial();
    Material* b = PlainMaterial();
    GameObject* go = GameObject::Create("fx");
    go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({a, b});
    auto* s = go->AddComponent<SetRenderQueue>();
    // The fields are filled after the component is added, so the script has to read them when the
    // frame runs, not when it is created.
    s->queue = 3100;
    s->queues = c.queues;
    t_.Frames(1);
    EXPECT_EQ(a->rawRenderQueue(), c.first);
    EXPECT_EQ(b->rawRenderQueue(), c.second);
  }
}

TEST_F(SetRenderQueueTest, AppliesOnEveryChangeAndDestroysItsInstance) {
  Material* shared = PlainMaterial();
  GameObject* go = GameObject::Create("fx");
  auto* r = go->AddComponent<Engine::MeshRenderer>();
  r->SetSharedMaterials({shared});
  auto* s = go->AddComponent<SetRenderQueue>();
  s->queues = std::vector<int32_t>{};
  // Makes the script work on the renderer's own copy of the material, so that other users of the
  // shared one keep their queue.
  s->useSharedMaterial = false;
  t_.Frames(1);
  // Held through a Ref, which turns false once its object is destroyed. The check after the
  // script's end depends on that; a raw pointer could not tell.
  Engine::Ref<Material> instance = r->material();
  EXPECT_EQ(instance->rawRenderQueue(), 1) << "the default queue is applied in the first frame";
  EXPECT_EQ(shared->rawRenderQueue(), -1);
  // Changed between two frames without any call to the script, which has to notice the new value
  // by itself in the next frame.
  s->queue = 2450;
  t_.Frames(1);
  EXPECT_EQ(instance->rawRenderQueue(), 2450);
  Engine::Object::DestroyImmediate(s);
  EXPECT_FALSE(instance) << "the own instance goes with the script";
  EXPECT_TRUE(shared->rawRenderQueue() == -1);
}

TEST_F(SetRenderQueueTest, ParticleRenderersTakeTheQueuesOfTheirSlots) {
  Material* a = PlainMaterial();
  Material* b = PlainMaterial();
  GameObject* root = GameObject::Create("fx");
  GameObject* child = GameObject::Create("sparks");
  child->transform()->SetParent(root->transform(), false);
  // The renderer sits on the child while the script is added to the root, so it must be collected
  // from below.
  auto* pr = child->AddComponent<Engine::ParticleSystemRenderer>();
  pr->SetSharedMaterials({a, b});
  GameObject* hidden = GameObject::Create("hidden");
  hidden->transform()->SetParent(root->transform(), false);
  Material* c = PlainMaterial();
  hidden->AddComponent<Engine::ParticleSystemRenderer>()->SetSharedMaterials({c});
  // Has to happen before the script's first frame, since the state at collection decides whether a
  // renderer is included.
  hidden->SetActive(false);
  auto* s = root->AddComponent<SetRenderQueueParticles>();
  s->queue = 3000;
  t_.Frames(1);
  EXPECT_EQ(a->rawRenderQueue(), 3000);
  EXPECT_EQ(b->rawRenderQueue(), -1);
  EXPECT_EQ(c->rawRenderQueue(), -1) << "inactive renderers are not collected";
  // Three entries for two slots: the surplus one has no slot to go to and is ignored.
  s->queues = std::vector<int32_t>{3100, 3200, 3300};
  // The main queue changes in the same frame, yet it must not show on either slot while the list
  // has entries for them.
  s->queue = 1;
  t_.Frames(1);
  EXPECT_EQ(a->rawRenderQueue(), 3100);
  EXPECT_EQ(b->rawRenderQueue(), 3200);
}

TEST(UVLerpTest, SwingsFromMinToMaxAndBackEasingInAndOut) {
  // Each frame advances the time by 0.25 seconds, a quarter of one swing, so the frames fall on
  // the exact points listed below.
  TestRuntime t(0.25);
  Material* m = PlainMaterial();
  GameObject* go = GameObject::Create("water");
  auto* r = go->AddComponent<Engine::MeshRenderer>();
  r->SetSharedMaterials({m});
  auto* uv = go->AddComponent<UVLerp>();
  uv->uvAnimationRateMin = Vector2(0, 0);
  uv->uvAnimationRateMax = Vector2(1, 2);
  // Smooth step of 0.25 steps: 0.15625, 0.5, 0.84375, 1, then back.
  const std::vector<float> expected{0.15625f, 0.5f, 0.84375f, 1, 0.84375f, 0.5f, 0.15625f, 0, 0.15625f};
  std::vector<float> got;
  for (size_t i = 0; i < expected.size(); ++i) {
    t.Frames(1);
    got.push_back(uv->uvOffset.x);
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i], expected[i], 1e-5);
  }
  Material* instance = r->materials()[0];
  // The y maximum is 2, so y is twice the x value of the last frame: 2 * 0.15625. The shared
  // material below must still have no offset.
  EXPECT_NEAR(instance->GetTextureOffset("_MainTex").y, 0.3125f, 1e-5) << "written to the own instance";
  EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0, 0));
  // Had the time run on during the two frames, the offset would have moved on from 0.15625 to
  // 0.84375.
  r->SetEnabled(false);
  t.Frames(2);
  EXPECT_NEAR(uv->uvOffset.x, 0.15625f, 1e-5) << "stands still without an enabled renderer";
}

TEST(OnParticleCollisionShakeTest, AHitShakesTheTargetByPositionOnly) {
  TestRuntime t;
  GameObject* fx = GameObject::Create("fx");
  auto* ps = fx->AddComponent<Engine::ParticleSystem>();
  ps->collision().enabled = true;
  auto* shake = fx->AddComponent<OnParticleCollisionShake>();
  Engine::ParticleCollisions::Report(*ps, nullptr);  // no target: nothing
  GameObject* cam = GameObject::Create("cam");
  shake->cameraObj = cam;
  shake->shakeTime = 0.5f;
  shake->shakeIntensity = Vector3(1, 2, 3);
  Engine::ParticleCollisions::Report(*ps, GameObject::Create("wall"));
  // The camera object was created without a shaker, so finding one shows that the hit added it.
  auto* shaker = cam->GetComponent<ObjectShaker>();
  ASSERT_NE(shaker, nullptr);
  EXPECT_TRUE(shaker->IsShaking());
  // Rotation strength stays 0, while the position strength is the vector set on the script.
  EXPECT_EQ(shaker->intensityRot, 0);
  EXPECT_EQ(shaker->intensity, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(shaker->curve.Evaluate(0.5f), 1) << "no curve keys: full strength";
}

TEST(SmallSceneRecordsTest, RecordsHoldTheirValues) {
  RefInt r(7);
  r.i += 1;
  EXPECT_EQ(r.i, 8);
  // Nothing is checked after this call; it only has to return without a scene or a runtime.
  ReApplyShadersHack::ReApplyShaders();
  ScreenshotInfo info{"hat", "Items/hat", Vector3(0, 90, 0), Vector3(0, 1, 0)};
  EXPECT_EQ(info.assetPath, "Items/hat");
}

class SelectRandomMeshPointsTest : public ::testing::Test {
 protected:
  Engine::Mesh* RightTriangle() {
    auto* mesh = Engine::Asset::Make<Engine::Mesh>("tri");
    // The right angle lies at (2, 0) and the hypotenuse runs along y = x. A point is therefore
    // inside when 0 <= y <= x <= 2, which the tests below check with a small tolerance.
    mesh->SetVertices({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0)});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
  }
  TestRuntime t_;
};

TEST_F(SelectRandomMeshPointsTest, SurfacePointsStayInTheTriangle) {
  Engine::Mesh* mesh = RightTriangle();
  Engine::Random::InitState(11);
  int mirrored = 0;
  for (int i = 0; i < 2000; ++i) {
    // Cleared before each point, so the number of recorded drawings belongs to this one call.
    Engine::DebugDraw::Clear();
    const Vector3 p = SelectRandomMeshPoints::GetRandomPointOnSurface(*mesh, GameObject::Create("dbg")->transform());
    // Four recorded drawings are taken as the sign of a point that first fell outside the triangle
    // and was mirrored back. A change to what is drawn for debugging would break this count.
    if (Engine::DebugDraw::recorded().size() == 4) ++mirrored;
    ASSERT_GE(p.x, -1e-5f);
    ASSERT_LE(p.x, 2 + 1e-5f);
    ASSERT_GE(p.y, -1e-5f);
    ASSERT_LE(p.y, p.x + 1e-5f) << "above the hypotenuse: (" << p.x << ", " << p.y << ")";
    ASSERT_EQ(p.z, 0);
  }
  // Both kinds must turn up among the 2000 points, otherwise one of the two paths was not tested.
  EXPECT_GT(mirrored, 0);
  EXPECT_LT(mirrored, 2000);
  Engine::DebugDraw::Clear();
}

TEST_F(SelectRandomMeshPointsTest, InsidePointsAndCentre) {
  Engine::Mesh* mesh = RightTriangle();
  // The centre is the mean of the vertices: x is (0 + 2 + 2) / 3 and y is (0 + 0 + 2) / 3.
  EXPECT_EQ(SelectRandomMeshPoints::GetCenterPoint(*mesh), Vector3(4.0f / 3, 2.0f / 3, 0));
  // Starts inside the triangle, as 0.5 is below 1.5. The triangle is convex, so any point between
  // this one and the surface must be inside as well.
  const Vector3 from(1.5f, 0.5f, 0);
  for (int i = 0; i < 200; ++i) {
    const Vector3 p = SelectRandomMeshPoints::GetRandomPointInsideNonConvex(*mesh, from);
    ASSERT_LE(p.y, p.x + 1e-5f);
    const Vector3 q = SelectRandomMeshPoints::GetRandomPointInsideConvex(*mesh);
    ASSERT_LE(q.y, q.x + 1e-5f);
  }
  auto* empty = Engine::Asset::Make<Engine::Mesh>("empty");
  // Without vertices there is nothing to divide by or to choose from, and both calls answer the
  // zero vector.
  EXPECT_EQ(SelectRandomMeshPoints::GetCenterPoint(*empty), Vector3::zero());
  EXPECT_EQ(SelectRandomMeshPoints::GetRandomPointOnSurface(*empty), Vector3::zero());
}

// Pixels that name their own place: red = x, green = y.
std::vector<Engine::Color> Numbered(int w, int h) {
  // Stored row by row, so pixel (x, y) is at index y * w + x, the same order in which the tests
  // read the results.
  std::vector<Engine::Color> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f);
  return px;
}

TEST(TextureScaleTest, HalvingTakesEverySecondPixelOfEverySecondRowOnAnyThreadCount) {
  const std::vector<Engine::Color> src = Numbered(400, 300);
  // One thread means no split, while 7 and 64 do not divide the 150 rows evenly. Rows left over by
  // the division would show up as wrong pixels.
  for (int threads : {1, 2, 7, 64}) {
    SCOPED_TRACE(threads);
    const TextureScale::Pixels out = TextureScale::PointPixels(src, 400, 300, 200, 150, threads);
    ASSERT_EQ(out.size(), 200u * 150u);
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) {
        const Engine::Color c = out[static_cast<size_t>(y * 200 + x)];
        ASSERT_EQ(c.r, static_cast<float>(2 * x));
        ASSERT_EQ(c.g, static_cast<float>(2 * y));
      }
  }
  // Enlarging repeats pixels, because the source position is cut to a whole number: x * 2 / 4
  // gives 0, 0.5, 1 and 1.5, hence columns 0, 0, 1, 1, and y * 2 / 3 gives rows 0, 0, 1.
  const TextureScale::Pixels up = TextureScale::PointPixels(Numbered(2, 2), 2, 2, 4, 3, 3);
  const std::vector<float> xs{0, 0, 1, 1}, ys{0, 0, 1};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(up[static_cast<size_t>(y * 4 + x)].r, xs[static_cast<size_t>(x)]);
      EXPECT_EQ(up[static_cast<size_t>(y * 4 + x)].g, ys[static_cast<size_t>(y)]);
    }
  EXPECT_TRUE(TextureScale::PointPixels(src, 400, 300, 0, 10).empty());
  EXPECT_TRUE(TextureScale::PointPixels(src, 400, 400, 10, 10).empty()) << "fewer pixels than the size says";
}

TEST(TextureScaleTest, ResizesTheTextureInPlaceAndOneCallerAtATime) {
  TestRuntime t;
  // A float format is needed because the pixels hold coordinates up to 7, which a format limited
  // to 0 through 1 could not store.
  auto* tex = Engine::Asset::Make<Engine::Texture2D>(8, 6, Engine::TextureFormat::RGBAFloat, false);
  tex->SetPixels(Numbered(8, 6));
  tex->Apply();
  ASSERT_TRUE(TextureScale::Point(tex, 4, 3));
  EXPECT_EQ(tex->width(), 4);
  EXPECT_EQ(tex->height(), 3);
  const std::vector<Engine::Color> px = tex->GetPixels();
  // Both sides are halved, so target pixel (3, 2) comes from source pixel (6, 4).
  EXPECT_EQ(px[static_cast<size_t>(2 * 4 + 3)].r, 6);
  EXPECT_EQ(px[static_cast<size_t>(2 * 4 + 3)].g, 4);
  // A null texture and a zero width are refused with false.
  EXPECT_FALSE(TextureScale::Point(nullptr, 4, 3));
  EXPECT_FALSE(TextureScale::Point(tex, 0, 3));

  // Callers on several threads each get their own answer whole.
  const std::vector<Engine::Color> a = Numbered(64, 64);
  // Sized before the threads start, and each thread writes only its own element, so the vector
  // neither moves nor needs a lock.
  std::vector<TextureScale::Pixels> results(4);
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i)
    callers.emplace_back([&, i] { results[static_cast<size_t>(i)] = TextureScale::PointPixels(a, 64, 64, 16 + i, 16, 3); });
  // All callers must finish before the results are read, and before the local variables they refer
  // to go away.
  for (auto& c : callers) c.join();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& r = results[static_cast<size_t>(i)];
    // Each caller asked for a different width, from 16 to 19, so an answer mixed up between
    // callers would already differ in size.
    ASSERT_EQ(r.size(), static_cast<size_t>((16 + i) * 16));
    // The height is 16 for each caller, so the last row is 64 / 16 * 15 = 60. In x the value is
    // cut: for width 19 it is 60.63 and becomes 60.
    EXPECT_EQ(r.back().g, 60);
    EXPECT_EQ(r.back().r, 60);  // 64 / w × (w − 1) for w 16 to 19
  }
}

}  // namespace
