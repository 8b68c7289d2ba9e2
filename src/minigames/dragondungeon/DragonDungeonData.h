#pragma once
// The dungeon's tuning record and the records it holds, read as JSON over the scene's values
// (keys are the field names, absent keys keep their values). An action's id is its place in
// `Actions`, a class index its place in `Classes`, an enemy prototype its place in `Enemies`
// (and of the phantom template), a treasure its place in `Treasure`; `StatusData` holds one entry
// per `DDStatus` at the status's value. Lists are indexed with the server's numbers only through
// the checked look-ups below, which answer none for an index outside the list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "minigames/framework/MiniGameData.h"

namespace MiniGames::DragonDungeon {

enum class DDStatus : int32_t {
  Shield = 0,
  Amp = 1,
  Taunt = 2,
  Poison = 3,
  Regeneration = 4,
  Burn = 5,
  Fortify = 6,
  ArmorBreak = 7,
  Weaken = 8,
  Corruption = 9,
  Thorns = 10,
  ThornsDamage = 11,
  Freeze = 12,
  Dodge = 13,
  Lifesteal = 14,
};

// A status code of the wire: a negative code stands for `Taunt`.
DDStatus StatusFromWire(int32_t code);

struct ActionData {
  KVRT_MEMBERS(ActionData)

 public:
  enum class TargetType : int32_t { Hostile = 0, Ally = 1, Self = 2, TargetedRandom = 3 };
  // `type` of the lost turn of a frozen unit, and of the actions that clear statuses.
  static constexpr int32_t kFrozenType = 14;
  static constexpr int32_t kClearNegativeType = 15;
  static constexpr int32_t kClearPositiveType = 16;
  static constexpr int32_t kClearPositiveAltType = 17;

  std::string local;
  std::string desc;
  std::string sfx;
  std::string vfx;
  int32_t img = 0;
  float pwr = 0;
  int32_t type = 0;
  int32_t range = 0;
  int32_t target = 0;
  int32_t cd = 0;
  int32_t crStacks = 0;

  // The text of `local` (`desc`); `local` + " (U)" when the look-up answers "-1".
  std::string GetActionName() const;
  std::string GetActionDescription() const;
  // "87576" Hostile, "87574" Ally, "87575" Self, "17504" TargetedRandom; empty for other values.
  static std::string GetTargetString(int32_t targetKind);
  // `target` when it is 1, 2 or 3, else Hostile.
  TargetType GetTargetType() const;
  int32_t GetCoolDownForUI() const { return cd / 2; }
};

struct ClassData {
  KVRT_MEMBERS(ClassData)

 public:
  std::string local;
  std::string desc;
  std::string img;
  int32_t Hp = 0;
  int32_t Atk = 0;
  std::vector<int32_t> action;
};

struct EnemyData {
  KVRT_MEMBERS(EnemyData)

 public:
  std::string local;
  bool isClone = false;
};

struct TreasureData {
  KVRT_MEMBERS(TreasureData)

 public:
  enum class TreasureType : int32_t { Ability = 0, Stat = 1, Status = 2 };

  std::string name;
  std::string local;
  int32_t tType = 0;
  int32_t tRarity = 0;
  int32_t tIndex = 0;
  int32_t tDur = 0;
  float tValue = 0;
  std::string tStat;

  TreasureType Type() const { return static_cast<TreasureType>(tType); }
  // Ability: the name of action `tIndex` among `actions` (empty, logged, when there is none);
  // Stat or Status: the text of `local`, or `name` when `local` is empty; else empty.
  std::string GetLocalizedName(const std::vector<ActionData>& actions) const;
};

struct StatusData {
  KVRT_MEMBERS(StatusData)

 public:
  bool isPositive = false;
  std::string dmgVfx;
  std::string applyVfx;
  std::string dmgSfx;
  std::string applySfx;
  int32_t maxStacks = 0;
  int32_t removedStacksOnDetonate = 0;
  bool isMulti = false;
};

struct DragonDungeonData : MiniGameDataOf<DragonDungeonData> {
  KVRT_MEMBERS(DragonDungeonData)

 public:
  int32_t RoundCount = 0;
  int32_t HeartCount = 0;
  std::vector<ActionData> Actions;
  std::vector<ClassData> Classes;
  std::vector<EnemyData> Enemies;
  std::vector<DragonDungeon::StatusData> StatusData;
  std::vector<TreasureData> Treasure;
  std::vector<int32_t> TempEchoLayout;

  // The entry at `index`, or none.
  const ActionData* ActionAt(int32_t index) const;
  const EnemyData* EnemyAt(int32_t index) const;
  const DragonDungeon::StatusData* StatusAt(DDStatus status) const;
  const TreasureData* TreasureAt(int32_t index) const;
};

}  // namespace MiniGames::DragonDungeon
