/*
 * Loads exchange shops and their entries, and answers what an entry costs in and how much of it
 * the player has. A currency is either a user variable, resolved while loading, or an ordinary
 * item, looked up by id at each question. UserVarCurrency being null selects the item path.
 */
#include "data/catalogue/ExchangeShopDefs.h"

#include "data/catalogue/EconomyNeighbours.h"
#include "data/charts/PrizeChartData.h"
#include "data/charts/UserVarsChartData.h"
#include "data/features/InterfaceDefs.h"
#include "util/SharedUtils.h"

namespace {

// Reduces a list column to its first id: "12" and "15" give "12". A missing or empty list gives an
// empty string.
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
  // Both steps read the ids stored above, so they must come after the columns are loaded.
  ProcessCurrencyTypes();
  ProcessPurchasableTypes();
}

void ExchangeShopEntryDef::ProcessPurchasableTypes() {
  // The id is checked first because the look-up is asked to show errors.
  PrizeItem = BaseDef::isValidDefID(PurchaseItemDefID) ? PrizeChartData::GetDefWithDefID(PurchaseItemDefID, true) : nullptr;
  UsesPrizeItem = PrizeItem != nullptr;
}

void ExchangeShopEntryDef::ProcessCurrencyTypes() {
  UserVarCurrency = BaseDef::isValidDefID(CurrencyDefID) ? UserVarsChartData::GetDefWithDefID(CurrencyDefID, true)
                                                         : nullptr;
  UsesUserVarCurrency = UserVarCurrency != nullptr;
}

std::string ExchangeShopEntryDef::GetIconDefID() const {
  // Only the exact text "-1" hands over to the user variable's image; without such a currency "-1"
  // itself is returned.
  if (CurrencyIconDefID == "-1" && UserVarCurrency) return UserVarCurrency->ImageDefID();
  return CurrencyIconDefID;
}

std::string ExchangeShopEntryDef::LocalizedCurrencyNameID() const {
  if (UserVarCurrency) {
    const std::string& id = UserVarCurrency->LocalizationDefID();
    // When the resolved def has no name id, the chart is asked again by defID, which may still
    // give an empty string.
    return id.empty() ? SharedUtils::GetLocalizedUserVarCurrencyDefId(UserVarCurrency->defID) : id;
  }
  const auto item = SharedUtils::GetPurchasableDefFromDefID(CurrencyDefID);
  return item ? item->localizedNameID : std::string();
}

int32_t ExchangeShopEntryDef::InventoryCount() const {
  const EconomyNeighbours& env = EconomyNeighbours::Env();
  // A missing hook reads as -1 here but as 0 on the item path below, so callers must expect both.
  if (UserVarCurrency) return env.getUserVar ? env.getUserVar(UserVarCurrency->defID) : -1;
  const auto item = SharedUtils::GetPurchasableDefFromDefID(CurrencyDefID);
  return item && env.ownedItemCount ? env.ownedItemCount(*item) : 0;
}
