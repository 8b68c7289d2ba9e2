#pragma once
// One page of the paged item grid and its tile holders. A page builds its tiles while it is the
// current page or a neighbour of it and drops them once the current page moves further away.
// Each tile is an empty holder (`UI_PageSystemItem`, named "<index> UI_PageSystemItem") into which
// the grid's tile template is copied; the tile's own component is chosen and set up from its
// search item by which window reference of the record is set. Page 0 of a list with a first
// object starts at index -1, the holder of that object.
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/hud/UI_PageSystem.h"

namespace Engine {
class Component;
class GameObject;
class Transform;
class UIGrid;
class UIWidget;
}  // namespace Engine
namespace UI_SearchItem {
struct SearchItem;
}

class UI_PageSystemPage;

class UI_PageSystemItem : public ManagedBehaviour {
  KVRT_TYPE(UI_PageSystemItem, ManagedBehaviour, "UI_PageSystemItem")

 public:
  UI_PageSystemItem() = default;
  UI_PageSystemItem(const UI_PageSystemItem& other) = default;

  bool itemReady() const { return itemReady_; }
  void SetItemReady(bool value) { itemReady_ = value; }
  UI_PageSystemPage* pageSystemPage() const { return pageSystemPage_.get(); }
  void SetPageSystemPage(UI_PageSystemPage* value) { pageSystemPage_ = value; }
  int32_t index() const { return index_; }
  void SetIndex(int32_t value) { index_ = value; }

 private:
  bool itemReady_ = false;
  Engine::Ref<UI_PageSystemPage> pageSystemPage_;
  int32_t index_ = 0;
};

class UI_PageSystemPage : public ManagedBehaviour {
  KVRT_TYPE(UI_PageSystemPage, ManagedBehaviour, "UI_PageSystemPage")
  KVRT_MEMBERS(UI_PageSystemPage)

 public:
  UI_PageSystemPage() = default;
  UI_PageSystemPage(const UI_PageSystemPage& other) : ManagedBehaviour(other), widget(other.widget), grid(other.grid) {}

  std::shared_ptr<PageSystemInfo> pageSystemInfo;
  Engine::Ref<Engine::UIWidget> widget;
  Engine::Ref<Engine::UIGrid> grid;
  int32_t pageIndex = 0;

  void Setup(const std::shared_ptr<PageSystemInfo>& info, Engine::GameObject* itemTemplate, int32_t pageNumber);
  void ResetPosition();
  void SpawnPageSystemItems();
  void DestroyItems();
  void SpawnItems(int32_t first, int32_t end);
  UI_PageSystemItem* AddPageSystemItem(int32_t index);
  bool IndexIsValid(int32_t index);
  void SpawnFirstObjectOnPage(UI_PageSystemItem* holder);
  void RepositionGrid();
  bool itemsReady() const;
  bool itemsSpawned() const { return _itemsSpawned; }
  const std::vector<Engine::Ref<UI_PageSystemItem>>& pageSystemItems() const { return _pageSystemItems; }

  // Every T found on each existing holder (the first one on it or below it), in build order.
  template <class T>
  std::vector<T*> GetPageItemAssets() const {
    std::vector<T*> out;
    for (const auto& holder : _pageSystemItems)
      if (holder)
        if (T* found = holder->template GetComponentInChildren<T>(true)) out.push_back(found);
    return out;
  }

  // Tile broadcasts.
  void RefreshShopItem();
  void RefreshInventoryItems();
  void RefreshGridAndSortListOnPages() { RepositionGrid(); }

  void MUpdate() override;
  void MOnDestroy() override;

 private:
  // Builds a tile of kind T for one index; false when none was built.
  template <class T>
  bool SpawnItem(const UI_SearchItem::SearchItem& item, int32_t index);
  // The tile component's set-up by the record's window reference; false when no row applies.
  bool SetupTile(Engine::Component* component, const UI_SearchItem::SearchItem& item, int32_t index,
                 UI_PageSystemItem* holder);

  Engine::Ref<Engine::GameObject> _itemTemplate;
  std::vector<Engine::Ref<UI_PageSystemItem>> _pageSystemItems;
  bool _itemsSpawned = false;
};

template <class T>
std::vector<T*> PageSystemInfo::GetPageItemAssets() const {
  std::vector<T*> out;
  for (const auto& page : builtPages)
    if (page)
      for (T* found : page->template GetPageItemAssets<T>()) out.push_back(found);
  return out;
}
