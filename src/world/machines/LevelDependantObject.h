#pragma once
// Scene objects that depend on the level they are shown in: once the room manager exists, the
// objects of `onIfLevelMatch` are active exactly when the current level is `levelID`, those of
// `offIfLevelMatch` exactly when it is not. An empty `levelID` leaves them as they are.
// Threads: main thread only.
#include <functional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
}

class LevelDependantObject : public ManagedBehaviour {
  KVRT_TYPE(LevelDependantObject, ManagedBehaviour, "LevelDependantObject")
  KVRT_MEMBERS(LevelDependantObject)

 public:
  LevelDependantObject() = default;
  LevelDependantObject(const LevelDependantObject& other)
      : ManagedBehaviour(other),
        levelID(other.levelID),
        onIfLevelMatch(other.onIfLevelMatch),
        offIfLevelMatch(other.offIfLevelMatch) {}

  std::string levelID;
  std::vector<Engine::Ref<Engine::GameObject>> onIfLevelMatch, offIfLevelMatch;

  void Apply(bool match);
  void MStart() override;
};

// Waits frame by frame for the room manager, then calls `decide` once with whether its current
// level is `levelID` (nothing when the owner is gone by then).
Engine::Routine WaitForLevelMatch(Engine::Ref<ManagedBehaviour> owner, std::string levelID,
                                  std::function<void(bool)> decide);
