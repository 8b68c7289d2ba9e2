#pragma once
// Shows the children of a kit grid (or a canvas grid) a page at a time. A refresh keeps the children whose lower-case
// names contain the search text, works out the entries per page from the page widget's size and
// the grid's cell size (at least one row and one column), shows the current page (the last one
// after the first refresh unless entries were removed) and writes the navigation, page and total
// labels. While monitoring, a change of the grid's child count against the count at the last
// refresh refreshes by itself. Each role has a kit and a canvas field; the kit one leads where
// one value is read (grid, page area, cell size), and both are written where they show a result
// (labels, navigation buttons). A canvas cell counts its spacing; a canvas grid constrained to a
// fixed row or column count gets that count.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
class Transform;
class UIButton;
class UIGrid;
class UILabel;
class UIWidget;
}  // namespace Engine

class UI_SimplePageSystem_Search;

class UI_SimplePageSystem : public ManagedBehaviour {
  KVRT_TYPE(UI_SimplePageSystem, ManagedBehaviour, "UI_SimplePageSystem")

 public:
  UI_SimplePageSystem() = default;
  UI_SimplePageSystem(const UI_SimplePageSystem& other) = default;

  Engine::Ref<Engine::GameObject> groupLoading;
  Engine::Ref<Engine::GameObject> groupPageNav;
  Engine::Ref<Engine::GameObject> groupNoItems;
  std::function<void()> onPageChanged;
  Engine::Ref<Engine::UIButton> buttonNext, buttonPrev;
  Engine::Ref<Engine::UIGrid> grid;
  Engine::Ref<Engine::UIWidget> widgetPageDimensions;
  Engine::Ref<Engine::UILabel> labelTotalItems, labelCurrentPage;
  Engine::Ref<Engine::Button> buttonNextCanvas, buttonPrevCanvas;
  Engine::Ref<Engine::GridLayoutGroup> gridCanvas;
  Engine::Ref<Engine::RectTransform> widgetPageDimensionsCanvas;
  Engine::Ref<Engine::Text> labelTotalItemsCanvas, labelCurrentPageCanvas;
  int32_t forcedItemsPerPage = 0;
  bool hideGridWhenSettingPage = false;
  bool jumpToLastPageOnRefresh = true;
  bool refeshOnStart = false;
  Engine::Ref<UI_SimplePageSystem_Search> search;
  float gridSize = 1;

  void Refresh(bool inMonitorFutureChanges, bool removed);
  void SetPage(int32_t inPageIndex, std::function<void()> onPageSetAction = nullptr);
  void BtnClicked_NextPage() { SetPage(_currentPageIndex + 1); }
  void BtnClicked_PrevPage() { SetPage(_currentPageIndex - 1); }
  void Clear();
  void Loading(bool inValue);
  void SetMonitorHeirarchy(bool inValue) { _monitorChanges = inValue; }
  void OnSearch(const std::string& inSearch);
  void OnGridReposition();

  Engine::Transform* GridTransform() const;
  int32_t LastPageIndex() const;
  bool loading() const { return loading_; }
  bool BuildingPage() const { return buildingPage; }
  int32_t currentPageIndex() const { return _currentPageIndex; }
  int32_t itemsPerPage() const { return _itemsPerPage; }
  const std::vector<Engine::Ref<Engine::GameObject>>& activatedItems() const { return _activatedItems; }

  void MStart() override;

 protected:
  // The per-frame check runs in the engine's frame, not the managed update.
  void Awake() override;
  void Update() override;

 private:
  // The page area's and a cell's width and height, from the kit roles, else the canvas ones.
  std::pair<float, float> PageArea() const;
  std::pair<float, float> CellSize() const;
  int32_t _currentPageIndex = 0;
  int32_t _itemsPerPage = 0;
  std::vector<Engine::Ref<Engine::GameObject>> _itemList;  // the kept children's objects
  bool refreshPage = false;
  bool loading_ = false;
  int32_t childCount = 0;
  int32_t lastChildCount = 0;
  bool initSetup = false;
  bool _monitorChanges = true;
  bool buildingPage = false;
  std::string _currentSearchString;
  std::vector<Engine::Ref<Engine::GameObject>> _activatedItems;
};
