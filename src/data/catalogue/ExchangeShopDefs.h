#pragma once
// Exchange shops and their entries: an item received for an owned item or for a counter kept
// in a user variable. An entry resolves its payment's user variable when it loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"

class PrizeDef;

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
  std::shared_ptr<BaseDef> UserVarCurrency;
  bool UsesUserVarCurrency = false;
  // The prize of PurchaseItemDefID (overrides applied), when there is one.
  std::shared_ptr<PrizeDef> PrizeItem;
  bool UsesPrizeItem = false;
  std::string LocalShopDefID;
  int32_t preferedInvIdToConsume = -1;

  void LoadEntry() override;
  void ProcessCurrencyTypes();
  void ProcessPurchasableTypes();
};
