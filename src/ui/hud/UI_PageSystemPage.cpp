/*
 * Builds one page of the swipeable item grid and keeps tiles on it only while the page is the
 * current one or a direct neighbour. Setup ties the page to the shared PageSystemInfo record and
 * positions it; from then on MUpdate compares the page's number with the record's current page and
 * spawns or destroys the tiles. Spawning walks a slice of the searched items, picks a tile class
 * from the window set in the record, copies the template under a new holder object and lets
 * SetupTile hand over the item's data. Holders whose tile was set up are kept in _pageSystemItems,
 * which itemsReady checks.
 */
#include "ui/hud/UI_PageSystemPage.h"

#include "model/DenAccessoryInfo.h"
#include "ui/dens/UI_DenItem.h"
#include "ui/dens/UI_DenPet.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "ui/minigames/UI_Btn_MiniGame.h"
#include "model/ActorInfo.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/customize/UI_AvatarAccessoryItem.h"
#include "ui/customize/UI_Btn_AvatarSelect.h"
#include "ui/gifts/UI_Btn_QuibOption.h"
#include "ui/gifts/UI_Inbox_Item.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/inventory/UI_SearchItem.h"
#include "ui/stores/UI_ShopItem.h"
#include "ui/trading/UI_Trade_Item.h"
#include "util/CoreTransformExtensions.h"

namespace {

// The tile kind a record builds, by the first window reference set (the kinds with no tile class
// yet build nothing).
enum class PageTileKind {
  Unsupported,
  DenRoom,
  DenPet,
  AvatarSelect,
  Trade,
  Shop,
  Inbox,
  QuibOption,
  MiniGame,
  DenItem,
  Fallback,
};

// The tests run top to bottom and the first match wins, so their order matters if a record ever
// carries more than one window. SetupTile tests the windows again on its own, so a new window kind
// has to be added in both places.
PageTileKind TileKindOf(const PageSystemInfo& info) {
  if (info.denSelectionWindow) return PageTileKind::DenRoom;
  if (info.denPetsWindow) return PageTileKind::DenPet;
  if (info.itemEditorWindow || info.denMusicWindow ||
      info.accountListWindow || info.recycleWindow || info.inventorySelectionWindow)
    return PageTileKind::Unsupported;
  if (info.avatarCreateWindow || info.animalSwitchWindow) return PageTileKind::AvatarSelect;
  if (info.tradeListMineWindow || info.tradeWindow) return PageTileKind::Trade;
  if (info.ebookWindow) return PageTileKind::Unsupported;
  if (info.shopWindow || info.petShopWindow) return PageTileKind::Shop;
  if (info.hotspotWindow) return PageTileKind::Unsupported;
  if (info.mailComposeWindow) return PageTileKind::QuibOption;
  if (info.gamesWindow) return PageTileKind::MiniGame;
  if (info.inboxWindow) return PageTileKind::Inbox;
  // No window stands for this kind, so the template decides. The test reads the record's
  // tileTemplate, while SpawnItem tests the template handed to Setup; both must carry a UI_DenItem
  // for a tile to appear.
  if (info.tileTemplate && info.tileTemplate->GetComponentInChildren<UI_DenItem>(true)) return PageTileKind::DenItem;
  return PageTileKind::Fallback;
}

// Pads with zeros to five digits, so page 7 becomes "00007" and text order matches page order:
// "00002" sorts before "00010". Sixteen bytes hold even the longest int32_t, eleven characters
// plus the terminator.
std::string PageName(int32_t number) {
  char name[16];
  std::snprintf(name, sizeof name, "%05d", static_cast<int>(number));
  return name;
}

}  // namespace

Engine::MemberTable UI_PageSystemPage::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_PageSystemPage>("UI_PageSystemPage")
      .Field("widget", &UI_PageSystemPage::widget)
      .Field("grid", &UI_PageSystemPage::grid)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_PageSystemPage);

// --- tile holder set-up ---

void UI_PageSystemPage::Setup(const std::shared_ptr<PageSystemInfo>& info, Engine::GameObject* itemTemplate,
                              int32_t pageNumber) {
  if (!info) {
    Dbg::LogError("inPageSystemInfo for UI_PageSystemPage is NULL", EDebugPerson::ALL);
    return;
  }
  if (!itemTemplate) {
    Dbg::LogError("UI_PageSystemPage has no tile template", EDebugPerson::ALL);
    return;
  }
  // Stored before the grid is checked: if the record has no cloned grid system, set-up stops below
  // and the next MUpdate finds the same gap and destroys the page.
  pageSystemInfo = info;
  _itemTemplate = itemTemplate;
  pageIndex = pageNumber;
  UI_PageSystem* system = info->pageSystemCloned.get();
  if (!system) {
    Dbg::LogError("pageSystemInfo.pageSystemCloned is NULL", EDebugPerson::ALL);
    return;
  }
  if (!system->grid) {
    Dbg::LogError("pageSystemInfo.pageSystemCloned.grid is NULL", EDebugPerson::ALL);
    return;
  }
  if (widget && system->panelPageSystem) {
    // The widget takes whole units, so the panel size is rounded rather than cut off. In the
    // default rounding mode halves go to the even number: 350.5 gives 350 and 351.5 gives 352.
    widget->width = static_cast<int32_t>(std::nearbyint(system->panelPageSystem->width));
    widget->height = static_cast<int32_t>(std::nearbyint(system->panelPageSystem->height));
  }
  gameObject()->SetName(PageName(pageNumber));
  // This is the page's own grid, which lays out the tiles. The grid of the page system, checked
  // above, lays out whole pages and is used by ResetPosition.
  if (grid) {
    grid->cellWidth = info->pageGridWidth;
    grid->cellHeight = info->pageGridHeight;
    grid->maxPerLine = info->pageGridRowLimit;
    grid->arrangement = info->pageGridArrangment;
    grid->sorting = info->pageGridSorting;
    grid->pivot = info->pageGridPivot;
  }
  ResetPosition();
}

// Puts the page at the place its number gives it, relative to the page system's grid. It depends
// on pageIndex and pageSystemInfo, so Setup calls it only after both are stored; without a record
// or grid it does nothing.
void UI_PageSystemPage::ResetPosition() {
  if (!pageSystemInfo || !pageSystemInfo->pageSystemCloned || !pageSystemInfo->pageSystemCloned->grid) return;
  Engine::UIGrid* pageGrid = pageSystemInfo->pageSystemCloned->grid.get();
  Engine::Transform* t = transform();
  t->SetParent(pageGrid->transform(), false);
  const auto number = static_cast<float>(pageIndex);
  if (pageSystemInfo->pageArrangment == Engine::UIGrid::Arrangement::Vertical) {
    const auto cell = static_cast<float>(pageGrid->cellHeight);
    // Vertical pages run downwards and start one cell above the origin: with a cell height of 200,
    // pages 0, 1 and 2 sit at y = 200, 0 and -200.
    t->SetLocalPosition(Engine::Vector3(0, cell - number * cell, 0));
  } else {
    // Horizontal pages start at the origin and run to the right: with a cell width of 350, page 2
    // sits at x = 700.
    t->SetLocalPosition(Engine::Vector3(static_cast<float>(pageGrid->cellWidth) * number, 0, 0));
  }
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale(Engine::Vector3::one());
  gameObject()->SetLayer(pageGrid->gameObject()->layer());
}

// --- per frame ---

void UI_PageSystemPage::MUpdate() {
  if (!pageSystemInfo || !pageSystemInfo->pageSystemCloned) {
    Destroy(gameObject());
    Dbg::LogError("Cleaning up page - parent lost", EDebugPerson::ALL);
    return;
  }
  // With current page 4, pages 3, 4 and 5 hold tiles and page 6 drops its own. Both calls return
  // at once when _itemsSpawned already matches, so running them on each update costs little.
  if (std::abs(pageIndex - pageSystemInfo->currentPageIndex) > 1)
    DestroyItems();
  else
    SpawnPageSystemItems();
}

void UI_PageSystemPage::MOnDestroy() { DestroyItems(); }

// Fills the page once; later calls do nothing until DestroyItems clears the flag. A change in the
// searched items therefore does not show on a spawned page until its tiles are destroyed and
// spawned again.
void UI_PageSystemPage::SpawnPageSystemItems() {
  if (_itemsSpawned || !pageSystemInfo) return;
  const int32_t n = pageSystemInfo->itemCountPerPagePerRes();
  // The optional first object takes one slot on page 0, which shifts all items back by one.
  const int32_t f = pageSystemInfo->firstObjectInList ? 1 : 0;
  _pageSystemItems.clear();
  // The range is half open. With six items per page and a first object, page 0 covers -1 to 4 and
  // page 1 covers 5 to 10; without one they cover 0 to 5 and 6 to 11.
  SpawnItems(n * pageIndex - f, n * pageIndex + n - f);
  RepositionGrid();
  // Set even when no tile was built, so an empty page is not searched again on each update.
  _itemsSpawned = true;
}

void UI_PageSystemPage::DestroyItems() {
  if (!_itemsSpawned) return;
  _pageSystemItems.clear();
  if (grid) {
    Engine::Transform* t = grid->transform();
    // Removes every child of the grid, including the first object's holder. Counting down keeps
    // the remaining indices valid even if a child leaves the list as soon as it is destroyed.
    for (int i = t->childCount() - 1; i >= 0; --i) Destroy(t->GetChild(i)->gameObject());
  }
  _itemsSpawned = false;
}

void UI_PageSystemPage::RepositionGrid() {
  if (!grid) {
    Dbg::LogError("grid is null on " + gameObject()->name(), EDebugPerson::ALL);
    return;
  }
  grid->Reposition();
}

// An empty list counts as ready, so a page that has no tiles, or has not spawned them yet, does
// not hold up a waiting caller. A holder that has gone away makes the page not ready.
bool UI_PageSystemPage::itemsReady() const {
  for (const auto& holder : _pageSystemItems)
    if (!holder || !holder->itemReady()) return false;
  return true;
}

// More than a test: for index -1 it also builds the holder for the first object and records it. It
// still returns false, because -1 has no search item and SpawnItems would otherwise use it as a
// subscript. Call it once per index and spawn.
bool UI_PageSystemPage::IndexIsValid(int32_t index) {
  if (index == -1) {
    if (pageSystemInfo->firstObjectInList) {
      UI_PageSystemItem* holder = AddPageSystemItem(-1);
      SpawnFirstObjectOnPage(holder);
      _pageSystemItems.emplace_back(holder);
    }
    return false;
  }
  // The last page usually asks for more indices than there are items, and those end here. An entry
  // not marked as searched is skipped too, and no later item moves up from the next page to fill
  // its slot.
  if (index >= 0 && index < static_cast<int32_t>(pageSystemInfo->searchedSearchItems.size()))
    return pageSystemInfo->searchedSearchItems[static_cast<size_t>(index)].searched;
  return false;
}

// Expects firstObjectInList to be set, which IndexIsValid checks before the call. The copy is
// switched on explicitly, so the source object may be kept inactive as a template.
void UI_PageSystemPage::SpawnFirstObjectOnPage(UI_PageSystemItem* holder) {
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*pageSystemInfo->firstObjectInList);
  Engine::Transform* t = copy->transform();
  t->SetParent(holder->transform(), false);
  t->SetLocalPosition(Engine::Vector3::zero());
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale(Engine::Vector3::one());
  t->SetAsFirstSibling();
  copy->SetActive(true);
}

// Creates the empty object that carries one tile. It does not add the holder to _pageSystemItems;
// callers do that, so a holder whose tile fails never reaches itemsReady.
UI_PageSystemItem* UI_PageSystemPage::AddPageSystemItem(int32_t index) {
  Engine::GameObject* go = Engine::GameObject::Create(std::to_string(index) + " UI_PageSystemItem");
  Engine::Transform* parent = grid ? grid->transform() : transform();
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(Engine::Vector3::zero());
  go->transform()->SetLocalRotation(Engine::Quaternion::identity());
  const float size = pageSystemInfo->pageSystemItemSize;
  // The tile size is applied here alone. Tiles are parented to the holder with scale one and
  // inherit it.
  go->transform()->SetLocalScale(Engine::Vector3(size, size, size));
  go->SetLayer(parent->gameObject()->layer());
  auto* holder = go->AddComponent<UI_PageSystemItem>();
  holder->SetPageSystemPage(this);
  holder->SetIndex(index);
  return holder;
}

void UI_PageSystemPage::SpawnItems(int32_t first, int32_t end) {
  _pageSystemItems.clear();
  const PageTileKind kind = TileKindOf(*pageSystemInfo);
  for (int32_t index = first; index < end; ++index) {
    if (!IndexIsValid(index)) continue;
    // Refers straight into the record's list, so nothing called while a tile is being built may
    // add to or remove from searchedSearchItems.
    const UI_SearchItem::SearchItem& item = pageSystemInfo->searchedSearchItems[static_cast<size_t>(index)];
    switch (kind) {
      case PageTileKind::Unsupported: break;
      case PageTileKind::DenRoom: SpawnItem<UI_Btn_DenSelectItem>(item, index); break;
      case PageTileKind::DenPet: SpawnItem<UI_DenPet>(item, index); break;
      case PageTileKind::AvatarSelect: SpawnItem<UI_Btn_AvatarSelect>(item, index); break;
      case PageTileKind::Trade: SpawnItem<UI_Trade_Item>(item, index); break;
      case PageTileKind::Shop: SpawnItem<UI_ShopItem>(item, index); break;
      case PageTileKind::Inbox: SpawnItem<UI_Inbox_Item>(item, index); break;
      case PageTileKind::QuibOption:
        // Both classes are tried for each item; SpawnItem returns without building anything for
        // the one the template lacks.
        SpawnItem<UI_Btn_QuibStamp>(item, index);
        SpawnItem<UI_Btn_QuibImage>(item, index);
        break;
      case PageTileKind::MiniGame: SpawnItem<UI_Btn_MiniGame>(item, index); break;
      case PageTileKind::DenItem: SpawnItem<UI_DenItem>(item, index); break;
      case PageTileKind::Fallback:
        // The trade tile is tried only if the accessory tile returned false, so an item gets at
        // most one tile here. The warning appears when both failed.
        if (!SpawnItem<UI_AvatarAccessoryItem>(item, index) && !SpawnItem<UI_Trade_Item>(item, index))
          DBG_LOG_WARNING("No tile built for index " + std::to_string(index) +
                          ": the tile template matches no tile kind");
        break;
    }
  }
}

// Returns true only when a tile was built, set up and recorded. The template is checked for the
// component first, so trying a class that does not fit costs no copy.
template <class T>
bool UI_PageSystemPage::SpawnItem(const UI_SearchItem::SearchItem& item, int32_t index) {
  if (!_itemTemplate || !_itemTemplate->template GetComponentInChildren<T>(true)) return false;
  Engine::GameObject* instance = Engine::GameObject::Instantiate(*_itemTemplate);
  if (!instance) {
    Dbg::LogError(_itemTemplate->name() + " did not instance properly.", EDebugPerson::ALL);
    return false;
  }
  T* component = instance->template GetComponentInChildren<T>(true);
  if (!component) {
    Dbg::LogError("Destroying " + instance->name() + ". Component expected not found", EDebugPerson::ALL);
    Destroy(instance);
    instance = nullptr;
  }
  // Created even when the component was missing and the copy is already destroyed; setUp is then
  // false and the holder is removed below.
  UI_PageSystemItem* holder = AddPageSystemItem(index);
  const bool setUp = instance && SetupTile(component, item, index, holder);
  if (instance) {
    Engine::Transform* t = instance->transform();
    // Done even if set-up failed: once the copy hangs under the holder, destroying the holder
    // removes both.
    t->SetParent(holder->transform(), false);
    t->SetLocalPosition(Engine::Vector3::zero());
    t->SetLocalRotation(Engine::Quaternion::identity());
    t->SetLocalScale(Engine::Vector3::one());
    CoreTransformExtensions::SplitAllMaterials(t);
  }
  if (!setUp) {
    Destroy(holder->gameObject());
    DBG_LOG_WARNING("The tile template carries no component that can be set up");
    return false;
  }
  _pageSystemItems.emplace_back(holder);
  return true;
}

// Hands the item's data to the tile, choosing the matching field: owned item, quib, store
// definition, image or minigame. Windows are tested first, and only a record with none of the
// tested windows reaches the component tests at the end. False makes SpawnItem throw the tile
// away.
bool UI_PageSystemPage::SetupTile(Engine::Component* component, const UI_SearchItem::SearchItem& item, int32_t index,
                                  UI_PageSystemItem* holder) {
  const PageSystemInfo& info = *pageSystemInfo;
  if (info.denSelectionWindow) {
    auto* tile = dynamic_cast<UI_Btn_DenSelectItem*>(component);
    if (tile) tile->Setup(item.purchasableItemInfo, holder);
    return tile != nullptr;
  }
  if (info.inboxWindow) {
    auto* row = dynamic_cast<UI_Inbox_Item*>(component);
    if (row) row->Setup(item.quibInfo, holder);
    return row != nullptr;
  }
  if (info.denPetsWindow) {
    auto* tile = dynamic_cast<UI_DenPet*>(component);
    if (tile) tile->Setup(item.purchasableItemInfo, holder);
    return tile != nullptr;
  }
  if (info.denMusicWindow || info.accountListWindow || info.recycleWindow) return false;
  if (info.animalSwitchWindow || info.avatarCreateWindow) {
    auto* button = dynamic_cast<UI_Btn_AvatarSelect*>(component);
    if (!button) return false;
    // Animal and pet records only.
    if (!std::dynamic_pointer_cast<ActorInfo>(item.purchasableItemInfo)) return false;
    button->Setup(item.purchasableItemInfo, false, holder);
    return true;
  }
  if (info.inventorySelectionWindow || info.itemEditorWindow || info.ebookWindow) return false;
  if (info.tradeWindow) {
    auto* tile = dynamic_cast<UI_Trade_Item*>(component);
    if (tile) tile->Setup(item.purchasableItemInfo, index, holder, 0);
    return tile != nullptr;
  }
  if (info.shopWindow || info.petShopWindow) {
    auto* tile = dynamic_cast<UI_ShopItem*>(component);
    if (tile) tile->Setup(holder, item.purchasableDef, index);
    return tile != nullptr;
  }
  if (info.hotspotWindow) return false;
  if (info.mailComposeWindow) {
    auto* option = dynamic_cast<UI_Btn_QuibOption*>(component);
    if (option) option->Setup(holder, item.imageDef, index);
    return option != nullptr;
  }
  if (info.gamesWindow) {
    auto* button = dynamic_cast<UI_Btn_MiniGame*>(component);
    if (button) button->Setup(holder, item.minigameDef, index);
    return button != nullptr;
  }
  // Reached for instance with tradeListMineWindow, which TileKindOf maps to Trade but no branch
  // above tests. From here on the component's own class decides.
  if (auto* tile = dynamic_cast<UI_DenItem*>(component)) {
    tile->Setup(std::dynamic_pointer_cast<DenAccessoryInfo>(item.purchasableItemInfo), index, holder);
    return true;
  }
  if (auto* tile = dynamic_cast<UI_AvatarAccessoryItem*>(component)) {
    tile->Setup(item.purchasableItemInfo, index, holder);
    return true;
  }
  if (auto* tile = dynamic_cast<UI_ShopItem*>(component)) {
    // An item without a store definition gets no shop tile on this path.
    if (!item.purchasableDef) return false;
    tile->Setup(holder, item.purchasableDef, index);
    return true;
  }
  if (auto* tile = dynamic_cast<UI_Trade_Item*>(component)) {
    tile->Setup(item.purchasableItemInfo, index, holder, 0);
    return true;
  }
  return false;
}

// --- tile broadcasts ---

void UI_PageSystemPage::RefreshShopItem() {
  // Works on the tiles already present and leaves _itemsSpawned and the holders alone, so it
  // cannot add or drop tiles after the item list changes.
  for (UI_ShopItem* tile : GetPageItemAssets<UI_ShopItem>()) tile->Refresh();
}

void UI_PageSystemPage::RefreshInventoryItems() {
  for (UI_InventoryItem* tile : GetPageItemAssets<UI_InventoryItem>()) tile->Refresh();
}
