#pragma once
// A spot of the egg hatching stage where an egg is placed; free while its node has no children.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class DinoEggHatchingStageLocation : public SceneBehaviour {
  KVRT_TYPE(DinoEggHatchingStageLocation, SceneBehaviour, "DinoEggHatchingStageLocation")
  KVRT_MEMBERS(DinoEggHatchingStageLocation)

 public:
  DinoEggHatchingStageLocation() = default;
  DinoEggHatchingStageLocation(const DinoEggHatchingStageLocation& other) = default;
};
