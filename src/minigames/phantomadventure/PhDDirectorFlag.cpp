/*
 * Turns the component's enable and disable callbacks into one process-wide mark and an event for
 * its listeners.
 */
#include "minigames/phantomadventure/PhDDirectorFlag.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::PhD {

Engine::MemberTable PhDDirectorFlag::MakeMemberTable() {
  return Engine::MemberTableBuilder<PhDDirectorFlag>("MiniGames.PhD.PhDDirectorFlag").Build();
}
KVRT_BUNDLE_COMPONENT(PhDDirectorFlag);

void PhDDirectorFlag::OnEnable() {
  ManagedBehaviour::OnEnable();
  Set(true);
}

void PhDDirectorFlag::OnDisable() {
  ManagedBehaviour::OnDisable();
  Set(false);
}

void PhDDirectorFlag::Set(bool playing) {
  // Stored before the event is raised, so a listener that asks DirectorIsPlaying already gets the
  // new value.
  directorIsPlaying_ = playing;
  OnDirectorFlagSet.Invoke(playing);
}

}  // namespace MiniGames::PhD
