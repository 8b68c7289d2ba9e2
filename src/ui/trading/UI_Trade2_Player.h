#pragma once
// One side of the live trade: the player shown, the offered items as trade slots, the ready
// buttons and the counters. The local panel sends "tu" for its own changes and "tr" for ready;
// while its ready request awaits the reply it removes nothing. The partner's panel follows the
// partner's "tu" replies (tagged with the partner's login name). A failed "tu" carries no tag, so
// the local panel also hears untagged failures and rolls back its own item. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine
class PurchasedItemInfo;
class TradeItemUpdateMessage;
class TradeReadyMessage;
class UI_SimplePageSystem;
class UI_Trade2_InventoryCounter;
class UI_Trade2_PlayerViewer;
class UI_Trade_Item;
class UserInfo;
struct TradeItem;

class UI_Trade2_Player : public ManagedBehaviour {
  KVRT_TYPE(UI_Trade2_Player, ManagedBehaviour, "UI_Trade2_Player")
  KVRT_MEMBERS(UI_Trade2_Player)

 public:
  UI_Trade2_Player() = default;
  UI_Trade2_Player(const UI_Trade2_Player& other);

  Engine::Ref<UI_SimplePageSystem> simplePageSystem;
  Engine::Vector3 itemSize{0.8f, 0.8f, 0.8f};
  Engine::Ref<UI_Trade2_PlayerViewer> viewer;
  Engine::Ref<UI_Trade2_InventoryCounter> inventoryCounter;
  Engine::Ref<Engine::GameObject> buttonReady, buttonNotReady;
  Engine::Ref<Engine::UILabel> labelUserName, labelEmptyPartnerOffer;
  Engine::Ref<Engine::GameObject> groupEmptyLocalOffer, groupEmptyPartnerOffer, groupOfferWithItems, groupEditList;

  void Setup(const std::shared_ptr<UserInfo>& user, const std::vector<std::shared_ptr<TradeItem>>& startingItems);
  void Rebuild();
  bool AddTradeItem(const std::shared_ptr<PurchasedItemInfo>& record, bool sendRequest);
  void AddItem(const std::shared_ptr<TradeItem>& item, bool sendRequest);
  void RemoveItem(const std::shared_ptr<TradeItem>& item, bool sendRequest);
  void RemoveItem(UI_Trade_Item* slot, bool sendRequest);
  void UpdateCounters();
  void OnTradeItemClicked(UI_Trade_Item* slot);
  void BtnClicked_Ready();
  void BtnClicked_AddItems();
  void OnTradeItemUpdateMessage(TradeItemUpdateMessage& message);
  void OnTradeReadyMessage(TradeReadyMessage& message);
  // The paged grid shows nothing while the summary shows; the slots stay.
  void ClearGrid();

  bool ready() const;
  bool isLocalPlayer() const { return _isLocalPlayer; }
  bool setup() const { return _setup; }
  bool requestingReadyUpdate() const { return _requestingReadyUpdate; }
  const std::shared_ptr<UserInfo>& userInfo() const { return _userInfo; }
  const std::string& username() const { return _username; }
  std::string UsernameForDisplay();
  std::vector<UI_Trade_Item*> tradeItems() const;
  int32_t SlotWidgetCount() const;

 protected:
  void MAwake() override;
  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void Listen(bool on);

  std::shared_ptr<UserInfo> _userInfo;
  std::string _username, _usernameForDisplay;
  bool _isLocalPlayer = false;
  std::vector<Engine::Ref<UI_Trade_Item>> _tradeItems;
  bool _requestingReadyUpdate = false;
  bool _setup = false;
  bool _registeredForListeners = false;
};
