#pragma once
// Creates every actor of the world from the actor templates it loads once at start (by actor
// def id), parents each under one group of a persistent group tree ("Actors" with
// "LocalPlayer", "NetworkedAvatars", "Pets", "MiniGame", "NPCs"), stamps it with the server room
// it was made in, names it "(<template>) <record's name>" and hands it its appearance record.
// It keeps the registered avatars and pets, finds a user's avatar, switches whole groups between
// the "Player" and "CameraBackground" layers and destroys every actor when a room is left
// (Clear; the tree is made again on next use).
//
// In a room: each "ac" of the current server room makes a networked avatar (with its action,
// flight and status effects; another room's is logged and dropped), each "au" is fanned out node
// by node as "Network.au.node" tagged with the mover's user id, the player's own successful "as"
// becomes the current avatar, and a room join or a lost connection clears every actor. At most
// two networked bodies build at once; an entry whose build started frees its place after 5 s.
// Accessory refreshes wait until no body is queued (two refresh routines).
//
// The registered avatars are also kept by their owners' game-server user ids
// (`registeredAvatars`, `Register`, `GetBySfsUserId`) for the chat and social readers; a
// destroyed actor reads as none and is skipped by readers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorParentGroup.h"
#include "core/SingletonManagerBase.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Routine.h"

class ActorBase;
class ActorInfo;
class AvatarActorDef;
class AvatarCreateMessage;
class AvatarInfo;
class AvatarSwitchMessage;
class AvatarUpdateMessage;
class Message;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class AvatarManager : public SingletonManagerBase<AvatarManager> {
  KVRT_TYPE(AvatarManager, SingletonManagerBase<AvatarManager>, "AvatarManager")

 public:
  AvatarManager() = default;
  AvatarManager(const AvatarManager& other) : SingletonManagerBase(other) {}

  // Drops the templates of an earlier start and starts the template download; the finish
  // routine waits for it.
  void Init() override;
  bool HasFinishRoutine() override { return true; }
  Engine::Routine FinishRoutine() override;
  bool downloadingActorTemplates() const { return _downloadingActorTemplates; }
  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

  // --- the room's avatars ---
  void OnAvatarCreate(AvatarCreateMessage& message);
  void OnAvatarUpdate(AvatarUpdateMessage& message);
  void OnAvatarSwitch(AvatarSwitchMessage& message);
  void OnJoinRoomSuccess(Message& /*message*/) { Clear(); }
  void OnLogout(Message& /*message*/) { Clear(); }
  // Asks the server to make the record the player's current avatar (popup "18824" when the level
  // does not admit it; nothing in a mini-game level or for the current record).
  static void AvatarSwitch(const std::shared_ptr<AvatarInfo>& record);

  static Engine::GameObject* GetActorTemplateWithDefID(const std::string& defId);
  static void ClearBundleTemplates() { _actorToBundleIDDefIDTemplateDict.clear(); }
  // Places a template under an id (what the download does for each def).
  static void SetActorTemplate(const std::string& defId, Engine::GameObject* actorTemplate);

  // --- group tree ---
  static Engine::Transform* ActorGroup() { return GetActorGroupTransform(ActorParentGroup::Actor); }
  static Engine::Transform* AvatarGroup() { return GetActorGroupTransform(ActorParentGroup::Avatar); }
  static Engine::Transform* LocalGroup() { return GetActorGroupTransform(ActorParentGroup::AvatarLocal); }
  static Engine::Transform* PetGroup() { return GetActorGroupTransform(ActorParentGroup::Pet); }
  static Engine::Transform* MiniGameGroup() { return GetActorGroupTransform(ActorParentGroup::MiniGame); }
  static Engine::Transform* NPCGroup() { return GetActorGroupTransform(ActorParentGroup::NPC); }
  static Engine::Transform* GetActorGroupTransform(ActorParentGroup group);

  // --- registered actors ---
  static std::vector<ActorBase*> Avatars();
  static std::vector<ActorBase*> Pets();
  static void RegisterAvatar(ActorBase* actor);
  static void UnregisterAvatar(ActorBase* actor);
  static void RegisterPet(ActorBase* actor);
  static void UnregisterPet(ActorBase* actor);
  // The known user's current avatar; none without such a user or current avatar record.
  static ActorBase* GetByUserName(const std::string& userName);

  // Server user id to actor, in id order.
  inline static std::map<int32_t, Engine::Ref<ActorBase>> registeredAvatars;
  // Indexes the actor under its user's server id; an actor without a user is not indexed.
  static void Register(ActorBase* actor);
  static void Unregister(int32_t serverUserId) { registeredAvatars.erase(serverUserId); }
  static ActorBase* GetBySfsUserId(int32_t serverUserId);
  static void ClearRegistry();

  // --- creation (each answers the new actor or none) ---
  using Finished = std::function<void(ActorBase*)>;
  static ActorBase* CreateNetworked(const std::shared_ptr<ActorInfo>& record, Engine::Vector3 position,
                                    Engine::Quaternion rotation);
  static ActorBase* CreateAvatarNow(const std::string& templateId, const std::shared_ptr<ActorInfo>& record,
                                    Engine::Transform* parent, Finished finished);
  static ActorBase* CreateAvatarNow(const std::string& templateId, const std::shared_ptr<ActorInfo>& record,
                                    Engine::Vector3 position, Engine::Quaternion rotation, Finished finished,
                                    Engine::Transform* parentOverride);
  static Engine::Routine CreateAvatarAndWait(std::string templateId, std::shared_ptr<ActorInfo> record,
                                             Engine::Vector3 position, Engine::Quaternion rotation, Finished callback,
                                             bool skip = false);
  static ActorBase* CreateFakeClone(const std::shared_ptr<ActorInfo>& record, Engine::Vector3 position,
                                    Engine::Quaternion rotation);
  static ActorBase* CreateLocal(Engine::Vector3 position, Engine::Quaternion rotation,
                                const std::string& templateId = "22086");
  static ActorBase* CreateSpeedTestDummy();

  // The room game running now (its instance exists): picks the networked avatars' template.
  // Installed by the mini-game layer; none means no room game.
  enum class RoomGame { None, MazeRun, IceCavern, CoopTowerDefense };
  inline static std::function<RoomGame()> runningRoomGame;

  // Destroys the group tree with every actor under it and every registered avatar still alive.
  static void Clear();

  // --- visibility ---
  static void ToggleNetworkedAvatars(bool on) { ToggleGroupVisibility(ActorParentGroup::Avatar, on); }
  static void ToggleLocalPlayer(bool on) { ToggleGroupVisibility(ActorParentGroup::AvatarLocal, on); }
  static void TogglePets(bool on) { ToggleGroupVisibility(ActorParentGroup::Pet, on); }
  static void ToggleNameTags(bool on);
  static void ToggleGroupVisibility(ActorParentGroup group, bool on);
  // "Player" for true, "CameraBackground" for false.
  static int GetLayerForVisibilityToggle(bool on);

  // --- networked avatar build queue: at most the first two queued actors build at once ---
  static void AddBuildNetworkedAvatar(ActorBase* actor);
  static void RemoveBuildNetworkedAvatar(ActorBase* actor);
  static bool AllowBuildNetworkedAvatar(ActorBase* actor);
  // The accessory refreshes of remote avatars: each object queued once, refreshed one at a time
  // while no networked body is building.
  static void QueueAccessoryInfoUpdateWithAvatarObject(Engine::GameObject* avatar);

  // Class-level state back to start (tests).
  static void ResetStatics();

 private:
  static Engine::Routine DownloadActorTemplates(Engine::Ref<AvatarManager> self);
  static Engine::Routine AccessoryRefreshRoutine(Engine::Ref<AvatarManager> self);
  static Engine::Routine DownloadActorTemplate(Engine::Ref<AvatarManager> self, std::shared_ptr<AvatarActorDef> def);
  static void BuildActorGroup();
  // Common creation steps 1 to 5; none after logging when the template is missing.
  static ActorBase* Instantiate(const std::string& templateId, const std::shared_ptr<ActorInfo>& record,
                                Engine::Vector3 position, Engine::Quaternion rotation);

  inline static std::map<std::string, Engine::Ref<Engine::GameObject>> _actorToBundleIDDefIDTemplateDict;
  bool _downloadingActorTemplates = false;
  inline static std::vector<Engine::Ref<ActorBase>> _registeredAvatars;
  inline static std::vector<Engine::Ref<ActorBase>> _registeredPets;
  inline static Engine::Ref<Engine::Transform> _actorGroup, _avatarGroup, _localGroup, _petGroup, _miniGameGroup,
      _npcGroup;
  struct BuildingNetworkedAvatarItem {
    Engine::Ref<ActorBase> actor;
    float startTime = 0;
  };
  inline static std::vector<BuildingNetworkedAvatarItem> _buildingNetworkedAvatars;
  inline static std::vector<Engine::Ref<Engine::GameObject>> _queuedAccessoryInfoUpdates;
  bool listening_ = false;
};
