/*
 * Looks up prizes, putting an active override in their place, and lists what a prize can give. The
 * list is gathered in three passes over the prize's chests: purchasable items and badges, then
 * currency, then gem chests. It is then sorted twice and, on request, merged by def id. The merge
 * depends on the finished list, because it keeps first lines and counts the rest.
 */
#include "data/charts/PrizeChartData.h"

#include <algorithm>
#include <utility>

#include "data/catalogue/CurrencyDef.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/PrizeChestDef.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PrizeChestChartData.h"
#include "data/charts/defines/ImageDefDefines.h"
#include "data/charts/defines/LocalizationDefDefines.h"
#include "data/charts/defines/PotionDefDefines.h"
#include "data/charts/defines/PrizeDefDefines.h"
#include "util/CultureText.h"
#include "util/SharedUtils.h"

std::shared_ptr<PrizeDef> PrizeChartData::GetDefWithDefIDWithoutOverride(std::string_view inDefID, bool inShowErrors) {
  // The base class is named on purpose: an unqualified call would find this class's own
  // GetDefWithDefID, which calls back here, and the two would recurse without end.
  return ChartDataObject<PrizeDef, PrizeChartData>::GetDefWithDefID(inDefID, inShowErrors);
}

std::shared_ptr<PrizeDef> PrizeChartData::GetDefWithDefID(std::string_view inDefID, bool inShowErrors) {
  std::shared_ptr<PrizeDef> prize = GetDefWithDefIDWithoutOverride(inDefID, inShowErrors);
  if (!prize) return nullptr;
  std::shared_ptr<PrizeDef> replacement;
  // The return value of HasOverride decides, not the pointer, so an active override without a def
  // gives null and does not fall back to the original prize.
  if (prize->HasOverride(replacement, inShowErrors)) return replacement;
  return prize;
}

std::string PrizeChartData::GetForcedPrizeEffectForDef(const PrizeDef* inPrize) {
  if (!inPrize) return {};
  static const std::pair<std::string_view, std::string_view> kEffects[] = {
      {PrizeDefDefines::LIGHTSIDE_ALLACCESSORIES, PotionDefDefines::EFFECT_LIGHTSIDE},
      {PrizeDefDefines::DARKSIDE_ALLACCESSORIES, PotionDefDefines::EFFECT_DARKSIDE},
      {PrizeDefDefines::CORRUPTION_ALLACCESSORIES, PotionDefDefines::EFFECT_CORRUPTION},
      {PrizeDefDefines::PURIFIED_ALLACCESSORIES, PotionDefDefines::EFFECT_PURIFIED},
  };
  for (const auto& [prize, effect] : kEffects)
    if (inPrize->defID == prize) return std::string(effect);
  return {};
}

PrizeObject PrizeChartData::CreatePrizeObject(std::string inName, std::shared_ptr<BaseDef> inDef, int32_t inQuantity,
                                              std::string inIconDefID, std::string inForcedEffectDefID) {
  PrizeObject out;
  out.prizeName = std::move(inName);
  out.baseDef = std::move(inDef);
  // Only 0 is replaced, so a chest multiplier of 0 is listed as 1; other values, negative ones
  // included, pass unchanged.
  out.quantity = inQuantity == 0 ? 1 : inQuantity;
  out.iconDefID = std::move(inIconDefID);
  out.forcedEffectDefID = std::move(inForcedEffectDefID);
  return out;
}

std::vector<PrizeObject> PrizeChartData::GetPrizeList(const PrizeDef* inPrize, bool inRemoveDuplicates) {
  std::vector<PrizeObject> list;
  if (!inPrize || !inPrize->prizeChestRefArray) return list;
  // Only purchasable lines carry this effect; badges, currency and gem lines are given an empty
  // one.
  const std::string forcedEffect = GetForcedPrizeEffectForDef(inPrize);
  // The chests are resolved once for all three passes. Ids without a chest def are dropped, but a
  // repeated id stays and lists its items again.
  std::vector<std::shared_ptr<PrizeChestDef>> chests;
  for (const std::string& id : *inPrize->prizeChestRefArray)
    if (auto chest = PrizeChestChartData::GetDefWithDefID(id, true)) chests.push_back(std::move(chest));

  // The flag spans all chests: if two chests hold alpha items, one line is made, with the def and
  // multiplier of the first one met.
  bool listedNumbered = false;
  for (const auto& chest : chests) {
    for (PrizeObject& item : PrizeChestChartData::GetItemList(*chest)) {
      if (!item.baseDef) continue;
      if (auto* purchasable = dynamic_cast<PurchasableDef*>(item.baseDef.get())) {
        if (purchasable->isAlpha()) {
          if (!listedNumbered)
            list.push_back(CreatePrizeObject(LocalizationChartData::GetString(LocalizationDefDefines::ALPHAITEM_ALPHAITEM),
                                             item.baseDef, chest->multiplier,
                                             std::string(ImageDefDefines::ICON_ALPHAITEM), forcedEffect));
          listedNumbered = true;
        } else {
          list.push_back(CreatePrizeObject(item.prizeName, item.baseDef, chest->multiplier, purchasable->GetIconDefID(),
                                           forcedEffect));
        }
      } else if (auto* badge = dynamic_cast<BadgeDef*>(item.baseDef.get())) {
        list.push_back(CreatePrizeObject(item.prizeName, item.baseDef, chest->multiplier, badge->ImageDefID, ""));
      }
    }
  }
  for (const auto& chest : chests) {
    if (chest->chestType != EChestType::ALL && chest->chestType != EChestType::SAPPHIRES) continue;
    for (PrizeObject& item : PrizeChestChartData::GetItemList(*chest))
      if (dynamic_cast<CurrencyDef*>(item.baseDef.get()))
        list.push_back(CreatePrizeObject(item.prizeName, item.baseDef, chest->multiplier,
                                         std::string(ImageDefDefines::ICON_SAPPHIRES), ""));
  }
  // This pass applies no type test and keeps items without a def, which is why the merge below has
  // to cope with an empty baseDef.
  for (const auto& chest : chests) {
    if (chest->chestType != EChestType::GEMS) continue;
    for (PrizeObject& item : PrizeChestChartData::GetItemList(*chest))
      list.push_back(CreatePrizeObject(item.prizeName, item.baseDef, chest->multiplier,
                                       std::string(ImageDefDefines::ICON_GEMS), ""));
  }

  // The later sort sets the main order and this one settles ties. Names B and A with order 1 and C
  // with order 0 end up as C, A, B; swapping the two sorts would make the name the main order.
  std::stable_sort(list.begin(), list.end(),
                   [](const PrizeObject& a, const PrizeObject& b) { return CultureText::Compare(a.prizeName, b.prizeName) < 0; });
  // Stable, so lines of one sort order keep their name order.
  std::stable_sort(list.begin(), list.end(), [](const PrizeObject& a, const PrizeObject& b) {
    // A def that is not purchasable reaches the sort order function as null, so that function has
    // to accept null.
    return SharedUtils::GetInventoryTypeSortOrder(dynamic_cast<const PurchasableDef*>(a.baseDef.get())) <
           SharedUtils::GetInventoryTypeSortOrder(dynamic_cast<const PurchasableDef*>(b.baseDef.get()));
  });
  if (!inRemoveDuplicates) return list;

  std::vector<PrizeObject> merged;
  for (const PrizeObject& item : list) {
    if (!item.baseDef) {  // a pile the currency chart lacks: a line of its own
      merged.push_back(item);
      continue;
    }
    const std::string& id = item.baseDef->defID;
    // The captured id refers into list, so list must not change during this loop. The test for
    // baseDef is needed because both lists can hold lines without a def.
    const auto sameId = [&id](const PrizeObject& o) { return o.baseDef && o.baseDef->defID == id; };
    if (std::any_of(merged.begin(), merged.end(), sameId)) continue;
    PrizeObject copy = item;
    // The quantity is the number of lines, not the sum of their quantities: two lines with
    // quantities 5 and 3 merge into one with quantity 2. Counting runs over list, since merged
    // holds each id once.
    copy.quantity = static_cast<int32_t>(std::count_if(list.begin(), list.end(), sameId));
    merged.push_back(std::move(copy));
  }
  return merged;
}
