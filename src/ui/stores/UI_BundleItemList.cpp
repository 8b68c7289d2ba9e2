/*
 * Notes each set-up before checking its arguments, so a null bundle leaves "setup " in the calls.
 * The callback runs inside Setup, at most once, and is skipped when no listed accessory resolves
 * to a set.
 */
#include "ui/stores/UI_BundleItemList.h"

#include "data/catalogue/OfferDefs.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/defs/AvatarAccessoryDef.h"

void UI_BundleItemList::Setup(const std::shared_ptr<BundlePackDef>& bundle, const ItemCallback& onItem) {
  calls.push_back("setup " + (bundle ? bundle->defID : std::string()));
  if (!bundle || !bundle->avatarAccessories || !onItem) return;
  for (const std::string& id : *bundle->avatarAccessories) {
    const auto def = AvatarAccessoryChartData::GetDefWithDefID(id, false);
    const auto set = def ? def->BelongsToSetDef() : nullptr;
    if (set) {
      onItem(set);
      return;
    }
  }
}
