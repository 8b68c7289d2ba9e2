#pragma once
// The redemption ledger, least form: the latest pets and items players in the room received, in
// arrival order, at most `queueSize` (the oldest dropped), each announced on the bus as
// "OnPetRedeemed". The live manager is `instance` from its start to its destruction. It keeps
// the default bound (no global setting is read) and registers none of the machines' own
// handlers: only callers' additions reach it.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/messaging/IMessage.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class InventoryItemInfo;
class PetInfo;

class RedemptionLedgerManager : public ManagedBehaviour {
  KVRT_TYPE(RedemptionLedgerManager, ManagedBehaviour, "RedemptionLedgerManager")
  KVRT_MEMBERS(RedemptionLedgerManager)

 public:
  static constexpr const char* kRedeemedEvent = "OnPetRedeemed";

  struct CachedItem {
    std::shared_ptr<::PetInfo> PetItem;
    std::shared_ptr<InventoryItemInfo> PurchasedItem;
    int32_t UserId = 0;
    bool IsLocalPlayer = false;
  };
  class CachedItemMessage : public IMessage {
    KVRT_TYPE(CachedItemMessage, IMessage, "RedemptionLedgerManager.CachedItemMessage")

   public:
    const std::string& EventId() const override { return eventId_; }
    void SetEventId(std::string_view eventId) override { eventId_ = std::string(eventId); }
    void ReturnToPool() override {}
    CachedItem CachedItemInfo;

   private:
    std::string eventId_;
  };

  RedemptionLedgerManager() = default;
  RedemptionLedgerManager(const RedemptionLedgerManager& other) : ManagedBehaviour(other) {}

  static RedemptionLedgerManager* instance() { return instance_.get(); }
  inline static int32_t queueSize = 20;

  // A pet record is kept as the pet, any other record as the item.
  void AddCachedItem(const std::shared_ptr<InventoryItemInfo>& item, int32_t userId, bool isLocalPlayer);
  std::vector<CachedItem> GetAllCachedItems() const { return {items_.begin(), items_.end()}; }

  void MStart() override;
  void MOnDestroy() override;

 private:
  std::deque<CachedItem> items_;
  inline static Engine::Ref<RedemptionLedgerManager> instance_;
};
