#include "social/PackEventManager.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/PackMessages.h"
#include "social/PackManager.h"

PackEventManager::~PackEventManager() { Listen(false); }

void PackEventManager::OnPackFeedList(PackFeedListMessage& message) { PackManager::OnPackFeedList(message); }
void PackEventManager::OnPackFeedInfo(PackFeedInfoMessage& message) { PackManager::OnPackFeedInfo(message); }
void PackEventManager::OnPackMembers(PackMembersMessage& message) { PackManager::OnPackMembers(message); }
void PackEventManager::OnPackMemberStatus(PackMemberStatusMessage& message) { PackManager::OnPackMemberStatus(message); }
void PackEventManager::OnPackJoin(PackJoinMessage& message) { PackManager::OnPackJoin(message); }
void PackEventManager::OnPackCreate(PackCreateMessage& message) { PackManager::OnPackCreate(message); }
void PackEventManager::OnInviteInfo(PackInviteInfoMessage& message) { PackManager::OnInviteInfo(message); }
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
  if (on == listening_) return;
  listening_ = on;
  using M = CoreMessageManager;
  const auto both = [on](std::string_view key, auto* self, auto fn) {
    if (on) M::AddListener(key, self, fn);
    else M::RemoveListener(key, self, fn);
  };
  both(NetworkEventID::OnPackFeedList, this, &PackEventManager::OnPackFeedList);
  both(NetworkEventID::OnPackFeedInfo, this, &PackEventManager::OnPackFeedInfo);
  both(NetworkEventID::OnPackMembers, this, &PackEventManager::OnPackMembers);
  both(NetworkEventID::OnPackMemberStatus, this, &PackEventManager::OnPackMemberStatus);
  both(NetworkEventID::OnPackJoin, this, &PackEventManager::OnPackJoin);
  both(NetworkEventID::OnPackCreate, this, &PackEventManager::OnPackCreate);
  both(NetworkEventID::OnPackInviteInfo, this, &PackEventManager::OnInviteInfo);
  both(NetworkEventID::OnPackKick, this, &PackEventManager::OnPackKick);
}
