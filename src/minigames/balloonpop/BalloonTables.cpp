/*
 * Turns one seed into three tables of random numbers and deals balloons from them. Two clients
 * agree as long as they read each family in the same order and equally often, because a read moves
 * that family's position and the next balloon starts from there.
 */
#include "minigames/balloonpop/BalloonTables.h"

#include "engine/Random.h"

namespace MiniGames::PopN {

void BalloonTables::SetSeed(int32_t seed) {
  _balloonID_Good = 0;
  _balloonID_Bad = kFirstBadId;
  _balloonID_Bonus = kFirstBonusId;
  // Has to precede the fill. Draws 0, 1 and 2 then land at index 0 of the three tables, draw 3 at
  // index 1 of the first.
  Engine::Random::InitState(static_cast<uint32_t>(seed));
  indexes_ = {};
  for (int32_t i = 0; i < kTableSize; ++i)
    for (auto& family : tables_) family[static_cast<size_t>(i)] = Engine::Random::value();
}

float BalloonTables::GetNextBalloonRandomValue(BalloonRandomType type) {
  const auto family = static_cast<size_t>(type);
  int32_t& at = indexes_[family];
  const float value = tables_[family][static_cast<size_t>(at)];
  at = (at + 1) % kTableSize;
  return value;
}

BalloonPair BalloonTables::NextPair(int32_t yellowTemplates, int32_t purpleTemplates) {
  BalloonPair pair;
  const float yaw = SpawnYaw(GetNextBalloonRandomValue(BalloonRandomType::Good));
  const int32_t id = _balloonID_Good;
  _balloonID_Good += 2;
  // Each read is a separate statement, which fixes the order; reads written as arguments of one
  // call could run in any order.
  const auto one = [&](BalloonType type, int32_t balloonId, int32_t templates) {
    BalloonSpawn spawn{type, balloonId, 0, yaw, 0, 0};
    spawn.templateIndex = TemplateIndex(GetNextBalloonRandomValue(BalloonRandomType::Good), templates);
    spawn.pointValue = GetNextBalloonRandomValue(BalloonRandomType::Good);
    spawn.phaseValue = GetNextBalloonRandomValue(BalloonRandomType::Good);
    return spawn;
  };
  pair.yellow = one(BalloonType::Yellow, id, yellowTemplates);
  pair.purple = one(BalloonType::Purple, id + 1, purpleTemplates);
  pair.waitValue = GetNextBalloonRandomValue(BalloonRandomType::Good);
  return pair;
}

BalloonSpawn BalloonTables::NextSingle(BalloonType type, int32_t templates) {
  const bool mine = type == BalloonType::Negative;
  const BalloonRandomType family = mine ? BalloonRandomType::Bad : BalloonRandomType::Bonus;
  BalloonSpawn spawn;
  spawn.type = type;
  spawn.yaw = SpawnYaw(GetNextBalloonRandomValue(family));
  spawn.templateIndex = TemplateIndex(GetNextBalloonRandomValue(family), templates);
  spawn.pointValue = GetNextBalloonRandomValue(family);
  int32_t& counter = mine ? _balloonID_Bad : _balloonID_Bonus;
  spawn.id = counter++;
  spawn.phaseValue = GetNextBalloonRandomValue(family);
  return spawn;
}

int32_t BalloonTables::TemplateIndex(float value, int32_t count) {
  // An empty list also gives 0, so a caller has to check the list before using the index.
  if (count <= 0) return 0;
  const auto index = static_cast<int32_t>(value * static_cast<float>(count));
  // With 3 templates, 0.5 gives index 1, while 1.0 gives 3 and is pulled back to 2.
  return index >= count ? count - 1 : index;
}

}  // namespace MiniGames::PopN
