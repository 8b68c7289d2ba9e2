/*
 * Counts the coloured crystals among the player's potion records and puts a craftable item's
 * category image on a widget. The records come through a hook that may be unset, which counts as
 * 0. The image arrives in a callback, which sizes and tints the widget only if it still exists.
 */
#include "data/charts/PotionChartData.h"

#include "data/catalogue/OfferDefs.h"
#include "data/defs/ColorDef.h"
#include "engine/WidgetKit.h"
#include "util/SharedUtils.h"

#include "data/catalogue/EconomyNeighbours.h"
#include "data/defs/ColorDef.h"

int32_t PotionChartData::GetTotalCrystalsInInventory() {
  const auto& records = EconomyNeighbours::Env().potionRecordDefs;
  if (!records) return 0;
  int32_t count = 0;
  for (const std::shared_ptr<BaseDef>& def : records()) {
    const auto* potion = dynamic_cast<const PotionDef*>(def.get());
    // The cast gives null for an empty record def or one of another type, so such records are
    // passed over.
    if (potion && potion->resourceType == ResourceType::Resource && potion->CrystalColor()) ++count;
  }
  return count;
}

void PotionChartData::SetCraftableItemTexture(const std::shared_ptr<PotionDef>& potion, Engine::UITexture* widget,
                                              int32_t width) {
  if (!potion || !widget) return;
  widget->keepAspectRatio = Engine::AspectRatioSource::Free;
  // The callback owns a share of the potion, which keeps the def alive until the image arrives,
  // while the widget is held by Ref and can be gone by then.
  const Engine::Ref<Engine::UITexture> target(widget);
  SharedUtils::SetIconUsingImageDefID(
      potion->CraftableItemCategoryImageID(), widget, SharedUtils::EImageQuality::DeviceHigh,
      [target, potion, width](Engine::Texture* texture) {
        Engine::UITexture* live = target.get();
        if (!texture || !live) return;
        FitIconToWidth(live, texture, width);
        const auto* crystal = dynamic_cast<const PotionDef*>(potion->CraftableItem().get());
        if (crystal && crystal->resourceType == ResourceType::Resource)
          if (const auto color = crystal->CrystalColor()) live->color = color->primaryColor();
      },
      true, true, true);
}
