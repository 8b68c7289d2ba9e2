#pragma once
// The data asset of the avatar customizer views ("UI/CustomizerData"): per customizer type its
// name, the bundle-id def of the room behind the animal and that of the buddy-card background.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/MemberTable.h"

class CustomizerData final : public Engine::DataAsset {
  KVRT_TYPE(CustomizerData, DataAsset, "CustomizerData")
  KVRT_MEMBERS(CustomizerData)

 public:
  enum class ECustomizerType : int32_t {
    NONE = -1,
    CUSTOMIZER = 0,
    CUSTOMIZER_MEMBER = 1,
    CUSTOMIZER_BESTDRESSED = 2,
    NURTURING_GENERIC = 3,
    CUSTOMIZER_DINO = 4,
    CUSTOMIZER_FANTASY = 5,
  };
  struct CustomizerInfo {
    KVRT_MEMBERS(CustomizerInfo)

   public:
    std::string name;
    ECustomizerType customizerType{};
    std::string environmentBundleID = "22123";
    std::string buddyCardBGBundleID = "37266";
  };

  CustomizerData() = default;
  CustomizerData(const CustomizerData&) = default;
  std::vector<CustomizerInfo> customizers;

  // The first entry of the type; none when there is none.
  const CustomizerInfo* GetCustomizerInfo(ECustomizerType type) const;
};
