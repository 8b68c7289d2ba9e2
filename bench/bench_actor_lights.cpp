// The fake lights of a room tinting its actors: 40 actor positions sampled over 8 registered
// lights (radius 2, falloff 0.5, spread so that each actor stands in one or two of them).
//   BM_FakeLightSampling   Actor_FakeLight::GetColorsForPosition at each of the 40 positions
//                          x_baseline: a bare loop over the same 40 × 8 pairs testing the
//                          squared distance against the reach, in plain arrays
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "support/Ratio.h"
#include "world/lights/Actor_FakeLight.h"

namespace {

constexpr size_t kLights = 8;
constexpr size_t kActors = 40;

struct LightWorld {
  // Declared first, so the runtime exists before the constructor body creates objects in it and
  // outlives the arrays. The default log sink is switched off before the runtime is built.
  Engine::Runtime rt{[] {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-actor-lights";
    return o;
  }()};
  std::array<Engine::Vector3, kActors> actors{};
  std::array<Engine::Vector3, kLights> lightPositions{};
  std::array<float, kLights> reach{};

  LightWorld() {
    for (size_t i = 0; i < kLights; ++i) {
      Engine::GameObject* object = Engine::GameObject::Create("FakeLight");
      // Kept inactive until colour, position and scale are set, so activation sees the final
      // values.
      object->SetActive(false);
      auto* light = object->AddComponent<Actor_FakeLight>();
      light->color = Engine::Color{0.8f, 0.6f, 1, 1};
      lightPositions[i] = {static_cast<float>(i) * 3, 0, 0};
      object->transform()->SetPosition(lightPositions[i]);
      object->transform()->SetLocalScale({2, 2, 2});
      object->SetActive(true);
      // Radius 2 plus falloff 0.5, matching the scale set above; change them together or the bare
      // loop tests another range.
      reach[i] = 2.5f;
    }
    // x runs from 0 to 23.4, so the last actor is still within reach of the last light at x = 21.
    for (size_t i = 0; i < kActors; ++i) actors[i] = {static_cast<float>(i) * 0.6f, 0.5f, 0.25f};
  }
};

LightWorld& World() {
  // Built on the first call and kept, so repeated runs of the benchmark do not register the lights
  // again.
  static LightWorld world;
  return world;
}

void BM_FakeLightSampling(benchmark::State& state) {
  LightWorld& w = World();
  // With a different number of lights the ratio would compare unequal work.
  if (Actor_FakeLight::ActiveInScene().size() != kLights) {
    state.SkipWithError("the lights did not register");
    return;
  }
  BenchSupport::LoopClock clock;
  for (auto _ : state)
    for (const Engine::Vector3& at : w.actors) benchmark::DoNotOptimize(Actor_FakeLight::GetColorsForPosition(at));
  // Stopped before the bare loop runs, which keeps that loop out of the measured time.
  clock.Stop();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kActors));
  BenchSupport::ReportRatio(state, clock, static_cast<double>(kActors),
                            [&] {
                              for (const Engine::Vector3& at : w.actors) {
                                int inside = 0;
                                for (size_t i = 0; i < kLights; ++i) {
                                  const Engine::Vector3 d = at - w.lightPositions[i];
                                  // Comparing squares avoids a square root. Actor 4 at x = 2.4
                                  // gives 6.07 for light 0 and 0.67 for light 1, both within 6.25,
                                  // so it counts two.
                                  if (d.x * d.x + d.y * d.y + d.z * d.z <= w.reach[i] * w.reach[i]) ++inside;
                                }
                                // Keeps the compiler from dropping the otherwise unused count.
                                benchmark::DoNotOptimize(inside);
                              }
                            },
                            static_cast<double>(kActors));
}
BENCHMARK(BM_FakeLightSampling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
