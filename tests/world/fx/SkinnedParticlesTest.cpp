// Surface particles: particle and point counts from area and density under the cap, texture
// size and thread groups, the two-bone pick and the shared bone index map, the billboard quad,
// the renderer check's timing, the skin rows of the shared bone pass, the bone clamp, empty
// meshes, and the GPU records byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "actors/fx/SkinnedParticles.h"
#include "engine/ComputeShader.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/RenderStage.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/fx/EffectLayers.h"

namespace {

using Engine::GameObject;
using Engine::Mesh;
using Engine::Vector3;
using Engine::Vector4;

// Checks surface particles from mesh sampling to the indirect draw, comparing counts, bone
// indices, skin rows and raw buffer bytes. The fixture builds an effect and its target renderers,
// then either runs frames, so that late updates do the renderer check, build and dispatch, or
// calls Activate to build at once. Sampling, triangle picking, filtering and the quad are also
// called on their own. Static state outlives one effect, so the fixture resets it after each test.
// Buffers are turned into hex strings so a mismatch in layout can be read from the failure text.
std::string ParticleHex(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Stops at the end of the buffer, so one that is too short gives a shorter string and a failed
  // comparison, not a read past the end.
  for (size_t i = from; i < from + count && i < bytes.size(); ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// A 1 × h rectangle in the x-y plane: area h.
Mesh* ParticleRect(float h) {
  // Two triangles of area h/2 each, which lets a test choose the particle count through the height
  // alone.
  auto* mesh = Engine::Asset::Make<Mesh>("Rect");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, h, 0}, {0, h, 0}});
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  return mesh;
}

class SkinnedParticlesTest : public ::testing::Test {
 protected:
  // The hook captures this fixture and has to be removed before it goes. The body runs before the
  // members are destroyed, so t_ is still there for both calls; hook_ at 0 means none was added.
  ~SkinnedParticlesTest() override {
    if (hook_) Engine::RenderStage::beforeRender().Remove(hook_);
    SkinnedParticles::ResetStaticData();
  }
  // An interval of 1 makes each late update a renderer check, so the instance is built in the
  // first frame. Tests of the timing pass a larger one.
  SkinnedParticles* Effect(int interval = 1) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* fx = GameObject::Create("Glitter");
    fx->transform()->SetParent(holder->transform(), false);
    auto* p = fx->AddComponent<SkinnedParticles>();
    p->computeShader = Engine::Asset::Make<Engine::ComputeShader>("ParticleUpdate", std::vector<std::string>{"CSUpdate"});
    p->particleMaterial = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Particle Quad"));
    p->rendererCheckInterval = interval;
    return p;
  }
  // The mesh goes on a separate filter component, as a plain renderer holds none itself.
  Engine::MeshRenderer* Plain(Mesh* mesh) {
    GameObject* g = GameObject::Create("Plain");
    g->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    return g->AddComponent<Engine::MeshRenderer>();
  }
  // A skinned triangle whose vertices all carry `weight`, with `bones` bone slots (nullptr where
  // `present` says no).
  Engine::SkinnedMeshRenderer* Skinned(Engine::BoneWeight weight, std::vector<bool> present) {
    auto* mesh = Engine::Asset::Make<Mesh>("Tri");
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    mesh->SetTriangles({0, 1, 2});
    mesh->SetBoneWeights({weight, weight, weight});
    // Identity bind poses, one per slot, make each skin matrix equal to the bone's own transform,
    // so expected rows can be read off its position.
    std::vector<Engine::Matrix4x4> poses(present.size(), Engine::Matrix4x4::identity());
    mesh->SetBindposes(poses);
    GameObject* g = GameObject::Create("Skin");
    auto* r = g->AddComponent<Engine::SkinnedMeshRenderer>();
    r->SetSharedMesh(mesh);
    std::vector<Engine::Transform*> bones;
    for (size_t i = 0; i < present.size(); ++i) {
      // A missing bone still takes up its slot; skipping it would shift later bones away from the
      // indices in the weights.
      if (!present[i]) {
        bones.push_back(nullptr);
        continue;
      }
      GameObject* bone = GameObject::Create("Bone" + std::to_string(i));
      bones.push_back(bone->transform());
    }
    r->SetBones(bones);
    return r;
  }
  // Adds one entry per rendered frame, zero included, so the list also shows when drawing began.
  // The last draw is copied, which lets a test inspect it after the frame.
  void WatchDraws() {
    hook_ = Engine::RenderStage::beforeRender().Add([this] {
      const auto& draws = Engine::Graphics::indirectDraws();
      drawsPerFrame_.push_back(draws.size());
      if (!draws.empty()) lastDraw_ = draws.back();
    });
  }

  TestRuntime t_{1.0 / 60.0, EffectTestLayers()};
  uint64_t hook_ = 0;
  std::vector<size_t> drawsPerFrame_;
  Engine::IndirectDraw lastDraw_;
};

// Ten particles per unit of area, three surface points per particle, a square texture just large
// enough, and 64 particles to a thread group. Area 6.5 gives 65 particles, 195 points, a side of 9
// (8 × 8 holds only 64) and 2 groups. Areas 2 and 100 would give 1020, which the cap cuts to 1000:
// side 32, 16 groups.
TEST_F(SkinnedParticlesTest, CountsFollowAreaDensityAndTheCap) {
  struct Case {
    std::vector<float> areas;
    int cap;
    int particles, points, texSize, groups;
  };
  for (const Case& c : {Case{{3.5f}, 1000, 35, 105, 6, 1}, Case{{4, 4}, 50, 50, 150, 8, 1},
                        Case{{6.5f}, 1000, 65, 195, 9, 2}, Case{{2, 100}, 1000, 1000, 3000, 32, 16}}) {
    SkinnedParticles* p = Effect();
    p->maxParticleCount = c.cap;
    for (float a : c.areas) p->targetRenderers.emplace_back(Plain(ParticleRect(a)));
    t_.Frames(2);  // built at the first late update, run at the second
    EXPECT_EQ(p->particleCount(), c.particles) << c.cap;
    EXPECT_EQ(p->surfacePointCount(), c.points);
    EXPECT_EQ(static_cast<int>(p->points().size()), c.points);
    EXPECT_EQ(p->texSize(), c.texSize);
    EXPECT_EQ(p->particlePosTex()->width(), c.texSize);
    EXPECT_EQ(p->particlePosTex()->format(), Engine::RenderTextureFormat::ARGBFloat);
    EXPECT_TRUE(p->particlePosTex()->enableRandomWrite);
    ASSERT_NE(p->computeShaderInstance(), nullptr);
    EXPECT_EQ(p->computeShaderInstance()->lastDispatch().x, c.groups);
    EXPECT_EQ(p->computeShaderInstance()->GetInt("_ParticleCount"), c.particles);
    EXPECT_EQ(p->computeShaderInstance()->GetInt("_SurfacePointCount"), c.points);
    EXPECT_EQ(p->computeShaderInstance()->GetInt("_TexSize"), c.texSize);
    if (c.cap == 50) {
      // Each plain renderer is its own bone: the first takes its 40, the second the last 10.
      int first = 0, second = 0;
      for (const auto& point : p->points()) (point.indices.x == 0 ? first : second) += 1;
      EXPECT_EQ(first, 120);
      EXPECT_EQ(second, 30);
    }
    // Remove this effect before the next case, so that its late updates don't run alongside the
    // next one's.
    GameObject::Destroy(p->gameObject());
    t_.Frames(1);
  }
}

TEST_F(SkinnedParticlesTest, TheTwoLargestBoneTotalsWinAndMapToTheInstancesBones) {
  struct Case {
    Engine::BoneWeight weight;
    int first, second;
    float w1, w2;
  };
  // Weights come first, then the bone indices they belong to: here bone 2 has 1/3 and bone 5 has
  // 2/3, so 5 is picked first.
  Engine::BoneWeight split{1.0f / 3, 2.0f / 3, 0, 0, 2, 5, 0, 0};
  // On equal totals the lower bone index goes first, although 7 is listed before 3.
  Engine::BoneWeight tie{0.5f, 0.5f, 0, 0, 7, 3, 0, 0};
  // Without any weight both indices and both weights stay 0; nothing is scaled up to a sum of 1.
  Engine::BoneWeight none{};
  Engine::BoneWeight whole{1, 0, 0, 0, 5, 0, 0, 0};
  for (const Case& c : {Case{split, 5, 2, 2.0f / 3, 1.0f / 3}, Case{tie, 3, 7, 0.5f, 0.5f},
                        Case{none, 0, 0, 0, 0}, Case{whole, 5, 0, 1, 0}}) {
    auto* mesh = Engine::Asset::Make<Mesh>("Tri");
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    mesh->SetTriangles({0, 1, 2});
    const std::vector<Engine::BoneWeight> weights{c.weight, c.weight, c.weight};
    const std::vector<int> tris{0, 1, 2};
    // Asks for 20 points over 8 bones, enough for index 7 in the tie case. All three corners carry
    // the same weights, so a blend at any spot in the triangle gives the same result and the
    // checks hold wherever the points fall.
    const auto points = SkinnedParticles::GenerateSurfacePoints(*mesh, tris, 20, weights, 8);
    ASSERT_EQ(points.size(), 20u);
    for (const auto& p : points) {
      EXPECT_EQ(p.indices.x, c.first);
      EXPECT_EQ(p.indices.y, c.second);
      EXPECT_NEAR(p.weights.x, c.w1, 1e-5);
      EXPECT_NEAR(p.weights.y, c.w2, 1e-5);
      EXPECT_GE(p.position.x, -1e-5);
      EXPECT_GE(p.position.y, -1e-5);
      EXPECT_LE(p.position.x + p.position.y, 2 + 1e-4) << "inside the triangle";
    }
  }

  // Slots 2 and 5 of a bone list with gaps become the instance's bones 0 and 1.
  SkinnedParticles* fx = Effect();
  // Bone 5 is the heavier one and becomes instance bone 1, so a point's first index is 1 and its
  // second, from slot 2, is 0.
  fx->targetRenderers.emplace_back(Skinned(split, {false, false, true, false, false, true}));
  fx->Activate();
  ASSERT_FALSE(fx->points().empty());
  EXPECT_EQ(fx->boneCount(), 2);
  EXPECT_EQ(fx->points()[0].indices.x, 1);
  EXPECT_EQ(fx->points()[0].indices.y, 0);

  // A plain renderer is its own bone, weights (1, 0).
  SkinnedParticles* plain = Effect();
  // Points are laid out renderer by renderer, so the last one belongs to the second rectangle.
  // Both its indices name bone 1, and the whole weight is on the first.
  plain->targetRenderers.emplace_back(Plain(ParticleRect(1)));
  plain->targetRenderers.emplace_back(Plain(ParticleRect(1)));
  plain->Activate();
  EXPECT_EQ(plain->boneCount(), 2);
  EXPECT_EQ(plain->points().back().indices.x, 1);
  EXPECT_EQ(plain->points().back().indices.y, 1);
  EXPECT_FLOAT_EQ(plain->points().back().weights.x, 1);
}

TEST(SkinnedParticlesPick, APointFallsOnTheFirstSumAboveItOrOnAnExactHit) {
  // Running sums of areas 0.5, 0.5, 0 (a flat triangle), 3, 0.
  const std::vector<float> sums{0.5f, 1.0f, 1.0f, 4.0f, 4.0f};
  // For r = 0.5 the search looks at index 2 (1.0, too high), then at index 0, an exact hit. For
  // 4.0 it goes from index 2 to index 3 and stops there, before the equal sum at index 4.
  const struct {
    float r;
    size_t triangle;
  } cases[] = {
      {0.0f, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 1}, {1.0f, 2},  // 1.0: the bisection meets index 2 first
      {1.5f, 3}, {3.99f, 3}, {4.0f, 3}, {9.0f, 4},              // past the end: the last triangle
  };
  for (const auto& c : cases) EXPECT_EQ(SkinnedParticles::PickTriangle(sums, c.r), c.triangle) << "r " << c.r;
  const std::vector<float> one{2.0f};
  EXPECT_EQ(SkinnedParticles::PickTriangle(one, 1.0f), 0u);
  EXPECT_EQ(SkinnedParticles::PickTriangle(one, 3.0f), 0u);
  // An empty list also gives 0, which is no valid triangle, so a caller has to rule out empty
  // meshes before using the result as an index.
  EXPECT_EQ(SkinnedParticles::PickTriangle({}, 1.0f), 0u);
}

// n strips need n + 1 rows of two vertices and six indices per strip, with row k at y = -0.5 +
// k/n. For n = 3 that is 8 vertices and 18 indices, with row 1 at -1/6.
TEST_F(SkinnedParticlesTest, TheBillboardQuadHasOneStripPerSubdivision) {
  struct Case {
    int subdivisions;
    size_t vertices, indices;
    std::vector<float> rows;
  };
  for (const Case& c : {Case{1, 4, 6, {-0.5f, 0.5f}}, Case{2, 6, 12, {-0.5f, 0, 0.5f}},
                        Case{3, 8, 18, {-0.5f, -1.0f / 6, 1.0f / 6, 0.5f}}, Case{0, 4, 6, {-0.5f, 0.5f}}}) {
    SkinnedParticles* p = Effect();
    p->quadSubdivisions = c.subdivisions;
    // Works without activation, so neither renderers nor a frame are needed. The 0 case must yield
    // the same quad as 1 and log its warning once.
    Mesh* quad = p->CreateBillboardQuad();
    EXPECT_EQ(quad->name(), "ParticleQuad");
    ASSERT_EQ(quad->vertices().size(), c.vertices) << c.subdivisions;
    EXPECT_EQ(quad->GetTriangles(0).size(), c.indices);
    for (size_t k = 0; k < c.rows.size(); ++k) {
      EXPECT_NEAR(quad->vertices()[2 * k].y, c.rows[k], 1e-5);
      EXPECT_FLOAT_EQ(quad->vertices()[2 * k].x, -0.5f);
      EXPECT_FLOAT_EQ(quad->vertices()[2 * k + 1].x, 0.5f);
    }
  }
  EXPECT_EQ(t_.log().Count("[SkinnedParticles] Glitter has quadSubdivisions 0; using 1."), 1u);
}

// With an interval of 4, frames 1 to 3 do nothing, frame 4 builds, and frame 5 makes the first
// dispatch and the first draw.
TEST_F(SkinnedParticlesTest, TheFirstCheckBuildsAndTheNextFrameDraws) {
  // Hooked before the first frame, so that the list has an entry for each of the five frames
  // checked below.
  WatchDraws();
  SkinnedParticles* p = Effect(4);
  p->targetRenderers.emplace_back(Plain(ParticleRect(2)));
  t_.Frames(3);
  EXPECT_FALSE(p->activated());
  t_.Frames(1);
  EXPECT_TRUE(p->activated()) << "built at the 4th late update";
  EXPECT_EQ(p->computeShaderInstance()->dispatchCount(), 0) << "nothing runs on the building frame";
  t_.Frames(1);
  EXPECT_EQ(p->computeShaderInstance()->dispatchCount(), 1);
  ASSERT_EQ(drawsPerFrame_.size(), 5u);
  EXPECT_EQ(drawsPerFrame_, (std::vector<size_t>{0, 0, 0, 0, 1}));
  EXPECT_EQ(lastDraw_.mesh, p->quadMesh());
  EXPECT_EQ(lastDraw_.arguments, p->argsBuffer());
  // The layer is looked up by name in the settings the fixture passes to the runtime.
  EXPECT_EQ(lastDraw_.layer, GetLayer::Player());
  EXPECT_TRUE(lastDraw_.castShadows);
  EXPECT_NEAR(lastDraw_.bounds.size().x, 100, 1e-4);
  // The keyword has to be on in both the compute shader instance and the draw material, since each
  // picks its own variant.
  EXPECT_TRUE(p->computeShaderInstance()->IsKeywordEnabled("_VELOCITY_ON"));
  EXPECT_TRUE(p->particleMaterial->IsKeywordEnabled("_VELOCITY_ON"));

  // A renderer switched off is noticed at the next check: the instance is rebuilt without it.
  p->targetRenderers.emplace_back(Plain(ParticleRect(3)));
  // Any four frames in a row contain one check. Areas 2 and 3 then give 50 particles, and after
  // the second renderer is switched off only the 20 of the first remain.
  t_.Frames(4);
  EXPECT_EQ(p->particleCount(), 50);
  p->targetRenderers[1]->SetEnabled(false);
  t_.Frames(4);
  EXPECT_EQ(p->particleCount(), 20);
}

// Each bone takes three vectors, the rows of its matrix, with the translation in w. A bone at (1,
// 2, 3) with an identity bind pose therefore gives w values of 1, 2 and 3.
TEST_F(SkinnedParticlesTest, SkinRowsComeFromTheSharedBonePass) {
  Engine::BoneWeight whole{1, 0, 0, 0, 0, 0, 0, 0};
  Engine::SkinnedMeshRenderer* skin = Skinned(whole, {true});
  Engine::Transform* bone = skin->bones()[0];
  bone->SetPosition({1, 2, 3});
  SkinnedParticles* p = Effect();
  p->targetRenderers.emplace_back(skin);
  t_.Frames(3);
  ASSERT_EQ(p->skinVectors().size(), 3u);
  EXPECT_EQ(p->skinVectors()[0], (Vector4{1, 0, 0, 1}));
  EXPECT_EQ(p->skinVectors()[1], (Vector4{0, 1, 0, 2}));
  EXPECT_EQ(p->skinVectors()[2], (Vector4{0, 0, 1, 3}));
  // The shader's array is checked as well as the effect's own copy, as the dispatch reads from the
  // shader.
  const auto* rows = p->computeShaderInstance()->GetVectorArray("AllSkinMatrices");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ((*rows)[2], (Vector4{0, 0, 1, 3}));
  // Moving the bone needs no rebuild: later frames refresh the rows of the instance already built.
  bone->SetPosition({4, 0, 0});
  t_.Frames(2);
  EXPECT_EQ(p->skinVectors()[0], (Vector4{1, 0, 0, 4}));
}

// boneCount reports the 200 bones found, while the skin rows are clamped: 128 bones × 3 rows = 384
// vectors.
TEST_F(SkinnedParticlesTest, BadMeshesAndTooManyBones) {
  std::vector<bool> many(200, true);
  SkinnedParticles* big = Effect();
  big->targetRenderers.emplace_back(Skinned({1, 0, 0, 0, 0, 0, 0, 0}, many));
  big->Activate();
  EXPECT_EQ(big->boneCount(), 200);
  EXPECT_EQ(big->skinVectors().size(), 384u);
  EXPECT_EQ(t_.log().Count("[SkinnedParticles] Glitter exceeds max bone limit of 128 (200 bones). Clamping."), 1u);

  // Vertices but no triangles, so there is no area to sample. The instance still counts as
  // activated, with no particles and no vertex buffer.
  auto* empty = Engine::Asset::Make<Mesh>("Empty");
  empty->SetVertices({{0, 0, 0}, {1, 0, 0}});
  SkinnedParticles* none = Effect();
  none->targetRenderers.emplace_back(Plain(empty));
  none->Activate();
  EXPECT_TRUE(none->activated());
  EXPECT_EQ(none->particleCount(), 0);
  EXPECT_EQ(none->vertexBuffer(), nullptr);
  // Runs late updates on that empty instance, which must cope with the missing buffer.
  t_.Frames(2);

  // Having no renderers at all differs from having an empty mesh: the effect logs the problem and
  // stays inactive.
  SkinnedParticles* unset = Effect();
  unset->Activate();
  EXPECT_FALSE(unset->activated());
  EXPECT_EQ(t_.log().Count("GPUParticles: Target Renderers are not assigned."), 1u);

  // Upward-only triangles: the rectangle faces +z, so a threshold of 0.5 keeps none of it.
  SkinnedParticles* upward = Effect();
  // FilterTris returns vertex indices, not a count of triangles, so a threshold of -1, which lets
  // everything through, gives 6 for the two triangles.
  upward->limitToUpwardTrisThreshold = 0.5f;
  EXPECT_TRUE(upward->FilterTris(*ParticleRect(2)).empty());
  upward->limitToUpwardTrisThreshold = -1;
  EXPECT_EQ(upward->FilterTris(*ParticleRect(2)).size(), 6u);
}

TEST_F(SkinnedParticlesTest, GpuRecordsArePackedAsTheProgramReadsThem) {
  // Expected bytes from Python: struct.pack('<3f2f2if', 1, 2, 3, 0.75, 0.25, 5, 2, 0).
  SkinnedParticles::VertexSkinData v;
  v.position = {1, 2, 3};
  v.weights = {0.75f, 0.25f};
  v.indices = {5, 2};
  // The stride of 32 covers 28 bytes of fields and 4 of padding, the zeros at the end of the hex.
  // Adding or reordering fields shifts what the shader reads.
  Engine::ComputeBuffer vb(1, 32);
  vb.SetData(std::span<const SkinnedParticles::VertexSkinData>(&v, 1));
  EXPECT_EQ(ParticleHex(vb.bytes(), 0, 32), "0000803f00000040000040400000403f0000803e050000000200000000000000");

  // struct.pack('<3f3f3fffI', 0.5, 0, 0, 0, 1.5, 0, 0, 0, -2, 1.25, 4, 7).
  SkinnedParticles::Particle q;
  // Three vectors take 36 bytes, then life, maxLife and vertexIndex take 4 each, which makes 48
  // with no padding. Distinct values in each field make a swap show up.
  q.lastAnchorPos = {0.5f, 0, 0};
  q.offset = {0, 1.5f, 0};
  q.offsetVelocity = {0, 0, -2};
  q.life = 1.25f;
  q.maxLife = 4;
  q.vertexIndex = 7;
  Engine::ComputeBuffer pb(1, 48);
  pb.SetData(std::span<const SkinnedParticles::Particle>(&q, 1));
  EXPECT_EQ(ParticleHex(pb.bytes(), 0, 48),
            "0000003f0000000000000000000000000000c03f000000000000000000000000000000c00000a03f0000804007000000");

  // An activated instance of 35 particles: struct.pack('<5I', 6, 35, 0, 0, 0); particles all zero.
  SkinnedParticles* p = Effect();
  p->targetRenderers.emplace_back(Plain(ParticleRect(3.5f)));
  p->Activate();
  // The five draw arguments begin with the quad's index count, 6, and the instance count, 35,
  // which is 0x23. The low byte comes first in each.
  EXPECT_EQ(ParticleHex(p->argsBuffer()->bytes(), 0, 20), "0600000023000000000000000000000000000000");
  EXPECT_EQ(p->vertexBuffer()->bytes().size(), 105u * 32);
  // Every particle starts with zero life and offset, so any first values have to come from the
  // compute pass.
  EXPECT_EQ(p->particleBuffer()->bytes(), std::vector<uint8_t>(35 * 48, 0));
  EXPECT_EQ(p->computeShaderInstance()->GetBuffer("VertexData"), p->vertexBuffer());
  EXPECT_EQ(p->computeShaderInstance()->GetBuffer("Particles"), p->particleBuffer());
  EXPECT_EQ(p->computeShaderInstance()->GetTexture("ParticleOffsetTex"), p->particleOffsetTex());
  // The test sets none of these three, so they are the component's defaults as passed to the
  // shader.
  EXPECT_FLOAT_EQ(p->computeShaderInstance()->GetFloat("_SpringStrength"), 50);
  EXPECT_FLOAT_EQ(p->computeShaderInstance()->GetFloat("_Damping"), 2);
  EXPECT_FLOAT_EQ(p->computeShaderInstance()->GetFloat("_MaxVelocity"), 5);
}

}  // namespace
