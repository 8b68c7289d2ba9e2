// Tween costs: 10,000 running tweens advanced by one frame, against a bare loop that evaluates
// the same easings on the same values. Heap allocations are counted per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr Engine::Ease kEases[] = {Engine::Ease::Linear, Engine::Ease::InOutQuad, Engine::Ease::OutCubic,
                                   Engine::Ease::InOutSine, Engine::Ease::OutBack};
constexpr size_t kEaseCount = sizeof(kEases) / sizeof(kEases[0]);

Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions o;
  o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench";
  return o;
}

float Duration(size_t i) { return 0.5f + static_cast<float>(i % 7) * 0.25f; }

void BM_TweensAdvanceOneFrame(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<float> values(n, 0.0f);
  Engine::TweenLibrary::Reserve(n);
  std::vector<Engine::TweenPtr> tweens;
  tweens.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    float* v = &values[i];
    auto t = Engine::Tween::To([v] { return Engine::TweenValue{{*v, 0, 0, 0}}; },
                               [v](const Engine::TweenValue& x) { *v = x.v[0]; }, Engine::TweenValue{{10, 0, 0, 0}}, 1,
                               Duration(i));
    t->SetEase(kEases[i % kEaseCount]).SetLoops(-1, Engine::LoopType::Yoyo);
    tweens.push_back(std::move(t));
  }
  Engine::TweenLibrary::Step(kFrame, kFrame);  // every tween takes its start value
  const int64_t before = BenchSupport::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    Engine::TweenLibrary::Step(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    ++frames;
  }
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweensAdvanceOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline: the same positions, yoyo loops and easings in plain arrays.
void BM_BareEasingLoop(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<float> values(n, 0.0f), position(n, 0.0f), duration(n);
  std::vector<int> loop(n, 0);
  for (size_t i = 0; i < n; ++i) duration[i] = Duration(i);
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) {
      position[i] += kFrame;
      while (position[i] >= duration[i]) {
        position[i] -= duration[i];
        ++loop[i];
      }
      const float f = position[i] / duration[i];
      const float e = Engine::EvaluateEase(kEases[i % kEaseCount], (loop[i] & 1) ? 1 - f : f);
      values[i] = 10.0f * e;
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareEasingLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// ===== Canvas layout and window depths ====================================================
// A layout rebuild of a vertical group of 1,000 children (unchanged children: no allocation)
// and UpdateDepthPositions over 100 windows per layer, each against a bare loop writing the
// same positions into the same transforms.
#include "engine/Canvas.h"
#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/framework/UI_CanvasRoot.h"

namespace {

constexpr int kLayoutChildren = 1000;
constexpr int kWindowsPerLayer = 100;

Engine::RectTransform* BenchRect(Engine::Transform* parent, Engine::Vector2 size) {
  Engine::GameObject* go = Engine::GameObject::Create("r");
  if (parent) go->transform()->SetParent(parent, false);
  Engine::RectTransform* r = go->AddComponent<Engine::RectTransform>();
  r->SetSizeDelta(size);
  return r;
}

Engine::RectTransform* VerticalList() {
  Engine::RectTransform* root = BenchRect(nullptr, {400, 30000});
  auto* group = root->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  group->spacing = 2;
  for (int i = 0; i < kLayoutChildren; ++i)
    BenchRect(root->transform(), {10, 10})->gameObject()->AddComponent<Engine::LayoutElement>()->preferredHeight =
        static_cast<float>(20 + i % 5);
  return root;
}

void BM_CanvasLayoutRebuildVertical1000(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::RectTransform* root = VerticalList();
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  const int64_t before = BenchSupport::AllocationCount();
  int64_t rebuilds = 0;
  for (auto _ : state) {
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    ++rebuilds;
  }
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  state.counters["allocs_per_rebuild"] = rebuilds ? static_cast<double>(allocations) / static_cast<double>(rebuilds) : 0;
}
BENCHMARK(BM_CanvasLayoutRebuildVertical1000)->Unit(benchmark::kMicrosecond);

// The baseline: the positions and sizes the rebuild ends with, written straight into the same
// transforms and rect transforms.
void BM_BareVerticalPlacement1000(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::RectTransform* root = VerticalList();
  std::vector<Engine::RectTransform*> children;
  std::vector<float> heights;
  for (int i = 0; i < kLayoutChildren; ++i) {
    children.push_back(root->transform()->GetChild(i)->GetComponent<Engine::RectTransform>());
    heights.push_back(static_cast<float>(20 + i % 5));
  }
  const float top = 15000;
  for (auto _ : state) {
    float y = 0;
    for (size_t i = 0; i < children.size(); ++i) {
      Engine::RectTransform* c = children[i];
      c->SetSizeDelta({400, heights[i]});
      Engine::Transform* t = c->transform();
      const Engine::Vector3 p = t->localPosition();
      const float want = top - y - heights[i] / 2;
      if (p.y != want || p.x != 0) t->SetLocalPosition({0, want, p.z});
      y += heights[i] + 2;
    }
    benchmark::DoNotOptimize(children.data());
  }
}
BENCHMARK(BM_BareVerticalPlacement1000)->Unit(benchmark::kMicrosecond);

void BM_CanvasUpdateDepthPositions(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  UI_CanvasRoot* root = UI_CanvasRoot::Build();
  for (Engine::Canvas* c : {root->windowCanvas(), root->overlayCanvas(), root->popupCanvas()})
    for (int i = 0; i < kWindowsPerLayer; ++i) BenchRect(c->transform(), {1, 1});
  const int64_t before = BenchSupport::AllocationCount();
  int64_t passes = 0;
  for (auto _ : state) {
    root->UpdateDepthPositions();
    ++passes;
  }
  state.counters["allocs_per_pass"] =
      passes ? static_cast<double>(BenchSupport::AllocationCount() - before) / static_cast<double>(passes) : 0;
}
BENCHMARK(BM_CanvasUpdateDepthPositions)->Unit(benchmark::kMicrosecond);

void BM_BareDepthPositions(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  UI_CanvasRoot* root = UI_CanvasRoot::Build();
  std::vector<Engine::Transform*> children;
  for (Engine::Canvas* c : {root->windowCanvas(), root->overlayCanvas(), root->popupCanvas()})
    for (int i = 0; i < kWindowsPerLayer; ++i) children.push_back(BenchRect(c->transform(), {1, 1})->transform());
  for (auto _ : state) {
    for (size_t i = 0; i < children.size(); ++i) {
      const Engine::Vector3 p = children[i]->localPosition();
      children[i]->SetLocalPosition({p.x, p.y, -(500.0f * static_cast<float>(i % kWindowsPerLayer))});
    }
    benchmark::DoNotOptimize(children.data());
  }
}
BENCHMARK(BM_BareDepthPositions)->Unit(benchmark::kMicrosecond);

}  // namespace
// ===== end of canvas layout and window depths ==============================================

BENCHMARK_MAIN();
