// The shared randomness of a balloon-pop round: the interleaved tables drawn from the engine's
// generator, their wrap-around, the id counters and the values each spawn step reads.
#include <gtest/gtest.h>

#include <string>

#include "engine/Random.h"
#include "minigames/balloonpop/BalloonTables.h"

namespace MiniGames::PopN {
namespace {

// The order of the draws is the rule under test: Good, Bad and Bonus each take one value before
// the index moves on. Filling one whole table after another would give different numbers for the
// same seed.
TEST(BalloonTables, TheSeedFillsThreeInterleavedTablesFromTheEngineGenerator) {
  BalloonTables tables;
  tables.SetSeed(90210);
  // Putting the generator back to the seed lets the loop draw the sequence that SetSeed has
  // already used and compare it value by value.
  Engine::Random::InitState(90210);
  for (size_t i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tables.table(BalloonRandomType::Good)[i], Engine::Random::value());
    EXPECT_EQ(tables.table(BalloonRandomType::Bad)[i], Engine::Random::value());
    EXPECT_EQ(tables.table(BalloonRandomType::Bonus)[i], Engine::Random::value());
  }
  // This read and the 99 in the loop use up the table of 100, so the next read starts again at
  // index 0.
  const float first = tables.GetNextBalloonRandomValue(BalloonRandomType::Good);
  for (int i = 1; i < 100; ++i) tables.GetNextBalloonRandomValue(BalloonRandomType::Good);
  EXPECT_EQ(tables.GetNextBalloonRandomValue(BalloonRandomType::Good), first) << "the 101st read wraps";
  EXPECT_EQ(tables.GetNextBalloonRandomValue(BalloonRandomType::Bad), tables.table(BalloonRandomType::Bad)[0])
      << "each family reads its own position";
}

// Both colours of a pair count from the Good family, so three pairs use ids 0 to 5. Negative
// balloons count from 20000 and positive ones from 40000, which keeps the ranges apart.
TEST(BalloonTables, IdsCountPerFamilyAndRestartWithTheSeed) {
  BalloonTables tables;
  tables.SetSeed(5);
  std::string ids;
  for (int i = 0; i < 3; ++i) {
    const BalloonPair pair = tables.NextPair(2, 2);
    ids += std::to_string(pair.yellow.id) + "/" + std::to_string(pair.purple.id) + " ";
  }
  ids += std::to_string(tables.NextSingle(BalloonType::Negative, 1).id) + " ";
  ids += std::to_string(tables.NextSingle(BalloonType::Negative, 1).id) + " ";
  ids += std::to_string(tables.NextSingle(BalloonType::Positive, 1).id) + " ";
  EXPECT_EQ(ids, "0/1 2/3 4/5 20000 20001 40000 ");
  // Seeding again restarts the id counters as well as the tables.
  tables.SetSeed(5);
  EXPECT_EQ(tables.nextGoodId(), 0);
  EXPECT_EQ(tables.nextBadId(), 20000);
  EXPECT_EQ(tables.nextBonusId(), 40000);
}

TEST(BalloonTables, AGoodPairReadsEightValuesInOrder) {
  BalloonTables tables;
  tables.SetSeed(77);
  const auto& good = tables.table(BalloonRandomType::Good);
  const BalloonPair pair = tables.NextPair(4, 4);
  // A value from 0 to 1 is spread over -20 to 20 degrees: 0.75 would give 0.75 * 40 - 20 = 10.
  EXPECT_FLOAT_EQ(pair.yellow.yaw, good[0] * 40 - 20);
  EXPECT_EQ(pair.purple.yaw, pair.yellow.yaw) << "one rotation for the pair";
  // The product is cut down to a whole number: with 4 templates, 0.6 gives 2.4 and so index 2.
  EXPECT_EQ(pair.yellow.templateIndex, static_cast<int>(good[1] * 4));
  EXPECT_EQ(pair.yellow.pointValue, good[2]);
  EXPECT_EQ(pair.yellow.phaseValue, good[3]);
  EXPECT_EQ(pair.purple.templateIndex, static_cast<int>(good[4] * 4));
  EXPECT_EQ(pair.purple.pointValue, good[5]);
  EXPECT_EQ(pair.purple.phaseValue, good[6]);
  EXPECT_EQ(pair.waitValue, good[7]);
  // The next read being the ninth value proves that the pair used exactly eight. One read more or
  // fewer would shift the values of each later Good spawn.
  EXPECT_EQ(tables.GetNextBalloonRandomValue(BalloonRandomType::Good), good[8]);
}

// With three templates 0.34 gives 1.02, so index 1. A value of 1.0 would give 3, one past the end,
// and is held at 2. A count of 0 gives 0.
TEST(BalloonTables, TemplateChoiceAndWaits) {
  struct Case {
    float value;
    int count;
    int expected;
  } cases[] = {{0.0f, 3, 0}, {0.34f, 3, 1}, {0.999f, 3, 2}, {1.0f, 3, 2}, {1.0f, 1, 0}, {0.5f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " of " + std::to_string(c.count));
    EXPECT_EQ(BalloonTables::TemplateIndex(c.value, c.count), c.expected);
  }
  // Halfway between 0.5 and 2.0: 0.5 + 0.5 * 1.5 = 1.25.
  EXPECT_FLOAT_EQ(BalloonTables::Wait(0.5f, 0.5f, 2.0f), 1.25f);
  EXPECT_FLOAT_EQ(BalloonTables::SpawnYaw(1.0f), 20.0f);
  EXPECT_FLOAT_EQ(BalloonTables::SpawnYaw(0.0f), -20.0f);
}

}  // namespace
}  // namespace MiniGames::PopN
