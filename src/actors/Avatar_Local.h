#pragma once
// The local player's avatar: its static instance (taken when it is enabled and at its managed
// start, cleared when disabled or destroyed), its registration with the avatar manager, its
// teleport and flight entry points, and what the player makes it do: taps, drags and touches go
// to its mover; actions, chat, emotes and the host-game bubble are sent to the server and shown.
// Actor templates in bundles name it (its fields are the controller's).
//
// The callers' tests read what was asked of it, in order: the navigation calls
// (`navigationCalls`), chat lines (`chats`), action def ids (`actions`) and thought bubbles;
// `velocityMagnitude` overrides the mover's speed when set; the bodies of it and its pets
// (`actorMesh` and the two pet meshes) are none unless set.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/AvatarBase.h"
#include "engine/Delegate.h"
#include "engine/Routine.h"

class ClothingInventoryMessage;
class PetClothingInventoryMessage;

class Avatar_Local : public AvatarBase {
  KVRT_TYPE(Avatar_Local, AvatarBase, "Avatar_Local")
  KVRT_MEMBERS(Avatar_Local)

 public:
  Avatar_Local() = default;
  Avatar_Local(const Avatar_Local& other)
      : AvatarBase(other), emoteShown(other.emoteShown), activeEmote(other.activeEmote) {}
  static Avatar_Local* instance() { return instance_.get(); }
  static void SetInstance(Avatar_Local* avatar) { instance_ = avatar; }
  // Destroys the avatar's object when it exists and empties the instance.
  static void DestroyInstance();
  std::shared_ptr<AvatarInfo> Info() const { return avatarInfo(); }
  bool InvisibleMode() const { return false; }

  // Moves the avatar to the point (walking on to `destination` when given; turned to the point's
  // rotation only without destination and with the flag), sends "OnLocalPlayerTeleport", and
  // without a destination queues the teleport for the server (position and whole-degree yaw).
  void Teleport(Engine::Transform* point, Engine::Transform* destination, bool usePointRotation);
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

  // The mover's current speed (VelocityMagnitude of the actor's mover), unless set here.
  float VelocityMagnitude();
  std::optional<float> velocityMagnitude;

  // Walks to a point over the navigation mesh.
  void NavigateToPos(Engine::Vector3 position);
  void ExitToPos(Engine::Transform* destination);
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
  bool NavigatePlayerOnWorldTap(float x, float y);
  bool NavigatePlayerOnWorldDrag(float x, float y, bool fromInput);
  void BeginNavigationTouch();
  void ReleaseNavigationTouch();
  std::vector<std::pair<std::string, int>> chats;
  // Bubble chat (type 1) sends the phrase id, any other type the typed text; the avatar shows the
  // ellipsis "17458" until the server's chat comes back.
  void Chat(const std::string& text, int chatType) override;
  std::vector<std::string> actions;
  // Raised with each action the local player performs.
  Engine::Delegate<void(const AvatarActionDef&)> OnAction;
  std::vector<std::string> thoughts;
  void ShowThoughtBubble(const std::string& text) { thoughts.push_back(text); }
  // Sends the action (a slide action while sliding, else the cached action node sent once the
  // avatar stops), then queues it locally; a canceler refuses only the local display.
  void Action(const std::shared_ptr<AvatarActionDef>& def, std::optional<Engine::Vector3> position = {},
              std::optional<Engine::Quaternion> rotation = {}) override;
  void Action(const std::string& actionDefId);
  void ShowHostPVP(const std::shared_ptr<MiniGameDef>& def) override;
  void ShowHostTrade(const std::shared_ptr<TradeItem>& listing, const std::shared_ptr<BaseDef>& itemDef) override;
  void Emote(const std::shared_ptr<AvatarEmoteDef>& def, const std::string& data, bool localOnly) override;
  // After a room change: the pending persistent emote, 0.5 s after the level is ready.
  Engine::Routine ShowPendingPersistentEmote();
  // Clears the persistent emote once the duration has passed and the player is in a world room.
  static Engine::Routine PersistentEmoteTimer(float duration);
  std::function<void(const AvatarEmoteDef&)> OnEmote;
  std::function<void(const std::string&)> OnBubbleChat;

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
  struct LocalListener;
  static const LocalListener kLocalListeners[11];
  // Adds (or removes) every row of the listener table.
  void Listen(bool on);
  inline static Engine::Coroutine _persistentEmoteTimer;
  void StopSuitMusicIfSet();
};
