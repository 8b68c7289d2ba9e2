#pragma once
// The local player's avatar, least form: its static instance (none until it exists), the speed
// of its mover, its mover (made on first use), the emote shown over it, the destruction a level
// change asks for, and the navigation, chat lines and actions asked of it, recorded in order.
// A teleport puts the avatar at the point (turned as the point when asked) and records the
// destination it is to walk to.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/Actor_Mover_World.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

class ActorMesh;
namespace Engine {
class Transform;
}

class Avatar_Local : public Engine::Behaviour {
  KVRT_TYPE(Avatar_Local, Engine::Behaviour, "Avatar_Local")

 public:
  Avatar_Local() = default;
  // A copy gets a mover of its own.
  Avatar_Local(const Avatar_Local& other)
      : Behaviour(other), velocityMagnitude(other.velocityMagnitude), emoteShown(other.emoteShown),
        activeEmote(other.activeEmote), ActivePetPrimary(other.ActivePetPrimary),
        ActivePetSecondary(other.ActivePetSecondary) {}
  static Avatar_Local* instance() { return instance_.get(); }
  // Destroys the avatar's object when it exists and empties the instance.
  static void DestroyInstance();

  // The mover's current speed (VelocityMagnitude of the actor's mover).
  float VelocityMagnitude() const { return velocityMagnitude; }
  float velocityMagnitude = 0;
  // The avatar's body and its active pets' bodies (not owned; none while absent).
  ActorMesh* actorMesh = nullptr;
  ActorMesh* activePetMeshPrimary = nullptr;
  ActorMesh* activePetMeshSecondary = nullptr;

  Actor_Mover_World* Mover();
  // Puts the avatar at `point`, taking its rotation when `usePointRotation`; with a destination
  // the avatar is to walk there (recorded in `teleportDestinations`).
  void Teleport(const Engine::Transform& point, const Engine::Transform* destination, bool usePointRotation);
  std::vector<Engine::Vector3> teleportDestinations;
  // Walks to a point (recorded).
  void NavigateToPos(Engine::Vector3 position) { navigations.push_back(position); }
  std::vector<Engine::Vector3> navigations;
  // Hides the emote shown over the avatar and clears the active emote of its appearance record
  // (held here until the avatar draws a record).
  void HideEmote();
  bool emoteShown = false;
  std::string activeEmote;

  // A pet actor walking beside the avatar, least form: which pet it draws and the emotes shown
  // over it, in order.
  struct ActivePet {
    int32_t invId = 0;
    std::vector<std::string> emotes;
    void ShowEmote(const std::string& emoteDefId) { emotes.push_back(emoteDefId); }
  };
  std::optional<ActivePet> ActivePetPrimary;
  std::optional<ActivePet> ActivePetSecondary;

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
  // Chat lines said (0 = Safe) and action def ids performed.
  std::vector<std::pair<std::string, int>> chats;
  void Chat(const std::string& text, int chatType) { chats.emplace_back(text, chatType); }
  std::vector<std::string> actions;
  // Thought bubbles shown over the avatar.
  std::vector<std::string> thoughts;
  void ShowThoughtBubble(const std::string& text) { thoughts.push_back(text); }
  void Action(const std::string& actionDefId) { actions.push_back(actionDefId); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<Avatar_Local> instance_;
  std::shared_ptr<Actor_Mover_World> mover_;
};
