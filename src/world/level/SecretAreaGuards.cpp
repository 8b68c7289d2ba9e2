/*
 * Holds the way into a one-species area in step with the local avatar. One component works from
 * physics callbacks and only writes a flag on the avatar. The other polls from `MStart` and
 * `MUpdate` until the area manager and the avatar's record both exist, then turns event driven:
 * `TryFindArea` stores the area, subscribes to switches and applies the current species, and later
 * switches go through the same `ResetObstacleWithDefID`. The two components share no state.
 */
#include "world/level/SecretAreaGuards.h"

#include <memory>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "util/InvariantNumber.h"
#include "world/LevelSecretAreaManager.h"
// The guards read and mark the local avatar, which lives in the actor layer above.
#include "actors/Avatar_Local.h"

Engine::MemberTable SecretAreaForceNoSwitch::MakeMemberTable() {
  return Engine::MemberTableBuilder<SecretAreaForceNoSwitch>("SecretAreaForceNoSwitch").Build();
}
KVRT_BUNDLE_COMPONENT(SecretAreaForceNoSwitch);

// `fixedTime` keeps one value through a physics step, so the stamp lets the first call of a step
// pass and turns the rest back. The stamp starts at -1, so a step at time 0 still passes.
void SecretAreaForceNoSwitch::OnTriggerStay(Engine::Collider* other) {
  const float now = Engine::Time::fixedTime();
  if (!(now > _stayTimeStep)) return;
  _stayTimeStep = now;
  Avatar_Local* avatar = Avatar_Local::instance();
  if (avatar && other && other->gameObject() == avatar->gameObject()) avatar->isInNoSwitchTrigger = true;
}

void SecretAreaForceNoSwitch::OnTriggerExit(Engine::Collider*) {
  if (Avatar_Local* avatar = Avatar_Local::instance()) avatar->isInNoSwitchTrigger = false;
}

Engine::MemberTable SecretAreaNavObstacle::MakeMemberTable() {
  using C = SecretAreaNavObstacle;
  return Engine::MemberTableBuilder<C>("SecretAreaNavObstacle")
      .Field("areaID", &C::areaID)
      .Field("buttonObject", &C::buttonObject)
      .Field("navObstacles", &C::navObstacles)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SecretAreaNavObstacle);

SecretAreaNavObstacle::~SecretAreaNavObstacle() {
  // The bus was given a raw `this`, so the entry must go before the object does. `listening_` is
  // set only after subscribing, so a guard that never found its area removes nothing.
  if (listening_)
    CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarSwitch, this, &SecretAreaNavObstacle::OnAvatarSwitch);
}

void SecretAreaNavObstacle::MStart() {
  ManagedBehaviour::MStart();
  waiting_ = true;
  TryFindArea();
}

void SecretAreaNavObstacle::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (waiting_) TryFindArea();
}

bool SecretAreaNavObstacle::TryFindArea() {
  const LevelSecretAreaManager* manager = LevelSecretAreaManager::instance();
  const Avatar_Local* avatar = Avatar_Local::instance();
  const std::shared_ptr<AvatarInfo> look = avatar ? avatar->Info() : nullptr;
  if (!manager || !look) return false;
  // Cleared only once manager and record are there: until then each `MUpdate` tries again, while
  // an unknown `areaID` is looked up and warned about just once.
  waiting_ = false;
  LevelSecretArea* area = manager->GetSecretAreaObjectWithID(areaID, true);
  if (!area) {
    Dbg::LogWarning("SecretAreaNavObstacle: no secret area " + areaID + "; the way in keeps its scene state");
    return false;
  }
  _secretArea = area;
  if (!listening_) {
    CoreMessageManager::AddListener(NetworkEventID::OnAvatarSwitch, this, &SecretAreaNavObstacle::OnAvatarSwitch);
    listening_ = true;
  }
  // Messages tell only of later switches, so the species worn right now has to be applied by hand.
  ResetObstacleWithDefID(look->defID());
  return true;
}

void SecretAreaNavObstacle::OnAvatarSwitch(AvatarSwitchMessage& message) {
  // The bus hands every player's switch to this untagged listener: only the local player's
  // successful switch names the species now standing at the way in.
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  if (!me || message.IssUserIdString != Invariant::ToString(me->sfsUserId())) return;
  if (!message.Success() || !message.AvatarInfo) return;
  ResetObstacleWithDefID(message.AvatarInfo->defID());
}

void SecretAreaNavObstacle::ResetObstacleWithDefID(const std::string& avatarDefId) {
  Dbg::LogError("OnAvatarSwitch to " + avatarDefId);
  // Null until `TryFindArea` has succeeded; a call before that leaves the scene state alone.
  const LevelSecretArea* area = _secretArea.get();
  if (!area) return;
  // For an area whose `avatarID` is "wolf", a "bunny" gives true and turns obstacles and button
  // on; a "wolf" gives false and turns them off.
  const bool closed = area->avatarID != avatarDefId;
  for (const Engine::Ref<Engine::GameObject>& obstacle : navObstacles)
    if (Engine::GameObject* o = obstacle.get()) o->SetActive(closed);
  if (Engine::GameObject* button = buttonObject.get()) button->SetActive(closed);
}
