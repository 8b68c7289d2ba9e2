#include "dens/DenItemManager.h"

#include <vector>

#include "data/charts/GlobalChartData.h"
#include "model/DenAccessoryInfo.h"

const DenItemManager::Limits& DenItemManager::ReadLimits() {
  if (!limits_)
    limits_ = Limits{GlobalChartData::GetFloatWithDefID("89324"), GlobalChartData::GetFloatWithDefID("89323"),
                     GlobalChartData::GetFloatWithDefID("89322")};
  return *limits_;
}

float DenItemManager::MinMaxOffset() { return ReadLimits().minMaxOffset; }
float DenItemManager::MinScale() { return ReadLimits().minScale; }
float DenItemManager::MaxScale() { return ReadLimits().maxScale; }

void DenItemManager::Reset() {
  denItems_.clear();
  limits_.reset();
}

void DenItemManager::RecycleDenAccessory(int32_t invId) {
  std::erase_if(denItems_, [invId](const std::shared_ptr<DenItem>& item) {
    return item && item->denAccessoryInfo && item->denAccessoryInfo->invId == invId;
  });
}
