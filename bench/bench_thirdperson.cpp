// Third-person input costs (its own program: the avatar benches of bench_world keep one runtime
// for their whole run): one frame of the touch tracker with five held touches plus one
// aim-line update of 60 points per arc among 200 colliders, against a bare loop over the same
// engine touches plus the same ray casts along the same arcs. The tracker's frame reports its
// heap allocations per iteration (none once the touches are held).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "actors/Actor_Mover_World.h"
#include "core/CoreStatics.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "support/AllocationCounter.h"
#include "actors/thirdperson/ThirdPersonCameraModule.h"
#include "actors/thirdperson/ThirdPersonInputModule.h"
#include "actors/thirdperson/ThirdPersonPaintseedModule.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

namespace {

constexpr int kTouches = 5;
constexpr int kColliders = 200;
constexpr int kArcPoints = 60;
constexpr float kTimeStep = 0.01f;
constexpr float kSpeed = 10;

// A desktop runtime (the fire button held with the mouse) with five fingers down, 200 boxes
// on a grid below the arcs, and the input and paint-seed modules around an avatar at the origin.
struct Scene {
  Scene() {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-world";
    o.device.platform = Engine::RuntimePlatform::LinuxPlayer;
    rt = std::make_unique<Engine::Runtime>(o);
    ResetCoreStatics();
    camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    for (int i = 0; i < kColliders; ++i) {
      Engine::GameObject* box = Engine::GameObject::Create("box");
      box->transform()->SetPosition({static_cast<float>(i % 20) * 3 - 30, -10, static_cast<float>(i / 20) * 3});
      box->AddComponent<Engine::BoxCollider>();
    }
    Engine::GameObject* go = Engine::GameObject::Create("ThirdPersonController");
    settings = go->AddComponent<ThirdPersonSettings>();
    settings->initialAngle = settings->maxAngle = -30;
    settings->initialSpeed = settings->maxSpeed = kSpeed;
    settings->aimLineTimeStep = kTimeStep;
    settings->maxAimLineIterations = kArcPoints;
    settings->maxFireButtonDistance = 0.3f;
    input = go->AddComponent<ThirdPersonController::ThirdPersonInputModule>();
    input->Initialize(settings, camera);
    auto* cameraModule = go->AddComponent<ThirdPersonController::ThirdPersonCameraModule>();
    mover = Engine::GameObject::Create("avatar")->AddComponent<Actor_Mover_World>();
    paintseeds = go->AddComponent<ThirdPersonController::ThirdPersonPaintseedModule>();
    paintseeds->hitIndicator = Engine::GameObject::Create("hit")->transform();
    paintseeds->aimLine = Engine::GameObject::Create("aim")->AddComponent<Engine::LineRenderer>();
    paintseeds->paintseedLaunchOffset = {0.5f, 1, 0.2f};
    paintseeds->paintseedAimingLayerMask = Engine::Physics::kDefaultRaycastLayers;
    paintseeds->Initialize(settings, input, cameraModule, mover);
    paintseeds->EnableFireButton();
    paintseeds->OnFireButtonPressed();
    for (int f = 0; f < kTouches; ++f) Engine::Input::BeginTouch(f, {100.0f + 100.0f * static_cast<float>(f), 300});
    rt->RunFrames(2);
  }
  ~Scene() {
    for (int f = 0; f < kTouches; ++f) Engine::Input::EndTouch(f);
    ResetCoreStatics();
  }
  std::unique_ptr<Engine::Runtime> rt;
  Engine::Camera* camera = nullptr;
  ThirdPersonSettings* settings = nullptr;
  ThirdPersonController::ThirdPersonInputModule* input = nullptr;
  ThirdPersonController::ThirdPersonPaintseedModule* paintseeds = nullptr;
  Actor_Mover_World* mover = nullptr;
};

// The tracker's frame and one aim-line update (two arcs of 60 points, a ray per segment).
void BM_TrackerFrameAndAimLine(benchmark::State& state) {
  Scene scene;
  ThirdPersonController::TPCTouchHandler& tracker = *scene.input->TouchHandler();
  tracker.UpdateTouches();
  scene.paintseeds->MoveAimLine();
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tracker.UpdateTouches().size());
    scene.paintseeds->MoveAimLine();
  }
  state.counters["allocs_per_iter"] = benchmark::Counter(
      static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(state.iterations()));
  state.counters["touches"] = static_cast<double>(tracker.CurrentTouches().size());
}
BENCHMARK(BM_TrackerFrameAndAimLine);

// The bare work: a pass over the engine's touches and the rays of the same two arcs.
void BM_BareTouchesAndArcRays(benchmark::State& state) {
  Scene scene;
  const Engine::Vector3 gravity = Engine::Physics::gravity();
  const Engine::Vector3 velocity = ThirdPersonController::ThirdPersonPaintseedModule::LaunchDirection(-30, 0) * kSpeed;
  const Engine::Vector3 starts[2] = {{0, 1, 0.2f}, {0.5f, 1, 0.2f}};
  for (auto _ : state) {
    int fingers = 0;
    for (const Engine::Input::Touch& touch : Engine::Input::touches()) fingers += touch.fingerId;
    benchmark::DoNotOptimize(fingers);
    for (const Engine::Vector3 start : starts) {
      Engine::Vector3 previous = start;
      for (int i = 1; i < kArcPoints; ++i) {
        const float t = kTimeStep * static_cast<float>(i);
        const Engine::Vector3 point = start + velocity * t + gravity * (0.5f * t * t);
        Engine::RaycastHit hit;
        benchmark::DoNotOptimize(Engine::Physics::Raycast(previous, (point - previous).normalized(), hit,
                                                          kTimeStep * kSpeed));
        previous = point;
      }
    }
  }
}
BENCHMARK(BM_BareTouchesAndArcRays);

}  // namespace

BENCHMARK_MAIN();
