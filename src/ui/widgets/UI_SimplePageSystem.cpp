/*
 * Splits the children of a grid into pages and shows one page at a time, for either a widget-kit
 * grid or a canvas grid. Refresh collects the children that match the search, works out the page
 * size from the page area and cell size, and passes on to SetPage, which toggles the entries and
 * updates buttons and labels. While monitoring is on, Update calls Refresh when the child count
 * changes. The item list, page size and current index are shared by all these steps, so Refresh
 * must run before SetPage has anything to show.
 */
#include "ui/widgets/UI_SimplePageSystem.h"

#include <algorithm>
#include <cmath>

#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/WidgetKit.h"
#include "ui/widgets/UI_SimplePageSystem_Search.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/TextUtf16.h"

namespace {

void ShowPagePart(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (go) SharedUtils::SetActiveUI(go.get(), on);
}

// The shared UI activation changes only differing objects; the check first skips its look-ups.
void ShowEntry(Engine::GameObject* go, bool on) {
  if (go->activeSelf() != on) SharedUtils::SetActiveUI(go, on);
}

template <class TButton>
void ShowButton(const Engine::Ref<TButton>& b, bool on) {
  if (b) SharedUtils::SetActiveUI(b->gameObject(), on);
}

// Whole cells of `cell` in `page`; none for a cell without size.
int32_t CellsIn(float page, float cell) { return cell > 0 ? static_cast<int32_t>(std::floor(page / cell)) : 0; }

}  // namespace

void UI_SimplePageSystem::Awake() {
  ManagedBehaviour::Awake();
  SetFrameEvents(kUpdate);
}

void UI_SimplePageSystem::MStart() {
  ManagedBehaviour::MStart();
  // A Refresh made before start has already filled the labels, so they are blanked only when none
  // has run.
  if (!initSetup) {
    if (labelTotalItems) labelTotalItems->text.clear();
    if (labelCurrentPage) labelCurrentPage->text.clear();
    if (labelTotalItemsCanvas) labelTotalItemsCanvas->SetText("");
    if (labelCurrentPageCanvas) labelCurrentPageCanvas->SetText("");
  }
  if (grid) {
    Engine::Ref<UI_SimplePageSystem> self = this;
    grid->onReposition.Add([self] {
      if (self) self->OnGridReposition();
    });
  }
  if (forcedItemsPerPage > 0) _itemsPerPage = forcedItemsPerPage;
  if (search) {
    Engine::Ref<UI_SimplePageSystem> self = this;
    search->Setup([self](const std::string& text) {
      if (self) self->OnSearch(text);
    });
  }
  if (refeshOnStart) Refresh(true, false);
}

Engine::Transform* UI_SimplePageSystem::GridTransform() const {
  // The widget-kit grid wins when both grids are set.
  if (grid) return grid->transform();
  return gridCanvas ? gridCanvas->transform() : nullptr;
}

int32_t UI_SimplePageSystem::LastPageIndex() const {
  const auto count = static_cast<int32_t>(_itemList.size());
  // This also guards the division: after Clear both the count and the page size are 0, and the
  // method returns here. Otherwise 25 items at 10 per page give ceil(2.5) - 1 = 2, and 20 items
  // give 1.
  if (count <= _itemsPerPage) return 0;
  return static_cast<int32_t>(std::ceil(static_cast<double>(count) / _itemsPerPage)) - 1;
}

void UI_SimplePageSystem::Refresh(bool inMonitorFutureChanges, bool removed) {
  if (!widgetPageDimensions && !widgetPageDimensionsCanvas) return;
  // Stays true until SetPage clears it, which keeps Update from starting another rebuild
  // meanwhile.
  buildingPage = true;
  size_t kept = 0;  // the list is rebuilt in place: unchanged entries keep their handles
  if (grid) grid->repositionNow = true;
  Engine::Transform* parent = GridTransform();
  const int32_t children = parent ? parent->childCount() : 0;
  for (int32_t i = 0; i < children; ++i) {
    Engine::GameObject* entry = parent->gameObject()->children()[static_cast<size_t>(i)].get();
    Engine::Transform* child = entry->transform();
    // Every child is hidden first, including those the search rejects; SetPage then shows only the
    // entries of its page.
    ShowEntry(entry, false);
    child->SetLocalPosition(Engine::Vector3::zero());
    // OnSearch has already lowered the search text, so only the name is lowered here. An empty
    // search keeps every child.
    if (_currentSearchString.empty() ||
        TextUtf16::ToLowerInvariant(entry->name()).find(_currentSearchString) != std::string::npos) {
      // `kept` is the next slot to write. If the list holds A, B, C and the children are now A and
      // C, slot 0 is left alone, slot 1 changes from B to C, and the resize drops the third.
      if (kept == _itemList.size())
        _itemList.emplace_back(entry);
      else if (_itemList[kept].get() != entry)
        _itemList[kept] = entry;
      ++kept;
    }
  }
  _itemList.resize(kept);
  // The grid's own count, so that a search filter does not read as a change every frame.
  lastChildCount = children;

  const auto [pageWidth, pageHeight] = PageArea();
  const auto [cellWidth, cellHeight] = CellSize();
  // A page smaller than one cell still holds one column and one row.
  const int32_t columns = std::max(1, CellsIn(pageWidth, cellWidth));
  const int32_t rows = std::max(1, CellsIn(pageHeight, cellHeight));
  // A forced page size leaves the grid's own line length as it was set.
  if (grid && forcedItemsPerPage < 1) grid->maxPerLine = columns;
  if (gridCanvas) {
    using Constraint = Engine::GridLayoutGroup::Constraint;
    if (gridCanvas->constraint == Constraint::FixedRowCount) gridCanvas->constraintCount = rows;
    if (gridCanvas->constraint == Constraint::FixedColumnCount) gridCanvas->constraintCount = columns;
  }
  // A page of 500 by 260 with cells of 120 by 120 holds 4 columns and 2 rows, so 8 items.
  _itemsPerPage = forcedItemsPerPage > 0 ? forcedItemsPerPage : rows * columns;
  Engine::Debug::Log("SPS: Items W = " + Invariant::ToString(columns));
  Engine::Debug::Log("SPS: Items H = " + Invariant::ToString(rows));
  Engine::Debug::Log("SPS: Items Per Page = " + Invariant::ToString(_itemsPerPage));

  // The jump to the last page is for later refreshes that follow no removal; the first build and
  // removals stay on the current index.
  SetPage(initSetup && jumpToLastPageOnRefresh && !removed ? LastPageIndex() : _currentPageIndex);
  // Set only after SetPage, which reads the old value to decide whether entries need toggling
  // after a layout.
  initSetup = true;
  _monitorChanges = inMonitorFutureChanges;
  const auto keptCount = static_cast<int32_t>(kept);
  const std::string total = Invariant::ToString(keptCount);
  if (labelTotalItems) labelTotalItems->text = total;
  if (labelTotalItemsCanvas) labelTotalItemsCanvas->SetText(total);
  ShowPagePart(groupNoItems, keptCount == 0);
  const bool navigation = _itemsPerPage < keptCount;
  ShowButton(buttonNext, navigation);
  ShowButton(buttonPrev, navigation);
  ShowButton(buttonNextCanvas, navigation);
  ShowButton(buttonPrevCanvas, navigation);
}

std::pair<float, float> UI_SimplePageSystem::PageArea() const {
  if (widgetPageDimensions)
    return {static_cast<float>(widgetPageDimensions->width), static_cast<float>(widgetPageDimensions->height)};
  // Refresh returns early when both page dimensions are missing, so the canvas one is set whenever
  // this line is reached.
  const Engine::Rect r = widgetPageDimensionsCanvas->rect();
  return {std::trunc(r.width), std::trunc(r.height)};
}

std::pair<float, float> UI_SimplePageSystem::CellSize() const {
  if (grid) return {static_cast<float>(grid->cellWidth), static_cast<float>(grid->cellHeight)};
  // Canvas cells are measured with their spacing: a cell 100 wide with spacing 10 takes up 110.
  if (gridCanvas)
    return {gridCanvas->cellSize.x + gridCanvas->spacing.x, gridCanvas->cellSize.y + gridCanvas->spacing.y};
  return {0.0f, 0.0f};
}

void UI_SimplePageSystem::SetPage(int32_t inPageIndex, std::function<void()> onPageSetAction) {
  if (hideGridWhenSettingPage && grid) grid->gameObject()->SetActive(false);
  _activatedItems.clear();
  // Covers a last page emptied by a removal: at index 2 with 10 per page, going from 21 items to
  // 20 makes index 1 the last page, so the view steps back to it.
  if (inPageIndex > 0 && inPageIndex > LastPageIndex()) --inPageIndex;
  // Must be worked out before `_currentPageIndex` takes the new value further down.
  refreshPage = inPageIndex != _currentPageIndex || initSetup;
  Loading(true);
  const auto count = static_cast<int32_t>(_itemList.size());
  const int32_t first = inPageIndex * _itemsPerPage;
  // The last page may be partly filled: index 2 with 10 per page and 25 items shows entries 20 to
  // 24. An empty list gives a last index of -1, so nothing is shown.
  const int32_t last = std::min(first + _itemsPerPage - 1, count - 1);
  bool prevEnabled = inPageIndex != 0;
  // An empty list on page 0 is no error, since 0 is not below 0.
  if (count < first) {
    Dbg::LogError("No Page Exists");
    prevEnabled = false;
  }
  for (int32_t i = 0; i < count; ++i) {
    Engine::GameObject* entry = _itemList[static_cast<size_t>(i)].get();
    if (entry == nullptr) continue;
    const bool shown = first <= i && i <= last;
    ShowEntry(entry, shown);
    if (shown) _activatedItems.emplace_back(entry);
  }
  const bool nextEnabled = inPageIndex < LastPageIndex();
  if (buttonNext) buttonNext->isEnabled = nextEnabled;
  if (buttonPrev) buttonPrev->isEnabled = prevEnabled;
  if (buttonNextCanvas) buttonNextCanvas->SetEnabled(nextEnabled);
  if (buttonPrevCanvas) buttonPrevCanvas->SetEnabled(prevEnabled);
  _currentPageIndex = inPageIndex;
  if (grid) {
    Engine::Ref<UI_SimplePageSystem> self = this;
    // The grid is shown and laid out again two frames later, and `onPageSetAction` runs after
    // that. This path exists only for the widget-kit grid.
    OV::Waiters::WaitController::DoAfterFrames(2, [self, onPageSetAction] {
      if (!self) return;
      if (self->hideGridWhenSettingPage && self->grid) self->grid->gameObject()->SetActive(true);
      if (self->grid) self->grid->repositionNow = true;
      if (onPageSetAction) onPageSetAction();
    });
  }
  Loading(false);
  buildingPage = false;
  if (labelCurrentPage || labelCurrentPageCanvas) {
    // Indices count from 0 but the label from 1, so index 0 of three pages reads "1/3".
    const std::string page = LocalizationChartData::GetString("60059") + " " + Invariant::ToString(_currentPageIndex + 1) +
                             "/" + Invariant::ToString(LastPageIndex() + 1);
    if (labelCurrentPage) labelCurrentPage->text = page;
    if (labelCurrentPageCanvas) labelCurrentPageCanvas->SetText(page);
  }
  if (onPageChanged) onPageChanged();
}

void UI_SimplePageSystem::Loading(bool inValue) {
  if (Engine::Transform* t = GridTransform()) {
    // The grid is shrunk rather than deactivated while loading, which leaves the active states of
    // its entries alone.
    const float s = inValue ? 0.01f : gridSize;
    t->SetLocalScale({s, s, s});
  }
  ShowPagePart(groupLoading, inValue);
  loading_ = inValue;
}

void UI_SimplePageSystem::OnGridReposition() {
  if (!refreshPage) return;
  // All shown entries go off before any comes back on. `refreshPage` is not cleared here, so later
  // layouts repeat this until SetPage changes it.
  for (const auto& go : _activatedItems)
    if (go) SharedUtils::SetActiveUI(go.get(), false);
  for (const auto& go : _activatedItems)
    if (go) SharedUtils::SetActiveUI(go.get(), true);
}

void UI_SimplePageSystem::Update() {
  // Runs before the checks below, so the page navigation follows the list even when changes are
  // not monitored.
  ShowPagePart(groupPageNav, LastPageIndex() > 0);
  if (!initSetup || !_monitorChanges) return;
  Engine::Transform* parent = GridTransform();
  childCount = parent ? parent->childCount() : 0;
  // Fewer children than before counts as a removal, which stops Refresh from jumping to the last
  // page. Only the number is compared, so swapping one child for another goes unnoticed.
  if (childCount != lastChildCount && !buildingPage) Refresh(_monitorChanges, childCount < lastChildCount);
}

void UI_SimplePageSystem::Clear() {
  _itemList.clear();
  if (Engine::Transform* t = GridTransform()) SharedUtils::DestroyChildren(t);
  _currentPageIndex = 0;
  // The page size stays 0 until the next Refresh works it out again, unless that page size is
  // forced.
  _itemsPerPage = 0;
  _currentSearchString.clear();
  if (search) search->Clear();
}

void UI_SimplePageSystem::OnSearch(const std::string& inSearch) {
  _currentSearchString = TextUtf16::ToLowerInvariant(inSearch);
  // Passing false also switches monitoring off, so after a search child changes are not picked up
  // until a later Refresh passes true.
  Refresh(false, false);
}
