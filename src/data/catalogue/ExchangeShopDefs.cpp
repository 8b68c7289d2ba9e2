#include "data/catalogue/ExchangeShopDefs.h"

#include "data/charts/PrizeChartData.h"
#include "data/charts/UserVarsChartData.h"

namespace {

std::string FirstDynamicId(const ParsableDefBase& def, std::string_view column) {
  const std::optional<ParsableDefBase::StringList> ids = def.LoadStringList(column, true);
  return ids && !ids->empty() ? ids->front() : std::string();
}

}  // namespace

void ExchangeShopDef::LoadEntry() {
  BaseDef::LoadEntry();
  ShopEntries = LoadStringList("ExchangeShopEntries", true).value_or(StringList{});
  LocalizedNameDefId = LoadString("LocalizedName");
  ImageRef = LoadString("ImageRef");
  CalendarRef = LoadString("Availability");
}

void ExchangeShopEntryDef::LoadEntry() {
  BaseDef::LoadEntry();
  PurchaseItemDefID = FirstDynamicId(*this, "Item");
  CurrencyDefID = FirstDynamicId(*this, "CurrencyDef");
  CurrencyIconDefID = LoadString("CurrencyIcon");
  PurchaseCost = LoadInt("Cost");
  ProcessCurrencyTypes();
  ProcessPurchasableTypes();
}

void ExchangeShopEntryDef::ProcessPurchasableTypes() {
  PrizeItem = BaseDef::isValidDefID(PurchaseItemDefID) ? PrizeChartData::GetDefWithDefID(PurchaseItemDefID, true) : nullptr;
  UsesPrizeItem = PrizeItem != nullptr;
}

void ExchangeShopEntryDef::ProcessCurrencyTypes() {
  UserVarCurrency = BaseDef::isValidDefID(CurrencyDefID) ? UserVarsChartData::GetDefWithDefID(CurrencyDefID, true)
                                                         : nullptr;
  UsesUserVarCurrency = UserVarCurrency != nullptr;
}
