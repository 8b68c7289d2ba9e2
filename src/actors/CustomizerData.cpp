/*
 * Describes the customizer asset's fields by name for bundle loading and finds an entry by type
 * with a linear search.
 */
#include "actors/CustomizerData.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable CustomizerData::CustomizerInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<CustomizerInfo>("CustomizerData+CustomizerInfo")
      .Field("name", &CustomizerInfo::name)
      .Field("customizerType", &CustomizerInfo::customizerType)
      .Field("environmentBundleID", &CustomizerInfo::environmentBundleID)
      .Field("buddyCardBGBundleID", &CustomizerInfo::buddyCardBGBundleID)
      .Build();
}

Engine::MemberTable CustomizerData::MakeMemberTable() {
  return Engine::MemberTableBuilder<CustomizerData>("CustomizerData").Field("customizers", &CustomizerData::customizers).Build();
}

const CustomizerData::CustomizerInfo* CustomizerData::GetCustomizerInfo(ECustomizerType type) const {
  // The first match wins if a type occurs twice. The returned pointer refers into the vector, so
  // it is valid only while `customizers` stays unchanged.
  for (const CustomizerInfo& info : customizers)
    if (info.customizerType == type) return &info;
  return nullptr;
}

KVRT_BUNDLE_DATA_ASSET(CustomizerData);
