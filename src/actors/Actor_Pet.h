#pragma once
// A pet actor (registered with the avatar manager's pet list while it lives), a statue (its body
// frozen once built) and the two scene components that watch actors: AvatarCheck (sends a
// player who is not a dino out of a level that requires one) and AvatarTrigger (a sphere that
// toggles objects and plays sounds as actors enter and leave).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"

class CoreAudioSource;

class Actor_Pet : public ActorBase {
  KVRT_TYPE(Actor_Pet, ActorBase, "Actor_Pet")
  KVRT_MEMBERS(Actor_Pet)

 public:
  Actor_Pet() = default;
  Actor_Pet(const Actor_Pet& other) : ActorBase(other) {}
  std::shared_ptr<PetInfo> Info() const { return petInfo(); }
  ActorBase* OwnerActor() const { return _ownerActor.get(); }
  void SetOwnerActor(ActorBase* owner) { _ownerActor = owner; }
  // Den perch messages come with the den pets; the tag is kept.
  void RegisterForPerch(const std::string& tag) {
    _cachedTag = tag;
    _registeredForPerch = true;
  }
  const std::string& perchTag() const { return _cachedTag; }
  // Emotes shown over the pet, in order (shown for real with the actor bubbles).
  void ShowEmote(const std::string& emoteDefId) { emotes.push_back(emoteDefId); }
  std::vector<std::string> emotes;
  void MStart() override;
  void MOnDestroy() override;

 private:
  std::string _cachedTag;
  Engine::Ref<ActorBase> _ownerActor;
  bool _registeredForPerch = false;
};

class Actor_Statue : public ActorBase {
  KVRT_TYPE(Actor_Statue, ActorBase, "Actor_Statue")

 public:
  Actor_Statue() = default;
  Actor_Statue(const Actor_Statue& other) : ActorBase(other) {}
  void MOnEnable() override;
  bool frozen = false;

 private:
  static Engine::Routine SetDirty(Engine::Ref<Actor_Statue> self);
};

class AvatarCheck : public ManagedBehaviour {
  KVRT_TYPE(AvatarCheck, ManagedBehaviour, "AvatarCheck")

 public:
  AvatarCheck() = default;
  AvatarCheck(const AvatarCheck& other) = default;
  float _checkTimer = 1;
  bool _requireDino = false;
  std::string failedCheckToLevel;
  void MStart() override;

 private:
  static Engine::Routine CheckAvatar(Engine::Ref<AvatarCheck> self);
};

class AvatarTrigger : public ManagedBehaviour {
  KVRT_TYPE(AvatarTrigger, ManagedBehaviour, "AvatarTrigger")

 public:
  AvatarTrigger() = default;
  AvatarTrigger(const AvatarTrigger& other) = default;
  bool useLocalAvatarOnly = false;
  float range = 1;
  std::vector<Engine::Ref<Engine::GameObject>> objectsToToggle;
  CoreAudioSource* playOnFirstActorEnter = nullptr;
  CoreAudioSource* playOnAnyActorEnter = nullptr;
  CoreAudioSource* playOnAnyActorExit = nullptr;
  CoreAudioSource* playOnLastActorExit = nullptr;
  void MUpdate() override;
  bool AvatarInRange(ActorBase* actor);
  void OnAvatarEntered(ActorBase* actor);
  void OnAvatarExited(ActorBase* actor);
  void ToggleObjects();
  void PlaySfx(CoreAudioSource* source);
  size_t actorsInRange() const { return _avatarsInRange.size(); }

 private:
  std::vector<Engine::Ref<ActorBase>> _avatarsInRange;
};
