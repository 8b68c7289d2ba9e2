#pragma once
// An object that exists only on development servers (`Dev`) or on development and stage servers
// (`Dev_And_Stage`): on any other tier it destroys itself at awake.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

enum class ServerTier : int32_t;

class BuildEnvironmentEnablingObject : public ManagedBehaviour {
  KVRT_TYPE(BuildEnvironmentEnablingObject, ManagedBehaviour, "BuildEnvironmentEnablingObject")
  KVRT_MEMBERS(BuildEnvironmentEnablingObject)

 public:
  enum class EnvironmentType : int32_t { Dev = 0, Dev_And_Stage = 1 };

  BuildEnvironmentEnablingObject() = default;
  BuildEnvironmentEnablingObject(const BuildEnvironmentEnablingObject& other) = default;

  EnvironmentType environmentType = EnvironmentType::Dev;

  static bool KeptOn(EnvironmentType type, ServerTier tier);
  void MAwake() override;
};
