/*
 * Registers for the pack replies on the message bus and passes each one straight to the pack
 * manager. MStart begins listening, and either MOnDestroy or the destructor ends it. Both go
 * through Listen, whose flag keeps registration and removal in step.
 */
#include "social/PackEventManager.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/PackMessages.h"
#include "social/PackManager.h"

// Covers an object destroyed without MOnDestroy; after MOnDestroy the flag is already false and
// this does nothing.
PackEventManager::~PackEventManager() { Listen(false); }

void PackEventManager::OnPackFeedList(PackFeedListMessage& message) { PackManager::OnPackFeedList(message); }
void PackEventManager::OnPackFeedInfo(PackFeedInfoMessage& message) { PackManager::OnPackFeedInfo(message); }
void PackEventManager::OnPackMembers(PackMembersMessage& message) { PackManager::OnPackMembers(message); }
void PackEventManager::OnPackMemberStatus(PackMemberStatusMessage& message) { PackManager::OnPackMemberStatus(message); }
void PackEventManager::OnPackJoin(PackJoinMessage& message) { PackManager::OnPackJoin(message); }
void PackEventManager::OnPackCreate(PackCreateMessage& message) { PackManager::OnPackCreate(message); }
void PackEventManager::OnInviteInfo(PackInviteInfoMessage& message) { PackManager::OnInviteInfo(message); }
// Also runs for the OnPackKick message the pack manager itself sends when a feed entry kicks the
// local player.
void PackEventManager::OnPackKick(Message& message) { PackManager::OnPackKick(message); }

void PackEventManager::MStart() {
  SingletonManagerBase::MStart();
  Listen(true);
}

void PackEventManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  Listen(false);
}

void PackEventManager::Listen(bool on) {
  // Repeated calls with the same value do nothing, so no handler is registered twice. A copied
  // object starts with the flag false, because the copy constructor passes on only the base.
  if (on == listening_) return;
  listening_ = on;
  using M = CoreMessageManager;
  M::SetListener(on, NetworkEventID::OnPackFeedList, this, &PackEventManager::OnPackFeedList);
  M::SetListener(on, NetworkEventID::OnPackFeedInfo, this, &PackEventManager::OnPackFeedInfo);
  M::SetListener(on, NetworkEventID::OnPackMembers, this, &PackEventManager::OnPackMembers);
  M::SetListener(on, NetworkEventID::OnPackMemberStatus, this, &PackEventManager::OnPackMemberStatus);
  M::SetListener(on, NetworkEventID::OnPackJoin, this, &PackEventManager::OnPackJoin);
  M::SetListener(on, NetworkEventID::OnPackCreate, this, &PackEventManager::OnPackCreate);
  M::SetListener(on, NetworkEventID::OnPackInviteInfo, this, &PackEventManager::OnInviteInfo);
  M::SetListener(on, NetworkEventID::OnPackKick, this, &PackEventManager::OnPackKick);
}
