// The players' avatars of a mini-game and the persistent emote left for the return to the world.
#include <algorithm>
#include <functional>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "minigames/framework/MiniGameBase.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/XtMessage.h"
#include "net/replies/avatar/AvatarGetMessage.h"
#include "net/requests/AvatarXtHandler.h"
#include "actors/AvatarManager.h"

namespace {

// Gives null for a negative index, one past the end or an entry not built yet, so the setters
// below need only one check.
ActorBase* AvatarsAt(const std::vector<MiniGameBase::MiniGameAvatarInfo>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].avatar.get()
                                                                 : nullptr;
}

void AvatarsSetLayer(Engine::Transform* t, int32_t layer) {
  t->gameObject()->SetLayer(layer);
  for (int i = 0; i < t->childCount(); ++i) AvatarsSetLayer(t->GetChild(i), layer);
}

}  // namespace

// Waiting requests are dropped first because they hold indexes into the list about to be replaced.
void MiniGameBase::SetUpAvatars(const std::vector<MiniGameAvatarInfo>& avatars) {
  StopAvatarRequests();
  _gameAvatarInfo = avatars;
  for (size_t i = 0; i < _gameAvatarInfo.size(); ++i) BuildAvatar(i);
}

// Stores the whole list but builds one entry; the others stay without an avatar unless the caller
// supplied one.
void MiniGameBase::SetUpAvatarByIndex(const std::vector<MiniGameAvatarInfo>& avatars, int32_t index) {
  StopAvatarRequests();
  _gameAvatarInfo = avatars;
  if (index < 0 || static_cast<size_t>(index) >= _gameAvatarInfo.size()) {
    Dbg::Report("inGameAvIndex is out of range");
    return;
  }
  BuildAvatar(static_cast<size_t>(index));
}

// Runs either straight from set-up or again from the reply handler, and looks the user and record
// up afresh each time.
void MiniGameBase::BuildAvatar(size_t index) {
  if (index >= _gameAvatarInfo.size()) {
    Dbg::Report("inGameAvIndex is out of range");
    return;
  }
  MiniGameAvatarInfo& entry = _gameAvatarInfo[index];
  const std::shared_ptr<UserInfo> user = UserInfo::GetByUserName(entry.userName);
  const std::shared_ptr<AvatarInfo> record = user ? user->GetAvatarByInvId(entry.avatarInvId) : nullptr;
  if (!record || !record->HasData()) {
    // An index already waiting is not asked for twice.
    if (std::find(avatarRequests_.begin(), avatarRequests_.end(), index) != avatarRequests_.end()) return;
    // The listener is added only with the first waiting entry, matching its removal when the list
    // runs empty.
    if (avatarRequests_.empty())
      CoreMessageManager::AddListener(NetworkEventID::OnAvatarGet, this, &MiniGameBase::OnAvatarReply);
    avatarRequests_.push_back(index);
    AvatarXtHandler::RequestAvatarGet(entry.userName, false);
    return;
  }
  // Without an anchor the avatar is built at the default position with no rotation.
  Engine::Transform* place = entry.avatarTransform.get();
  const Engine::Vector3 position = place ? place->position() : Engine::Vector3{};
  const Engine::Quaternion rotation = place ? place->rotation() : Engine::Quaternion::identity();
  ActorBase* actor = AvatarManager::CreateAvatarNow(entry.avatarActorDefID, record, position, rotation, nullptr, nullptr);
  if (!actor) {
    Dbg::Report("inAvatar is NULL - MiniGame will break after this point");
    return;
  }
  entry.avatar = actor;
  actor->gameObject()->SetActive(true);
  Engine::Transform* body = actor->transform();
  body->SetPositionAndRotation(position, rotation);
  if (entry.parentToTransform && place) {
    body->SetParent(place, true);
    // Set after parenting, so the scale is relative to the anchor and the avatar takes on the
    // anchor's own scale.
    body->SetLocalScale(Engine::Vector3::one());
  }
}

void MiniGameBase::OnAvatarReply(XtMessage& message) {
  const auto* reply = dynamic_cast<const AvatarGetMessage*>(&message);
  if (!reply || !reply->AvatarInfo) return;  // a reply without a record passes over
  const std::string& owner = reply->GetTag();
  std::vector<size_t> answered;
  // One reply answers each waiting entry with that user name, so two entries for the same player
  // are both collected here.
  std::erase_if(avatarRequests_, [&](size_t index) {
    const bool mine = index < _gameAvatarInfo.size() && _gameAvatarInfo[index].userName == owner;
    if (mine) answered.push_back(index);
    return mine;
  });
  if (avatarRequests_.empty())
    CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarGet, this, &MiniGameBase::OnAvatarReply);
  // Building comes after the entries left the waiting list and the listener was settled. If a
  // record still has no look, BuildAvatar can then queue the entry and listen again; done earlier,
  // its duplicate check would return without a new request.
  for (const size_t index : answered) BuildAvatar(index);
}

// The listener exists only while entries wait, so an empty list means there is nothing to remove.
// This makes repeated calls from set-up, game end and the destructor harmless.
void MiniGameBase::StopAvatarRequests() {
  if (avatarRequests_.empty()) return;
  avatarRequests_.clear();
  CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarGet, this, &MiniGameBase::OnAvatarReply);
}

// True for an empty list. An entry whose creation failed keeps this false, since its avatar is
// never set.
bool MiniGameBase::AllAvatarsFinishedLoading() const {
  return std::all_of(_gameAvatarInfo.begin(), _gameAvatarInfo.end(),
                     [](const MiniGameAvatarInfo& entry) { return static_cast<bool>(entry.avatar); });
}

void MiniGameBase::SetAvatarAnimation(int32_t index, const std::string& animation, bool oneShot) {
  if (ActorBase* actor = AvatarsAt(_gameAvatarInfo, index))
    if (ActorMesh* mesh = actor->Mesh()) mesh->PlayAnim(animation, oneShot);
}

void MiniGameBase::SetAvatarPosition(int32_t index, Engine::Vector3 position) {
  if (ActorBase* actor = AvatarsAt(_gameAvatarInfo, index)) actor->transform()->SetPosition(position);
}

void MiniGameBase::SetAvatarLayer(int32_t index, int32_t layer) {
  if (ActorBase* actor = AvatarsAt(_gameAvatarInfo, index)) AvatarsSetLayer(actor->transform(), layer);
}

// The pending values are stored even when there is no current user or avatar to clear.
void MiniGameBase::SetPersistentEmote(const std::string& emoteDefId, const std::string& emoteData) {
  if (const std::shared_ptr<UserInfo> me = UserInfo::Me::User(); me && me->CurrentAvInfo) {
    me->CurrentAvInfo->persistentEmote = nullptr;
    me->CurrentAvInfo->persistentEmoteData.clear();
  }
  UserInfo::Me::PendingPersistentEmoteDefId = emoteDefId;
  UserInfo::Me::PendingPersistentEmoteData = emoteData;
}
