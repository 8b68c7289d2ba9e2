#pragma once
// The item chooser ("UI_Window_ChooseItem"), least form: each opening over a given list, over pet
// tokens (title "70163") or over the player's owned items of a def (title "70844" with the def's
// name) loads the window and shows the entries as pressable tiles (`UI_Btn_ChooseItem`), six to a
// page with next and previous buttons; a tile's press hands its record to the caller's action and
// the window's close runs the caller's close action. The last opening is also kept as it was
// asked (def id, title, items, sort menu type, the two actions) with the closings counted, and
// `hasInstance` is set by an opening and cleared by a closing, so callers' tests can choose
// without the window. No sort or search bar, category bar, custom tile, selection marks or the
// other set-up modes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class UIButton;
class UIGrid;
class UILabel;
}  // namespace Engine
class InventoryItemInfo;
class PurchasableDef;
class UI_Btn_ChooseItem;

class UI_Window_ChooseItem : public KVRTWindow {
  KVRT_TYPE(UI_Window_ChooseItem, KVRTWindow, "UI_Window_ChooseItem")
  KVRT_MEMBERS(UI_Window_ChooseItem)

 public:
  using Chosen = std::function<void(std::shared_ptr<InventoryItemInfo>)>;
  static constexpr const char* _windowId = "UI_Window_ChooseItem";
  static constexpr const char* kPetTokenTitle = "70163";
  static constexpr const char* kOwnedTitle = "70844";

  // --- the last opening, as asked ---
  inline static bool hasInstance = false;
  inline static std::string openedForDef;
  inline static Chosen onChosen;
  inline static int32_t closings = 0;
  inline static std::string openedTitle;
  inline static std::vector<std::shared_ptr<InventoryItemInfo>> openedItems;
  inline static int32_t openedSortMenu = -1;
  inline static std::function<void()> onWindowClose;

  UI_Window_ChooseItem() = default;
  UI_Window_ChooseItem(const UI_Window_ChooseItem& other);
  ~UI_Window_ChooseItem() override;

  // The chooser window while it is open, else none.
  static UI_Window_ChooseItem* instance() { return instance_.get(); }

  static void OpenWindowChoosePurchasableFromInventory(const std::shared_ptr<PurchasableDef>& def, Chosen chosen,
                                                       std::function<void()> onClose = {});
  static void OpenWindowChooseFromInventoryItemList(std::string title, std::vector<std::shared_ptr<InventoryItemInfo>> list,
                                                    Chosen chosen, int32_t sortMenuType,
                                                    std::function<void()> onClose = {});
  static void OpenWindowChoosePetToken(std::vector<std::shared_ptr<InventoryItemInfo>> tokens, Chosen chosen);
  // Forgets the last opening's actions and closes the window.
  static void CloseWindow();

  Engine::Ref<Engine::UIGrid> grid;
  Engine::Ref<Engine::GameObject> itemTemplate;  // carries a UI_Btn_ChooseItem
  Engine::Ref<Engine::GameObject> groupNoItems;
  Engine::Ref<Engine::UILabel> labelTitle;
  Engine::Ref<Engine::UIButton> buttonNext, buttonPrev;
  Engine::Ref<Engine::UILabel> labelPageCounter;
  int32_t _itemsPerPage = 6;

  void SetupInventoryItemList(const std::string& title, std::vector<std::shared_ptr<InventoryItemInfo>> list,
                              Chosen chosen, std::function<void()> onClose);
  void Setup(std::vector<std::shared_ptr<InventoryItemInfo>> list);
  void BuildPage(int32_t pageIndex);
  void BtnClicked_NextPage() { BuildPage(_currentPageIndex + 1); }
  void BtnClicked_PrevPage() { BuildPage(_currentPageIndex - 1); }
  // A press of a tile: the record goes to the caller's action.
  void BtnClicked_OnItemChosen(UI_Btn_ChooseItem* button, std::shared_ptr<InventoryItemInfo> item);

  const std::vector<std::shared_ptr<InventoryItemInfo>>& itemList() const { return _itemList; }
  int32_t currentPageIndex() const { return _currentPageIndex; }

  void OnOpen() override;
  void OnClose() override;

 protected:
  void MAwake() override;
  void MOnDestroy() override;

 private:
  struct Opening {
    std::string title;
    std::vector<std::shared_ptr<InventoryItemInfo>> items;
    Chosen chosen;
    std::function<void()> onClose;
  };
  static void Record(Opening opening);
  // The loaded window shows the live opening (the last one asked); with none live (closed while
  // loading) it closes again at once.
  static void OnLoaded(UI_Window_ChooseItem* window);

  inline static Engine::Ref<UI_Window_ChooseItem> instance_;
  inline static Opening live_;
  std::vector<std::shared_ptr<InventoryItemInfo>> _itemList;
  Chosen _onChosenAction;
  std::function<void()> _onCloseAction;
  int32_t _currentPageIndex = 0;
};

// One tile of the chooser: the record's name and a button whose press hands the record to the
// owner's action, or to the chooser above it.
class UI_Btn_ChooseItem : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_ChooseItem, ManagedBehaviour, "UI_Btn_ChooseItem")
  KVRT_MEMBERS(UI_Btn_ChooseItem)

 public:
  using Selected = std::function<void(UI_Btn_ChooseItem*)>;
  UI_Btn_ChooseItem() = default;
  UI_Btn_ChooseItem(const UI_Btn_ChooseItem& other);

  Engine::Ref<Engine::UILabel> labelItemName;

  void Setup(std::shared_ptr<InventoryItemInfo> inInfo, Selected onSelected);
  void ButtonClicked();
  const std::shared_ptr<InventoryItemInfo>& info() const { return _info; }

 protected:
  void MAwake() override;

 private:
  std::shared_ptr<InventoryItemInfo> _info;
  Selected _onSelected;
};
