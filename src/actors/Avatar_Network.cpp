/*
 * Brings avatars moved by server messages to life: movement messages become nodes queued on the
 * avatar, and the look is built later by a shared coroutine. InitFromCreate must run first, as it
 * stores the record, adds the listeners, registers with the manager and starts that coroutine. The
 * coroutine runs on the global runner and outlives the avatar, so it checks its reference after
 * each wait. MOnDestroy removes the listeners and gives back any build slot. The clone follows the
 * same path under a fixed tag, and the dummy adds a state machine.
 */
#include "actors/Avatar_Network.h"

#include <utility>

#include "actors/ActorOverlay.h"
#include "actors/Actor_Dummy_StateMachine.h"
#include "actors/Avatar_Local.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "model/ActorInfo.h"
#include "model/UserInfo.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "util/InvariantNumber.h"
#include "actors/AvatarManager.h"

Engine::MemberTable Avatar_Network::MakeMemberTable() {
  return Engine::MemberTableBuilder<Avatar_Network>("Avatar_Network").Base<ActorBase>().Build();
}

KVRT_BUNDLE_COMPONENT(Avatar_Network);

Engine::MemberTable Avatar_FakeClone::MakeMemberTable() {
  return Engine::MemberTableBuilder<Avatar_FakeClone>("Avatar_FakeClone").Base<ActorBase>().Build();
}

KVRT_BUNDLE_COMPONENT(Avatar_FakeClone);

// The remote rows in their registration order.
const AvatarBase::Listener Avatar_Network::kRemoteListeners[10] = {
    Listener::Emote,     Listener::HostPvp, Listener::ClothingChanged, Listener::ClothingInUse,
    Listener::Switch,    Listener::Data,    Listener::Flight,          Listener::PetSwitch,
    Listener::PetClothingChanged, Listener::PetClothingInUse};
namespace {
constexpr const char* kCloneTag = "CLONE";

// Adds a mover only when the object has none, so one set up on the template is kept.
void EnsureMover(Engine::GameObject* go) {
  if (!go->GetComponent<Actor_Mover_World>()) go->AddComponent<Actor_Mover_World>();
}
}  // namespace

AvatarUpdateNode NodeFromMessage(const AvatarUpdateNodeMessage& message) {
  AvatarUpdateNode node;
  node.updateType = message.UpdateType;
  node.pos = message.Pos;
  node.rot = message.Rot;
  node.actionDefID = message.ActionDefID;
  node.slideID = message.SlideID;
  node.teleporterID = message.TeleporterID;
  return node;
}

void Avatar_Network::Awake() {
  AvatarBase::Awake();
  EnsureMover(gameObject());
}

void Avatar_Network::OnAvatarUpdate(AvatarUpdateNodeMessage& message) { AddAvatarUpdateNode(NodeFromMessage(message)); }

void Avatar_Network::OnRemove(AvatarRemoveMessage&) {
  // Listeners hear of the removal at once, while the avatar itself stays until the Destroy node
  // queued below is reached. The pointer is passed as ActorBase*, so readers must take it out as
  // that type.
  CoreMessageManager::SendMessageOld("AvatarDestroyed", {"avatar", static_cast<ActorBase*>(this)});
  AvatarUpdateNode node;
  node.updateType = AvatarUpdateType::Destroy;
  AddAvatarUpdateNode(node);
}

void Avatar_Network::InitFromCreate(std::shared_ptr<ActorInfo> record) {
  setInfo(std::move(record));
  // Read after the record is set. Without a user the id keeps its value, initially -1, and the tag
  // becomes "-1".
  if (userInfo) _cachedSFSUserId = userInfo->sfsUserId();
  // A repeated call updates the record but doesn't add the listeners twice.
  if (!_registeredForListeners) {
    _registeredForListeners = true;
    // The tag is stored, not rebuilt on removal, so the listeners are found again even if the id
    // changes in between.
    _listenerTag = Invariant::ToString(_cachedSFSUserId);
    CoreMessageManager::AddListener(NetworkEventID::OnAvatarUpdateNode, this, &Avatar_Network::OnAvatarUpdate,
                                    _listenerTag);
    CoreMessageManager::AddListener(NetworkEventID::OnAvatarRemove, this, &Avatar_Network::OnRemove, _listenerTag);
    for (Listener row : kRemoteListeners) AddListener(row, _listenerTag);
  }
  AvatarManager::RegisterAvatar(this);
  // Started on the global runner, not on the avatar; with no runner, no look build is queued.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(QueuedUpdateAvatarInfo(Engine::Ref<ActorBase>(this)));
}

void Avatar_Network::MOnDestroy() {
  AvatarBase::MOnDestroy();
  if (std::exchange(_registeredForListeners, false)) {
    CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarUpdateNode, this, &Avatar_Network::OnAvatarUpdate,
                                       _listenerTag);
    CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarRemove, this, &Avatar_Network::OnRemove, _listenerTag);
    for (Listener row : kRemoteListeners) RemoveListener(row, _listenerTag);
  }
  // Needed when the avatar goes mid-build: the coroutine then ends without releasing its place in
  // the build queue, which would hold up other avatars.
  AvatarManager::RemoveBuildNetworkedAvatar(this);
  AvatarManager::UnregisterAvatar(this);
}

// Works in stages: wait for the local avatar, join the build queue, wait for a turn, rebuild, wait
// for the body, leave the queue. It takes an ActorBase reference so that both network avatars and
// the clone can use it.
Engine::Routine Avatar_Network::QueuedUpdateAvatarInfo(Engine::Ref<ActorBase> self) {
  auto localBuilt = [] {
    Avatar_Local* local = Avatar_Local::instance();
    ActorMesh* body = local ? local->Mesh() : nullptr;
    // Body and accessories finish separately, and both must be done before a remote avatar may
    // join the queue.
    return body && body->finishedBuilding() && body->finishedBuildingAccessories;
  };
  while (!localBuilt()) {
    co_yield nullptr;
    // The avatar may have been destroyed during the frame just waited, so the reference is tested
    // before each further use.
    if (!self) co_return;
  }
  AvatarManager::AddBuildNetworkedAvatar(self.get());
  while (!AvatarManager::AllowBuildNetworkedAvatar(self.get())) {
    co_yield nullptr;
    if (!self) co_return;
  }
  self->UpdateAvatarInfo(self->info(), nullptr, false);
  while (self && self->gameObject() && self->Mesh() && !self->Mesh()->finishedBuilding()) co_yield nullptr;
  if (!self) co_return;
  AvatarManager::RemoveBuildNetworkedAvatar(self.get());
  // The loading spiral goes only once the body wait is over, and only for actors that use the
  // overlay.
  if (UI_Actor* overlay = self->usesActorUI ? self->ActorUI() : nullptr) ActorOverlay::DisableLoadingSpiral(overlay);
}

void Avatar_FakeClone::Awake() {
  AvatarBase::Awake();
  EnsureMover(gameObject());
}

void Avatar_FakeClone::OnNetworkUpdate(AvatarUpdateNodeMessage& message) {
  AddAvatarUpdateNode(NodeFromMessage(message));
}

// Unlike a network avatar, the clone listens only for movement; it has no removal listener and no
// shared rows.
void Avatar_FakeClone::InitFromCreate(std::shared_ptr<ActorInfo> record) {
  setInfo(std::move(record));
  if (!_listening) {
    _listening = true;
    CoreMessageManager::AddListener(NetworkEventID::OnAvatarUpdateNode, this, &Avatar_FakeClone::OnNetworkUpdate,
                                    kCloneTag);
  }
  AvatarManager::RegisterAvatar(this);
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(Avatar_Network::QueuedUpdateAvatarInfo(Engine::Ref<ActorBase>(this)));
}

void Avatar_FakeClone::MOnDestroy() {
  AvatarBase::MOnDestroy();
  if (_listening)
    CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarUpdateNode, this, &Avatar_FakeClone::OnNetworkUpdate,
                                       kCloneTag);
  _listening = false;
  AvatarManager::RemoveBuildNetworkedAvatar(this);
  AvatarManager::UnregisterAvatar(this);
}

void Actor_Dummy::Init() {
  // Counts each call, including those where no state machine is found.
  ++stateMachineInits;
  if (!stateMachine && gameObject()) stateMachine = gameObject()->GetComponent<Actor_Dummy_StateMachine>();
  if (Actor_Dummy_StateMachine* machine = stateMachine.get()) {
    // An avatar already assigned to the machine is kept; this one is filled in only when the slot
    // is empty.
    if (!machine->avatar) machine->avatar = this;
    machine->Init();
  }
}
