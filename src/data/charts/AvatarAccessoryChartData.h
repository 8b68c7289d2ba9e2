#pragma once
// The chart of the table "AvatarAccessoryChart" (avatar clothing), and the queries over its full
// def list (which loads every accessory on first use; for windows that list accessories, not
// per frame).
#include <memory>
#include <string>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarAccessoryDef.h"

class AvatarAccessoryInfo;
class ImageDef;

class AvatarAccessoryChartData : public ChartDataObject<AvatarAccessoryDef, AvatarAccessoryChartData> {
  KVRT_TYPE(AvatarAccessoryChartData, ChartDataObject<>, "AvatarAccessoryChartData")

 public:
  using List = std::vector<std::shared_ptr<AvatarAccessoryDef>>;
  std::string BundleRoot() const override { return "AvatarAccessories/"; }
  bool SortInEditor() const override { return true; }

  // Defs whose first attach point is the given one, in list order.
  static List GetListOfDefsForAttachPoint(ActorMeshAccessoryAttachPoint attachPoint);
  static std::shared_ptr<AvatarAccessoryDef> GetRandomDefWithAttachPoint(ActorMeshAccessoryAttachPoint attachPoint);
  // The clothing record (StoreManager::GetAvatarAccessoryInfo) of each member of the set.
  static std::vector<std::shared_ptr<AvatarAccessoryInfo>> GetAccessorySetItems(const std::string& setDefId);
  // The image of the accessory's first sort tag other than "2212"; none without one.
  static std::shared_ptr<ImageDef> GetClothingSortImageDef(const AvatarAccessoryDef& accessory);
};
