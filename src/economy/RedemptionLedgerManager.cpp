/*
 * Keeps a short rolling list of received items and announces each new one on the message bus.
 * MStart publishes the manager as the instance; MOnDestroy empties the list and withdraws it.
 */
#include "economy/RedemptionLedgerManager.h"

#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "model/PetInfo.h"

Engine::MemberTable RedemptionLedgerManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<RedemptionLedgerManager>("RedemptionLedgerManager").Build();
}
KVRT_BUNDLE_COMPONENT(RedemptionLedgerManager);

void RedemptionLedgerManager::MStart() {
  ManagedBehaviour::MStart();
  instance_ = this;
}

void RedemptionLedgerManager::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  items_.clear();
  // Another manager may have taken the slot in the meantime, and its entry must stay.
  if (instance_.get() == this) instance_ = nullptr;
}

void RedemptionLedgerManager::AddCachedItem(const std::shared_ptr<InventoryItemInfo>& item, int32_t userId,
                                            bool isLocalPlayer) {
  CachedItem entry;
  if (auto pet = std::dynamic_pointer_cast<PetInfo>(item)) entry.PetItem = std::move(pet);
  else entry.PurchasedItem = item;
  entry.UserId = userId;
  entry.IsLocalPlayer = isLocalPlayer;
  items_.push_back(entry);
  // With a queueSize of 20, the 21st entry pushes out the first.
  if (static_cast<int64_t>(items_.size()) > queueSize) items_.pop_front();
  CachedItemMessage message;
  message.CachedItemInfo = std::move(entry);
  CoreMessageManager::SendMessage(kRedeemedEvent, message);
}
