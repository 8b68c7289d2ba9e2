#include "world/hideout/HideoutPracticeZone.h"

#include <string>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "world/RoomAvatarSeam.h"
#include "world/RoomManager.h"
#include "world/hideout/PracticeZoneLauncherSeam.h"
#include "world/levels/LocalAvatarDistanceCheck.h"

Engine::MemberTable HideoutPracticeZone::MakeMemberTable() {
  return Engine::MemberTableBuilder<HideoutPracticeZone>("HideoutPracticeZone").Build();
}
KVRT_BUNDLE_COMPONENT(HideoutPracticeZone);

void HideoutPracticeZone::MStart() {
  ManagedBehaviour::MStart();
  _distanceScript = gameObject()->AddComponent<LocalAvatarDistanceCheck>();
  _distanceScript->distanceToCheck = kNearDistance;
  if (PracticeZoneLauncherSeam::ControlExists()) PracticeZoneLauncherSeam::Hide();
}

bool HideoutPracticeZone::LocalActorClose() const { return _distanceScript && _distanceScript->IsNear(); }

bool HideoutPracticeZone::CanInteract() const {
  if (!PracticeZoneLauncherSeam::LocalWearsLauncher() || RoomAvatarSeam::LocalFlying()) return false;
  RoomManager* rooms = RoomManager::instance();
  return !rooms || rooms->CurrentLevelID() != kPhantomLevel;
}

Engine::Transform* HideoutPracticeZone::GetTargetTransform() { return transform(); }

void HideoutPracticeZone::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!RoomAvatarSeam::LocalExists()) return;
  const bool close = LocalActorClose();
  if (close != _isClose) OnLocalActorClose(close);
}

void HideoutPracticeZone::OnLocalActorClose(bool value) {
  if (!PracticeZoneLauncherSeam::ControlExists()) return;
  if (!value) {
    PracticeZoneLauncherSeam::Withdraw(GetTargetTransform());
  } else if (CanInteract()) {
    Dbg::Log("#PracticeZone# " + gameObject()->name() + " offers itself to the launcher");
    PracticeZoneLauncherSeam::Offer(GetTargetTransform());
  } else {
    Dbg::Log("#PracticeZone# " + gameObject()->name() + ": the avatar near it cannot throw");
  }
  _isClose = value;
}

void HideoutPracticeZone::MOnDestroy() {
  if (PracticeZoneLauncherSeam::ControlExists()) PracticeZoneLauncherSeam::Withdraw(GetTargetTransform());
  ManagedBehaviour::MOnDestroy();
}
