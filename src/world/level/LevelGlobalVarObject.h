#pragma once
// The base of level objects bound to one server global variable: it only carries the variable's
// def id. Derived objects read the variable ("fvg"), name themselves with it in the room events
// they send, or keep only the room events whose object def id equals it, each in its own code.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

class LevelGlobalVarObject : public ManagedBehaviour {
  KVRT_TYPE(LevelGlobalVarObject, ManagedBehaviour, "LevelGlobalVarObject")
  KVRT_MEMBERS(LevelGlobalVarObject)

 public:
  LevelGlobalVarObject() = default;
  LevelGlobalVarObject(const LevelGlobalVarObject& other) : ManagedBehaviour(other), globalVarID(other.globalVarID) {}

  std::string globalVarID;
};
