/*
 * Reads expeditions, daily gifts and trader offers from their rows, each after PurchasableDef has
 * loaded its own part. Most columns are copied as they are; an expedition's duration may instead
 * be worked out from the clock, and a trader's two item ids must be present or the load throws.
 */
#include "data/catalogue/TimedOfferDefs.h"

#include <cmath>
#include <stdexcept>

#include "data/charts/LocalizationChartData.h"
#include "util/core/CoreDateUtils.h"

namespace {

// Takes the first id of the column and ignores further ones. The exception text carries the column
// name, so a failed row shows which cell was empty.
std::string FirstDynamicIdOrThrow(const ParsableDefBase& def, std::string_view column) {
  const std::optional<ParsableDefBase::StringList> ids = def.LoadStringList(column, true);
  if (!ids || ids->empty()) throw std::invalid_argument(std::string(column) + " names no item");
  return ids->front();
}

}  // namespace

void ExpeditionDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  imageDefID = LoadString("ImageRef");
  localizationDefID = LoadString("LocalizedName");
  prizeDefID = LoadString("PrizeRef");
  requiredEnergy = LoadFloat("RequiredEnergy");
  requiredLevel = LoadInt("RequiredLevel");
  habitatRef = LoadString("HabitatRef");
  returnDate = LoadDate("ReturnDate");
  minigameRef = LoadString("MinigameRef");
  dateRemove = LoadDate("DateRemove");
  onePetOnly = LoadBool("OnePetOnly");
  // HasReturnDate reads returnDate, so that column must be loaded before this test.
  if (!HasReturnDate()) {
    duration = LoadFloat("Duration");
  } else {
    // A snapshot that does not count down afterwards. The division is done on integers before the
    // cast: 90 minutes ahead gives 1 hour, 90 minutes past gives -1.
    const int64_t ticks = returnDate - CoreDateUtils::Now().Ticks();
    duration = static_cast<float>(ticks / TimeSpan::TicksPerHour);  // truncated toward zero
  }
}

std::string ExpeditionDef::LocalizedName() const { return LocalizationChartData::GetString(localizationDefID); }

void DailyGiftDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  defNames = LoadStringList("DefNames").value_or(StringList{});
  gems = LoadInt("Gems");
  sapphires = LoadInt("Sapphires");
  avatarAccessoryDefId = LoadString("AvatarAccessory");
  denAccessoryDefId = LoadString("DenAccessory");
  memberOnly = LoadBool("MemberOnly");
}

void NPCTraderDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  rewardDefId = FirstDynamicIdOrThrow(*this, "RewardItemRef");
  costDefId = FirstDynamicIdOrThrow(*this, "CostItemRef");
  costColorIndex = LoadInt("CostItemColorIndex");
  amount = LoadInt("Amount");
}
