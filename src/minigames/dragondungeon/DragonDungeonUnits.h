#pragma once
// The units of a dungeon battle (a party member or an enemy), the echo records of the echoes mode
// and the two reports a turn report ("tr") is read into. A unit's statuses live on its health
// bar, reached through the dungeon UI's single instance: a unit without a bar has no statuses
// and its clears and dodges do nothing. Hit points: `InitHp` sets both values (current -1: the
// maximum); a turn report adds its change without limits; a unit below 1 counts as fallen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Object.h"
#include "minigames/dragondungeon/DragonDungeonData.h"

class ActorBase;
class AvatarInfo;
class UserInfo;
class XtReader;
namespace Engine {
class Animator;
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::DragonDungeon {

class DDHealthBar;
class DDPhantomAnimationContainer;
class DragonDungeonGame;

class DragonDungeonUnit {
 public:
  DragonDungeonUnit() = default;
  DragonDungeonUnit(const DragonDungeonUnit&) = delete;
  DragonDungeonUnit& operator=(const DragonDungeonUnit&) = delete;
  virtual ~DragonDungeonUnit() = default;

  int32_t currentHp = 0;
  int32_t maxHp = 0;
  Engine::Delegate<void(DragonDungeonUnit*)> OnUnitDie;

  virtual std::string GetDislpayName(const DragonDungeonGame& /*game*/) const { return {}; }
  virtual void OnDeath(DragonDungeonGame& game) = 0;
  std::vector<DDStatus> GetStatusEffects() const;
  void OnCorruptionDetonation(int32_t stacksRemoved);
  int32_t GetStatusDuration(DDStatus status) const;
  void ClearNegativeEffects();
  void ClearPositiveEffects();
  virtual Engine::Transform* GetTransform() const = 0;

  void InitHp(int32_t max, int32_t current);
  void UseDodgeStack();
  bool HasStatus(DDStatus status) const;
  // The unit's bar in the live dungeon UI, or none.
  DDHealthBar* HealthBar();
  const DDHealthBar* HealthBar() const;
};

class DragonDungeonPlayerData : public DragonDungeonUnit {
 public:
  int32_t userId = 0;
  int32_t pid = 0;
  std::string userName;
  std::string displayName;
  std::shared_ptr<UserInfo> userInfo;
  Engine::Ref<ActorBase> avatar;
  Engine::Ref<Engine::Animator> unitAnimator;
  int32_t classId = 0;
  std::shared_ptr<AvatarInfo> avatarInfo;
  bool isAiPlayer = false;

  std::string GetDislpayName(const DragonDungeonGame& /*game*/) const override { return displayName; }
  bool IsLocalPlayer() const { return userId == LocalUserId(); }
  // The local player's game-server user id: that of the player's own record, else the connection's.
  static int32_t LocalUserId();
  Engine::Transform* GetTransform() const override;
  // Only an echo in the echoes mode dies: it loses its battle avatar and statuses.
  void OnDeath(DragonDungeonGame& game) override;
};

class DragonDungeonEnemyData : public DragonDungeonUnit {
 public:
  int32_t prototypeId = 0;
  Engine::Ref<Engine::GameObject> model;
  int32_t unitId = 0;
  Engine::Ref<DDPhantomAnimationContainer> anims;
  int32_t copyId = -1;
  bool isCorrupt = false;
  bool deathByFreeze = false;

  // A clone's prototype text with each "{}" replaced by the copied player's display name; an
  // ordinary encounter's the text of "26669", a blank and the name; a boss's the bare name.
  std::string GetDislpayName(const DragonDungeonGame& game) const override;
  DragonDungeonPlayerData* GetCopiedPlayer(const DragonDungeonGame& game) const;
  Engine::Transform* GetTransform() const override;
  void OnDeath(DragonDungeonGame& game) override;
};

// An echo offered in the echoes mode.
class EchoData {
 public:
  int32_t _classId = 0;
  std::vector<int32_t> _actions;
  std::shared_ptr<AvatarInfo> _aItem;

  int32_t ClassId() const { return _classId; }
  const std::vector<int32_t>& Actions() const { return _actions; }
  const std::shared_ptr<AvatarInfo>& Avatar() const { return _aItem; }
  // Class index, action count n, n action ids, then the avatar record (def id, record).
  static EchoData Parse(XtReader& reader);
};

// One unit's action against one target.
struct DragonDungeonTurnReport {
  bool isPlayerTurn = false;
  int32_t sourceId = 0;
  std::shared_ptr<DragonDungeonUnit> sourceUnit;
  int32_t targetId = 0;
  std::shared_ptr<DragonDungeonUnit> targetUnit;
  int32_t actionId = 0;
  const ActionData* action = nullptr;
  int32_t deltaHp = 0;
  DDStatus statusApplied = DDStatus::Shield;
  int32_t statusDuration = 0;
  float statusData = 0;
  std::vector<DDStatus> receivedStatuses;
  std::vector<int32_t> receivedStatusDurations;
  std::vector<float> receivedStatusData;
};

// The damage or healing one unit took from its lingering statuses.
struct DragonDungeonStatusHealthDeltaReport {
  bool isPlayerTurn = false;
  int32_t unitId = 0;
  int32_t deltaHp = 0;
  std::shared_ptr<DragonDungeonUnit> effectedUnit;
};

}  // namespace MiniGames::DragonDungeon
