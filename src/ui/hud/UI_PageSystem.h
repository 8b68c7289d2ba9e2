#pragma once
// The paged, swipeable item grid that list windows embed. A window owns one `PageSystemInfo`
// record per list (shared, so the search box and the grid's routines can watch it) and drives the
// grid only through it: `CreatePageSystem` loads the grid template "UI/Windows/UI_PageSystem/",
// places it under `pageSystemParent`, turns the records into search items and builds pages
// lazily: at most `_defaultPreloadPageCount` page objects (three) around the current page, tiles
// only on the current page and its neighbours (`UI_PageSystemPage`). Creation, set-up and
// destruction run as routines on the global routine runner. Each move of the current page is
// announced on the bus as "pageChanged" one frame later. `searches` keeps every search handed to
// the record as "<searched entries> <show duplicates 0|1> <page>" for the search box's tests.
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/WidgetKit.h"
#include "ui/inventory/UI_SearchItem.h"

namespace Engine {
class GameObject;
class Texture;
class Transform;
class UICenterOnChild;
class UIScrollView;
}  // namespace Engine

class KVRTWindow;
class UI_Btn_InventorySearch;
class UI_PageSystem;
class UI_PageSystemPage;
class UI_PageSystem_PageCounter;

class PageSystemInfo : public std::enable_shared_from_this<PageSystemInfo> {
 public:
  Engine::Ref<UI_PageSystem> pageSystemCloned;
  Engine::Ref<UI_PageSystem_PageCounter> pageCounter;
  bool draggingPage = false;
  bool snap = false;
  Engine::Ref<Engine::Transform> pageSystemParent;
  Engine::Vector3 localOffset;
  Engine::Ref<Engine::GameObject> anchor;
  int32_t anchorLeft = 0, anchorRight = 0, anchorBottom = 0, anchorTop = 0;
  int32_t depth = 30;
  Engine::UIPanel::Clipping clipping = Engine::UIPanel::Clipping::ConstrainButDontClip;
  // The owning window; at most one is set, and which one decides the tile kind.
  Engine::Ref<KVRTWindow> itemEditorWindow, ebookWindow, tradeWindow, recycleWindow, avatarCreateWindow,
      inventorySelectionWindow, animalSwitchWindow, accountListWindow, shopWindow, petShopWindow,
      tradeListMineWindow, tradeListRequestWindow, denSelectionWindow, denMusicWindow, denPetsWindow,
      inboxWindow, hotspotWindow, mailComposeWindow, gamesWindow;
  Engine::Ref<Engine::GameObject> tileTemplate;
  Engine::Ref<Engine::GameObject> firstObjectInList;
  bool highlightFirstItem = false, highlightCurrent = false;
  bool flipList = false;
  Engine::UIGrid::Arrangement pageArrangment = Engine::UIGrid::Arrangement::Horizontal;
  Engine::UIWidget::Pivot pagePivot = Engine::UIWidget::Pivot::Left;
  bool waitForSortAndSearch = false;
  Engine::Ref<Engine::Texture> pageArrowTexture;
  int32_t pageGridWidth = 350, pageGridHeight = 200;
  int32_t pageGridRowLimit = 0;
  int32_t pageMaxHorizontalRows = 0, pageMaxVerticalColumns = 0;
  Engine::UIGrid::Sorting pageGridSorting = Engine::UIGrid::Sorting::None;
  Engine::UIGrid::Arrangement pageGridArrangment = Engine::UIGrid::Arrangement::Horizontal;
  Engine::UIWidget::Pivot pageGridPivot = Engine::UIWidget::Pivot::Center;
  float pageSystemItemSize = 1;
  int32_t itemCountPerPage = 6;
  Engine::Ref<Engine::GameObject> groupNoItems;
  Engine::Ref<UI_Btn_InventorySearch> uiBtnInventorySearch;
  bool _isSetupRoutineRunning = false;
  bool waitForBatchInfo = false;
  int32_t _overrideItemCount = 0;
  Engine::Ref<UI_PageSystemPage> centeredPage;
  int32_t _defaultPreloadPageCount = 3;
  float preLoadedSides = 0;
  std::vector<Engine::Ref<UI_PageSystemPage>> builtPages;
  bool settingUp = false;
  bool hasSetupSearchItems = false;
  int32_t priorPageIndex = 0;
  int32_t currentPageIndex = 0;
  int32_t itemCount = 0;
  std::vector<UI_SearchItem::SearchItem> allSearchItems;
  std::vector<UI_SearchItem::SearchItem> searchedSearchItems;
  Engine::Ref<Engine::GameObject> itemTemplate;
  std::vector<std::string> searches;

  // --- creation: every overload ends in SetupPageSystem ---
  template <class T>
  static void CreatePageSystem(const std::shared_ptr<PageSystemInfo>& info, const std::vector<std::shared_ptr<T>>& records,
                               int32_t startPage = 0) {
    if (info) CreatePageSystem(info, records, info->tileTemplate.get(), false, startPage);
  }
  template <class T>
  static void CreatePageSystem(const std::shared_ptr<PageSystemInfo>& info, const std::vector<std::shared_ptr<T>>& records,
                               Engine::GameObject* tile, int32_t startPage = 0) {
    CreatePageSystem(info, records, tile, false, startPage);
  }
  // Takes a copy of the records (reversed when `flipOrder`): later changes of the caller's list
  // do not reach the grid.
  template <class T>
  static void CreatePageSystem(const std::shared_ptr<PageSystemInfo>& info, const std::vector<std::shared_ptr<T>>& records,
                               Engine::GameObject* tile, bool flipOrder, int32_t startPage) {
    std::vector<std::shared_ptr<T>> copy(records);
    if (flipOrder) copy = std::vector<std::shared_ptr<T>>(copy.rbegin(), copy.rend());
    SetupPageSystem(info, std::move(copy), tile, startPage);
  }
  template <class T>
  static void SetupPageSystem(const std::shared_ptr<PageSystemInfo>& info, std::vector<std::shared_ptr<T>> records,
                              Engine::GameObject* tile, int32_t startPage) {
    if (!info) return;
    Engine::Ref<Engine::GameObject> tileRef(tile);
    StartInstancing(info, [info, records = std::move(records), tileRef, startPage] {
      info->Setup(records, tileRef.get(), startPage);
    });
  }
  template <class T>
  void Setup(const std::vector<std::shared_ptr<T>>& records, Engine::GameObject* tile, int32_t startPage) {
    SetPageSystemBasicInfo(tile);
    allSearchItems = UI_SearchItem::SetupSearchItemList(records, flipList);
    FinishSetup(static_cast<int32_t>(records.size()), startPage);
  }

  // --- queries ---
  bool initialized() const;
  bool itemsReady() const;
  int32_t totalPageCount() const;
  int32_t itemCountPerPagePerRes();
  int32_t GetLimitPerRes(int32_t count, bool round) const;
  int32_t CalculatePageCount(int32_t count);
  static int32_t GetParentDepth(Engine::Transform* parent);
  int32_t GetCurrentPageNumberIndex(int32_t pageNumber) const;
  template <class T>
  std::vector<T*> GetPageItemAssets() const;
  template <class T>
  std::vector<std::shared_ptr<T>> GetAllPurchasableItemInfosAsType() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& item : allSearchItems)
      if (auto record = std::dynamic_pointer_cast<T>(item.purchasableItemInfo)) out.push_back(std::move(record));
    return out;
  }

  // --- paging ---
  void NextPage();
  void PriorPage();
  void CreatePage(int32_t pageNumber);
  void SetCurrentPageIndex(int32_t pageNumber);
  void CenterOnPage(int32_t builtIndex);
  void UpdatePageCount();
  void SetOverrideItemCount(int32_t count);
  void AddPage();
  void AddToEnd();
  void AddToBeginning();
  void SpawnPage(int32_t pageNumber);
  void SpawnPages();
  void DestroyPage(int32_t builtIndex);
  void DestroyPages();
  void ClearAccessories() { DestroyPages(); }
  void OnDragStarted() { draggingPage = true; }
  void OnDragFinished() { draggingPage = false; }
  void OnPageFinished() { OnSpringFinished(); }
  void OnSpringFinished();

  // --- list changes ---
  template <class T>
  void AddItem(const std::shared_ptr<T>& record) {
    if (std::optional<UI_SearchItem::SearchItem> item = UI_SearchItem::GetNewSearchItem(record)) AppendItem(std::move(*item));
  }
  // Removes the first search item whose record is the given owned item, store def or mail note.
  void RemoveItem(const std::shared_ptr<PurchasedItemInfo>& record);
  void RemoveItem(const std::shared_ptr<PurchasableDef>& record);
  void RemoveItem(const std::shared_ptr<QuibInfo>& record);
  void RemoveSearchItem(int32_t index);
  void Refresh();
  void Search(const std::vector<UI_SearchItem::SearchItem>& items, bool showOnlyDuplicates, int32_t pageIndex);
  void RefreshSearchedItems();
  void RefreshBuiltPages();

  // --- tile broadcasts to every built page ---
  void RefreshShopItem();
  void RefreshInventoryItems();
  void RefreshGridAndSortListOnPages();

  // Destroys the grid on the global routine runner and then calls `done` with true.
  void ForceDestroy(std::function<void(bool)> done = nullptr);

 private:
  static void StartInstancing(const std::shared_ptr<PageSystemInfo>& info, std::function<void()> onSuccess);
  static Engine::Routine InstancePageSystem(std::shared_ptr<PageSystemInfo> info, std::function<void()> onSuccess);
  static Engine::Routine ForceDestroyRoutine(std::shared_ptr<PageSystemInfo> info, std::function<void(bool)> done);
  static Engine::Routine SetupRoutine(std::shared_ptr<PageSystemInfo> info, int32_t pageIndex);
  void StartSetupRoutine(int32_t pageIndex);
  bool ConfigureGrid(UI_PageSystem* grid);
  void SetPageSystemBasicInfo(Engine::GameObject* tile);
  void FinishSetup(int32_t recordCount, int32_t startPage);
  void AppendItem(UI_SearchItem::SearchItem item);
  int32_t ClampPage(int32_t pageNumber) const;
  bool GridAlive() const;
  float MainPanelWidth() const;
};

class UI_PageSystem : public ManagedBehaviour {
  KVRT_TYPE(UI_PageSystem, ManagedBehaviour, "UI_PageSystem")
  KVRT_MEMBERS(UI_PageSystem)

 public:
  using PageSystemInfo = ::PageSystemInfo;

  UI_PageSystem() = default;
  UI_PageSystem(const UI_PageSystem& other) = default;

  std::shared_ptr<PageSystemInfo> pageSystemInfo;
  Engine::Ref<Engine::UIPanel> panelPageSystem, panelGrid, panelArrows;
  Engine::Ref<Engine::UIGrid> grid;
  Engine::Ref<Engine::UIScrollView> scrollView;
  Engine::Ref<Engine::UICenterOnChild> centerOnChild;
  Engine::Ref<UI_PageSystemPage> pageSystemItemTemplate;
  Engine::Ref<UI_PageSystem_PageCounter> pageCounter;
  Engine::Ref<Engine::GameObject> btnPageL, btnPageR, btnPageU, btnPageD;
  Engine::Ref<Engine::GameObject> loadingIconR;
  bool forceDestroy = false;
  float _timeBetweenScrollWheel = 0.15f;
  float _timerBetweenScrollWheel = 0;

  void OnClick_PriorPage();
  void OnClick_NextPage();
  void CenterOnPage(int32_t builtIndex);
  void OnDragStarted();
  void OnDragFinished();
  void OnPageFinished();

  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void MUpdate() override;

 private:
  bool hooked_ = false;
};

// The page counter of a grid: "<page>/<pages>" on a copy of the HUD's counter template.
class UI_PageSystem_PageCounter : public ManagedBehaviour {
  KVRT_TYPE(UI_PageSystem_PageCounter, ManagedBehaviour, "UI_PageSystem_PageCounter")

 public:
  UI_PageSystem_PageCounter() = default;
  UI_PageSystem_PageCounter(const UI_PageSystem_PageCounter& other) = default;

  // The counter template the HUD holds (its `templatePageCounter`); tests and the HUD set it.
  inline static Engine::Ref<Engine::GameObject> templatePageCounter;

  void UpdatePageCount(int32_t currentIndex, int32_t total);
  Engine::UILabel* label() const { return _label.get(); }

  void MStart() override;

 private:
  Engine::Ref<Engine::UILabel> _label;
  Engine::Ref<Engine::UISprite> _spriteBG;
};
