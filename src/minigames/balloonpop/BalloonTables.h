#pragma once
// The shared randomness of one balloon-pop round, without scene objects, so that both players
// (and a test's second player) derive the same balloons from the server's seed. `SetSeed` resets
// the id counters (yellow 0, 2, 4, … with purple the next odd id; mines from 20000; bonus from
// 40000), seeds the process-wide `Engine::Random` and draws its 300 values in one go, interleaved
// good, bad, bonus; every later choice reads the family's table, which repeats every 100 reads.
//
// The steps read the tables exactly as the spawners do: a good pair reads 8 values (yaw, then
// template, point and phase of yellow and of purple, then the wait) whether or not its balloons
// are made; a mine or bonus balloon reads 4 (yaw, template, point, phase), its waits one each.
#include <array>
#include <cstddef>
#include <cstdint>

namespace MiniGames::PopN {

enum class BalloonType : int32_t { Yellow = 0, Purple = 1, Negative = 2, Positive = 3 };
enum class BalloonRandomType : int32_t { Good = 0, Bad = 1, Bonus = 2 };

// One balloon as both players create it.
struct BalloonSpawn {
  BalloonType type = BalloonType::Yellow;
  int32_t id = 0;
  int32_t templateIndex = 0;
  float yaw = 0;
  float pointValue = 0;
  float phaseValue = 0;
};

struct BalloonPair {
  BalloonSpawn yellow;
  BalloonSpawn purple;
  float waitValue = 0;
};

class BalloonTables {
 public:
  static constexpr int32_t kTableSize = 100;
  static constexpr int32_t kFirstBadId = 20000;
  static constexpr int32_t kFirstBonusId = 40000;

  void SetSeed(int32_t seed);
  float GetNextBalloonRandomValue(BalloonRandomType type);

  // Reads the 8 values of one good pair and takes its two ids.
  BalloonPair NextPair(int32_t yellowTemplates, int32_t purpleTemplates);
  // Reads the 4 values of one mine (`Negative`) or bonus balloon (`Positive`) and takes its id.
  BalloonSpawn NextSingle(BalloonType type, int32_t templates);

  // The whole part of value × count; a value of exactly 1 takes the last template.
  static int32_t TemplateIndex(float value, int32_t count);
  // Degrees about the vertical axis, −20 to +20.
  static float SpawnYaw(float value) { return value * 40.0f - 20.0f; }
  static float Wait(float value, float shortest, float longest) { return shortest + value * (longest - shortest); }

  int32_t nextGoodId() const { return _balloonID_Good; }
  int32_t nextBadId() const { return _balloonID_Bad; }
  int32_t nextBonusId() const { return _balloonID_Bonus; }
  const std::array<float, kTableSize>& table(BalloonRandomType type) const {
    return tables_[static_cast<size_t>(type)];
  }

 private:
  std::array<std::array<float, kTableSize>, 3> tables_{};
  std::array<int32_t, 3> indexes_{};
  int32_t _balloonID_Good = 0;
  int32_t _balloonID_Bad = kFirstBadId;
  int32_t _balloonID_Bonus = kFirstBonusId;
};

}  // namespace MiniGames::PopN
