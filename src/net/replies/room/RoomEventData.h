#pragma once
// The typed records of room events, one per event def id of RoomEventMessage's table, read in
// the order of their fields. Time stamps (`...Ts`) are milliseconds since 1970-01-01; dates are
// world-clock dates. Listeners cast `EventData` to the record of their event.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "util/DateTime.h"
#include "world/PhantomWaveController.h"

using PhantomData = PhantomWaveController::PhantomData;
using CannonColor = PhantomWaveController::CannonColor;

struct IRoomEventData {
  virtual ~IRoomEventData() = default;
};

// --- phantom rifts ---
struct RoomEventData_PhantomRift_OriginDamage : IRoomEventData {
  std::string ObjectDefID;
  int32_t TotalDamage = 0;  // read only when ObjectDefID is not "0"
};
struct RoomEventData_PhantomRift_ThrowSeed : IRoomEventData {
  std::string username;
  Engine::Vector3 startPosition;
  Engine::Vector3 angle;
  float strength = 0;
  Engine::Vector3 colorRGB;
};
struct RoomEventData_Instantiate : IRoomEventData {
  std::string roomObjectDefId;
  Engine::Vector3 position;
  Engine::Vector3 rotation;
};

// --- spawns and hits ---
struct RoomEventData_Spawn : IRoomEventData {
  int32_t spawnIndex = 0;
};
struct RoomEventData_SpawnPhantom : RoomEventData_Spawn {
  int32_t hitCount = 0;
};
struct RoomEventData_HitPhantom : IRoomEventData {
  int32_t hitCount = 0;
};
struct RoomEventData_SpawnPhantomSnorvel : RoomEventData_SpawnPhantom {
  int32_t hp = 0;
  int32_t maxHP = 0;
  int64_t getawayStartTs = 0;
  int64_t getawayEndTs = 0;
};
struct RoomEventData_HitPhantomSnorvel : RoomEventData_HitPhantom {
  int32_t maxHP = 0;
  int64_t getawayStartTs = 0;
  int64_t getawayEndTs = 0;
};
struct RoomEventData_SpawnPhantomSummon : RoomEventData_SpawnPhantom {
  int32_t hp = 0;
  int32_t maxHP = 0;
  bool summonedSpawn = false;
  int64_t startTs = 0;
  int64_t expireTs = 0;
  Engine::Vector3 position;
  int32_t aggroLevel = 0;
};
struct RoomEventData_HitPhantomSummon : RoomEventData_HitPhantom {
  int32_t maxHP = 0;
  int64_t startTs = 0;
  int64_t expireTs = 0;
  int32_t aggroLevel = 0;
};
struct RoomEventData_SpawnPhantomSelcha : RoomEventData_SpawnPhantom {
  int32_t hp = 0;
  int32_t maxHP = 0;
  bool summonedSpawn = false;
  int32_t aggroLevel = 0;
};
struct RoomEventData_HitPhantomSelcha : RoomEventData_HitPhantom {
  int32_t maxHP = 0;
  int32_t aggroLevel = 0;
};
struct RoomEventData_PhantomSelcha_Defeated : IRoomEventData {
  std::string GlobalVarDefID;
  int32_t DefeatedCount = 0;
};
struct RoomEventData_SpawnShovel : RoomEventData_Spawn {
  std::string shovelRoomObjectDefId;
  DateTime expiration;
};
struct RoomEventData_SpawnPotOGold : RoomEventData_Spawn {
  DateTime expiration;
};
struct RoomEventData_SpawnBinoculars : RoomEventData_Spawn {
  DateTime expiration;
};
struct RoomEventData_SpawnBlossomingFlowers : RoomEventData_Spawn {
  DateTime startTs;
  DateTime expiration;
};
struct RoomEventData_SpawnMicrogameObject : RoomEventData_Spawn {
  DateTime expiration;
  std::string microgameObjectDefId;
};

// --- turret defence and phantom waves ---
struct RoomEventData_TurretDefenseShoot : IRoomEventData {
  CannonColor cannonColor = CannonColor::None;
  Engine::Vector3 velocity;
  float gravity = 0;
};
struct RoomEventData_PhantomWave_Hit : IRoomEventData {
  CannonColor cannonColor = CannonColor::None;
  PhantomData hitPhantom;
};
// A wave's timing. The derived values take the world clock's now (CoreDateUtils::Now) as
// milliseconds since 1970-01-01; the `At` forms take that count.
struct RoomEventData_PhantomWave_WaveInfo : IRoomEventData {
  int32_t waveIndex = 0;
  int64_t startTs = 0;
  int64_t endTs = 0;
  bool prevWaveCompleted = false;

  // The difference truncated to 32 bits, then divided by 1000 toward zero.
  int32_t secondsToStart() const { return secondsToStartAt(CurrentMillis()); }
  int32_t secondsSinceStart() const { return secondsSinceStartAt(CurrentMillis()); }
  // 0 when start and end are equal; else the elapsed share of the wave, clamped to 0..1.
  float percentT() const { return percentTAt(CurrentMillis()); }
  int32_t secondsToStartAt(int64_t currentMillis) const;
  int32_t secondsSinceStartAt(int64_t currentMillis) const;
  float percentTAt(int64_t currentMillis) const;
  // Now as whole milliseconds since 1970-01-01.
  static int64_t CurrentMillis();
  // Milliseconds as the runtime converts them: truncated toward zero; a value that is not
  // finite or out of range gives the smallest 64-bit value.
  static int64_t MillisToInt64(double millis);
};
struct RoomEventData_PhantomWave_Start : RoomEventData_PhantomWave_WaveInfo {
  int32_t seed = 0;
  std::vector<PhantomData> phantoms;
};
struct RoomEventData_PhantomWave_BossUpdate : RoomEventData_PhantomWave_WaveInfo {
  bool canHitMain = false;
  int64_t bossVulnerableEndTs = 0;
  int64_t lastBossEyeHpRefresh = 0;
  std::vector<PhantomData> bossPhantomList;  // always four
};

// --- light versus dark ---
enum class LightRayGameState : int32_t { Disabled = -1, Cooldown = 0, Ready = 1, Active = 2 };

struct RoomEventData_LvDProgress : IRoomEventData {
  float Progress = 0;  // the percent sent, as 0..1
  int32_t LightsideTotal = 0;
  int32_t DarksideTotal = 0;
};
struct RoomEventData_LvDMinigameState : IRoomEventData {
  LightRayGameState GameState = LightRayGameState::Disabled;
  DateTime NextGameStateTime;
  // Read only in the Active state.
  int32_t CurrentRound = 0;
  int32_t LightsidePoints = 0;
  int32_t DarksidePoints = 0;
  DateTime NextRoundTime;
  std::vector<int32_t> RoundSequence;
};
struct RoomEventData_LvDMinigamePlayerActive : IRoomEventData {
  bool IsActive = false;
};
struct LvDMinigamePlayerData {
  std::string username;
  bool isLightside = false;
  int32_t roundsCompleted = 0;
  int32_t points = 0;
  int32_t bonusPoints = 0;
  int64_t TotalPoints() const { return int64_t{points} + bonusPoints; }
};
struct RoomEventData_LvDMinigameResults : IRoomEventData {
  int32_t LightsidePoints = 0;
  int32_t DarksidePoints = 0;
  std::vector<LvDMinigamePlayerData> playerResults;
};
struct RoomEventData_LvDMinigamePlayerResults : IRoomEventData {
  bool IsLightside = false;
  int32_t CompletedRounds = 0;
  int32_t PointsEarned = 0;
  int32_t BonusPointsEarned = 0;
};
struct RoomEventData_LvDMinigameRoundPoints : IRoomEventData {
  int32_t CurrentRound = 0;
  int32_t LightsidePoints = 0;
  int32_t DarksidePoints = 0;
};

// --- party objects ---
struct RoomEventData_DiscoParty : IRoomEventData {
  int32_t partyState = 0;
};
struct RoomEventData_DayToggle : IRoomEventData {
  int32_t dayState = 0;
  bool IsDay() const { return dayState != 0; }
};
struct RoomEventData_BananaPeel : IRoomEventData {
  std::vector<Engine::Vector3> spawnPos;
};
