// Frame-loop costs: per-behaviour update and per-routine resumption beside a bare virtual call
// and a bare coroutine resume; camera conversions and view tests against the same arithmetic
// inline; the camera brain's frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderStage.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "support/AllocationCounter.h"
#include "support/Baselines.h"

namespace {

class Ticker : public Engine::Behaviour {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions o;
  o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench";
  o.fixedDeltaTime = 1000.0f;  // no fixed steps: measure updates only
  return o;
}

Engine::Routine Loop() {
  while (true) co_yield nullptr;
}

void BM_FrameWithBehaviours(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) Engine::GameObject::Create("b")->AddComponent<Ticker>();
  rt.Frame();
  for (auto _ : state) rt.Frame();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResumption(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  auto* host = Engine::GameObject::Create("host")->AddComponent<Engine::Behaviour>();
  for (int i = 0; i < n; ++i) host->StartCoroutine(Loop());
  rt.Frame();
  for (auto _ : state) rt.Frame();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumption)->Arg(10000)->Unit(benchmark::kMicrosecond);

constexpr int kPoints = 10000;

std::vector<Engine::Vector3> Points() {
  std::vector<Engine::Vector3> points;
  points.reserve(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    const float f = static_cast<float>(i);
    points.push_back({std::fmod(f * 0.37f, 40.0f) - 20.0f, std::fmod(f * 0.61f, 20.0f) - 10.0f, 5.0f + std::fmod(f, 50.0f)});
  }
  return points;
}

Engine::Camera* BenchCamera() {
  auto* go = Engine::GameObject::Create("cam");
  go->transform()->SetPosition({1, 2, -3});
  go->transform()->SetRotation(Engine::Quaternion::Euler(10, 20, 0));
  return go->AddComponent<Engine::Camera>();
}

// 10,000 world-to-screen conversions through the camera.
void BM_WorldToScreen(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::Camera* cam = BenchCamera();
  const auto points = Points();
  for (auto _ : state) {
    for (const Engine::Vector3& p : points) benchmark::DoNotOptimize(cam->WorldToScreenPoint(p));
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WorldToScreen)->Unit(benchmark::kMicrosecond);

// The baseline: the same arithmetic inline over a view-projection matrix and pixel rectangle
// computed once.
void BM_WorldToScreenInline(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::Camera* cam = BenchCamera();
  const Engine::Matrix4x4 m = cam->projectionMatrix() * cam->worldToCameraMatrix();
  const Engine::Matrix4x4 v = cam->worldToCameraMatrix();
  const Engine::Rect r = cam->pixelRect();
  const auto points = Points();
  for (auto _ : state) {
    for (const Engine::Vector3& p : points) {
      const float x = m.m00 * p.x + m.m01 * p.y + m.m02 * p.z + m.m03;
      const float y = m.m10 * p.x + m.m11 * p.y + m.m12 * p.z + m.m13;
      const float w = m.m30 * p.x + m.m31 * p.y + m.m32 * p.z + m.m33;
      const float d = -(v.m20 * p.x + v.m21 * p.y + v.m22 * p.z + v.m23);
      const float inv = 1.0f / w;
      benchmark::DoNotOptimize(
          Engine::Vector3{r.x + (x * inv + 1.0f) * 0.5f * r.width, r.y + (y * inv + 1.0f) * 0.5f * r.height, d});
    }
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WorldToScreenInline)->Unit(benchmark::kMicrosecond);

std::vector<Engine::Bounds> Boxes() {
  std::vector<Engine::Bounds> boxes;
  for (const Engine::Vector3& p : Points()) boxes.emplace_back(p * 2.0f, Engine::Vector3{1, 1, 1});
  return boxes;
}

// 10,000 view tests of boxes through the camera.
void BM_FrustumTests(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::Camera* cam = BenchCamera();
  const auto boxes = Boxes();
  for (auto _ : state) {
    for (const Engine::Bounds& b : boxes) benchmark::DoNotOptimize(cam->IsVisible(b));
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FrustumTests)->Unit(benchmark::kMicrosecond);

// The baseline: the plane test inline over planes computed once.
void BM_FrustumTestsInline(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::Camera* cam = BenchCamera();
  const auto planes = cam->FrustumPlanes();
  const auto boxes = Boxes();
  for (auto _ : state) {
    for (const Engine::Bounds& b : boxes) {
      bool inside = true;
      for (const Engine::Plane& p : planes) {
        const float reach = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) +
                            b.extents.z * std::fabs(p.normal.z);
        if (Engine::Vector3::Dot(p.normal, b.center) + p.distance + reach < 0.0f) {
          inside = false;
          break;
        }
      }
      benchmark::DoNotOptimize(inside);
    }
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FrustumTestsInline)->Unit(benchmark::kMicrosecond);

// The render stage with one brain over 50 virtual cameras that follow and look at moving
// targets; reports heap allocations per frame.
void BM_BrainOverFiftyVirtualCameras(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  auto* camGo = Engine::GameObject::Create("cam");
  camGo->AddComponent<Engine::Camera>();
  auto* brain = camGo->AddComponent<Engine::CameraBrain>();
  brain->defaultBlend = Engine::BlendDefinition(Engine::BlendStyle::EaseInOut, 0.5f);
  std::vector<Engine::VirtualCamera*> cams;
  Engine::Transform* target = Engine::GameObject::Create("target")->transform();
  for (int i = 0; i < 50; ++i) {
    auto* v = Engine::GameObject::Create("v")->AddComponent<Engine::VirtualCamera>();
    v->priority = i;
    v->follow = target;
    v->lookAt = target;
    v->GetNoise()->profile = Engine::NoiseProfile::Shake(0.1f, 0.5f, 3.0f, static_cast<std::uint32_t>(i));
    cams.push_back(v);
  }
  rt.Frame();
  int frame = 0;
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    target->SetPosition({static_cast<float>(frame % 100), 0, 0});
    if (frame % 30 == 0) cams[static_cast<size_t>(frame / 30 % 50)]->priority += 50;  // switches now and then
    ++frame;
    Engine::RenderStage::Run();
  }
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BrainOverFiftyVirtualCameras)->Unit(benchmark::kMicrosecond);

// Baselines: a bare virtual call per behaviour, a bare coroutine resume per routine.
BENCHMARK(BenchSupport::BaselineVirtualCalls)->Name("Baseline_VirtualCall")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BenchSupport::BaselineCoroutineResumes)->Name("Baseline_CoroutineResume")->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
