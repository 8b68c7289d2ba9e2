#pragma once
// A level's way out: a trigger volume under the level root's gates that sends the local player
// to another level, a party, a mini-game (the prize-box game through its own road), a random
// top-level room or the world map, and the level's side of the way back (where a player coming
// back is placed and the points such a player then walks to, the flight ones while flight
// collision is on).
//
// Entering (the local avatar walking in MoveInWorld, not held back until its next teleport):
// nothing when the destination is not available now; in the phantom dimension ("52025") a
// yes/no question first, and only "btn_yes" goes on; a teleporting gate then needs every status
// effect the destination level requires, walks the avatar out (or vanishes it with the switch
// effect) and loads 1 s later; a map gate opens the world map; secret-area gates do nothing (their
// button leads through `LoadLevel`). The doors open while a player's avatar (not a pet, not the
// offline clone) stands within the squared horizontal distance `doorDetectionRadius`.
//
// Floating icons while flying: `UpdateIconsForFlying` makes the "FlyingIcons" parent as the avatar
// takes off and, under it, one icon ("/UI/PrefabLevelGate/", a UI_LevelGate) per available gate
// with a flying-icon point and no secret-area button; landing destroys the parent and its icons.
// The level's gates are looked up once per level.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class AvatarSwitchMessage;
class UI_InteractiveButtonSecretArea;
class LevelDef;
class MiniGameDef;
class PartyDef;
class QueuedPopup;
namespace Engine {
class Collider;
class GameObject;
class Transform;
}  // namespace Engine

enum class LevelGateType : int32_t {
  Teleport = 0,
  SecretAreaTeleport = 1,
  SecretAreaObstacle = 2,
  OpenMap = 3,
  RandomTopLevel = 4,
  TeleportWithFX = 5,
};

struct LevelGateDoor {
  KVRT_MEMBERS(LevelGateDoor)

 public:
  Engine::Ref<Engine::GameObject> doorObj;
  float rotation = 90;
  float rotationDuration = 0.5f;
};

class LevelGate : public ManagedBehaviour {
  KVRT_TYPE(LevelGate, ManagedBehaviour, "LevelGate")
  KVRT_MEMBERS(LevelGate)

 public:
  static constexpr const char* kPhantomDimensionLevel = "52025";
  static constexpr const char* kPrizeBoxGame = "74841";

  LevelGate() = default;
  LevelGate(const LevelGate& other);

  // --- scene values ---
  std::string toLevelID, toPartyID, toMiniGameID;
  LevelGateType type = LevelGateType::Teleport;
  std::vector<LevelGateDoor> doors;
  float doorDetectionRadius = 50;
  Engine::Vector3 doorDetectionOffset;
  std::vector<Engine::Ref<Engine::GameObject>> gateEnabledObjects, gateDisabledObjects;
  Engine::Ref<Engine::Transform> returnSpawnPoint;
  Engine::Ref<Engine::Transform> exitSpawnPoint;
  std::vector<Engine::Ref<Engine::Transform>> returnSpawnDestinations;
  std::vector<Engine::Ref<Engine::Transform>> returnSpawnDestinationsFlight;
  Engine::Ref<Engine::Transform> flyingIconAttach;
  float flyingIconActivationDistance = 15;
  std::vector<Engine::Ref<Engine::GameObject>> secretNavObstacles;

  // --- destination ---
  std::shared_ptr<LevelDef> levelDef();
  std::shared_ptr<PartyDef> partyDef();
  std::shared_ptr<MiniGameDef> miniGameDef();
  std::string levelDefId();
  bool IsAvailable(bool checkStatusEffects);
  const std::vector<std::string>& statusEffectsRequiredDefIDs();
  const std::vector<std::string>& secretAvatarIds();
  // The secret avatars less those one can buy that list "18723" does not name.
  std::vector<std::string> GetSecretAvatarIDs();
  bool IsLocalAValidSecretAvatar();
  const std::vector<Engine::Ref<Engine::Transform>>& ReturnSpawnDestinations() const;
  bool DoorsOpen() const { return doorsOpen_; }
  // The question asked at the entry in the phantom dimension (none before).
  const std::shared_ptr<QueuedPopup>& Confirmation() const { return confirmation_; }

  // --- leaving ---
  void OnTriggerEnter(Engine::Collider* other) override;
  void ExitToLevel(float delay);
  void LoadLevel();
  void TouchStart();
  void TouchHoverStart();
  static constexpr const char* kFlyingIconBundle = "/UI/PrefabLevelGate/";
  static void UpdateIconsForFlying(bool flying);
  inline static Engine::Ref<Engine::GameObject> flyingIconsParent;
  // The secret-area button among the gate's descendants, looked up once; none without one.
  UI_InteractiveButtonSecretArea* SecretButton();
  // Loads the flying icon and puts it under the icons' parent (none without a flying-icon point).
  void CreateIconForFlying();

  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  bool HasRequiredStatusEffects();
  void ResetObstacles();
  void OnAvatarSwitch(AvatarSwitchMessage& message);
  void SetDoors(bool open);
  static Engine::Routine LoadingRoutine(Engine::Ref<LevelGate> self, float delay);
  static Engine::Routine TurnDoor(Engine::Ref<Engine::GameObject> door, float yaw, float seconds);
  static Engine::Routine ResetObstaclesOnceLocal(Engine::Ref<LevelGate> self);

  inline static std::string cachedGatesLevel_;
  inline static std::optional<std::vector<Engine::Ref<LevelGate>>> cachedGates_;
  bool secretButtonLooked_ = false;
  Engine::Ref<UI_InteractiveButtonSecretArea> secretButton_;
  bool doorsOpen_ = false;
  bool phantomDimensionConfirmed_ = false;
  bool listening_ = false;
  std::optional<std::vector<std::string>> requiredEffects_, secretAvatars_;
  bool defsResolved_ = false;
  std::shared_ptr<LevelDef> levelDef_;
  std::shared_ptr<PartyDef> partyDef_;
  std::shared_ptr<MiniGameDef> miniGameDef_;
  std::shared_ptr<QueuedPopup> confirmation_;
};

// The secret areas of a level and their avatars.
class LevelSecretAreaGate : public ManagedBehaviour {
  KVRT_TYPE(LevelSecretAreaGate, ManagedBehaviour, "LevelSecretAreaGate")

 public:
  struct LevelSecretArea {
    std::string areaID;
    int32_t type = 0;  // StandardExit 0, AnimatedExit 1, NavObstacle 2
    std::string avatarID;
    std::string levelID;
    std::string entryAnimation;
  };
  LevelSecretAreaGate() = default;
  LevelSecretAreaGate(const LevelSecretAreaGate& other) : ManagedBehaviour(other), areas(other.areas) {}
  std::vector<LevelSecretArea> areas;
  static LevelSecretAreaGate* instance() { return instance_.get(); }
  // "-1" without a record of that area.
  std::string GetSecretAreaAvatarID(const std::string& areaID) const;
  const LevelSecretArea* GetSecretAreaObjectWithID(const std::string& areaID, bool force) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  inline static Engine::Ref<LevelSecretAreaGate> instance_;
};
