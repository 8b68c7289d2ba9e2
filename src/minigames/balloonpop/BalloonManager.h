#pragma once
// Creates the balloon-pop duel's balloons from the round's shared tables (`BalloonTables`): on
// `StartBalloons` the spawn-point arrays are copied afresh and three routines run, mines, good
// pairs and bonus balloons, each reading only its own table, until `balloonsActive` is cleared.
// Good pairs come at once, then after shortest + v × (longest − shortest) seconds (balances
// "28773"/"28775", defaults 0.5 and 2); mines and bonus balloons first wait ("28780"/"28778",
// 8 to 15 s; "28777"/"28779", 10 to 15 s). A good balloon the opponent already popped is not
// made, its values still read; mines and bonus balloons are always made.
//
// Good spawn points are dealt as a bag over `spawnPoints` and `spawnPoints2` in turn: each pass
// deals positions 0 to n − 2 of one array once each, in table order; the last position is never
// dealt. Mine and bonus points swap the dealt point to the end, so none repeats at once.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "minigames/balloonpop/BalloonMover.h"
#include "minigames/balloonpop/BalloonTables.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::PopN {

class BalloonManager : public SceneBehaviour {
  KVRT_TYPE(BalloonManager, SceneBehaviour, "MiniGames.PopN.BalloonManager")
  KVRT_MEMBERS(BalloonManager)

 public:
  using Templates = std::vector<Engine::Ref<Engine::GameObject>>;
  using Points = std::vector<Engine::Ref<Engine::Transform>>;
  // A balloon made on this client, for the record of a round.
  struct Made {
    BalloonType type;
    int32_t id;
    int32_t templateIndex;
    float time;
  };

  BalloonManager() = default;
  BalloonManager(const BalloonManager& other) = default;

  Templates yellowBalloons, purpleBalloons, positiveBalloons, negativeBalloons;
  Points spawnPoints, spawnPoints2, spawnPointsBad, spawnPointsBonus;
  BalloonInfo balloonInfo;
  bool balloonsActive = false;
  // Every balloon made since the last seeding, in order.
  std::vector<Made> made;

  void SetSeed(int32_t seed);
  void StartBalloons();
  void StopBalloons() { balloonsActive = false; }
  float GetNextBalloonRandomValue(BalloonRandomType type) { return tables_.GetNextBalloonRandomValue(type); }
  Engine::Vector3 GetNextSpawnPoint(float value);
  Engine::Vector3 GetNextSpawnPointBad(float value) { return DealSwapped(shuffledSpawnPointsBad, value); }
  Engine::Vector3 GetNextSpawnPointBonus(float value) { return DealSwapped(shuffledSpawnPointsBonus, value); }
  const BalloonTables& tables() const { return tables_; }

 private:
  Engine::Routine SpawnBalloons();
  Engine::Routine SpawnBadBalloons();
  Engine::Routine BonusBalloons();
  void Create(const Templates& templates, const BalloonSpawn& spawn, Engine::Vector3 at);
  static Engine::Vector3 DealSwapped(Points& points, float value);

  BalloonTables tables_;
  int32_t _balloonID_GoodCounter = 1;
  int32_t _balloonID_GoodToggle = 0;
  Points shuffledSpawnPoints, shuffledSpawnPoints2, shuffledSpawnPointsBad, shuffledSpawnPointsBonus;
};

}  // namespace MiniGames::PopN
