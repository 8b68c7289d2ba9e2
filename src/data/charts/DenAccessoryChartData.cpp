#include "data/charts/DenAccessoryChartData.h"

#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"

std::vector<std::shared_ptr<DenAccessoryInfo>> DenAccessoryChartData::GetDNAList() {
  std::vector<std::shared_ptr<DenAccessoryInfo>> out;
  const std::shared_ptr<UserInfo> user = UserInfo::Me::User();
  if (!user) return out;
  for (const auto& record : user->denAccessories()) {
    const auto* def = record ? dynamic_cast<const DenAccessoryDef*>(record->def.get()) : nullptr;
    if (def && def->IsDNAVial()) out.push_back(record);
  }
  return out;
}
