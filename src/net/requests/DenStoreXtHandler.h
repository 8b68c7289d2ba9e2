#pragma once
// The den shop request sender and the client's view of the one shop the player deals with: its
// inventory id and owner (set by every info request), its state token (set by the "dsi", "dsu"
// and "dsb" replies, sent back unchanged with every update and purchase, never logged) and the
// listings of the update in flight (completed by the "dsu" reply). "dsb" and "dsu" are signed;
// "dsi" and "dsu" have no resend interval.
//
// The removals are asynchronous: they ask for the shop's listings, wait up to 10 000 ms for the
// next DenStoreInfoMessage, send the update and wait up to 10 000 ms for the next
// DenStoreUpdateMessage, which is their result (none when a reply failed or did not come). The
// waits take the next payload of the type, whatever shop it concerns: run one removal at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/defs/PurchasableEnums.h"
#include "engine/AsyncOperation.h"

class DenStoreItemInfo;
class DenStoreUpdateMessage;
class InventoryItemInfo;
class UserInfo;
class DenStoreItemEntry;

// A running removal; `result` is set before it completes.
class DenStoreRemoval : public Engine::AsyncOperation {
 public:
  std::shared_ptr<DenStoreUpdateMessage> result;
};

class DenStoreXtHandler {
 public:
  static int32_t _currentDenStoreInvId;
  static std::shared_ptr<UserInfo> _currentDenStoreOwner;
  static std::string _currentDenStoreState;
  static std::vector<std::shared_ptr<DenStoreItemEntry>> _pendingUpdateItems;
  static std::vector<std::shared_ptr<DenStoreItemEntry>> _pendingRemoveItems;

  // The den shop record of the current inventory id: the cached one, else the local player's den
  // item (when the owner is the local player), else the first placed den item of that id.
  static std::shared_ptr<DenStoreItemInfo> CurrentDenStore();

  static void RequestDenStoreInfo(const DenStoreItemInfo& store);
  static void RequestDenStoreInfo(int32_t storeInvId, const std::shared_ptr<UserInfo>& owner);
  // The local player's shop.
  static void RequestDenStoreInfo(int32_t storeInvId);
  static void MakeDenStorePurchase(const DenStoreItemEntry& listing);
  static void UpdateDenStore(std::vector<std::shared_ptr<DenStoreItemEntry>> updates,
                             std::vector<std::shared_ptr<DenStoreItemEntry>> removals);
  static void ChangeDenStoreName(const std::string& namePart1DefId, const std::string& namePart2DefId);

  static std::shared_ptr<DenStoreRemoval> RemoveDenStoreItem(const DenStoreItemInfo& store,
                                                             std::shared_ptr<InventoryItemInfo> item,
                                                             InventoryType itemType);
  static std::shared_ptr<DenStoreRemoval> RemoveDenStoreItem(int32_t storeInvId, const std::shared_ptr<UserInfo>& owner,
                                                             std::shared_ptr<InventoryItemInfo> item,
                                                             InventoryType itemType);
  static std::shared_ptr<DenStoreRemoval> RemoveAllDenStoreItems(const DenStoreItemInfo& store);
  static std::shared_ptr<DenStoreRemoval> RemoveAllDenStoreItems(int32_t storeInvId,
                                                                 const std::shared_ptr<UserInfo>& owner);

  // Forgets the current shop, its token and the pending lists.
  static void Reset();

 private:
  static std::shared_ptr<DenStoreItemInfo> cachedStore_;
};
