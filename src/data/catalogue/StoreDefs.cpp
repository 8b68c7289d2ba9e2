/*
 * Fills stores, shelves and quick sales from their chart rows and looks up the defs they refer to
 * only when asked. The objects keep id strings, so each accessor goes back to the charts and
 * nothing resolved is stored here. A quick sale's timing all rests on StartTime: EndTime adds the
 * global duration to it, and IsLive and TimeToExpiration compare the result with the current time
 * on each call.
 */
#include "data/catalogue/StoreDefs.h"

#include <cmath>
#include <stdexcept>

#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/QuickSaleChartData.h"
#include "data/charts/StoreAccessoriesChartData.h"
#include "data/charts/defines/GlobalDefDefines.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"

void StoreAccessoriesDef::LoadEntry() {
  BaseDef::LoadEntry();
  accessories = LoadStringList("Accessories").value_or(StringList{});
  calendarRef = LoadString("CalendarRef");
}

void StoreDef::LoadEntry() {
  BaseDef::LoadEntry();
  storeAccessoryRef = LoadStringList("StoreAccessoryRef");
  localizedNameID = LoadString("LocalizedName");
  isDebug = LoadBool("IsDebugStore");
  storeType = static_cast<EStoreType>(LoadInt("StoreType"));
  imageRef = LoadString("ImageRef");
  quickSaleListRef = LoadString("QuickSaleListRef");
}

// Skipped ids close up the result, so a position in it need not match the position in
// storeAccessoryRef. An absent list gives an empty result.
std::vector<std::shared_ptr<StoreAccessoriesDef>> StoreDef::StoreAccessories() const {
  std::vector<std::shared_ptr<StoreAccessoriesDef>> out;
  if (!storeAccessoryRef) return out;
  for (const std::string& id : *storeAccessoryRef)
    if (auto shelf = StoreAccessoriesChartData::GetDefWithDefID(id, true)) out.push_back(std::move(shelf));
  return out;
}

bool StoreDef::IsQuickSale() const { return ListChartData::GetDefWithDefID(quickSaleListRef, true) != nullptr; }

// The match looks at the item id alone, not at the time, so a caller that needs a running sale
// must also ask IsLive.
std::shared_ptr<QuickSaleDef> StoreDef::GetQuickSaleItem(std::string_view inItemDefID) const {
  const std::optional<StringList> sales = ListChartData::GetListWithDefID(quickSaleListRef);
  if (!sales) return nullptr;
  for (const std::string& id : *sales) {
    std::shared_ptr<QuickSaleDef> sale = QuickSaleChartData::GetDefWithDefID(id, true);
    if (sale && sale->saleItemDefID == inItemDefID) return sale;
  }
  return nullptr;
}

void QuickSaleDef::LoadEntry() {
  BaseDef::LoadEntry();
  const std::optional<StringList> item = LoadStringList("SaleItem", true);
  // Thrown before the remaining columns are read, so calendarRef, currencyType and cost keep the
  // values they had. The check also guards front() below, which needs a non-empty list.
  if (!item || item->empty()) throw std::invalid_argument("SaleItem names no item");
  saleItemDefID = item->front();
  calendarRef = LoadString("CalendarRef");
  currencyType = static_cast<CurrencyType>(LoadInt("CurrencyType"));
  cost = LoadInt("StoreCost");
}

std::shared_ptr<CalendarDef> QuickSaleDef::CalendarDef() const {
  return CalendarChartData::GetDefWithDefID(calendarRef, true);
}

float QuickSaleDef::SaleDuration() { return GlobalChartData::GetFloatWithDefID(GlobalDefDefines::QUICKSALEDURATION, 0); }

DateTime QuickSaleDef::StartTime(bool inLocalTime) const {
  // The leading :: is needed because inside this class the plain name CalendarDef means the member
  // function, not the type.
  const std::shared_ptr<::CalendarDef> calendar = CalendarDef();
  if (!calendar) return DateTime();
  return inLocalTime ? calendar->GetLocalPlayersSpecificDateAndTime() : calendar->SpecificDateAndTime();
}

DateTime QuickSaleDef::EndTime() const {
  // Whole hours only: a setting of 24.9 gives 24, and 0.5 gives 0, which makes the end equal the
  // start. The conversion to 64 bits comes before the multiplication, so the tick count is not
  // formed in 32 bits.
  const double hours = std::trunc(static_cast<double>(SaleDuration()));
  return StartTime().AddTicks(static_cast<int64_t>(hours) * TimeSpan::TicksPerHour);
}

bool QuickSaleDef::IsLive() const {
  return CoreDateUtils::IsDateInRange(CoreDateUtils::Now().Ticks(), StartTime().Ticks(), EndTime().Ticks());
}

// Signed on purpose of the test in Expired: the result drops below zero once the end has passed.
int64_t QuickSaleDef::TimeToExpiration() const { return EndTime().Ticks() - CoreDateUtils::Now().Ticks(); }

std::shared_ptr<PurchasableDef> QuickSaleDef::SaleItem() const {
  return SharedUtils::GetPurchasableDefFromDefID(saleItemDefID);
}
