/*
 * Expands a chest into prize lines in two stages. GetItemList first resolves the chest's id lists,
 * through AppendDefs and the matching chart class, into one vector of base defs; then AddItem
 * turns each def into a line by its concrete type. Currencies have no id list, so AddCurrency
 * appends their lines straight to the result, after the items. The order of the calls is the order
 * of the lines, so moving a call moves its prizes.
 */
#include "data/charts/PrizeChestChartData.h"

#include <memory>
#include <string>

#include "data/catalogue/CurrencyDef.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/BadgeChartData.h"
#include "data/charts/CurrencyChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenAudioChartData.h"
#include "data/charts/DenChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/NameBadgeChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/charts/UserVarsChartData.h"
#include "data/charts/defines/ImageDefDefines.h"
#include "data/charts/defines/LocalizationDefDefines.h"
#include "data/charts/defines/PrizeChestDefDefines.h"
#include "data/features/InterfaceDefs.h"
#include "util/SharedUtils.h"

namespace {

using Defs = std::vector<std::shared_ptr<BaseDef>>;

// Resolves one optional id list in its own order; a chest without the list adds nothing. The
// lookup result is pushed unchecked, so the vector can hold null entries, which GetItemList skips
// in its second stage.
template <class TChart>
void AppendDefs(Defs& defs, const std::optional<ParsableDefBase::StringList>& ids) {
  if (!ids) return;
  for (const std::string& id : *ids) defs.push_back(TChart::GetDefWithDefID(id, true));
}

// The first matching cast decides title and icon, so PurchasableDef gets just the defs that the
// three types before it turned down. A def that matches none of them adds no line.
void AddItem(std::vector<PrizeObject>& out, const PrizeChestDef& chest, const std::shared_ptr<BaseDef>& def) {
  if (auto* badge = dynamic_cast<BadgeDef*>(def.get())) {
    out.push_back(PrizeChartData::CreatePrizeObject(
        LocalizationChartData::Format(LocalizationDefDefines::NAMEBADGE_BADGEGIFT,
                                      {LocalizationChartData::GetString(badge->TitleDefID)}),
        def, 1, badge->ImageDefID, ""));
  } else if (auto* nameBadge = dynamic_cast<NameBadgeDef*>(def.get())) {
    out.push_back(PrizeChartData::CreatePrizeObject(
        LocalizationChartData::GetString(LocalizationDefDefines::NAMEBADGE_NAMETAGFRAMEGIFT), def, 1,
        nameBadge->iconDefID, ""));
  } else if (auto* userVar = dynamic_cast<UserVarDef*>(def.get())) {
    // Built directly: CreatePrizeObject would turn a quantity of 0 into 1.
    PrizeObject object = PrizeChartData::CreatePrizeObject(LocalizationChartData::GetString(userVar->LocalizationDefID()),
                                                           def, 1, userVar->ImageDefID(), "");
    // Replaces the 1 passed above with the chest's amount, so 250 gives 250 and 0 stays 0.
    object.quantity = chest.userVarAmount;
    out.push_back(std::move(object));
  } else if (auto* item = dynamic_cast<PurchasableDef*>(def.get())) {
    out.push_back(PrizeChartData::CreatePrizeObject(item->GetLocalizedName(), def, 1, item->GetIconDefID(), ""));
  }
}

void AddCurrency(std::vector<PrizeObject>& out, const PrizeChestDef& chest, CurrencyType type, int32_t amount,
                 std::string_view icon) {
  if (amount <= 0) return;
  // The amount chooses the name and the def, while the quantity is the multiplier: 500 gems with
  // multiplier 2 give one line for 500 gems with quantity 2.
  out.push_back(PrizeChartData::CreatePrizeObject(SharedUtils::GetCurrencyNameSingularOrPlural(type, amount),
                                                  CurrencyChartData::GetCurrencyDefByTypeAndAmount(type, amount),
                                                  chest.multiplier, std::string(icon), ""));
}

}  // namespace

std::vector<PrizeObject> PrizeChestChartData::GetItemList(const PrizeChestDef& inChest) {
  std::vector<PrizeObject> out;
  Defs defs;
  // These come on top of the chest's own lists. Nothing removes duplicates, so an accessory that
  // is both flagged and listed gives two lines.
  if (inChest.defID == PrizeChestDefDefines::ALLACCESSORIES) {
    for (const std::string& id : AvatarAccessoryChartData::GetDefIDs()) {
      std::shared_ptr<AvatarAccessoryDef> accessory = AvatarAccessoryChartData::GetDefWithDefID(id, true);
      // The flag is read before the move empties the pointer.
      if (accessory && accessory->allAccessoriesChest) defs.push_back(std::move(accessory));
    }
  }
  AppendDefs<AvatarChartData>(defs, inChest.avatarRefArray);
  AppendDefs<AvatarAccessoryChartData>(defs, inChest.avatarAccessoryRefArray);
  AppendDefs<DenAccessoryChartData>(defs, inChest.denAccessoryRefArray);
  AppendDefs<DenAudioChartData>(defs, inChest.denAudioRefArray);
  AppendDefs<PetAccessoryChartData>(defs, inChest.petAccessoryRefArray);
  AppendDefs<PetChartData>(defs, inChest.petRefArray);
  AppendDefs<PotionChartData>(defs, inChest.potionRefArray);
  AppendDefs<BadgeChartData>(defs, inChest.badgeRefArray);
  AppendDefs<NameBadgeChartData>(defs, inChest.nameBarRefArray);
  AppendDefs<DenChartData>(defs, inChest.denRefArray);
  AppendDefs<UserVarsChartData>(defs, inChest.userVarRefArray);
  for (const std::shared_ptr<BaseDef>& def : defs)
    if (def) AddItem(out, inChest, def);
  AddCurrency(out, inChest, CurrencyType::Gems, inChest.gems, ImageDefDefines::ICON_GEMS);
  AddCurrency(out, inChest, CurrencyType::Sapphires, inChest.sapphires, ImageDefDefines::ICON_SAPPHIRES);
  AddCurrency(out, inChest, CurrencyType::Tickets, inChest.tickets, ImageDefDefines::ICON_TICKETS);
  AddCurrency(out, inChest, CurrencyType::PhantomCoins, inChest.phantomCoins, ImageDefDefines::ICON_PHANTOMCOIN);
  return out;
}
