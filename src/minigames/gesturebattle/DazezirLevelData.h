#pragma once
// The gesture battle's levels as the scene holds them: per level one wave set per difficulty, the
// level's scene object, the node the companion rig sits on and the level's boss (none here: the
// bosses come later). A wave is a list of timed spawns; a spawn names its phantom kind, its time
// after the wave starts, the speed it adds, its spawn point and, optionally, its gestures in the
// gesture notation (GestureTypes.h).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "minigames/gesturebattle/GestureTypes.h"
#include "core/SceneBehaviour.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::DorozuzArorizi {

class Enemy;

enum class EnemyType : int32_t { Proto = 0, Standard = 1, Spiky = 2, Heavy = 3, Boss = 4 };

struct SingleSpawn {
  KVRT_MEMBERS(SingleSpawn)

 public:
  EnemyType phantom = EnemyType::Proto;
  float time = 0;
  float speed = 0;
  Engine::Ref<Engine::Transform> spawnPoint;
  std::string gestures;
};

struct Wave {
  KVRT_MEMBERS(Wave)

 public:
  bool waveFoldOut = false;
  std::vector<SingleSpawn> spawns;
};

struct WaveSet {
  KVRT_MEMBERS(WaveSet)

 public:
  float delayBetweenWaves = 1;
  float phantomSpeedScale = 1;
  std::vector<Engine::Ref<Engine::Transform>> spawnPoints;
  bool spawnPointsFoldOut = false;
  std::vector<Wave> waves;
};

struct Level {
  KVRT_MEMBERS(Level)

 public:
  WaveSet easy, medium, hard, expert;
  Engine::Ref<Engine::GameObject> levelContainer;
  Engine::Ref<Engine::Transform> cameraNode;
  Engine::Ref<Enemy> levelBoss;
  bool showEasy = true, showMedium = true, showHard = true, showExpert = true;

  // The wave set of a difficulty (Easy 0 … Expert 3; any other: Expert).
  const WaveSet& ForDifficulty(int32_t difficulty) const;
};

class DazezirLevelData : public SceneBehaviour {
  KVRT_TYPE(DazezirLevelData, SceneBehaviour, "MiniGames.DorozuzArorizi.DazezirLevelData")
  KVRT_MEMBERS(DazezirLevelData)

 public:
  DazezirLevelData() = default;
  DazezirLevelData(const DazezirLevelData&) = default;

  std::vector<Level> levels;

  void AddLevel() { levels.emplace_back(); }
  void RemoveLevel(int32_t index);
};

// A level boss with cut-scenes: the level sequence waits for both routines.
class ILevelCutScenes {
 public:
  virtual ~ILevelCutScenes() = default;
  virtual bool CutSceneRunning() const = 0;
  virtual void LevelInCutScene() = 0;
  virtual void LevelOutCutScene() = 0;
};

}  // namespace MiniGames::DorozuzArorizi
