// Frame-loop costs: per-behaviour update and per-routine resumption. Member tables against
// their baselines in the same run: a field handle against a virtual call, the JSON utility against
// the parser plus assignment by hand, the search by kind against a bare scan.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/JsonUtility.h"
#include "engine/LoadedObjects.h"
#include "engine/Log.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Runtime.h"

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

// ---- member tables

class BenchCounterBase {
 public:
  virtual ~BenchCounterBase() = default;
  virtual int32_t value() const = 0;
  virtual void SetValue(int32_t v) = 0;
};

class BenchCounter : public BenchCounterBase {
  KVRT_MEMBERS(BenchCounter)

 public:
  int32_t count = 0;
  // Not inlined: elsewhere the compiler does not know the object's class, and a virtual call is
  // a call.
  [[gnu::noinline]] int32_t value() const override { return count; }
  [[gnu::noinline]] void SetValue(int32_t v) override { count = v; }
};

Engine::MemberTable BenchCounter::MakeMemberTable() {
  return Engine::MemberTableBuilder<BenchCounter>("Bench.Counter").Field("count", &BenchCounter::count).Build();
}

void BM_DirectVirtualGetSet(benchmark::State& state) {
  auto counter = std::make_unique<BenchCounter>();
  BenchCounterBase* base = counter.get();
  benchmark::DoNotOptimize(base);
  for (auto _ : state) {
    base->SetValue(base->value() + 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectVirtualGetSet);

void BM_MemberHandleGetSet(benchmark::State& state) {
  BenchCounter counter;
  const Engine::FieldHandle<int32_t> handle(BenchCounter::StaticMembers().FindField("count"));
  for (auto _ : state) {
    handle.Set(&counter, handle.Get(&counter) + 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemberHandleGetSet);

// A record of 200 float fields, its table made by hand over the array.
struct BenchWide {
  float values[200] = {};
};

const std::vector<std::string>& WideNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int i = 0; i < 200; ++i) n.push_back("field" + std::to_string(i));
    return n;
  }();
  return names;
}

const Engine::MemberTable& WideTable() {
  static const Engine::MemberTable table = [] {
    std::vector<Engine::FieldInfo> fields;
    for (size_t i = 0; i < 200; ++i) {
      Engine::FieldInfo f;
      f.name = WideNames()[i];
      f.type = &typeid(float);
      f.valueType = &Engine::ValueTypeOf<float>();
      f.address = [i](const void* o) -> const void* { return &static_cast<const BenchWide*>(o)->values[i]; };
      fields.push_back(std::move(f));
    }
    return Engine::MemberTable("Bench.Wide", nullptr, std::move(fields), 200, {}, {});
  }();
  return table;
}

std::string WideText() {
  BenchWide w;
  for (size_t i = 0; i < 200; ++i) w.values[i] = static_cast<float>(i) * 0.5f;
  return Engine::JsonUtility::ToJson(WideTable(), &w);
}

void BM_ParseAndAssignByHand(benchmark::State& state) {
  const std::string text = WideText();
  BenchWide w;
  for (auto _ : state) {
    const nlohmann::json j = nlohmann::json::parse(text);
    for (size_t i = 0; i < 200; ++i)
      if (auto it = j.find(WideNames()[i]); it != j.end() && it->is_number()) w.values[i] = it->get<float>();
    benchmark::DoNotOptimize(w.values);
  }
}
BENCHMARK(BM_ParseAndAssignByHand)->Unit(benchmark::kMicrosecond);

void BM_JsonUtilityFromJson(benchmark::State& state) {
  const std::string text = WideText();
  BenchWide w;
  for (auto _ : state) {
    Engine::JsonUtility::FromJsonOverwrite(text, WideTable(), &w);
    benchmark::DoNotOptimize(w.values);
  }
}
BENCHMARK(BM_JsonUtilityFromJson)->Unit(benchmark::kMicrosecond);

class BenchKindA : public Engine::Object {
  KVRT_TYPE(BenchKindA, Engine::Object, "Bench.KindA")
};
class BenchKindB : public Engine::Object {
  KVRT_TYPE(BenchKindB, Engine::Object, "Bench.KindB")
};

std::vector<std::unique_ptr<Engine::Object>> MakeKinds() {
  std::vector<std::unique_ptr<Engine::Object>> objects;
  for (int i = 0; i < 100000; ++i) {
    if (i % 2) objects.push_back(std::make_unique<BenchKindA>());
    else objects.push_back(std::make_unique<BenchKindB>());
  }
  return objects;
}

void BM_BareScanByKind(benchmark::State& state) {
  const auto objects = MakeKinds();
  std::vector<Engine::Object*> list;
  for (const auto& o : objects) list.push_back(o.get());
  for (auto _ : state) {
    std::vector<Engine::Object*> found;
    for (Engine::Object* o : list)
      if (o->GetType().Is(BenchKindA::StaticType())) found.push_back(o);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_BareScanByKind)->Unit(benchmark::kMicrosecond);

void BM_LoadedObjectsByKind(benchmark::State& state) {
  const auto objects = MakeKinds();
  for (auto _ : state) {
    std::vector<BenchKindA*> found = Engine::LoadedObjects::FindAll<BenchKindA>();
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_LoadedObjectsByKind)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
