#pragma once
// The trade window ("UI_Window_Trade", destroyed when it closes): the player's inventory in six
// tabbed paged grids of trade slots, and beside them by mode the player's own list panel
// (TradeListEdit, MyShop, DisplayCase), the request list (Request), the host window (Host) or the
// nested live trade (Trade2). A tab is built in the frame update only when the asked-for tab
// differs from the shown one; grid changes of a frame are applied once in the next update. The
// list panels commit when they are destroyed, so closing the window decides when changes reach
// the server. With global "57758" missing, MyShop and DisplayCase refuse every addition (the
// missing id is logged once). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include "util/AddressSet.h"
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Texture;
class UITexture;
}  // namespace Engine
class CoreAudioSource;
class DenAccessoryBehaviour_DisplayCase;
class DenStoreBuyMessage;
class DenStoreInfoMessage;
class DenStoreItemEntry;
class DenStoreItemInfo;
class FacilitatorDisciplineMessage;
class Message;
class PageSystemInfo;
class PetExpeditionCompleteMessage;
class PurchasedItemInfo;
class UI_SortList;
class UI_SortMenu;
class UI_Trade_Item;
class UI_Window_Trade_List_Base;
class UI_Window_Trade_List_Request;
class UI_Window_Trade_Trade2;
struct TradeInfo;
struct TradeItem;
enum class TradeItemType : int32_t;

class UI_Window_Trade : public KVRTWindow {
  KVRT_TYPE(UI_Window_Trade, KVRTWindow, "UI_Window_Trade")
  KVRT_MEMBERS(UI_Window_Trade)

 public:
  enum class Mode : int32_t { TradeListEdit = 0, Request = 1, Host = 2, MyShop = 3, Trade2 = 4, DisplayCase = 5 };
  enum class Tab : int32_t { None = 0, DenItems = 1, Accessories = 2, DenAudio = 3, PetAccessories = 4, Pet = 5, Potion = 6 };
  static constexpr const char* windowId = "UI_Window_Trade";
  using Records = std::vector<std::shared_ptr<PurchasedItemInfo>>;

  // A tab's grid and the sort bar above it.
  struct ModeInfo {
    std::shared_ptr<PageSystemInfo> pageSystemInfo;
    Engine::Ref<UI_SortMenu> sortMenu;
  };

  UI_Window_Trade();
  UI_Window_Trade(const UI_Window_Trade& other);

  static UI_Window_Trade* instance() { return instance_.get(); }

  // --- entries of other features ---
  static void SetupMyShop(std::shared_ptr<DenStoreItemInfo> storeInfo,
                          std::vector<std::shared_ptr<DenStoreItemEntry>> listings);
  static void SetupDisplayCase(DenAccessoryBehaviour_DisplayCase* displayCase,
                               std::vector<std::shared_ptr<TradeItem>> items);
  // Not a refresh: every window closes first. Then the window opens in Trade2 with the live trade.
  static void SetupTrade2(std::shared_ptr<TradeInfo> trade, bool isRefresh);
  // The current trade, always as a refresh.
  static void SetupTrade2(bool isRefresh);
  void SetMode(Mode value) { _mode = value; }
  Mode mode() const { return _mode; }

  // --- what slots, panels and neighbours call ---
  void OnItemSelected(UI_Trade_Item* slot);
  bool AddItemToTradeList(const std::shared_ptr<PurchasedItemInfo>& record);
  bool AddItemToTradeList(UI_Trade_Item* slot);
  void RemoveItemFromTradeList(UI_Trade_Item* slot);
  void RemoveItem(const std::shared_ptr<PurchasedItemInfo>& record);
  void AddItem(const std::shared_ptr<PurchasedItemInfo>& record, int32_t index);
  bool InTradeList(const std::shared_ptr<PurchasedItemInfo>& record, TradeItemType type) const;
  bool InTradeRequestList(const std::shared_ptr<PurchasedItemInfo>& record, TradeItemType type) const;
  std::shared_ptr<PurchasedItemInfo> GetPurchasedItemInfo(const UI_Trade_Item* slot) const;
  void OnMyTradeListItemRemoved(UI_Trade_Item* slot);
  void OnMyTradeListItemAdded(UI_Trade_Item*) {}
  void ForceRefresh() { _refreshPageSystem = true; }
  void ToggleInventoryPanel(bool show);
  // Presses the sort list's button one frame later, so the grid shows the current sort.
  static Engine::Routine RefreshGridAndSearch(Engine::Ref<UI_SortList> sortList);
  // The display case's picture: wall case "82935", small case "82933", else the large one.
  Engine::Ref<Engine::Texture> DisplayCaseSprite() const;
  bool InventoryPanelShown() const;
  int32_t shopInvID() const;
  std::vector<UI_Trade_Item*> ActiveLocalTradeItemList() const;
  UI_Window_Trade_Trade2* LiveTrade() const;
  void OnDenShopItemPriceAdded(const std::shared_ptr<DenStoreItemEntry>& listing);

  // --- buttons ---
  void BtnClicked_Close();
  void BtnClicked_CloseInventoryPanel() { ToggleInventoryPanel(false); }
  void TabClicked_DenItems() { SelectTab(Tab::DenItems); }
  void TabClicked_Accessories() { SelectTab(Tab::Accessories); }
  void TabClicked_DenAudio() { SelectTab(Tab::DenAudio); }
  void TabClicked_PetAccessories() { SelectTab(Tab::PetAccessories); }
  void TabClicked_Pet() { SelectTab(Tab::Pet); }
  void TabClicked_Potions() { SelectTab(Tab::Potion); }

  Tab currentTab() const { return _currentTab; }
  Tab desiredTab() const { return _desiredTab; }
  const Records& TabRecords(Tab tab) const;
  // The record walk of a tab build: every eligible record of the tab's kind goes to the tab (one it
  // holds already, or took out, stays as it is). True when the player's list of that kind is empty.
  bool CollectTabRecords(Tab tab);
  bool refreshPending() const { return _refreshPageSystem; }

  // --- template fields ---
  ModeInfo petAccessoryModeInfo, accessoryModeInfo, denItemModeInfo, denAudioModeInfo, petModeInfo, potionModeInfo;
  Engine::Ref<Engine::GameObject> tradeItemTemplate;
  Engine::Ref<Engine::GameObject> groupOnOff, groupDenItems, groupAccessories, groupDenAudio, groupPetAccessories,
      groupPet, groupPotions, groupNoItems;
  Engine::Ref<UI_Window_Trade_Trade2> windowTrade2;
  Engine::Ref<UI_Window_Trade_List_Base> myTradeList;
  Engine::Ref<UI_Window_Trade_List_Request> myTradeRequestList;
  Engine::Ref<Engine::GameObject> panelInventory, buttonCloseInventoryPanel;
  Engine::Ref<CoreAudioSource> subTabSelectSound, itemRemovedSound, itemPlacedSound;
  Engine::Ref<Engine::UITexture> displayCaseTexture;
  Engine::Ref<Engine::Texture> smallDisplayCaseSprite, largeDisplayCaseSprite, wallDisplayCaseSprite;
  Engine::Ref<UI_SortList> sortList;
  std::shared_ptr<DenStoreItemInfo> shopItemInfo;
  Engine::Ref<DenAccessoryBehaviour_DisplayCase> displayCaseItem;

 protected:
  void MAwake() override;
  void OnOpen() override;
  void OnClose() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  static Engine::Routine OpenThen(std::function<void(UI_Window_Trade*)> setup);
  void SelectTab(Tab tab);
  void BuildTab(Tab tab);
  void RefreshPageSystem();
  void CreateTradeItem(const std::shared_ptr<PurchasedItemInfo>& record);
  void CreateItem(const std::shared_ptr<PurchasedItemInfo>& record, bool putBack = false);
  // Appends the record to the tab (and its grid) unless the tab holds it or took it out. Typed
  // records are copied into the list once, with no converted temporary (the tab walks).
  template <class Record>
  void AddToTab(Tab tab, const std::shared_ptr<Record>& record, bool putBack);
  static Engine::Routine CreatePageSystem(Engine::Ref<UI_Window_Trade> window, Tab tab);
  ModeInfo* InfoOf(Tab tab);
  Records* ListOf(Tab tab);
  void AfterListChange(Tab tab);
  // The global setting's value, or none when it is missing.
  static bool GlobalInt(const char* defId, int32_t& value);
  bool ShopLimitReached() const;
  void SelectForTrade(UI_Trade_Item* slot, const std::shared_ptr<PurchasedItemInfo>& record, bool inList);
  void SelectForShop(UI_Trade_Item* slot, const std::shared_ptr<PurchasedItemInfo>& record, bool inList);
  void ShowMyShopItemWarning(const std::string& textDefId, UI_Trade_Item* slot);
  void ShowMyShopTradeItemWarning(UI_Trade_Item* slot);
  void ReselectConfirmed(UI_Trade_Item* slot);
  void OnFacilitatorDiscipline(FacilitatorDisciplineMessage& message);
  void OnDenStoreBuy(DenStoreBuyMessage& message);
  void OnPetExpeditionComplete(PetExpeditionCompleteMessage& message);
  void OnMyShopInfoServerResponse(DenStoreInfoMessage& message);
  void OnTradeResponse(Message& message);
  void StopListening();

  inline static Engine::Ref<UI_Window_Trade> instance_;
  Mode _mode = Mode::TradeListEdit;
  Tab _currentTab = Tab::None;
  Tab _desiredTab = Tab::None;
  // The records of each tab, in the order they were added, the same by identity, and those taken
  // out (sold or moved into a list), which a rebuild does not bring back.
  struct TabList {
    Records records;
    AddressSet held, removed;
  };
  TabList _tabs[7];
  bool _refreshPageSystem = false;
  bool _confirmedRemoval = false;
  Engine::Ref<UI_Trade_Item> _savedItem;
  bool listening_ = false;
};
