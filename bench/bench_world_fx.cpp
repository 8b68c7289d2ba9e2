// The day/night level tint of a level with 8 tint materials over 2,000 renderers of 2 slots each
// (4,000 renderer copies, all tinted), with the materials indexed by name once at the level load.
//   BM_LevelTintBlendChange    DayNightLevelTint::DoDayNightCycleBlend with a new blend: the
//                              colour of each entry, "_Color" and the tint keywords on every copy
//                              x_baseline: a bare loop setting "_Color" on the same 4,000 copies
//   BM_LevelTintRepeatedBlend  the same blend again (the repeat guard): under 1 µs
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/messaging/Message.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "support/Ratio.h"
#include "world/fx/DayNightLevelTint.h"

namespace {

using Engine::GameObject;

constexpr size_t kMaterials = 8;
constexpr size_t kRenderers = 2000;

struct TintWorld {
  Engine::Runtime rt{[] {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-world-fx";
    return o;
  }()};
  DayNightLevelTint* tint = nullptr;
  std::vector<Engine::Material*> copies;

  TintWorld() {
    auto* shader = Engine::Asset::Make<Engine::Shader>("Tinted");
    std::vector<Engine::Material*> materials;
    for (size_t i = 0; i < kMaterials; ++i) {
      auto* m = Engine::Asset::Make<Engine::Material>(shader);
      m->SetName("Tint" + std::to_string(i));
      materials.push_back(m);
    }
    for (size_t i = 0; i < kRenderers; ++i) {
      auto* r = GameObject::Create("R" + std::to_string(i))->AddComponent<Engine::MeshRenderer>();
      r->SetSharedMaterials({materials[i % kMaterials], materials[(i + 1) % kMaterials]});
    }
    tint = GameObject::Create("Tint")->AddComponent<DayNightLevelTint>();
    for (size_t i = 0; i < kMaterials; ++i) {
      DayNightLevelTint::DayNightTint entry;
      entry.tintMaterials = {Engine::Ref<Engine::Material>(materials[i])};
      tint->tintList.push_back(entry);
    }
    Message loaded;
    tint->OnLevelLoaded(loaded);
    for (const auto& entry : tint->tintList)
      for (const auto& m : entry._foundMaterials) copies.push_back(m.get());
  }
};

TintWorld& World() {
  static TintWorld world;
  return world;
}

void BM_LevelTintBlendChange(benchmark::State& state) {
  TintWorld& w = World();
  float blend = 0.25f;
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    blend = blend == 0.25f ? 0.75f : 0.25f;
    w.tint->DoDayNightCycleBlend(blend);
  }
  clock.Stop();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.copies.size()));
  float shade = 0.5f;
  BenchSupport::ReportRatio(state, clock, static_cast<double>(w.copies.size()),
                            [&] {
                              shade = shade == 0.5f ? 0.6f : 0.5f;
                              for (Engine::Material* m : w.copies) m->SetColor("_Color", Engine::Color{shade, shade, shade, 1});
                              benchmark::ClobberMemory();
                            },
                            static_cast<double>(w.copies.size()));
}
BENCHMARK(BM_LevelTintBlendChange)->Unit(benchmark::kMicrosecond);

void BM_LevelTintRepeatedBlend(benchmark::State& state) {
  TintWorld& w = World();
  w.tint->DoDayNightCycleBlend(0.4f);
  for (auto _ : state) w.tint->DoDayNightCycleBlend(0.4f);
}
BENCHMARK(BM_LevelTintRepeatedBlend)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
