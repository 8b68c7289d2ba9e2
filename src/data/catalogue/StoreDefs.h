#pragma once
// Stores, their shelves and the timed quick sales that override an item's price.
//
// A quick sale starts at its calendar's specific date and time and lasts the global setting
// "91682" in whole hours (the setting's fraction is dropped; 0 without the setting); it is live
// from its start up to, not including, its end, by the world clock. Without a calendar def the
// sale starts at the zero date.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue/CurrencyDef.h"
#include "data/defs/BaseDef.h"
#include "data/defs/PurchasableEnums.h"
#include "util/DateTime.h"

class CalendarDef;
class PurchasableDef;
class QuickSaleDef;

class StoreAccessoriesDef : public BaseDef {
  KVRT_TYPE(StoreAccessoriesDef, BaseDef, "StoreAccessoriesDef")

 public:
  StringList accessories;
  std::string calendarRef = "Missing";

  void LoadEntry() override;
};

class StoreDef : public BaseDef {
  KVRT_TYPE(StoreDef, BaseDef, "StoreDef")

 public:
  std::optional<StringList> storeAccessoryRef;
  std::string localizedNameID = "Missing";
  bool isDebug = false;
  EStoreType storeType = static_cast<EStoreType>(-1);
  std::string imageRef = "Missing";
  std::string quickSaleListRef = "Missing";

  void LoadEntry() override;

  // The shelves in order, missing ones left out.
  std::vector<std::shared_ptr<StoreAccessoriesDef>> StoreAccessories() const;
  // The list def of quickSaleListRef exists.
  bool IsQuickSale() const;
  // The first quick sale of the list, in list order, whose sale item id is inItemDefID (exact).
  std::shared_ptr<QuickSaleDef> GetQuickSaleItem(std::string_view inItemDefID) const;
};

class QuickSaleDef : public BaseDef {
  KVRT_TYPE(QuickSaleDef, BaseDef, "QuickSaleDef")

 public:
  std::string saleItemDefID;
  std::string calendarRef = "Missing";
  CurrencyType currencyType = static_cast<CurrencyType>(-1);
  int32_t cost = -1;

  // A "SaleItem" cell without a def id stops the load there.
  void LoadEntry() override;

  // The item on sale (SharedUtils::GetPurchasableDefFromDefID).
  std::shared_ptr<PurchasableDef> SaleItem() const;
  std::shared_ptr<::CalendarDef> CalendarDef() const;
  // Hours.
  static float SaleDuration();
  DateTime StartTime(bool inLocalTime = false) const;
  DateTime EndTime() const;
  bool IsLive() const;
  // Ticks from now to the end.
  int64_t TimeToExpiration() const;
  bool Expired() const { return TimeToExpiration() < 0; }
};
