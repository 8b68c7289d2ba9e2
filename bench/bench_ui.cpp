// Tween costs: 10,000 running tweens advanced by one frame, against a bare loop that evaluates
// the same easings on the same values. Heap allocations are counted per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/defs/AvatarAccessoryDef.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "support/AllocationCounter.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_SearchItem.h"
#include "ui/trading/UI_Trade_Item.h"
#include "ui/trading/UI_Window_Trade.h"
#include "support/Ratio.h"
#include "ui/widgets/UI_SimplePageSystem.h"
#include "ui/widgets/UI_Tick.h"
#include "util/SharedUtils.h"
#include "model/ClothingInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"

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

// --- Generic widgets: counters and the paged grid ---
// 1,000 counters stepped by one frame each (every counter's whole number changes, so every label
// is written), against the bare FormatNumber calls of the same values; a paged-grid refresh of
// 1,000 entries against a bare loop that hides every child and shows one page.

constexpr int kWidgetCount = 1000;

void BM_TickCountersOneFrame(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  std::vector<UI_Tick*> ticks;
  for (int i = 0; i < kWidgetCount; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create("Tick");
    go->AddComponent<Engine::UILabel>();
    auto* tick = go->AddComponent<UI_Tick>();
    tick->m_min = 0;
    tick->m_max = 1e9f;
    tick->m_time = 1e5f;  // 10,000 a second: about 167 a frame
    tick->Reset();
    ticks.push_back(tick);
  }
  for (auto _ : state)
    for (UI_Tick* tick : ticks) tick->Step(kFrame);
  state.counters["ns_per_counter"] = benchmark::Counter(
      kWidgetCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickCountersOneFrame)->Unit(benchmark::kMicrosecond);

void BM_BareFormatNumber(benchmark::State& state) {
  std::vector<float> values(kWidgetCount, 0.0f);
  std::vector<std::string> texts(kWidgetCount);
  const float step = 1e9f / 1e5f * kFrame;
  for (auto _ : state)
    for (size_t i = 0; i < values.size(); ++i) {
      values[i] += step;
      texts[i] = SharedUtils::FormatNumber(static_cast<int32_t>(std::floor(values[i])));
    }
  benchmark::DoNotOptimize(texts.data());
  state.counters["ns_per_counter"] = benchmark::Counter(
      kWidgetCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareFormatNumber)->Unit(benchmark::kMicrosecond);

struct PagedGrid {
  UI_SimplePageSystem* pages = nullptr;
  std::vector<Engine::GameObject*> entries;
};

PagedGrid MakePagedGrid() {
  PagedGrid g;
  Engine::GameObject* root = Engine::GameObject::Create("Pages");
  g.pages = root->AddComponent<UI_SimplePageSystem>();
  Engine::GameObject* grid = Engine::GameObject::Create("Grid");
  grid->transform()->SetParent(root->transform(), false);
  g.pages->grid = grid->AddComponent<Engine::UIGrid>();
  Engine::GameObject* area = Engine::GameObject::Create("Area");
  area->transform()->SetParent(root->transform(), false);
  g.pages->widgetPageDimensions = area->AddComponent<Engine::UIWidget>();
  g.pages->widgetPageDimensions->width = 400;
  g.pages->widgetPageDimensions->height = 300;
  for (int i = 0; i < kWidgetCount; ++i) {
    Engine::GameObject* entry = Engine::GameObject::Create("Entry");
    entry->transform()->SetParent(grid->transform(), false);
    g.entries.push_back(entry);
  }
  return g;
}

void BM_PagedGridRefresh(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  PagedGrid g = MakePagedGrid();
  for (auto _ : state) g.pages->Refresh(false, true);
  state.counters["ns_per_entry"] = benchmark::Counter(
      kWidgetCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PagedGridRefresh)->Unit(benchmark::kMicrosecond);

// The baseline: hide every child, reset its position, then show the twelve of the first page.
void BM_BareChildToggleLoop(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  PagedGrid g = MakePagedGrid();
  for (auto _ : state) {
    for (Engine::GameObject* e : g.entries) {
      SharedUtils::SetActiveUI(e, false);
      e->transform()->SetLocalPosition(Engine::Vector3::zero());
    }
    for (size_t i = 0; i < 12; ++i) SharedUtils::SetActiveUI(g.entries[i], true);
  }
  state.counters["ns_per_entry"] = benchmark::Counter(
      kWidgetCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareChildToggleLoop)->Unit(benchmark::kMicrosecond);

// --- The paged item grid ---
// One page of 24 tiles built from 2,000 records with a search filter (the filter, the searched
// list, the page object, its holders and tile copies), against filtering the same records bare.

constexpr int kGridRecords = 2000;

std::vector<UI_SearchItem::SearchItem> GridRecords() {
  std::vector<UI_SearchItem::SearchItem> items(kGridRecords);
  for (int i = 0; i < kGridRecords; ++i) items[static_cast<size_t>(i)].name = "Item " + std::to_string(i) + (i % 3 == 0 ? " Hat" : " Shoe");
  return items;
}

struct ItemGrid {
  std::shared_ptr<PageSystemInfo> info = std::make_shared<PageSystemInfo>();
};

ItemGrid MakeItemGrid() {
  ItemGrid g;
  Engine::GameObject* root = Engine::GameObject::Create("UI_PageSystem(Clone)");
  auto* grid = root->AddComponent<UI_PageSystem>();
  grid->panelPageSystem = root->AddComponent<Engine::UIPanel>();
  grid->panelPageSystem->width = 1000;
  Engine::GameObject* pageGrid = Engine::GameObject::Create("PageGrid");
  pageGrid->transform()->SetParent(root->transform(), false);
  grid->grid = pageGrid->AddComponent<Engine::UIGrid>();
  Engine::GameObject* page = Engine::GameObject::CreateTemplate("Page");
  auto* pageBehaviour = page->AddComponent<UI_PageSystemPage>();
  Engine::GameObject* tiles = Engine::GameObject::Create("Tiles");
  tiles->transform()->SetParent(page->transform(), false);
  pageBehaviour->grid = tiles->AddComponent<Engine::UIGrid>();
  grid->pageSystemItemTemplate = pageBehaviour;
  Engine::GameObject* tile = Engine::GameObject::CreateTemplate("Tile");
  tile->AddComponent<UI_Trade_Item>();
  g.info->pageSystemCloned = grid;
  grid->pageSystemInfo = g.info;
  g.info->itemTemplate = tile;
  g.info->itemCountPerPage = 24;
  g.info->hasSetupSearchItems = true;
  g.info->allSearchItems = GridRecords();
  return g;
}

void BM_PagedItemGridOnePage(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  ItemGrid g = MakeItemGrid();
  PageSystemInfo& info = *g.info;
  for (auto _ : state) {
    UI_SearchItem::UpdateSearchItems(info.allSearchItems, "hat", "");
    info.RefreshSearchedItems();
    info.itemCount = static_cast<int32_t>(info.searchedSearchItems.size());
    info.SpawnPage(0);
    UI_PageSystemPage* page = info.builtPages.front().get();
    page->SpawnPageSystemItems();
    benchmark::DoNotOptimize(page->pageSystemItems().size());
    info.builtPages.clear();
    Engine::Object::DestroyImmediate(page->gameObject());
  }
}
BENCHMARK(BM_PagedItemGridOnePage)->Unit(benchmark::kMicrosecond);

// The baseline: the same filter over the same records and the list of those found.
void BM_BareSearchFilter(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  std::vector<UI_SearchItem::SearchItem> items = GridRecords();
  for (auto _ : state) {
    UI_SearchItem::UpdateSearchItems(items, "hat", "");
    std::vector<const UI_SearchItem::SearchItem*> found;
    for (const auto& item : items)
      if (item.searched) found.push_back(&item);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_BareSearchFilter)->Unit(benchmark::kMicrosecond);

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
// transforms and rect transforms of a list made by VerticalList.
class BareVerticalPlacement {
 public:
  explicit BareVerticalPlacement(Engine::RectTransform* root) {
    for (int i = 0; i < kLayoutChildren; ++i) {
      children_.push_back(root->transform()->GetChild(i)->GetComponent<Engine::RectTransform>());
      heights_.push_back(static_cast<float>(20 + i % 5));
    }
  }
  void Run() {
    const float top = 15000;
    float y = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
      Engine::RectTransform* c = children_[i];
      c->SetSizeDelta({400, heights_[i]});
      Engine::Transform* t = c->transform();
      const Engine::Vector3 p = t->localPosition();
      const float want = top - y - heights_[i] / 2;
      if (p.y != want || p.x != 0) t->SetLocalPosition({0, want, p.z});
      y += heights_[i] + 2;
    }
    benchmark::DoNotOptimize(children_.data());
  }

 private:
  std::vector<Engine::RectTransform*> children_;
  std::vector<float> heights_;
};

// The tighter baseline: the rebuild's own work on the same objects without its generality. Per
// axis, each child's active flag, its layout element's enabled and ignore flags and its three
// inputs (unset ones read as 0) are read, left on its rectangle as the rebuild leaves them for
// fitters and size readers, and the run's totals summed; then each child is placed
// on the axis with the same placement write; then each child's position is written from the
// list's rectangle, as the rebuild's last pass does. What it leaves out: the layout parts looked
// up per rectangle, the priority rule, the records kept per child, the recursion into children
// with nothing to lay out and the rebuild's memo.
class SameWorkVerticalPlacement {
 public:
  explicit SameWorkVerticalPlacement(Engine::RectTransform* root) : root_(root) {
    for (int i = 0; i < kLayoutChildren; ++i) {
      Engine::RectTransform* c = root->transform()->GetChild(i)->GetComponent<Engine::RectTransform>();
      children_.push_back({c, c->GetComponent<Engine::LayoutElement>()});
    }
    sizes_.resize(children_.size());
  }
  void Run() {
    const Engine::Rect own = root_->rect();
    for (int axis = 0; axis < 2; ++axis) {
      float totalMin = 0, totalPref = 0;
      size_t parts = 0;
      for (size_t i = 0; i < children_.size(); ++i) {
        Child& c = children_[i];
        c.takesPart = c.rect->gameObject()->activeSelf() && !(c.element->enabled() && c.element->ignoreLayout);
        if (!c.takesPart) continue;
        const Engine::LayoutElement& e = *c.element;
        const float min = std::max(0.0f, axis == 0 ? e.minWidth : e.minHeight);
        const float pref = std::max(min, axis == 0 ? e.preferredWidth : e.preferredHeight);
        const float flex = std::max(0.0f, axis == 0 ? e.flexibleWidth : e.flexibleHeight);
        sizes_[i] = {min, pref, flex};
        c.rect->layoutMin[axis] = min;  // the inputs a rebuild leaves on each rectangle
        c.rect->layoutPreferred[axis] = pref;
        c.rect->layoutFlexible[axis] = flex;
        totalMin = axis == 0 ? std::max(totalMin, min) : totalMin + min;
        totalPref = axis == 0 ? std::max(totalPref, pref) : totalPref + pref;
        ++parts;
      }
      const float spacing = 2;
      if (axis == 1 && parts > 1) totalPref += spacing * static_cast<float>(parts - 1);
      const float size = axis == 0 ? own.width : own.height;
      float pos = 0;
      for (size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i].takesPart) continue;
        const Sizes& z = sizes_[i];
        const float s = axis == 0 ? std::max(z.min, z.flex > 0 ? size : std::min(z.pref, size)) : z.pref;
        Engine::LayoutGroup::SetChildAlongAxis(*children_[i].rect, axis, axis == 0 ? 0 : pos, s);
        if (axis == 1) pos += s + spacing;
      }
      benchmark::DoNotOptimize(totalMin);
    }
    for (Child& c : children_) benchmark::DoNotOptimize(c.rect->RefreshIn(own));
  }

 private:
  struct Child {
    Engine::RectTransform* rect;
    Engine::LayoutElement* element;
    bool takesPart = true;
  };
  struct Sizes {
    float min = 0, pref = 0, flex = 0;
  };
  Engine::RectTransform* root_;
  std::vector<Child> children_;
  std::vector<Sizes> sizes_;
};

// The same list with one child's preferred height changed before each rebuild: the full rebuild.
void BM_CanvasLayoutRebuildVertical1000OneChanged(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::RectTransform* root = VerticalList();
  auto* element = root->transform()->GetChild(kLayoutChildren / 2)->GetComponent<Engine::LayoutElement>();
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  const int64_t before = BenchSupport::AllocationCount();
  int64_t rebuilds = 0;
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    element->preferredHeight = element->preferredHeight == 20 ? 30.0f : 20.0f;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    ++rebuilds;
  }
  clock.Stop();
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  BareVerticalPlacement bare(VerticalList());
  BenchSupport::ReportRatio(state, clock, 1, [&] { bare.Run(); }, 1);
  SameWorkVerticalPlacement same(VerticalList());
  BenchSupport::ReportRatio(state, clock, 1, [&] { same.Run(); }, 1, "x_same_work");
  state.counters["allocs_per_rebuild"] = rebuilds ? static_cast<double>(allocations) / static_cast<double>(rebuilds) : 0;
}
BENCHMARK(BM_CanvasLayoutRebuildVertical1000OneChanged)->Unit(benchmark::kMicrosecond);

void BM_BareVerticalPlacement1000(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  BareVerticalPlacement bare(VerticalList());
  for (auto _ : state) bare.Run();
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

// ===== Pooled grid and themes ==============================================================
// A pooled grid scrolled one row per event (down, then up: two events per iteration) over
// 1,000 and 100,000 items: the step should cost the same whatever the item count. And the
// manifest sync of 20 themes × 300 styles (100 of each kind, already in line), against copying
// the same entry lists.
#include "engine/CanvasControls.h"
#include "engine/EventSystem.h"
#include "ui/framework/PooledGridLayoutGroup.h"
#include "ui/framework/UI_Themer.h"

#include <algorithm>

namespace {

void BM_PooledGridScrollRow(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  Engine::RectTransform* canvas = BenchRect(nullptr, {1000, 1000});
  canvas->gameObject()->AddComponent<Engine::Canvas>();
  Engine::RectTransform* view = BenchRect(canvas->transform(), {300, 300});
  auto* scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
  scroll->horizontal = false;
  Engine::RectTransform* content = BenchRect(view->transform(), {0, 0});
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->gameObject()->SetActive(false);
  scroll->content = content;
  Engine::GameObject* tpl = Engine::GameObject::CreateTemplate("item");
  Engine::EnsureRectTransform(tpl);
  tpl->AddComponent<PooledGridLayoutElement>();
  auto* grid = content->gameObject()->AddComponent<PooledGridLayoutGroup>();
  grid->SetItemTemplate(tpl->GetComponent<PooledGridLayoutElement>());
  grid->SetScrollRect(scroll);
  grid->SetConstraintCount(3);
  grid->SetViewportOverflow(50);
  grid->SetItemCount(static_cast<int32_t>(state.range(0)));
  content->gameObject()->SetActive(true);
  rt.RunFrames(1);
  Engine::PointerEventData data;
  // Half-way down the list, past the ignored first event.
  data.scrollDelta = {0, 1};
  scroll->OnPointerEvent(Engine::PointerEventKind::Scroll, data);
  scroll->SetNormalizedPosition({0, 0.5f});
  for (int i = 0; i < 3; ++i) grid->UpdateElementIndices();
  for (auto _ : state) {
    data.scrollDelta = {0, 100};
    scroll->OnPointerEvent(Engine::PointerEventKind::Scroll, data);
    data.scrollDelta = {0, -100};
    scroll->OnPointerEvent(Engine::PointerEventKind::Scroll, data);
  }
  benchmark::DoNotOptimize(grid->lowerElementIndex());
}
BENCHMARK(BM_PooledGridScrollRow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

constexpr int kThemes = 20;
constexpr int kStylesPerKind = 100;

// `reversed`: every theme holds its entries in the reverse of manifest order (the sync keeps
// existing entries in place, so each run takes the indexed path).
UI_Themer MakeBenchThemer(bool reversed) {
  {
    UI_Themer t;
    for (int i = 0; i < kStylesPerKind; ++i) {
      t.imageManifest().emplace_back(UI_Themer::NewGuid(), "image " + std::to_string(i));
      t.textManifest().emplace_back(UI_Themer::NewGuid(), "text " + std::to_string(i));
      t.buttonManifest().emplace_back(UI_Themer::NewGuid(), "button " + std::to_string(i));
    }
    for (int i = 0; i < kThemes; ++i) t.themes().push_back(std::make_shared<UI_Theme>());
    t.SyncThemeContentsWithManifests();
    if (reversed)
      for (const auto& theme : t.themes()) {
        std::reverse(theme->ImageThemeData().begin(), theme->ImageThemeData().end());
        std::reverse(theme->TextThemeData().begin(), theme->TextThemeData().end());
        std::reverse(theme->ButtonThemeData().begin(), theme->ButtonThemeData().end());
      }
    return t;
  }
}

UI_Themer& BenchThemer(bool reversed = false) {
  static UI_Themer inLine = MakeBenchThemer(false);
  static UI_Themer reverse = MakeBenchThemer(true);
  return reversed ? reverse : inLine;
}

void BM_ThemerSync20x300(benchmark::State& state) {
  UI_Themer& themer = BenchThemer(state.range(0) != 0);
  for (auto _ : state) {
    themer.SyncThemeContentsWithManifests();
    benchmark::DoNotOptimize(themer.themes().front()->ImageThemeData().data());
  }
}
BENCHMARK(BM_ThemerSync20x300)->ArgName("reversed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The baseline: every theme's three entry lists copied.
void BM_BareCopyEntryLists20x300(benchmark::State& state) {
  UI_Themer& themer = BenchThemer();
  for (auto _ : state) {
    for (const auto& theme : themer.themes()) {
      std::vector<UI_ImageThemeData> images = theme->ImageThemeData();
      std::vector<UI_TextThemeData> texts = theme->TextThemeData();
      std::vector<UI_ButtonThemeData> buttons = theme->ButtonThemeData();
      benchmark::DoNotOptimize(images.data());
      benchmark::DoNotOptimize(texts.data());
      benchmark::DoNotOptimize(buttons.data());
    }
  }
}
BENCHMARK(BM_BareCopyEntryLists20x300)->Unit(benchmark::kMicrosecond);

}  // namespace
// ===== end of pooled grid and themes ==========================================================

// ===== touch manager: targets under the finger ===============================================
#include "data/charts/TouchableLayerChartData.h"
#include "data/charts/TouchableModeChartData.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "ui/input/TouchManager.h"
#include "world/Touchable.h"

namespace {

constexpr int kTouchTargets = 500;
const char* const kTouchLayers[] = {"34327", "34326", "34330"};

// 500 boxes in three touch layers, spread on a grid in front of a main camera, none under the
// screen's centre where the fingers rest (so every target is tested every frame).
struct TouchWorld {
  TouchWorld() : rt(Options()) {
    auto* layers = Engine::GameObject::Create("layers")->AddComponent<TouchableLayerChartData>();
    layers->SetInstance();
    for (const char* id : kTouchLayers) {
      auto def = std::make_shared<TouchableLayerDef>();
      def->defID = id;
      layers->CacheDef(def);
    }
    auto* modes = Engine::GameObject::Create("modes")->AddComponent<TouchableModeChartData>();
    modes->SetInstance();
    auto mode = std::make_shared<TouchableModeDef>();
    mode->defID = "34322";
    mode->layerDefIDs = {kTouchLayers[0], kTouchLayers[1], kTouchLayers[2]};
    modes->CacheDef(mode);
    auto* cam = Engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Engine::Camera>();
    cam->transform()->SetPosition({0, 0, -50});
    tm = Engine::GameObject::Create("TouchManager")->AddComponent<TouchManager>();
    for (int i = 0; i < kTouchTargets; ++i) {
      auto* go = Engine::GameObject::Create("target");
      go->SetLayer(8 + i % 3);
      const float x = static_cast<float>(i % 25 - 12) * 3.0f, y = static_cast<float>(i / 25 - 10) * 3.0f;
      go->transform()->SetPosition({x == 0 && y == 0 ? 60.0f : x + 1.5f, y + 1.5f, static_cast<float>(i % 7)});
      colliders.push_back(go->AddComponent<Engine::BoxCollider>());
      tm->RegisterTouchable(kTouchLayers[i % 3], go->AddComponent<Touchable>());
    }
    TouchManager::SetIsTouching(true);
  }
  Engine::Runtime rt;
  Engine::Camera* camera = nullptr;
  TouchManager* tm = nullptr;
  std::vector<Engine::Collider*> colliders;
};

// One frame per iteration: the runtime's frame, then the manager's step (two fingers resting) and
// the target look-up under touch 0 that a one-finger frame runs.
void BM_TouchManagerFrame(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  TouchWorld w;
  Engine::Input::BeginTouch(0, {400, 300});
  Engine::Input::BeginTouch(1, {420, 300});
  w.rt.Frame();
  w.tm->MUpdate();
  const int64_t before = BenchSupport::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    w.rt.Frame();
    w.tm->MUpdate();
    benchmark::DoNotOptimize(w.tm->GetTouchableAtPos({}));
    ++frames;
  }
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_TouchManagerFrame)->Unit(benchmark::kMicrosecond);

// Baseline: the runtime's frame and one bare ray test against each of the same colliders.
void BM_BareTouchRayTests(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  TouchWorld w;
  w.rt.Frame();
  for (auto _ : state) {
    w.rt.Frame();
    const Engine::Ray ray = w.camera->ScreenPointToRay({400, 300, 0});
    int hits = 0;
    Engine::RaycastHit hit;
    for (Engine::Collider* c : w.colliders) hits += c->Raycast(ray, hit, Engine::Physics::kInfinity) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_BareTouchRayTests)->Unit(benchmark::kMicrosecond);

}  // namespace
// ===== end of touch manager ====================================================================

// ===== trade window tabs =======================================================================
// The accessories tab of the trade window built from 3,000 owned records: each record is checked
// against the tab's set by identity ("already holds that very record") and appended. Arg 0 builds
// a fresh window's tab; arg 1 builds the same tab again (every record already held). Baseline: a
// bare loop appending the same records to a vector.
namespace {

constexpr int32_t kTradeRecords = 3000;

struct TradeTabWorld {
  Engine::Runtime rt{Options()};
  std::shared_ptr<UserInfo> me = UserInfo::Create("bench", UserNameStatus::Moderated, 1);
  TradeTabWorld() {
    UserInfo::Me::SetUser(me);
    auto def = std::make_shared<AvatarAccessoryDef>();
    def->defID = "4400";
    for (int32_t i = 0; i < kTradeRecords; ++i) {
      auto record = std::make_shared<ClothingInfo>();
      record->def = def;
      record->invId = i + 1;
      me->AddAvatarAccessory(record);
    }
  }
  ~TradeTabWorld() {
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();  // the registry of known users would hand the next world this user again
  }
};

void BM_TradeAccessoriesTab3000(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  TradeTabWorld world;
  const bool again = state.range(0) == 1;
  auto* window = Engine::GameObject::Create("trade")->AddComponent<UI_Window_Trade>();
  if (again) window->CollectTabRecords(UI_Window_Trade::Tab::Accessories);
  for (auto _ : state) {
    if (!again) {
      state.PauseTiming();
      Engine::Object::DestroyImmediate(window->gameObject());
      window = Engine::GameObject::Create("trade")->AddComponent<UI_Window_Trade>();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(window->CollectTabRecords(UI_Window_Trade::Tab::Accessories));
  }
  if (window->TabRecords(UI_Window_Trade::Tab::Accessories).size() != static_cast<size_t>(kTradeRecords))
    state.SkipWithError("the tab does not hold every record once");
}
BENCHMARK(BM_TradeAccessoriesTab3000)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BareAppendTradeRecords3000(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  TradeTabWorld world;
  for (auto _ : state) {
    std::vector<std::shared_ptr<PurchasedItemInfo>> records;
    for (const auto& record : world.me->avatarAccessories()) records.push_back(record);
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_BareAppendTradeRecords3000)->Unit(benchmark::kMicrosecond);

}  // namespace
// ===== end of trade window tabs ================================================================

BENCHMARK_MAIN();
