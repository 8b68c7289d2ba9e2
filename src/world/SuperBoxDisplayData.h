#pragma once
// A prize-box stand arrangement, least form: the stored record only, the boxes it serves
// (`linkedBoxes`, each a box def id) and one slot pose per prize (`items`: local position, scale
// and Euler angles); no authoring tools.
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class SuperBoxDisplayData : public Engine::DataAsset {
  KVRT_TYPE(SuperBoxDisplayData, DataAsset, "SuperBoxDisplayData")
  KVRT_MEMBERS(SuperBoxDisplayData)

 public:
  struct LinkedBox {
    KVRT_MEMBERS(LinkedBox)

   public:
    std::string superboxID;
  };
  struct SuperBoxDisplayItem {
    KVRT_MEMBERS(SuperBoxDisplayItem)

   public:
    Engine::Vector3 pos, scale{1, 1, 1}, rot;
  };

  SuperBoxDisplayData() = default;
  SuperBoxDisplayData(const SuperBoxDisplayData&) = default;

  std::vector<LinkedBox> linkedBoxes;
  std::vector<SuperBoxDisplayItem> items;
};
