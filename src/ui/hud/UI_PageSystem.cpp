/*
 * Shows a long item list as pages, of which a sliding window is built at a time. `PageSystemInfo`
 * holds the full list, the filtered list, the window in `builtPages` and the page indices;
 * `UI_PageSystem` is the grid on screen, which forwards input and polls the info on update. A grid
 * is instanced first, then SetPageSystemBasicInfo, the items and FinishSetup fill it, and a
 * routine builds the pages. Paging moves `currentPageIndex`; AddPage later sees that it differs
 * from `priorPageIndex` and slides the window. The coroutines check GridAlive again after waiting,
 * because the grid can go in between.
 */
#include "ui/hud/UI_PageSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKitLayout.h"
#include "ui/framework/WindowSeams.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_Btn_InventorySearch.h"
#include "util/TextUtf16.h"
#include "util/core/CoreSharedUtils.h"

namespace {

constexpr const char* kPageSystemPath = "UI/Windows/UI_PageSystem/";
// World height given to a fresh page before its Setup runs.
constexpr float kPageSpawnHeight = -10000;

// Compares with activeSelf first, so MUpdate can call this for its arrows on each pass without
// switching objects that already have the right state.
void ShowIfChanged(Engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetLayerBelow(Engine::GameObject* go, int layer) {
  go->SetLayer(layer);
  for (const auto& child : go->children()) SetLayerBelow(child.get(), layer);
}

// Counts down so that the remaining indices stay valid whether a destroyed child leaves its parent
// at once or later.
void DestroyChildren(Engine::Transform* parent) {
  if (!parent) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) Engine::Object::Destroy(parent->GetChild(i)->gameObject());
}

// Centring a page passes batched = true; destroying pages or the grid passes false.
void ReleaseUnusedAssets(bool batched) { CoreSharedUtils::ClearAssets(false, batched); }

}  // namespace

Engine::MemberTable UI_PageSystem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_PageSystem>("UI_PageSystem")
      .Field("panelPageSystem", &UI_PageSystem::panelPageSystem)
      .Field("panelGrid", &UI_PageSystem::panelGrid)
      .Field("panelArrows", &UI_PageSystem::panelArrows)
      .Field("grid", &UI_PageSystem::grid)
      .Field("scrollView", &UI_PageSystem::scrollView)
      .Field("centerOnChild", &UI_PageSystem::centerOnChild)
      .Field("pageSystemItemTemplate", &UI_PageSystem::pageSystemItemTemplate)
      .Field("btnPageL", &UI_PageSystem::btnPageL)
      .Field("btnPageR", &UI_PageSystem::btnPageR)
      .Field("btnPageU", &UI_PageSystem::btnPageU)
      .Field("btnPageD", &UI_PageSystem::btnPageD)
      .Field("loadingIconR", &UI_PageSystem::loadingIconR)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_PageSystem);

// --- creation ---

void PageSystemInfo::StartInstancing(const std::shared_ptr<PageSystemInfo>& info, std::function<void()> onSuccess) {
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(InstancePageSystem(info, std::move(onSuccess)));
}

// Removes the old grid, loads the template, then links and configures the new one. The info is
// taken by value so the coroutine frame keeps it alive across the yields. `onSuccess` runs after
// ConfigureGrid; a failed load or a missing parent ends the routine without calling it.
Engine::Routine PageSystemInfo::InstancePageSystem(std::shared_ptr<PageSystemInfo> info, std::function<void()> onSuccess) {
  // A parent that goes while the template loads is a window closed meanwhile, not a fault.
  const bool hadParent = static_cast<bool>(info->pageSystemParent);
  // The flag is shared between this frame and the callback, which ForceDestroy runs from a routine
  // of its own, so neither depends on the other's lifetime.
  auto destroyed = std::make_shared<bool>(false);
  info->ForceDestroy([destroyed](bool) { *destroyed = true; });
  while (!*destroyed) co_yield nullptr;

  struct Slot {
    Engine::Ref<Engine::Object> object;
    bool done = false;
  };
  // The loader may report at once or many frames later. The wait below tests `done` and not the
  // object, so a load that reports null still ends the wait and reaches the error branch.
  auto slot = std::make_shared<Slot>();
  auto report = [slot](Engine::Object* o) {
    slot->object = o;
    slot->done = true;
  };
  if (const auto& loader = WindowSeams::Get().loadAsset)
    loader(kPageSystemPath, WindowAssetLoad::Instantiate, report);
  else
    WindowSeams::LoadFromBundles(kPageSystemPath, WindowAssetLoad::Instantiate, report);
  while (!slot->done) co_yield nullptr;

  // Clears grids left under the parent by anything this info no longer points to. The new grid is
  // parented later, in ConfigureGrid, so the sweep comes before it joins them.
  if (Engine::Transform* parent = info->pageSystemParent.get())
    for (UI_PageSystem* old : parent->gameObject()->GetComponentsInChildren<UI_PageSystem>(false))
      if (TextUtf16::ToLowerInvariant(old->gameObject()->name()).find("clone") != std::string::npos) {
        old->forceDestroy = true;
        Engine::Object::Destroy(old->gameObject());
      }

  auto* go = dynamic_cast<Engine::GameObject*>(slot->object.get());
  UI_PageSystem* grid = go ? go->GetComponent<UI_PageSystem>() : nullptr;
  if (!grid) {
    Dbg::LogError("The page system template did not load or carries no UI_PageSystem", EDebugPerson::ALL);
    if (go) Engine::Object::Destroy(go);
    co_return;
  }
  // The name has to contain "clone" in some letter case, or the sweep above would not find this
  // grid on a later run.
  go->SetName("UI_PageSystem(Clone)");
  info->pageSystemCloned = grid;
  grid->pageSystemInfo = info;
  // The parent is tested again after the load. A parent that was there at the start and has gone
  // since ends the routine quietly; one that was not set from the start is logged.
  if (!info->pageSystemParent) {
    if (!hadParent) Dbg::LogError("No Parent setup for PageSystem", EDebugPerson::ALL);
    grid->forceDestroy = true;
    Engine::Object::Destroy(go);
    co_return;
  }
  info->ConfigureGrid(grid);
  if (onSuccess) onSuccess();
}

// Copies the info's layout settings onto the grid. The parent must exist, since its layer is read
// without a check; InstancePageSystem tests it just before the call. Grid parts missing from the
// template are skipped.
bool PageSystemInfo::ConfigureGrid(UI_PageSystem* grid) {
  Engine::Transform* parent = pageSystemParent.get();
  Engine::GameObject* go = grid->gameObject();
  go->transform()->SetParent(parent, false);
  const bool vertical = pageArrangment == Engine::UIGrid::Arrangement::Vertical;
  if (grid->scrollView) {
    grid->scrollView->movement = vertical ? Engine::UIScrollView::Movement::Vertical : Engine::UIScrollView::Movement::Horizontal;
    grid->scrollView->dragEffect = Engine::UIScrollView::DragEffect::MomentumAndSpring;
  }
  if (grid->grid) {
    grid->grid->arrangement = pageArrangment;
    grid->grid->pivot = pagePivot;
  }
  grid->pageCounter = pageCounter;
  if (Engine::UIPanel* main = grid->panelPageSystem.get()) {
    // Depths stack upwards from the nearest panel above: with that panel at 10 and `depth` 5, the
    // main panel gets 15, the page grid 16 and the arrows 17.
    main->depth = GetParentDepth(parent) + depth;
    main->anchorTarget = anchor;
    main->leftAnchorOffset = anchorLeft;
    main->bottomAnchorOffset = anchorBottom;
    main->rightAnchorOffset = anchorRight;
    main->topAnchorOffset = anchorTop;
    if (anchor)
      if (auto* target = anchor->GetComponent<Engine::UIWidget>()) {
        // The size is worked out here from the anchor target because the cell size below needs it
        // now. A target 1000 wide with left 20 and right -20 gives 1000 - 20 - 20 = 960. Without
        // an anchor widget the panel keeps the size it came with.
        main->width = static_cast<float>(target->width + anchorRight - anchorLeft);
        main->height = static_cast<float>(target->height + anchorTop - anchorBottom);
      }
    main->clipping = clipping;
    if (grid->panelGrid) {
      grid->panelGrid->depth = main->depth + 1;
      if (grid->panelArrows) {
        grid->panelArrows->depth = grid->panelGrid->depth + 1;
        grid->panelArrows->anchorTarget = anchor;
        grid->panelArrows->leftAnchorOffset = anchorLeft;
        grid->panelArrows->bottomAnchorOffset = anchorBottom;
        grid->panelArrows->rightAnchorOffset = anchorRight;
        grid->panelArrows->topAnchorOffset = anchorTop;
      }
    }
  }
  go->transform()->SetLocalPosition(localOffset);
  go->transform()->SetLocalRotation(Engine::Quaternion::identity());
  go->transform()->SetLocalScale(Engine::Vector3::one());
  // Done after parenting, and for the whole tree, so that the template's own layers do not remain
  // on any child.
  SetLayerBelow(go, parent->gameObject()->layer());
  if (grid->grid && grid->panelPageSystem) {
    // The extra 1000 leaves a gap between pages side by side: a panel 1536 wide gets cells of
    // 2536. Rows get no gap.
    grid->grid->cellWidth = static_cast<int32_t>(grid->panelPageSystem->width) + 1000;
    grid->grid->cellHeight = static_cast<int32_t>(grid->panelPageSystem->height);
    Engine::GameObject* pageGrid = grid->grid->gameObject();
    auto* widget = pageGrid->GetComponent<Engine::UIWidget>();
    if (!widget) widget = pageGrid->AddComponent<Engine::UIWidget>();
    // Takes the anchored size once, then no longer follows the anchor.
    widget->width = static_cast<int32_t>(grid->panelPageSystem->width);
    widget->height = static_cast<int32_t>(grid->panelPageSystem->height);
    widget->anchored = false;
  }
  return true;
}

// First step of filling: call this, then AppendItem for the records, then FinishSetup. It empties
// both lists, so items appended earlier are lost. With `hasSetupSearchItems` false, Search and
// Refresh refuse to run and a waiting SetupRoutine holds until FinishSetup. A null tile is logged
// but does not stop the reset.
void PageSystemInfo::SetPageSystemBasicInfo(Engine::GameObject* tile) {
  if (!tile) Dbg::LogError("No tile template set for the page system: nothing will be spawned", EDebugPerson::ALL);
  settingUp = false;
  hasSetupSearchItems = false;
  itemTemplate = tile;
  if (uiBtnInventorySearch) uiBtnInventorySearch->SetPageSystemInfo(shared_from_this());
  allSearchItems.clear();
  searchedSearchItems.clear();
}

// Numbers the items in their present order and shows the whole list, whatever their `searched`
// flags say; the flags count from the next Search or Refresh. `recordCount` decides just the "no
// items" group and not the page count.
void PageSystemInfo::FinishSetup(int32_t recordCount, int32_t startPage) {
  for (size_t i = 0; i < allSearchItems.size(); ++i) allSearchItems[i].orderIndex = static_cast<int32_t>(i);
  searchedSearchItems = allSearchItems;
  // The routine may start before the flag below is set; it then yields until `hasSetupSearchItems`
  // turns true.
  StartSetupRoutine(startPage);
  ShowIfChanged(groupNoItems.get(), recordCount < 1);
  hasSetupSearchItems = true;
}

void PageSystemInfo::StartSetupRoutine(int32_t pageIndex) {
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(SetupRoutine(shared_from_this(), pageIndex));
}

// Rebuilds the pages from `searchedSearchItems`. A request made while another run is active is
// dropped, not queued. Each exit after the flag is set must clear `_isSetupRoutineRunning`, or
// later setups would return at once.
Engine::Routine PageSystemInfo::SetupRoutine(std::shared_ptr<PageSystemInfo> info, int32_t pageIndex) {
  if (info->_isSetupRoutineRunning || info->waitForSortAndSearch || !info->GridAlive()) co_return;
  info->_isSetupRoutineRunning = true;
  while (info->GridAlive() && !info->pageSystemCloned->gameObject()->activeInHierarchy()) co_yield nullptr;
  while (info->GridAlive() && !info->hasSetupSearchItems) co_yield nullptr;
  if (!info->GridAlive()) {
    info->_isSetupRoutineRunning = false;
    co_return;
  }
  while (info->settingUp) {
    if (!info->GridAlive()) {
      Dbg::LogError("pageSystemCloned is null", EDebugPerson::ALL);
      info->_isSetupRoutineRunning = false;
      co_return;
    }
    co_yield nullptr;
  }
  // Makes initialized() false, which keeps AddPage from sliding the window while it is being
  // rebuilt.
  info->settingUp = true;
  info->DestroyPages();
  co_yield nullptr;
  if (!info->GridAlive()) {
    info->_isSetupRoutineRunning = false;
    co_return;
  }
  UI_PageSystem* grid = info->pageSystemCloned.get();
  // The fixed first object takes up a place like an item: 24 items plus that object count as 25.
  // This must be set before ClampPage, UpdatePageCount and SpawnPages, which derive the number of
  // pages from it.
  info->itemCount = static_cast<int32_t>(info->searchedSearchItems.size()) + (info->firstObjectInList ? 1 : 0);
  info->priorPageIndex = 0;
  info->currentPageIndex = info->ClampPage(pageIndex);
  info->UpdatePageCount();
  if (grid->scrollView) grid->scrollView->ResetPosition();
  info->SpawnPages();
  if (grid->scrollView) grid->scrollView->ResetPosition();
  if (grid->grid) grid->grid->Reposition();
  if (info->pageArrowTexture)
    for (const auto& arrow : {grid->btnPageL, grid->btnPageR, grid->btnPageU, grid->btnPageD})
      if (arrow)
        if (auto* texture = arrow->GetComponentInChildren<Engine::UITexture>(true)) texture->SetMainTexture(info->pageArrowTexture.get());
  co_yield nullptr;
  if (!info->GridAlive()) {
    Dbg::LogError("pageSystemCloned is NULL", EDebugPerson::ALL);
    info->_isSetupRoutineRunning = false;
    co_return;
  }
  // Centring waits one more yield after the pages are built. It finds the start page if that is
  // among the preloaded ones; a later page is handled by the second build at the end.
  if (!info->builtPages.empty()) {
    co_yield nullptr;
    if (!info->GridAlive()) {
      info->_isSetupRoutineRunning = false;
      co_return;
    }
    grid = info->pageSystemCloned.get();
    for (const auto& page : info->builtPages)
      if (page && page->pageIndex == pageIndex && grid->centerOnChild) {
        grid->centerOnChild->CenterOn(page->transform());
        break;
      }
  }
  info->settingUp = false;
  // Half the window size, used by AddPage to tell when the current page has passed the middle: 5
  // preloaded pages give 2.5.
  info->preLoadedSides = static_cast<float>(std::min(info->_defaultPreloadPageCount, info->totalPageCount())) * 0.5f;
  info->_isSetupRoutineRunning = false;
  // The first build starts at page 0, so a later start page gets a new window of itself and its
  // neighbours. SpawnPage ignores numbers outside the list: asked for page 9 of a list with 4
  // pages, `start` is 3, and pages 2 and 3 are built.
  if (pageIndex > 0) {
    // A start page beyond the list builds the pages around the last page, so the grid shows one.
    const int32_t start = std::max(info->ClampPage(pageIndex), 0);
    info->settingUp = true;
    info->DestroyPages();
    info->SpawnPage(start - 1);
    info->SpawnPage(start);
    info->SpawnPage(start + 1);
    info->CreatePage(start);
    info->currentPageIndex = info->ClampPage(start);
    info->UpdatePageCount();
    // Set equal to the current page so that AddPage does not take the jump for a page turn and
    // slide the window.
    info->priorPageIndex = start;
    info->CenterOnPage(info->GetCurrentPageNumberIndex(start));
    info->settingUp = false;
  }
}

// --- queries ---

bool PageSystemInfo::GridAlive() const { return static_cast<bool>(pageSystemCloned); }

float PageSystemInfo::MainPanelWidth() const {
  UI_PageSystem* grid = pageSystemCloned.get();
  return grid && grid->panelPageSystem ? grid->panelPageSystem->width : 0.0f;
}

// True when no rebuild is under way, the items are in and the grid exists; AddPage depends on all
// three.
bool PageSystemInfo::initialized() const { return !settingUp && hasSetupSearchItems && GridAlive(); }

// An empty window counts as ready; a page that has gone counts as not ready.
bool PageSystemInfo::itemsReady() const {
  for (const auto& page : builtPages)
    if (!page || !page->itemsReady()) return false;
  return true;
}

// Negative numbers become 0. For an empty list the last page is -1, so asking for page 0 returns
// -1; SetupRoutine raises that to 0 where it needs a start page.
int32_t PageSystemInfo::ClampPage(int32_t pageNumber) const {
  if (pageNumber < 0) return 0;
  const int32_t last = const_cast<PageSystemInfo*>(this)->totalPageCount() - 1;
  return pageNumber > last ? last : pageNumber;
}

// Scales a count with the panel width once that exceeds 2048. A count of 3 at width 2560 becomes
// 3.75, which gives 4 when rounded and 3 when floored.
int32_t PageSystemInfo::GetLimitPerRes(int32_t count, bool round) const {
  const float width = MainPanelWidth();
  if (width <= 2048) return count;
  const float v = static_cast<float>(count) * (1.0f / 2048.0f) * width;
  return static_cast<int32_t>(round ? std::nearbyint(v) : std::floor(v));
}

// Items that fit on one page at the current panel width. With a row limit above 1 and just one of
// rows or columns set, each line is scaled and the total rebuilt from whole lines: 12 items in 2
// rows at width 3072 give 6 × 1.5 = 9 per line, so 18.
int32_t PageSystemInfo::itemCountPerPagePerRes() {
  if (itemCount == 0) return 0;
  if (pageGridRowLimit <= 1) return GetLimitPerRes(itemCountPerPage, false);
  const int32_t rows = pageMaxHorizontalRows, columns = pageMaxVerticalColumns;
  if ((rows >= 1 && columns == 0) || (rows == 0 && columns >= 1)) {
    const int32_t lines = rows >= 1 ? rows : columns;
    const int32_t perLine = GetLimitPerRes(itemCountPerPage / lines, true);
    // Stored as a side effect of counting, so the row limit agrees with the page size just
    // returned.
    pageGridRowLimit = perLine;
    return perLine * lines;
  }
  return itemCountPerPage;
}

// Rounds up, so a partly filled page counts: 25 items at 12 per page make 3 pages. If the per-page
// figure comes out as 0, a positive count still yields one page, which avoids dividing by zero.
int32_t PageSystemInfo::CalculatePageCount(int32_t count) {
  if (count < 1 || itemCountPerPage < 1) return 0;
  const int32_t perPage = itemCountPerPagePerRes();
  if (perPage < 1) return 1;
  return std::max(1, static_cast<int32_t>(std::ceil(static_cast<float>(count) / static_cast<float>(perPage))));
}

// The const_cast is needed because counting can update `pageGridRowLimit`. An `itemCount` of 0
// still gives one page when there is a fixed first object.
int32_t PageSystemInfo::totalPageCount() const {
  auto* self = const_cast<PageSystemInfo*>(this);
  if (itemCount != 0) return self->CalculatePageCount(itemCount);
  return firstObjectInList ? 1 : 0;
}

// Starts at the parent itself and climbs to the nearest panel; with none on the way up the depth
// is 0.
int32_t PageSystemInfo::GetParentDepth(Engine::Transform* parent) {
  for (Engine::Transform* t = parent; t; t = t->parent())
    if (auto* panel = t->gameObject()->GetComponent<Engine::UIPanel>()) return panel->depth;
  return 0;
}

// Turns a page number into its position in `builtPages`: with pages 3, 4 and 5 built, page 4 is at
// position 1. A page that is not built is logged and gives -1, which CenterOnPage accepts as "do
// not centre".
int32_t PageSystemInfo::GetCurrentPageNumberIndex(int32_t pageNumber) const {
  for (size_t i = 0; i < builtPages.size(); ++i)
    if (builtPages[i] && builtPages[i]->pageIndex == pageNumber) return static_cast<int32_t>(i);
  Dbg::LogError("Couldn't find page index: " + std::to_string(pageNumber), EDebugPerson::ALL);
  return -1;
}

// --- paging ---

void PageSystemInfo::NextPage() {
  if (_overrideItemCount >= 1 && currentPageIndex + 1 > CalculatePageCount(_overrideItemCount)) return;
  CreatePage(currentPageIndex + 1);
}

void PageSystemInfo::PriorPage() { CreatePage(currentPageIndex - 1); }

// Builds nothing itself. It moves the current index and centres on the page if it is in the
// window; AddPage then sees the new index and extends the window. The lookup uses the number
// before clamping, so -1 is logged and not centred while the index becomes 0.
void PageSystemInfo::CreatePage(int32_t pageNumber) {
  const int32_t built = GetCurrentPageNumberIndex(pageNumber);
  currentPageIndex = ClampPage(pageNumber);
  UpdatePageCount();
  CenterOnPage(built);
}

void PageSystemInfo::SetCurrentPageIndex(int32_t pageNumber) {
  currentPageIndex = ClampPage(pageNumber);
  UpdatePageCount();
}

// Takes a position in `builtPages`, not a page number. An invalid position skips the centring, but
// the asset release still runs.
void PageSystemInfo::CenterOnPage(int32_t builtIndex) {
  if (builtIndex >= 0 && builtIndex < static_cast<int32_t>(builtPages.size()) && builtPages[static_cast<size_t>(builtIndex)] && GridAlive())
    if (Engine::UICenterOnChild* centre = pageSystemCloned->centerOnChild.get()) {
      if (snap) centre->springStrength = 100;
      centre->CenterOn(builtPages[static_cast<size_t>(builtIndex)]->transform());
    }
  ReleaseUnusedAssets(true);
}

// A non-zero override count replaces the number of listed items, so the counter can show a total
// larger than what is loaded: an override of 60 at 12 per page shows 5.
void PageSystemInfo::UpdatePageCount() {
  if (!pageCounter) return;
  pageCounter->UpdatePageCount(currentPageIndex,
                               _overrideItemCount != 0 ? CalculatePageCount(_overrideItemCount) : totalPageCount());
}

void PageSystemInfo::SetOverrideItemCount(int32_t count) {
  _overrideItemCount = count;
  UpdatePageCount();
}

// Slides the window by at most one page per call and is polled from MUpdate, so it returns at once
// while the index is unchanged. "pageChanged" goes out once for each change it handles.
void PageSystemInfo::AddPage() {
  if (!GridAlive() || builtPages.empty() || priorPageIndex == currentPageIndex || !initialized()) return;
  UI_PageSystemPage* first = builtPages.front().get();
  UI_PageSystemPage* last = builtPages.back().get();
  if (builtPages.size() >= 2 && first && last) {
    if (priorPageIndex < currentPageIndex) {
      // Moves on once the current page is past the middle. With pages 0 to 4 and 2.5 per side,
      // page 2 leaves the window alone, while page 3 drops page 0 and adds page 5.
      if (last->pageIndex < totalPageCount() - 1 && preLoadedSides < static_cast<float>(currentPageIndex)) AddToEnd();
    } else if (first->pageIndex > 0 &&
               preLoadedSides > static_cast<float>(std::abs(priorPageIndex - first->pageIndex))) {
      AddToBeginning();
    }
  }
  priorPageIndex = currentPageIndex;
  CoreMessageManager::SendMessage("pageChanged");
}

void PageSystemInfo::AddToEnd() {
  if (builtPages.empty() || !builtPages.back()) return;
  // Read before the first page is removed, since that may shift or empty the list.
  const int32_t next = builtPages.back()->pageIndex + 1;
  DestroyPage(0);
  SpawnPage(next);
}

void PageSystemInfo::AddToBeginning() {
  DestroyPage(static_cast<int32_t>(builtPages.size()) - 1);
  if (!builtPages.empty() && builtPages.front()) SpawnPage(builtPages.front()->pageIndex - 1);
}

// Builds one page; numbers outside the list are ignored, so callers may ask for neighbours without
// checking. It does not look for a page already built under the same number, so callers clear or
// slide the window first.
void PageSystemInfo::SpawnPage(int32_t pageNumber) {
  if (pageNumber < 0 || pageNumber >= totalPageCount() || !GridAlive()) return;
  UI_PageSystemPage* pageTemplate = pageSystemCloned->pageSystemItemTemplate.get();
  if (!pageTemplate) return;
  Engine::GameObject* go = Engine::GameObject::Instantiate(*pageTemplate->gameObject());
  go->transform()->SetPosition(Engine::Vector3(0, kPageSpawnHeight, 0));
  go->transform()->SetLocalRotation(Engine::Quaternion::identity());
  go->SetActive(true);
  auto* page = go->GetComponent<UI_PageSystemPage>();
  // Inserts before the first page with a higher number, which keeps `builtPages` sorted. AddPage
  // relies on this when it takes front and back as the lowest and highest page.
  auto at = std::find_if(builtPages.begin(), builtPages.end(),
                         [pageNumber](const auto& p) { return p && p->pageIndex > pageNumber; });
  builtPages.insert(at, page);
  page->Setup(shared_from_this(), itemTemplate.get(), pageNumber);
}

void PageSystemInfo::SpawnPages() {
  builtPages.clear();
  const int32_t n = std::min(_defaultPreloadPageCount, totalPageCount());
  for (int32_t i = 0; i < n; ++i) SpawnPage(i);
}

// Takes a position in `builtPages`. The object is destroyed before the entry is erased, because
// the entry is the way to reach it.
void PageSystemInfo::DestroyPage(int32_t builtIndex) {
  const auto count = static_cast<int32_t>(builtPages.size());
  if (builtIndex < 0 || builtIndex >= count || !builtPages[static_cast<size_t>(builtIndex)]) {
    Dbg::LogError("Cant destroy page index: " + std::to_string(builtIndex) +
                      ". The buildPages.Count is: " + std::to_string(count),
                  EDebugPerson::ALL);
    return;
  }
  Engine::Object::Destroy(builtPages[static_cast<size_t>(builtIndex)]->gameObject());
  builtPages.erase(builtPages.begin() + builtIndex);
  ReleaseUnusedAssets(false);
}

// Clears by the grid's children rather than by `builtPages`, so objects under the grid that are
// not listed go too. The list is emptied even when the grid has gone.
void PageSystemInfo::DestroyPages() {
  if (GridAlive() && pageSystemCloned->grid) DestroyChildren(pageSystemCloned->grid->transform());
  builtPages.clear();
  ReleaseUnusedAssets(false);
}

// Limits a swipe to one page. A neighbour is accepted as the new current page; if the spring ended
// further away, the grid is sent back to the neighbour in that direction. From page 2, landing on
// 5 gives d = 3, so page 3 becomes current and is centred; a later call for page 3 finds d = 0 and
// stops.
void PageSystemInfo::OnSpringFinished() {
  if (!GridAlive() || !pageSystemCloned->centerOnChild) return;
  Engine::GameObject* centred = pageSystemCloned->centerOnChild->centeredObject();
  if (!centred) return;
  auto* page = centred->GetComponent<UI_PageSystemPage>();
  centeredPage = page;
  if (!page) return;
  const int32_t d = page->pageIndex - currentPageIndex;
  if (d == 0) return;
  if (d == 1 || d == -1) {
    currentPageIndex = ClampPage(page->pageIndex);
    UpdatePageCount();
    return;
  }
  const int32_t target = d >= 2 ? currentPageIndex + 1 : currentPageIndex - 1;
  currentPageIndex = ClampPage(target);
  UpdatePageCount();
  CenterOnPage(GetCurrentPageNumberIndex(target));
}

// --- list changes ---

void PageSystemInfo::AppendItem(UI_SearchItem::SearchItem item) {
  if (uiBtnInventorySearch) item.searched = uiBtnInventorySearch->IsSearched(item);
  allSearchItems.push_back(std::move(item));
}

// Matches by identity and removes the first hit. Null is turned away because entries without such
// a record would match it. The pages shown stay as they are until a Refresh.
void PageSystemInfo::RemoveItem(const std::shared_ptr<PurchasedItemInfo>& record) {
  if (!record) return;
  for (size_t i = 0; i < allSearchItems.size(); ++i)
    if (allSearchItems[i].purchasableItemInfo == record) return RemoveSearchItem(static_cast<int32_t>(i));
}

void PageSystemInfo::RemoveItem(const std::shared_ptr<PurchasableDef>& record) {
  if (!record) return;
  for (size_t i = 0; i < allSearchItems.size(); ++i)
    if (allSearchItems[i].purchasableDef == record) return RemoveSearchItem(static_cast<int32_t>(i));
}

void PageSystemInfo::RemoveItem(const std::shared_ptr<QuibInfo>& record) {
  if (!record) return;
  for (size_t i = 0; i < allSearchItems.size(); ++i)
    if (allSearchItems[i].quibInfo == record) return RemoveSearchItem(static_cast<int32_t>(i));
}

void PageSystemInfo::RemoveSearchItem(int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(allSearchItems.size())) allSearchItems.erase(allSearchItems.begin() + index);
}

// `items` serves for the size check and the count in `searches`; the filter itself reads the flags
// in `allSearchItems`. The entry is written before the checks, so refused searches are recorded
// too: 12 hits with duplicates on and page 0 give "12 1 0".
void PageSystemInfo::Search(const std::vector<UI_SearchItem::SearchItem>& items, bool showOnlyDuplicates, int32_t pageIndex) {
  size_t searched = 0;
  for (const auto& item : items) searched += item.searched ? 1 : 0;
  searches.push_back(std::to_string(searched) + " " + (showOnlyDuplicates ? "1" : "0") + " " + std::to_string(pageIndex));
  if (!hasSetupSearchItems) {
    Dbg::LogError("Search should happen after setup.", EDebugPerson::ALL);
    return;
  }
  if (allSearchItems.size() != items.size()) {
    Dbg::LogError("Search Item count has changed. This should only happen when a purchase is made or items is traded "
                  "for. Kicking out.",
                  EDebugPerson::ALL);
    return;
  }
  RefreshSearchedItems();
  StartSetupRoutine(pageIndex);
}

void PageSystemInfo::RefreshSearchedItems() {
  searchedSearchItems.clear();
  for (const auto& item : allSearchItems)
    if (item.searched) searchedSearchItems.push_back(item);
}

// Filters again like Search, but tries to keep the pages now built instead of starting from a
// given page.
void PageSystemInfo::Refresh() {
  if (!hasSetupSearchItems) {
    Dbg::LogError("Refresh should happen after setup.", EDebugPerson::ALL);
    return;
  }
  RefreshSearchedItems();
  RefreshBuiltPages();
}

// Notes the built page numbers, destroys the pages and builds the same numbers from the new list.
// An empty window goes through the full setup instead.
void PageSystemInfo::RefreshBuiltPages() {
  if (builtPages.empty()) {
    StartSetupRoutine(0);
    return;
  }
  std::vector<int32_t> numbers;
  for (const auto& page : builtPages)
    if (page) numbers.push_back(page->pageIndex);
  DestroyPages();
  // Must come before SpawnPage, which checks page numbers against the total derived from this
  // count.
  itemCount = static_cast<int32_t>(searchedSearchItems.size()) + (firstObjectInList ? 1 : 0);
  for (int32_t number : numbers) SpawnPage(number);
  const int32_t total = totalPageCount();
  if (total <= 0) return;
  currentPageIndex = ClampPage(currentPageIndex);
  const auto wanted = std::min(static_cast<int32_t>(numbers.size()), total);
  if (static_cast<int32_t>(builtPages.size()) < wanted) {
    // Pages that no longer exist: the window is built again around the current page, so it can
    // still slide.
    DestroyPages();
    // Example: pages 4, 5 and 6 were built, page 5 was current and 5 pages remain. Just page 4
    // could be rebuilt, so `wanted` is 3, the current page becomes 4, and `start` is 4 - 1 = 3
    // limited to 5 - 3 = 2, giving pages 2 to 4. `wanted` cannot exceed `total`, which keeps the
    // clamp range valid.
    const int32_t start = std::clamp(currentPageIndex - wanted / 2, 0, total - wanted);
    for (int32_t number = start; number < start + wanted; ++number) SpawnPage(number);
  }
  UpdatePageCount();
  CenterOnPage(GetCurrentPageNumberIndex(currentPageIndex));
}

void PageSystemInfo::RefreshShopItem() {
  for (const auto& page : builtPages)
    if (page) page->RefreshShopItem();
}

void PageSystemInfo::RefreshInventoryItems() {
  for (const auto& page : builtPages)
    if (page) page->RefreshInventoryItems();
}

void PageSystemInfo::RefreshGridAndSortListOnPages() {
  for (const auto& page : builtPages)
    if (page) page->RefreshGridAndSortListOnPages();
}

void PageSystemInfo::ForceDestroy(std::function<void(bool)> done) {
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(ForceDestroyRoutine(shared_from_this(), std::move(done)));
}

// Resets the setup flags first, so AddPage, Search and Refresh stand still while the grid goes.
// `done` runs after the grid reference has emptied and one more yield, also when there was no grid
// to begin with.
Engine::Routine PageSystemInfo::ForceDestroyRoutine(std::shared_ptr<PageSystemInfo> info, std::function<void(bool)> done) {
  info->settingUp = false;
  info->hasSetupSearchItems = false;
  if (UI_PageSystem* grid = info->pageSystemCloned.get()) {
    grid->forceDestroy = true;
    Engine::Object::Destroy(grid->gameObject());
    while (info->GridAlive()) co_yield nullptr;
  }
  ReleaseUnusedAssets(false);
  co_yield nullptr;
  if (done) done(true);
}

// --- the grid object ---

void UI_PageSystem::OnClick_PriorPage() {
  if (pageSystemInfo) pageSystemInfo->PriorPage();
}

void UI_PageSystem::OnClick_NextPage() {
  if (pageSystemInfo) pageSystemInfo->NextPage();
}

void UI_PageSystem::CenterOnPage(int32_t builtIndex) {
  if (pageSystemInfo) pageSystemInfo->CenterOnPage(builtIndex);
}

void UI_PageSystem::OnDragStarted() {
  if (pageSystemInfo) pageSystemInfo->OnDragStarted();
}

void UI_PageSystem::OnDragFinished() {
  if (pageSystemInfo) pageSystemInfo->OnDragFinished();
}

void UI_PageSystem::OnPageFinished() {
  if (pageSystemInfo) pageSystemInfo->OnPageFinished();
}

// `hooked_` keeps a repeated enable from adding the handlers twice, which would run each of them
// twice per event. MOnDisable removes the same handlers and resets it.
void UI_PageSystem::MOnEnable() {
  if (hooked_) return;
  if (centerOnChild) centerOnChild->onFinished.Add(this, &UI_PageSystem::OnPageFinished);
  if (scrollView) {
    scrollView->onDragStarted.Add(this, &UI_PageSystem::OnDragStarted);
    scrollView->onDragFinished.Add(this, &UI_PageSystem::OnDragFinished);
  }
  hooked_ = true;
}

void UI_PageSystem::MOnDisable() {
  if (hooked_) {
    if (centerOnChild) centerOnChild->onFinished.Remove(this, &UI_PageSystem::OnPageFinished);
    if (scrollView) {
      scrollView->onDragStarted.Remove(this, &UI_PageSystem::OnDragStarted);
      scrollView->onDragFinished.Remove(this, &UI_PageSystem::OnDragFinished);
    }
    hooked_ = false;
  }
  // A grid marked for removal also goes when its window is merely hidden, since MUpdate may not
  // run again to do it.
  if (forceDestroy) Destroy(gameObject());
}

void UI_PageSystem::MOnDestroy() {
  if (grid) DestroyChildren(grid->transform());
  ReleaseUnusedAssets(false);
}

// AddPage runs first, so the window has caught up with the last page change before the arrows and
// the wheel are handled.
void UI_PageSystem::MUpdate() {
  if (!pageSystemInfo) return;
  if (forceDestroy) {
    Destroy(gameObject());
    return;
  }
  PageSystemInfo& info = *pageSystemInfo;
  info.AddPage();
  const int32_t total = info.totalPageCount();
  // Both directions are off during a drag, which hides the arrows and blocks the wheel. These
  // limits also keep the wheel from asking for a page before the first or after the last.
  const bool canGoBack = !info.draggingPage && info.currentPageIndex > 0;
  const bool canGoOn = !info.draggingPage && info.currentPageIndex < total - 1;
  const bool horizontal = info.pageArrangment == Engine::UIGrid::Arrangement::Horizontal;
  // On the last page while a batch is awaited, the right arrow stays visible together with the
  // loading icon, although there is no next page yet. This applies to horizontal grids.
  const bool loading = info.waitForBatchInfo && info.currentPageIndex >= total - 1 && horizontal;
  if (horizontal) {
    ShowIfChanged(btnPageL.get(), canGoBack);
    ShowIfChanged(btnPageR.get(), loading || canGoOn);
  } else {
    ShowIfChanged(btnPageU.get(), canGoBack);
    ShowIfChanged(btnPageD.get(), canGoOn);
    ShowIfChanged(btnPageL.get(), false);
    ShowIfChanged(btnPageR.get(), false);
  }
  ShowIfChanged(loadingIconR.get(), loading);

  // Pause after a wheel step, so one turn of the wheel does not run through several pages. The
  // pass that brings the timer to zero still returns; the wheel is read again on the next one.
  if (_timerBetweenScrollWheel > 0) {
    _timerBetweenScrollWheel -= Engine::Time::deltaTime();
    return;
  }
  const float wheel = Engine::Input::GetAxis("Mouse ScrollWheel");
  // Grows with the frame time: a frame of 0.02 s needs a wheel value above 0.002. Positive values
  // go back, negative ones go on.
  const float threshold = Engine::Time::deltaTime() * 0.1f;
  if (wheel > threshold && canGoBack) {
    info.PriorPage();
    _timerBetweenScrollWheel = _timeBetweenScrollWheel;
  } else if (wheel < -threshold && canGoOn) {
    info.NextPage();
    _timerBetweenScrollWheel = _timeBetweenScrollWheel;
  }
}

// --- the page counter ---

void UI_PageSystem_PageCounter::MStart() {
  DestroyChildren(transform());
  _label = nullptr;
  _spriteBG = nullptr;
  if (templatePageCounter) {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*templatePageCounter, transform(), false);
    copy->transform()->SetLocalPosition(Engine::Vector3::zero());
    copy->transform()->SetLocalScale(Engine::Vector3::one());
    copy->transform()->SetLocalRotation(Engine::Quaternion::identity());
    copy->SetActive(true);
    _label = copy->GetComponentInChildren<Engine::UILabel>(false);
    _spriteBG = copy->GetComponentInChildren<Engine::UISprite>(true);
  }
  if (_label) _label->gameObject()->SetActive(false);
  if (_spriteBG) _spriteBG->gameObject()->SetActive(false);
  if (!_label) {
    Destroy(gameObject());
    return;
  }
  _label->text.clear();
}

// Does nothing until MStart has found both the label and the sprite. With one page or none the
// children are switched off; the label and sprite still get their own flags set, because MStart
// had cleared them. Indices start at 0 but are shown from 1: index 2 of 5 reads "3/5".
void UI_PageSystem_PageCounter::UpdatePageCount(int32_t currentIndex, int32_t total) {
  if (!_label || !_spriteBG) return;
  Engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(total > 1);
  _spriteBG->gameObject()->SetActive(true);
  _label->gameObject()->SetActive(true);
  _label->text = std::to_string(currentIndex + 1) + "/" + std::to_string(total);
}
