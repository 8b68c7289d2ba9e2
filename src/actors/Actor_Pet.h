#pragma once
// A pet actor (registered with the avatar manager's pet list while it lives; registered for den
// perch messages, it looks for the named den item once a second, ten times, and sends its state
// machine to play with it), a statue (its body
// frozen once built) and the two scene components that watch actors: AvatarCheck (sends a
// player who is not a dino out of a level that requires one) and AvatarTrigger (a sphere that
// toggles objects and plays sounds as actors enter and leave).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "engine/Routine.h"

class CoreAudioSource;
class DenPetPerchStateMessage;

class Actor_Pet : public ActorBase {
  KVRT_TYPE(Actor_Pet, ActorBase, "Actor_Pet")
  KVRT_MEMBERS(Actor_Pet)

 public:
  Actor_Pet() = default;
  Actor_Pet(const Actor_Pet& other) : ActorBase(other) {}
  std::shared_ptr<PetInfo> Info() const { return petInfo(); }
  ActorBase* OwnerActor() const { return _ownerActor.get(); }
  void SetOwnerActor(ActorBase* owner) { _ownerActor = owner; }
  // Listens to "Network.dpp" under the tag (the owner's user id, or "invId" + the pet's inventory
  // id for a pet shown by a den item); a second registration moves the listener to the new tag.
  void RegisterForPerch(const std::string& tag);
  const std::string& perchTag() const { return _cachedTag; }
  bool registeredForPerch() const { return _registeredForPerch; }
  // A perch for the owner's secondary pet is ignored; inventory id -1 or a removal stops the
  // play; else the named den item is looked for and perched on.
  void OnDenPetPerch(DenPetPerchStateMessage& message);
  bool perchSearchRunning() const { return _perchRoutine.IsRunning(); }
  // Emotes shown over the pet, in order (shown for real with the actor bubbles).
  void ShowEmote(const std::string& emoteDefId) { emotes.push_back(emoteDefId); }
  std::vector<std::string> emotes;
  void MStart() override;
  void MOnDestroy() override;

 private:
  static Engine::Routine FindDenItemToPerchOnThenChangeState(Engine::Ref<Actor_Pet> self, int32_t inventoryId,
                                                             int32_t perchIndex, bool isTeleport);
  void StopPerchListening();

  std::string _cachedTag;
  Engine::Ref<ActorBase> _ownerActor;
  bool _registeredForPerch = false;
  Engine::Coroutine _perchRoutine;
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
