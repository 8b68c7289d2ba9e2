#pragma once
// The shop window ("UI_Window_Shop") of every store selling more than one item: a paged grid of
// shop entries, the balances of the currencies its items cost, the store name, the skin, the sort
// bar of the store's type, the feedback button of some stores and the cart button. `Open` sets
// up an open shop again or opens one; `Refresh` (after a purchase) refreshes the entries three
// frames later. In my-shop mode it shows another player's listings and asks "dsi" again after a
// purchase there. While it exists it is `instance()`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

class DenStoreBuyMessage;
class DenStoreInfoMessage;
class DenStoreItemInfo;
class IPurchasable;
class Message;
class PageSystemInfo;
class PurchasableDef;
class UI_Btn_Feedback;
class UI_ShopItem;
class UI_SortList;
class UI_SortMenu;
namespace Engine {
class GameObject;
class Transform;
class UILabel;
}  // namespace Engine

class UI_Shop : public KVRTWindow {
  KVRT_TYPE(UI_Shop, KVRTWindow, "UI_Shop")
  KVRT_MEMBERS(UI_Shop)

 public:
  static constexpr const char* _windowId = "UI_Window_Shop";
  enum class EStoreSkin : int32_t { GEM = 0, SAPPHIRE = 1 };
  using Items = std::vector<std::shared_ptr<IPurchasable>>;

  UI_Shop();
  UI_Shop(const UI_Shop& other);
  ~UI_Shop() override;

  using KVRTWindow::Open;
  static UI_Shop* instance() { return _instance.get(); }
  static void SetInstance(UI_Shop* shop) { _instance = shop; }
  static void Open(const Items& items, const std::string& storeDefID, EStoreSkin skin);
  static void OpenMyShop(std::shared_ptr<DenStoreItemInfo> shop, const Items& listings);

  // --- template ---
  std::shared_ptr<PageSystemInfo> pageSystemInfo;
  Engine::Ref<Engine::Transform> pageSystemParent;  // where the grid goes
  Engine::Ref<UI_SortMenu> uiSortMenu;
  EStoreSkin storeSkin = EStoreSkin::GEM;
  Engine::Ref<Engine::GameObject> groupTicketCurrencyCount, groupSapphireCurrencyCount, groupGemCurrencyCount,
      groupEcoCreditCurrentyCount, groupHeartStampCount;
  std::vector<Engine::Ref<Engine::GameObject>> sapphireObjects;
  Engine::Ref<Engine::GameObject> groupSapphireStoreInfo;
  std::vector<Engine::Ref<Engine::GameObject>> gemObjects;
  Engine::Ref<Engine::UILabel> labelStoreName, labelGems, labelSapphires, labelEcoCredits, labelHeartStamps;
  Engine::Ref<Engine::GameObject> shopItemTemplate;
  Engine::Ref<Engine::GameObject> groupLoading;
  Engine::Ref<UI_SortList> sortList;
  Engine::Ref<Engine::GameObject> groupNoItems;
  Engine::Ref<UI_Btn_Feedback> buttonFeedback;
  Engine::Ref<Engine::GameObject> buttonAdvancedShopping;

  // --- state ---
  std::string storeDefID;
  bool storeDefIDIsNull = true;  // a hot-spot item list has no store id at all
  const Items& PurchasableDefs() const { return _purchasableDefs; }
  std::vector<std::string> userItemDefIDs;
  bool isMyShop = false;
  bool isExchangeShop() const;

  void Setup(const Items& items, const std::string& inStoreDefID, EStoreSkin skin);
  void SetupMyShop(std::shared_ptr<DenStoreItemInfo> shop, const Items& listings);
  void Refresh();
  void RefreshMyShopItems();
  void BtnClicked_ShoppingCart();
  void BtnClicked_Close();
  void SetupFeedbackButton(int32_t feedbackType);
  void Loading(bool inLoading);
  void RefreshBalances();
  void RebuildUserItemDefIDs();

 protected:
  void MAwake() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void OnOpen() override;
  void OnOpenComplete() override;
  void OnClose() override;

 private:
  static Engine::Routine ShowRoutine(Engine::Ref<UI_Shop> shop, EStoreSkin skin);
  static Engine::Routine RefreshAfterFrames(Engine::Ref<UI_Shop> shop);
  void OnBalanceMessage(Message& message);
  void OnInventoryUpdate(Message& message);
  void OnDenStoreBuy(DenStoreBuyMessage& message);
  void OnDenStoreInfo(DenStoreInfoMessage& message);
  void ShowCurrencyBoxes();
  void BindButtons();
  static void SetWorldCameraOn(bool on);

  Items _purchasableDefs;
  std::shared_ptr<DenStoreItemInfo> _myShopInfo;
  bool listening_ = false;
  bool listeningMyShop_ = false;
  bool listeningInfo_ = false;
  bool buttonsBound_ = false;
  inline static Engine::Ref<UI_Shop> _instance;
};
