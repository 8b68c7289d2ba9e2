#pragma once
// Exchange shops and their entries: an item received for an owned item or for a counter kept
// in a user variable. An entry resolves its payment's user variable when it loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"

class InventoryItemInfo;
class PrizeDef;
class UserVarDef;

class ExchangeShopDef : public BaseDef {
  KVRT_TYPE(ExchangeShopDef, BaseDef, "ExchangeShopDef")

 public:
  // Entry def ids, the cell's chart name dropped; empty when the column is absent or "-1".
  StringList ShopEntries;
  std::string LocalizedNameDefId = "Missing";
  std::string ImageRef = "Missing";
  std::string CalendarRef = "Missing";

  void LoadEntry() override;
};

class ExchangeShopEntryDef : public BaseDef {
  KVRT_TYPE(ExchangeShopEntryDef, BaseDef, "ExchangeShopEntryDef")

 public:
  std::string PurchaseItemDefID;
  std::string CurrencyDefID;
  std::string CurrencyIconDefID = "Missing";
  int32_t PurchaseCost = -1;
  // The user variable of CurrencyDefID, when there is one.
  std::shared_ptr<UserVarDef> UserVarCurrency;
  bool UsesUserVarCurrency = false;
  // The prize of PurchaseItemDefID (overrides applied), when there is one.
  std::shared_ptr<PrizeDef> PrizeItem;
  bool UsesPrizeItem = false;
  // The owned records chosen to pay with.
  std::vector<std::shared_ptr<InventoryItemInfo>> ResourcesToExchange;
  // Written by PurchasableDef::SetExchangeInfo.
  std::string LocalShopDefID;
  int32_t preferedInvIdToConsume = -1;

  void LoadEntry() override;
  void ProcessCurrencyTypes();
  void ProcessPurchasableTypes();
  void SetExchangableResources(std::vector<std::shared_ptr<InventoryItemInfo>> resources) {
    ResourcesToExchange = std::move(resources);
  }

  // "-1" with a user-variable payment shows the variable's image; otherwise CurrencyIconDefID.
  std::string GetIconDefID() const;
  // An item payment: the item's name id; a user variable: its name id, else
  // SharedUtils::GetLocalizedUserVarCurrencyDefId of its id.
  std::string LocalizedCurrencyNameID() const;
  // A user variable's value (-1 without a local player), or the owned records of the item.
  int32_t InventoryCount() const;
};
