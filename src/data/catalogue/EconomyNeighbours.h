#pragma once
// What the economy defs ask of the local player (UserInfo::Me) until its model exists: each
// member is filled by its owner (or a test); an empty member means no local player.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/PurchasableEnums.h"

class BaseDef;
class PurchasableDef;

struct EconomyNeighbours {
  // SetUserVar (def id, value, bit state, from-server flag): with the flag off the change is
  // sent to the server, with it on it is stored locally.
  std::function<void(const std::string& userVarID, int32_t value, bool bitState, bool fromServer)> setUserVar;
  // GetUserVar: the value; -1 without a local player.
  std::function<int32_t(const std::string& userVarID)> getUserVar;
  // CanAfford (currency, cost).
  std::function<bool(CurrencyType type, int32_t cost)> canAfford;
  // HasCollectedCollectionItem (collection def id, item).
  std::function<bool(const std::string& collectionDefID, const PurchasableDef& item)> hasCollectedCollectionItem;
  // The defs of the local player's potion records, one per record.
  std::function<std::vector<std::shared_ptr<BaseDef>>()> potionRecordDefs;
  // SharedUtils::GetOwnedItemList's size: the owned records of a def across inventory kinds.
  std::function<int32_t(const PurchasableDef& def)> ownedItemCount;

  static EconomyNeighbours& Env();
};
