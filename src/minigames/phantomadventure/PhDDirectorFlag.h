#pragma once
// The object cut-scene timelines switch on and off to lock the avatar's movement: while it is
// active the process-wide `DirectorIsPlaying` is set, and every change raises `OnDirectorFlagSet`.
#include "core/ManagedBehaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"

namespace MiniGames::PhD {

class PhDDirectorFlag : public ManagedBehaviour {
  KVRT_TYPE(PhDDirectorFlag, ManagedBehaviour, "MiniGames.PhD.PhDDirectorFlag")
  KVRT_MEMBERS(PhDDirectorFlag)

 public:
  PhDDirectorFlag() = default;
  PhDDirectorFlag(const PhDDirectorFlag& other) : ManagedBehaviour(other) {}

  static bool DirectorIsPlaying() { return directorIsPlaying_; }
  static void ResetForTesting() { directorIsPlaying_ = false; }
  Engine::Delegate<void(bool)> OnDirectorFlagSet;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool playing);
  inline static bool directorIsPlaying_ = false;
};

}  // namespace MiniGames::PhD
