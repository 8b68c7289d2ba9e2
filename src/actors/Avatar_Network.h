#pragma once
// Another player's avatar: created by the avatar manager, which hands it its record at once
// (InitFromCreate: the owner's server id, registration with the manager) and lets it build its
// look once the local avatar is built, at most two remote avatars at a time (the queued rebuild).
// Its bus listeners, registered once under the owner's server id and removed when it is
// destroyed, are the shared avatar rows and its movement: each "Network.au.node" becomes a node
// of its mover; "Network.ar" posts "AvatarDestroyed" at once and queues a Destroy node, so the
// avatar leaves when its walk reaches it.
// Actor_Dummy is a scripted figure of the same kind. Actor templates in bundles name it (its
// fields are the controller's).
#include <cstdint>
#include <memory>
#include <string>

#include "actors/AvatarBase.h"

class ActorInfo;
class AvatarInfo;
class AvatarRemoveMessage;
class AvatarUpdateNodeMessage;

// The node a relayed movement message stands for.
AvatarUpdateNode NodeFromMessage(const AvatarUpdateNodeMessage& message);

class Avatar_Network : public AvatarBase {
  KVRT_TYPE(Avatar_Network, AvatarBase, "Avatar_Network")
  KVRT_MEMBERS(Avatar_Network)

 public:
  Avatar_Network() = default;
  Avatar_Network(const Avatar_Network& other) : AvatarBase(other) {}
  virtual void InitFromCreate(std::shared_ptr<ActorInfo> record);
  std::shared_ptr<AvatarInfo> Info() const { return avatarInfo(); }
  int32_t cachedSfsUserId() const { return _cachedSFSUserId; }
  void MOnDestroy() override;
  void OnAvatarUpdate(AvatarUpdateNodeMessage& message);
  void OnRemove(AvatarRemoveMessage& message);

  // The queued look rebuild shared with the offline clone.
  static Engine::Routine QueuedUpdateAvatarInfo(Engine::Ref<ActorBase> self);

 protected:
  // Every avatar object gets a mover (the node walk needs one).
  void Awake() override;
  int32_t _cachedSFSUserId = -1;
  bool _registeredForListeners = false;
  std::string _listenerTag;

 private:
  static const Listener kRemoteListeners[10];
};

class Actor_Dummy_StateMachine;

class Actor_Dummy : public Avatar_Network {
  KVRT_TYPE(Actor_Dummy, Avatar_Network, "Actor_Dummy")

 public:
  Actor_Dummy() = default;
  Actor_Dummy(const Actor_Dummy& other) : Avatar_Network(other) {}
  // Starts the idle behaviour of `stateMachine` (set on the template, else the object's own).
  void Init() override;
  int32_t stateMachineInits = 0;
  Engine::Ref<Actor_Dummy_StateMachine> stateMachine;
};

// The offline mode's second avatar, replaying the movement the offline server echoes with the
// tag "CLONE".
class Avatar_FakeClone : public AvatarBase {
  KVRT_TYPE(Avatar_FakeClone, AvatarBase, "Avatar_FakeClone")
  KVRT_MEMBERS(Avatar_FakeClone)

 public:
  Avatar_FakeClone() = default;
  Avatar_FakeClone(const Avatar_FakeClone& other) : AvatarBase(other) {}
  // Listens to "Network.au.node" under "CLONE".
  void InitFromCreate(std::shared_ptr<ActorInfo> record);
  std::shared_ptr<AvatarInfo> Info() const { return avatarInfo(); }
  void MOnDestroy() override;
  void OnNetworkUpdate(AvatarUpdateNodeMessage& message);

 protected:
  void Awake() override;

 private:
  bool _listening = false;
};
