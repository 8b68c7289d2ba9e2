#pragma once
// The tuning record of a den agent (a fish or a walker wandering a hot-spot location's graph),
// authored in the item's data asset and read by DenAI.
#include <cstdint>

#include "engine/MemberTable.h"

enum class DenAIAgentType : int32_t { NONE = 0, FISH = 1, BIPED = 2 };

struct DenAIAgentInfo {
  KVRT_MEMBERS(DenAIAgentInfo)

 public:
  DenAIAgentType agentType = DenAIAgentType::NONE;
  // Distance at which the current target point counts as reached.
  float pathDetectionRadius = 3;
  float positionMovementOffsetY = 1;  // authored, not read
  float acceleration = 1;
  float speedPosition = 0.6f;
  float speedRotation = 0.6f;
  bool moveInFacingDirection = true;
  bool autoResetSpeedPosition = false;
  bool autoResetSpeedRotation = false;  // authored, not read
  bool useLerpingSpeedPosition = false;
  bool useLerpingSpeedRotation = true;
};
