// The audio framework's per-frame cost and the reset's deletion sweep, each beside its baseline
// in the same run: a frame of emitters with four clones each beside the managed pass over as
// many plain behaviours; the reset's deletion of every kind over live objects beside bare scans
// of the same objects by the same kinds; "destroy_pass_ms" is the frame that then destroys the
// objects the deletion asked for (every root of the scene in one pass).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "core/Core.h"
#include "shared/CoreStatics.h"
#include "core/ManagedBehaviour.h"
#include "core/ManagerBase.h"
#include "shared/Reset.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/LoadedObjects.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/Ratio.h"

namespace {

class BenchAudioPlatformManager : public ManagerBase {
  KVRT_TYPE(BenchAudioPlatformManager, ManagerBase, "PlatformManager")

 public:
  BenchAudioPlatformManager() = default;
  BenchAudioPlatformManager(const BenchAudioPlatformManager& other) = default;
};

// Drives the audio behaviours' pass, as the game's audio manager does.
class BenchAudioManager : public ManagerBase {
  KVRT_TYPE(BenchAudioManager, ManagerBase, "CoreAudioManager")

 public:
  BenchAudioManager() = default;
  BenchAudioManager(const BenchAudioManager& other) = default;
};

class BenchTicker : public ManagedBehaviour {
  KVRT_TYPE(BenchTicker, ManagedBehaviour, "bench.AudioTicker")

 public:
  BenchTicker() = default;
  BenchTicker(const BenchTicker& other) = default;
  void MUpdate() override { ++ticks; }
  int ticks = 0;
};

Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions o;
  o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-audio";
  o.fixedDeltaTime = 1000.0f;  // no fixed steps
  return o;
}

void StartCore() {
  Engine::GameObject* coreObject = Engine::GameObject::Create("Core");
  coreObject->SetActive(false);
  Core* core = coreObject->AddComponent<Core>();
  core->platformManager = Engine::GameObject::CreateTemplate("tplPlatform")->AddComponent<BenchAudioPlatformManager>();
  core->audioManager = Engine::GameObject::CreateTemplate("tplAudio")->AddComponent<BenchAudioManager>();
  coreObject->SetActive(true);
}

// A frame with `n` emitters of four clones each (their template engine source on the object).
void BM_EmitterFrame(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  ResetCoreStatics();
  {
    Engine::Runtime rt(Options());
    StartCore();
    const int n = static_cast<int>(state.range(0));
    CoreAudioSource* last = nullptr;
    for (int i = 0; i < n; ++i) {
      Engine::GameObject* go = Engine::GameObject::Create("emitter");
      go->AddComponent<Engine::AudioSource>()->playOnAwake = false;
      last = go->AddComponent<CoreAudioSource>();
      last->_simultaneousSoundsLimit = 4;
    }
    rt.RunFrames(5);
    if (!Core::Loaded() || !last || last->Sources().size() != 4) state.SkipWithError("the emitters did not start");
    for (auto _ : state) rt.Frame();
    state.SetItemsProcessed(state.iterations() * n);
  }
  ResetCoreStatics();
}
BENCHMARK(BM_EmitterFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Baseline: the managed pass over as many plain behaviours.
void BM_ManagedPassBaseline(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  ResetCoreStatics();
  {
    Engine::Runtime rt(Options());
    StartCore();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) Engine::GameObject::Create("t")->AddComponent<BenchTicker>();
    rt.RunFrames(3);
    for (auto _ : state) rt.Frame();
    state.SetItemsProcessed(state.iterations() * n);
  }
  ResetCoreStatics();
}
BENCHMARK(BM_ManagedPassBaseline)->Arg(1000)->Unit(benchmark::kMicrosecond);

// `n` live objects: a third carry an emitter, the rest plain objects with a child.
void MakeObjects(int n) {
  for (int i = 0; i < n; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create("o");
    if (i % 3 == 0) go->AddComponent<CoreAudioSource>();
  }
}

// The reset's scans by kind over the live objects; answers the objects found.
size_t KindScans() {
  size_t found = 0;
  for (const Engine::TypeInfo* kind : CoreReset::ResetKinds())
    if (kind) found += Engine::LoadedObjects::FindAll(*kind).size();
  return found;
}

// One reset's deletion: every kind of the reset, found and destroyed, over `n` live objects.
void BM_ResetDeletion(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  ResetCoreStatics();
  {
    Engine::Runtime rt(Options());
    const int n = static_cast<int>(state.range(0));
    double deletionNs = 0;  // the timed part alone, on the thread clock
    double passNs = 0;      // the frame that destroys what the deletion asked for (not timed)
    for (auto _ : state) {
      state.PauseTiming();
      MakeObjects(n);
      state.ResumeTiming();
      const double start = BenchSupport::ThreadCpuNs();
      for (const Engine::TypeInfo* kind : CoreReset::ResetKinds()) {
        if (!kind) continue;
        float seconds = 0;
        int count = 0;
        CoreReset::Delete(Engine::LoadedObjects::FindAll(*kind), seconds, count);
      }
      deletionNs += BenchSupport::ThreadCpuNs() - start;
      state.PauseTiming();
      const double frameStart = BenchSupport::ThreadCpuNs();
      rt.Frame();  // the destroyed objects go, in one destroy pass
      passNs += BenchSupport::ThreadCpuNs() - frameStart;
      state.ResumeTiming();
    }
    // The tighter baseline does the same destroying: the scans, each found object's owner
    // destroyed as the reset does, nothing listed, logged or unloaded; the least of five rounds.
    double destroyNs = -1;
    for (int round = 0; round < 5; ++round) {
      MakeObjects(n);
      const double start = BenchSupport::ThreadCpuNs();
      for (const Engine::TypeInfo* kind : CoreReset::ResetKinds()) {
        if (!kind) continue;
        for (Engine::Object* o : Engine::LoadedObjects::FindAll(*kind)) {
          if (!o || o->IsDestroyPending()) continue;
          const bool isComponent = o->GetType().Is(Engine::Component::StaticType());
          Engine::Object::Destroy(isComponent ? static_cast<Engine::Component*>(o)->gameObject() : o);
        }
      }
      const double ns = BenchSupport::ThreadCpuNs() - start;
      if (destroyNs < 0 || ns < destroyNs) destroyNs = ns;
      rt.Frame();
    }
    const double measured = deletionNs / static_cast<double>(state.iterations());
    state.counters["x_destroy"] = destroyNs > 0 ? measured / destroyNs : 0.0;
    state.counters["x_destroy_ns"] = destroyNs;
    state.counters["destroy_pass_ms"] = passNs / static_cast<double>(state.iterations()) / 1e6;
    MakeObjects(n);
    size_t found = 0;
    BenchSupport::ReportRatioNs(state, measured, [&] { found += KindScans(); }, 1);
    benchmark::DoNotOptimize(found);
  }
  ResetCoreStatics();
}
BENCHMARK(BM_ResetDeletion)->Arg(10000)->Unit(benchmark::kMillisecond);

// Baseline: the same 19 scans by kind, destroying nothing.
void BM_KindScansBaseline(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  ResetCoreStatics();
  {
    Engine::Runtime rt(Options());
    MakeObjects(static_cast<int>(state.range(0)));
    size_t found = 0;
    for (auto _ : state) found += KindScans();
    benchmark::DoNotOptimize(found);
  }
  ResetCoreStatics();
}
BENCHMARK(BM_KindScansBaseline)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
