#pragma once
// The chart of the table "PetChart": pet kinds, stored as animal defs with pet logic keys
// ("upgradableToAvatar", "isPrizePet", "hasNoEyes", "isGolden", "hatchable",
// "textureImageDefID").
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarDef.h"

class PetChartData : public ChartDataObject<AvatarDef, PetChartData> {
  KVRT_TYPE(PetChartData, ChartDataObject<>, "PetChartData")

 public:
  std::string BundleRoot() const override { return "Avatars/"; }

  static bool IsPrizePal(const AvatarDef* def) { return def && def->GetLogicBool("isPrizePet"); }
  static bool HasNoEyes(const AvatarDef* def) { return def && def->GetLogicBool("hasNoEyes"); }
  static bool IsGoldenEgg(const AvatarDef* def) { return def && def->GetLogicBool("isGolden"); }
  // The def has logic holding the key "hatchable", whatever its value.
  static bool IsHatchable(const AvatarDef* def) { return def && def->GetLogicJson("hatchable") != nullptr; }
};
