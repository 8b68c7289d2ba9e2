#pragma once
// The local player's avatar: its static instance (taken when it is enabled and at its managed
// start, cleared when disabled or destroyed), its registration with the avatar manager, its
// teleport and flight entry points. Actor templates in bundles name it (its fields are the
// controller's).
//
// Kept for the callers' tests until movement, actions and chat exist, and recorded in order: the
// navigation (tap, drag, touch begin and release, walks to a point), chat lines, actions and
// thought bubbles asked of it, the two-player games it hosts (`ShowHostPVP`, by def id); its speed (`velocityMagnitude`), the emote shown over it (`emoteShown`, `activeEmote`),
// and the bodies of it and its pets (`actorMesh` and the two pet meshes, none unless set).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/AvatarBase.h"
#include "engine/Delegate.h"

class AvatarActionDef;

class ClothingInventoryMessage;
class PetClothingInventoryMessage;

class Avatar_Local : public AvatarBase {
  KVRT_TYPE(Avatar_Local, AvatarBase, "Avatar_Local")
  KVRT_MEMBERS(Avatar_Local)

 public:
  Avatar_Local() = default;
  Avatar_Local(const Avatar_Local& other)
      : AvatarBase(other), velocityMagnitude(other.velocityMagnitude), emoteShown(other.emoteShown),
        activeEmote(other.activeEmote) {}
  static Avatar_Local* instance() { return instance_.get(); }
  static void SetInstance(Avatar_Local* avatar) { instance_ = avatar; }
  // Destroys the avatar's object when it exists and empties the instance.
  static void DestroyInstance();
  std::shared_ptr<AvatarInfo> Info() const { return avatarInfo(); }
  bool InvisibleMode() const { return false; }

  // Moves the avatar to the point (walking on to `destination` when given; turned to the point's
  // rotation only without destination and with the flag), sends "OnLocalPlayerTeleport", and
  // without a destination queues the teleport for the server (recorded in `teleportUpdates`:
  // position and whole-degree yaw).
  void Teleport(Engine::Transform* point, Engine::Transform* destination, bool usePointRotation);
  std::vector<std::pair<Engine::Vector3, int32_t>> teleportUpdates;
  void InitFlight() override;
  void Reset() override {}

  // With the local user record: the instance, the user's server id as the tag of its bus
  // listeners, and the registration with the avatar manager.
  void MStart() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void OnInventory(ClothingInventoryMessage&) { UpdateAccessoriesFromInfo(); }
  void OnPetInventory(PetClothingInventoryMessage&);
  int32_t cachedSfsUserId() const { return _cachedSFSUserId; }

  // The mover's current speed (VelocityMagnitude of the actor's mover).
  float VelocityMagnitude() const { return velocityMagnitude; }
  float velocityMagnitude = 0;
  ActorMesh* actorMesh = nullptr;
  ActorMesh* activePetMeshPrimary = nullptr;
  ActorMesh* activePetMeshSecondary = nullptr;

  // Walks to a point (recorded).
  void NavigateToPos(Engine::Vector3 position) { navigations.push_back(position); }
  std::vector<Engine::Vector3> navigations;
  // Hides the emote shown over the avatar and clears the active emote.
  void HideEmote();
  bool emoteShown = false;
  std::string activeEmote;

  struct NavigationCall {
    std::string what;  // "Tap", "Drag", "Begin", "Release"
    float x = 0, y = 0;
    bool fromInput = false;
    bool operator==(const NavigationCall&) const = default;
  };
  std::vector<NavigationCall> navigationCalls;
  void NavigatePlayerOnWorldTap(float x, float y) { navigationCalls.push_back({"Tap", x, y}); }
  void NavigatePlayerOnWorldDrag(float x, float y, bool fromInput) { navigationCalls.push_back({"Drag", x, y, fromInput}); }
  void BeginNavigationTouch() { navigationCalls.push_back({"Begin"}); }
  void ReleaseNavigationTouch() { navigationCalls.push_back({"Release"}); }
  std::vector<std::pair<std::string, int>> chats;
  void Chat(const std::string& text, int chatType) { chats.emplace_back(text, chatType); }
  std::vector<std::string> actions;
  // Raised with each action the local player performs.
  Engine::Delegate<void(const AvatarActionDef&)> OnAction;
  std::vector<std::string> thoughts;
  void ShowThoughtBubble(const std::string& text) { thoughts.push_back(text); }
  std::vector<std::string> hostedGames;
  void ShowHostPVP(const std::string& miniGameDefId) { hostedGames.push_back(miniGameDefId); }
  void Action(const std::string& actionDefId) { actions.push_back(actionDefId); }

 protected:
  // The engine's events: the instance is taken as soon as the avatar is enabled, and an avatar
  // object without a mover gets one (every caller of Mover expects one on the local avatar).
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<Avatar_Local> instance_;
  int32_t _cachedSFSUserId = 0;
  bool listening_ = false;
};
