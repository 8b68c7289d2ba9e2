/*
 * Answers questions about numbered items from shared tables that callers fill, and passes privacy
 * changes on to registered listeners. A lookup that finds nothing falls back to a neutral answer
 * instead of failing. RaisePrivacyChange updates the private set before it calls the handlers, so
 * a handler that asks IsPrivate already sees the new state.
 */
#include "economy/AlphaItemManager.h"

#include <utility>
#include <vector>

#include "data/defs/PurchasableDef.h"
#include "model/PurchasedItemInfo.h"

int32_t AlphaItemManager::AddPrivacyListener(PrivacyHandler handler) {
  // Handles start at 1 and keep counting up even after Reset, so a handle from before a reset
  // cannot remove a newer listener.
  const int32_t handle = ++nextHandle_;
  privacyListeners_.emplace(handle, std::move(handler));
  return handle;
}

void AlphaItemManager::RemovePrivacyListener(int32_t handle) { privacyListeners_.erase(handle); }

void AlphaItemManager::RaisePrivacyChange(const std::string& uuid, bool isPrivate) {
  if (isPrivate) privateUuids.insert(uuid);
  else privateUuids.erase(uuid);
  // A listener may leave while it is called: the handlers are taken first.
  std::vector<PrivacyHandler> handlers;
  for (const auto& [handle, handler] : privacyListeners_) handlers.push_back(handler);
  // A handler removed during this loop is still called from the copy for this one change.
  for (const PrivacyHandler& handler : handlers) handler(uuid, isPrivate);
}

int32_t AlphaItemManager::GetRarity(int32_t serialNum, const PurchasableDef*) {
  const auto it = rarityBySerial.find(serialNum);
  return it == rarityBySerial.end() ? 0 : it->second;
}

Engine::Color AlphaItemManager::GetColorByRarity(int32_t tier) {
  const auto it = colorByRarity.find(tier);
  return it == colorByRarity.end() ? Engine::Color::white() : it->second;
}

std::string AlphaItemManager::GetOwnerNameWithStatus(const AlphaItem& item) {
  const auto it = ownerTextByUuid.find(item.uuid);
  return it == ownerTextByUuid.end() ? item.ownerName : it->second;
}

std::shared_ptr<PurchasedItemInfo> AlphaItemManager::CreateItemInfoAndSetColors(
    const std::shared_ptr<PurchasableDef>& def, int32_t serialNum) {
  if (!def) return nullptr;
  createdItemInfos.emplace_back(def->defID, serialNum);
  return std::make_shared<PurchasedItemInfo>(def);
}

void AlphaItemManager::Reset() {
  privateUuids.clear();
  recycledUuids.clear();
  rarityBySerial.clear();
  colorByRarity.clear();
  ownerTextByUuid.clear();
  createdItemInfos.clear();
  privacyListeners_.clear();
}
