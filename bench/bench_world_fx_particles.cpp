// Surface particles' CPU work.
//   BM_SkinnedParticlesFrame     the late work of 50 active instances of 40 bones each: the
//                                bone-row copy, the parameters, the dispatch and the draw record
//                                x_baseline: a bare loop copying the same 6,000 vectors
//   BM_GenerateSurfacePoints     3,000 points on a 10,000-triangle mesh
//                                x_baseline: 3,000 bare std::upper_bound calls on the same sums
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "actors/fx/SkinnedParticles.h"
#include "engine/ComputeShader.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "support/Ratio.h"

namespace {

using Engine::GameObject;

constexpr int kInstances = 50;
constexpr int kBones = 40;
constexpr int kTriangles = 10000;
constexpr int kPoints = 3000;

// rt is declared first, so the engine runtime exists before the constructor body makes the first
// asset or object, and it is destroyed after the other members.
struct ParticleWorld {
  Engine::Runtime rt{[] {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-world-fx-particles";
    return o;
  }()};
  std::vector<SkinnedParticles*> instances;
  Engine::Mesh* big = nullptr;
  std::vector<int> bigTris;

  ParticleWorld() {
    auto* program = Engine::Asset::Make<Engine::ComputeShader>("ParticleUpdate", std::vector<std::string>{"CSUpdate"});
    auto* material = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Particle Quad"));
    for (int i = 0; i < kInstances; ++i) {
      auto* mesh = Engine::Asset::Make<Engine::Mesh>("Body");
      std::vector<Engine::Vector3> v;
      std::vector<int> t;
      std::vector<Engine::BoneWeight> w;
      // Each bone gets a triangle of its own: bone b owns vertices 3b to 3b + 2, so bone 2 has 6,
      // 7 and 8, and a body ends with 120 vertices.
      for (int b = 0; b < kBones; ++b) {
        const float x = static_cast<float>(b);
        v.insert(v.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
        t.insert(t.end(), {3 * b, 3 * b + 1, 3 * b + 2});
        // The three corners hang on bone b alone with full weight; the other three influences stay
        // at weight zero.
        for (int k = 0; k < 3; ++k) w.push_back({1, 0, 0, 0, b, 0, 0, 0});
      }
      mesh->SetVertices(v);
      mesh->SetTriangles(t);
      mesh->SetBoneWeights(w);
      mesh->SetBindposes(std::vector<Engine::Matrix4x4>(kBones, Engine::Matrix4x4::identity()));
      GameObject* body = GameObject::Create("Body" + std::to_string(i));
      auto* skin = body->AddComponent<Engine::SkinnedMeshRenderer>();
      skin->SetSharedMesh(mesh);
      std::vector<Engine::Transform*> bones;
      for (int b = 0; b < kBones; ++b) {
        GameObject* bone = GameObject::Create("Bone");
        bone->transform()->SetParent(body->transform(), false);
        bones.push_back(bone->transform());
      }
      skin->SetBones(bones);
      GameObject* fx = GameObject::Create("Glitter");
      fx->transform()->SetParent(body->transform(), false);
      auto* p = fx->AddComponent<SkinnedParticles>();
      // The compute program and the material are shared by the 50 instances, while mesh, skin and
      // bones are made anew for each.
      p->computeShader = program;
      p->particleMaterial = material;
      p->targetRenderers.emplace_back(skin);
      p->Activate();
      instances.push_back(p);
    }
    // Called once, after the last instance is active, so the cost of these two calls stays outside
    // the timed loops.
    SkinnedParticles::RebuildBatchBuffers();
    SkinnedParticles::OnBeforeRender();

    big = Engine::Asset::Make<Engine::Mesh>("Big");
    std::vector<Engine::Vector3> v;
    // The fixed seed gives the same triangles on every run with the same standard library, which
    // keeps results comparable.
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> d(0, 10);
    for (int i = 0; i < kTriangles * 3; ++i) v.push_back({d(gen), d(gen), d(gen)});
    // No vertex is shared, so index i is simply vertex i. The area sums in
    // BM_GenerateSurfacePoints depend on this.
    for (int i = 0; i < kTriangles * 3; ++i) bigTris.push_back(i);
    big->SetVertices(v);
    big->SetTriangles(bigTris);
  }
};

// The world is built on the first call and then reused. Each benchmark calls this before its loop,
// so the costly set-up is never timed.
ParticleWorld& World() {
  static ParticleWorld world;
  return world;
}

void BM_SkinnedParticlesFrame(benchmark::State& state) {
  ParticleWorld& w = World();
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    // One iteration stands for one frame: the late work of each instance, then a single end of the
    // render stage, which is part of the measured time.
    for (SkinnedParticles* p : w.instances) p->LateUpdate();
    Engine::Graphics::EndRenderStage();
  }
  clock.Stop();
  // Three vectors per bone: 50 * 40 * 3 = 6,000.
  const double vectors = static_cast<double>(kInstances * kBones * 3);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(vectors));
  std::vector<Engine::Vector4> from(static_cast<size_t>(vectors)), to(static_cast<size_t>(vectors));
  BenchSupport::ReportRatio(state, clock, vectors,
                            [&] {
                              // Copies in 50 blocks of 120 vectors, one per instance, instead of
                              // one large block; instance 2 covers 240 to 359.
                              for (int i = 0; i < kInstances; ++i)
                                std::copy_n(from.begin() + i * kBones * 3, kBones * 3, to.begin() + i * kBones * 3);
                              benchmark::ClobberMemory();
                            },
                            vectors);
}
BENCHMARK(BM_SkinnedParticlesFrame)->Unit(benchmark::kMicrosecond);

void BM_GenerateSurfacePoints(benchmark::State& state) {
  ParticleWorld& w = World();
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    auto points = SkinnedParticles::GenerateSurfacePoints(*w.big, w.bigTris, kPoints, {}, 0);
    benchmark::DoNotOptimize(points.data());
  }
  clock.Stop();
  state.SetItemsProcessed(state.iterations() * kPoints);
  const float total = SkinnedParticles::CalculateMeshArea(w.bigTris, w.big->vertices());
  // Running area: sums[k] is the area of triangles 0 to k together, so areas 2, 3 and 5 give 2, 5
  // and 10. The values never decrease, as the binary search requires.
  std::vector<float> sums;
  float running = 0;
  for (size_t t = 0; t + 2 < w.bigTris.size(); t += 3) {
    const auto& v = w.big->vertices();
    // Reads the vertices by t directly, without going through bigTris; this is right only while
    // the index list is 0, 1, 2 and so on.
    running += 0.5f * Engine::Vector3::Cross(v[t + 1] - v[t], v[t + 2] - v[t]).magnitude();
    sums.push_back(running);
  }
  std::vector<float> targets;
  // Evenly spaced targets from 0 to just below the total area; number 1,500 is half of it.
  for (int i = 0; i < kPoints; ++i) targets.push_back(total * static_cast<float>(i) / kPoints);
  BenchSupport::ReportRatio(state, clock, kPoints,
                            [&] {
                              size_t acc = 0;
                              // Finds the first sum greater than r: with sums 2, 5 and 10, r = 5
                              // gives index 2. A target past the last sum gives the list size,
                              // which is harmless because the index is only added up. The total
                              // keeps the searches from being optimised away.
                              for (float r : targets)
                                acc += static_cast<size_t>(std::upper_bound(sums.begin(), sums.end(), r) - sums.begin());
                              benchmark::DoNotOptimize(acc);
                            },
                            kPoints);
}
BENCHMARK(BM_GenerateSurfacePoints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
