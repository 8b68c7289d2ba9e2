#include "data/charts/PotionChartData.h"

#include "data/catalogue/EconomyNeighbours.h"
#include "data/defs/ColorDef.h"

int32_t PotionChartData::GetTotalCrystalsInInventory() {
  const auto& records = EconomyNeighbours::Env().potionRecordDefs;
  if (!records) return 0;
  int32_t count = 0;
  for (const std::shared_ptr<BaseDef>& def : records()) {
    const auto* potion = dynamic_cast<const PotionDef*>(def.get());
    if (potion && potion->resourceType == ResourceType::Resource && potion->CrystalColor()) ++count;
  }
  return count;
}
