// The forest run's seeded layout on a small forest level: the same seed gives the same records
// game after game, the spots keep clear of the spawn, trees, used spots and low ground, too few
// chest points end chest placement with the error, a run without the real server lays out seed 1,
// and a bounded placement on a level without room gives up naming the maze.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/catalogue/TimedOfferDefs.h"
#include "economy/ExpeditionManager.h"
#include "engine/Physics.h"
#include "minigames/forestrun/ForestRunFixture.h"
#include "model/PetInfo.h"

namespace MiniGames::MazeRunner::ForestTests {
namespace {

// Lays out forest runs from fixed seeds and reduces the generated spawn records to plain values
// that can be compared between games. The tests change the maze, the server mode or the placement
// limits before MakeGame or Generate, because the layout reads them from there on. Generate or a
// start message then drives the placement, which is spread over frames, and the checks read the
// game's record lists and the log. Physics gravity and the selected expedition are static, so they
// reach beyond a single game.
struct ForestRecord {
  float x, y, z;
  int32_t index, count;
  EInteractableType kind;
  bool operator==(const ForestRecord&) const = default;
};

// A nested list of objectives is reduced to its length, so two layouts count as equal when
// positions, indices, kinds and those lengths agree. Positions are compared exactly, without
// tolerance.
std::vector<ForestRecord> ForestRecords(const std::vector<SpawnInfo>& infos) {
  std::vector<ForestRecord> out;
  for (const SpawnInfo& i : infos)
    out.push_back({i.position.x, i.position.y, i.position.z, i.index, static_cast<int32_t>(i.objectiveSpawnInfos.size()),
                   i.interactableType});
  return out;
}

// Height is ignored: (3, 5, 4) lies 5 from the origin, so a slope does not make two spots count as
// further apart.
float ForestFlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class MazeRunnerGenerationTest : public ForestRunRig {};

TEST_F(MazeRunnerGenerationTest, TheSameSeedLaysOutTheSameRecordsGameAfterGame) {
  // The four slots hold deposits, chests, objectives and interactables, in the order of the array
  // filled in the loop; a failure message names the list by that number.
  std::vector<ForestRecord> first[4];
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    MazeRunnerGame* game = MakeGame();
    Generate(game, 4711);
    const std::vector<ForestRecord> now[4] = {ForestRecords(game->depositInfos), ForestRecords(game->chestInfos),
                                             ForestRecords(game->objectiveInfos),
                                             ForestRecords(game->interactableInfos)};
    if (round == 0) {
      for (int k = 0; k < 4; ++k) first[k] = now[k];
    } else {
      for (int k = 0; k < 4; ++k) EXPECT_EQ(now[k], first[k]) << "list " << k;
    }
    // The first game is gone before the second is made, so a repeated layout cannot come from
    // state kept in the old object.
    Engine::Object::Destroy(game->gameObject());
    game_ = nullptr;
    Frames(1);
  }
  EXPECT_EQ(net_.t().log().Count("Seed: 4711"), 2u);
  ASSERT_EQ(first[0].size(), 2u) << "one deposit per point";
  EXPECT_EQ(first[1].size(), 2u) << "the maze's two chests";
  EXPECT_GE(first[2].size(), 15u) << "at least the top tier's objectives";
  // An objective's index equals its place in the list. Tests that use a record's index to pick
  // from runObjectives rely on this.
  for (size_t i = 0; i < first[2].size(); ++i) EXPECT_EQ(first[2][i].index, static_cast<int32_t>(i));

  MazeRunnerGame* other = MakeGame();
  Generate(other, 4712);
  EXPECT_NE(ForestRecords(other->objectiveInfos), first[2]) << "another seed, another layout";
}

TEST_F(MazeRunnerGenerationTest, SpotsKeepClearOfTheSpawnTreesEachOtherAndLowGround) {
  MazeRunnerGame* game = MakeGame();
  Generate(game, 4711);
  const Vector3 tree{50, 0, 50};
  std::vector<Vector3> spots;
  for (const SpawnInfo& chest : game->chestInfos) spots.push_back(chest.position);
  // Duplicates are dropped by exact position. Without that, objectives sharing an interactable's
  // spot would fail the 3 metre check against each other at distance 0.
  for (const SpawnInfo& objective : game->objectiveInfos)  // an interactable's objectives share its spot
    if (std::find(spots.begin(), spots.end(), objective.position) == spots.end()) spots.push_back(objective.position);
  for (size_t i = 0; i < spots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(ForestFlatDistance(spots[i], {0, 0, 0}), 25.0f) << "the default spawn";
    EXPECT_GE(ForestFlatDistance(spots[i], tree), 3.0f) << "the tree";
    EXPECT_GT(spots[i].x, -6.25f) << "the western half lies 2 m high";
    // Comparing with earlier spots covers every pair once and never a spot with itself.
    for (size_t j = 0; j < i; ++j) EXPECT_GE(ForestFlatDistance(spots[i], spots[j]), 3.0f) << "spot " << j;
  }
  for (const SpawnInfo& chest : game->chestInfos) EXPECT_GT(chest.position.x, 0.0f) << "the low chest point is never taken";
  // Each objective record has one slot in the list of spawned objects, so the same index works for
  // both.
  EXPECT_EQ(game->runObjectives.size(), game->objectiveInfos.size());
  EXPECT_EQ(game->runChests.size(), 2u);
  EXPECT_NE(game->runObjectives.front(), nullptr) << "spawned";
  EXPECT_NE(game->runChests.front(), nullptr);
  EXPECT_NE(game->runDeposits.front(), nullptr);
}

TEST_F(MazeRunnerGenerationTest, TheRunSetsItsGravityAndTheEndGivesTheOldOneBack) {
  // The x and z values differ from zero to show that the run replaces y alone with -20. On
  // destruction the earlier vector comes back with all three parts.
  Engine::Physics::SetGravity({1, -9.81f, 2});
  MazeRunnerGame* game = MakeGame();
  Generate(game, 4711);
  EXPECT_EQ(Engine::Physics::gravity(), Vector3(1, -20, 2));
  game->MOnDestroy();
  EXPECT_EQ(Engine::Physics::gravity(), Vector3(1, -9.81f, 2));
  EXPECT_FALSE(MazeRunnerGame::runStarted());
}

TEST_F(MazeRunnerGenerationTest, APetExpeditionDrawsItsOwnSeedSpendsThePetsEnergyAndCountsDownAtTheStart) {
  auto pet = std::make_shared<PetInfo>();
  pet->stats.energy = 80;
  auto expedition = std::make_shared<ExpeditionDef>();
  expedition->requiredEnergy = 30;
  // The pet and the expedition are handed over through static members, so both are in place before
  // the start message is handled.
  ExpeditionManager::SelectedPet = pet;
  ExpeditionManager::MinigameExpeditionDef = expedition;
  MazeRunnerGame* game = MakeGame();
  game->isPetExpedition = true;
  EXPECT_FALSE(game->IsNetworked()) << "a pet plays alone";
  game->HandleStartMessage({"ms", "-1", "4711", "2"});
  EXPECT_FLOAT_EQ(game->countdownGameplay(), 5);
  EXPECT_GE(game->rndSeed(), 1);
  EXPECT_LE(game->rndSeed(), 99);
  // The drawn seed lies between 1 and 99, so it cannot match the 4711 of the start message by
  // chance.
  EXPECT_NE(game->rndSeed(), 4711) << "the start message's seed is not used";
  // The energy is spent as the start message is handled: 80 - 30 = 50. The game also clears the
  // selected pet, while the test clears the expedition itself because the static would outlast it.
  EXPECT_DOUBLE_EQ(pet->stats.energy, 50);
  EXPECT_EQ(ExpeditionManager::SelectedPet, nullptr);
  ExpeditionManager::MinigameExpeditionDef = nullptr;
  // Generation takes several frames, so the loop stops once the game is initialized and gives up
  // after 30.
  for (int i = 0; i < 30 && !game->initialized(); ++i) Frames(1);
  EXPECT_TRUE(InGame().empty()) << "nothing is sent, not even \"ready\"";
}

TEST_F(MazeRunnerGenerationTest, TooFewChestPointsEndChestPlacementWithTheErrorAndObjectivesFollow) {
  // This asks for three chests while the level offers two usable points. Placement keeps the two
  // it found, logs 2/3, and goes on to the objectives.
  maze_->chestsPerPlayer = "4=3";
  MazeRunnerGame* game = MakeGame();
  Generate(game, 4711);
  EXPECT_EQ(net_.t().log().Count("Not enough chest spawn points to spawn all required chests! 2/3 spawned"), 1u)
      << net_.t().log().Dump();
  EXPECT_EQ(game->chestInfos.size(), 2u);
  EXPECT_GE(game->objectiveInfos.size(), 15u);
}

TEST_F(MazeRunnerGenerationTest, ARunWithoutTheRealServerLaysOutSeedOneAndCountsDownByItself) {
  // The mode is switched before the game exists. No start message follows, so the game has to
  // choose its seed and begin its countdown itself.
  net_.network().SetServerMode(ServerMode::FakeServer);
  MazeRunnerGame* game = MakeGame();
  for (int i = 0; i < 30 && !game->initialized(); ++i) Frames(1);
  ASSERT_TRUE(game->initialized());
  EXPECT_EQ(game->rndSeed(), 1);
  EXPECT_TRUE(net_.t().log().Contains("Seed: 1")) << net_.t().log().Dump();
  // Frames have already passed since the countdown began, so the check asks for a positive value
  // and not for an exact one.
  EXPECT_FLOAT_EQ(game->countdownGameplay() > 0 ? 1.0f : 0.0f, 1.0f);
  EXPECT_EQ(game->playersInRun(), 1);
  EXPECT_TRUE(InGame().empty()) << "nothing is sent";
  Seconds(5.1f);
  EXPECT_TRUE(MazeRunnerGame::runStarted());
  // 120 - 5.1 = 114.9, give or take half a second, so the seconds of the countdown are already
  // missing from the two minutes.
  EXPECT_NEAR(game->gameTimer(), 2 * 60 - 5.1, 0.5);
}

TEST_F(MazeRunnerGenerationTest, PlacementOnALevelWithoutRoomGivesUpNamingTheMaze) {
  maze_->objectivesPerPlayer = "4=4000";
  MazeRunnerGame* game = MakeGame();
  // The level cannot hold 4000 objectives at their required spacing. The low limit ends the search
  // after 200 attempts, and the test then expects fewer records than were asked for.
  game->maxPlacementAttempts = 200;
  Generate(game, 99);
  EXPECT_TRUE(net_.t().log().Contains("Forest run placement of maze 5000 gave up after 200 attempts")) << net_.t().log().Dump();
  EXPECT_LT(game->objectiveInfos.size(), 4000u);
}

TEST_F(MazeRunnerGenerationTest, MazeDataThatNeverArrivesLeavesTheRunAfterTheTimeOut) {
  data_ = nullptr;
  MazeRunnerGame* game = MakeGame();
  // The first check comes at 0.5 seconds, before the limit of 1, and the second at 0.5 + 0.7 = 1.2
  // seconds, after it.
  game->runDataTimeoutSeconds = 1;
  game->HandleStartMessage({"ms", "-1", "5", "2"});
  Seconds(0.5f);
  EXPECT_FALSE(net_.t().log().Contains("runData is NULL"));
  Seconds(0.7f);
  EXPECT_TRUE(net_.t().log().Contains("runData is NULL")) << net_.t().log().Dump();
  EXPECT_FALSE(game->initialized());
  size_t returns = 0;
  // The comparison adds 1 for a match and 0 otherwise, so a second request to leave would make the
  // total 2.
  for (const SentRequest& r : net_.Sent()) returns += r.command == "rjp";
  EXPECT_EQ(returns, 1u) << "back to the previous room";
}

}  // namespace
}  // namespace MiniGames::MazeRunner::ForestTests
