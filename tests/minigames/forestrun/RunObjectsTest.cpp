// The forest run's scene objects in a networked run: the objectives' pickup distance, the
// deposit's latched zone, and the chests' membership rule and the walk of a tap from afar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/forestrun/ForestRunFixture.h"

namespace MiniGames::MazeRunner::ForestTests {
namespace {

class RunObjectsTest : public ForestRunRig {
 protected:
  size_t Sent(const std::string& subCommand) {
    size_t n = 0;
    for (const Strings& m : InGame()) n += m.size() > 1 && m[1] == subCommand;
    return n;
  }
  void Member(bool member) { me_->accountType = member ? AccountType::PremiumMember : AccountType::NonMember; }
  // The avatar `d2` squared metres east of a point, at its height.
  void StandAt(Vector3 point, float d2) { local_->transform()->SetPosition(point + Vector3{std::sqrt(d2), 0, 0}); }
};

TEST_F(RunObjectsTest, AnObjectiveIsPickedUpWithinThePickupDistanceOrTenWithoutItsMagnet) {
  struct Case {
    bool magnetDisable;
    float d2;
    bool picked;
  } cases[] = {{false, 49, true}, {false, 49.5f, false}, {true, 10, true}, {true, 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "magnetDisable " << c.magnetDisable << " d2 " << c.d2);
    net_.Sent().clear();
    local_->transform()->SetPosition({0, 6, 0});
    MazeRunnerGame* game = Running();
    RunObjective* objective = game->runObjectives.front().get();
    objective->magnetDisable = c.magnetDisable;
    StandAt(objective->transform()->position(), c.d2);
    Frames(2);
    EXPECT_EQ(objective->detected, c.picked);
    EXPECT_EQ(Sent("collect"), c.picked ? 1u : 0u);
    Engine::Object::Destroy(game->gameObject());
    game_ = nullptr;
    Frames(1);
  }
}

TEST_F(RunObjectsTest, NothingIsPickedUpBeforeTheRunStarts) {
  MazeRunnerGame* game = MakeGame();
  Generate(game, 4711);
  RunObjective* objective = game->runObjectives.front().get();
  StandAt(objective->transform()->position(), 1);
  Frames(3);
  EXPECT_FALSE(objective->detected);
  StartRun();
  EXPECT_TRUE(objective->detected);
}

TEST_F(RunObjectsTest, TheDepositZoneLatchesOnEntryEvenWithNothingCarried) {
  MazeRunnerGame* game = Running();
  RunDeposit* deposit = game->runDeposits.front().get();
  const Vector3 at = deposit->transform()->position();
  StandAt(at, 100);  // inside the 25 m zone, carrying nothing
  Frames(2);
  EXPECT_TRUE(deposit->deposited());
  EXPECT_EQ(Sent("deposit"), 0u);
  EXPECT_EQ(MazeRunnerAudio::played.back(), "sfxDepositLoop");

  Arrive("mm%-1%collect%7%" + std::to_string(game->runObjectives.front()->spawnInfo()->index));
  Frames(3);
  EXPECT_EQ(game->localPlayerHeld(), 1);
  EXPECT_EQ(Sent("deposit"), 0u) << "picked up inside: delivered only after leaving and coming back";

  StandAt(at, 30 * 30);
  Frames(2);
  EXPECT_FALSE(deposit->deposited());
  StandAt(at, 100);
  Frames(2);
  ASSERT_EQ(Sent("deposit"), 1u);
  EXPECT_EQ(InGame().back(), (Strings{"810", "deposit", "0"}));
  StandAt(at, 60 * 60);
  Frames(1);
  EXPECT_EQ(MazeRunnerAudio::stopped, (std::vector<std::string>{"sfxDepositLoop"}));
}

TEST_F(RunObjectsTest, AChestOpensForMembersOnlyInAPackRun) {
  MazeRunnerGame* game = Running();
  RunChest* chest = game->runChests.front().get();
  StandAt(chest->transform()->position(), 4);
  Member(false);
  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    Frames(1);
    chest->TouchStart();
    EXPECT_FALSE(chest->detected()) << "refused each time, no latch";
    EXPECT_EQ(Sent("open"), 0u);
  }
  Member(true);
  chest->TouchStart();
  EXPECT_TRUE(chest->detected());
  EXPECT_EQ(InGame().back(), (Strings{"810", "open", std::to_string(chest->spawnInfo()->index)}));
  Arrive("mm%-1%open%7%" + std::to_string(chest->spawnInfo()->index));
  EXPECT_TRUE(chest->isTouched);
}

TEST_F(RunObjectsTest, AChestTappedFromAfarOpensWhenTheAvatarArrivesWithinFiveSeconds) {
  Member(true);
  struct Case {
    float arriveAfter;
    bool opens;
  } cases[] = {{2, true}, {6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arriveAfter);
    net_.Sent().clear();
    local_->transform()->SetPosition({0, 6, 0});
    MazeRunnerGame* game = Running();
    RunChest* chest = game->runChests.front().get();
    const Vector3 at = chest->transform()->position();
    StandAt(at, 16);
    Frames(1);
    chest->TouchStart();
    EXPECT_FALSE(chest->detected()) << "d² 16 is beyond the approach range";
    EXPECT_FLOAT_EQ(chest->walkTimer(), 5);
    Seconds(c.arriveAfter);
    StandAt(at, 9);
    Frames(2);
    EXPECT_EQ(chest->detected(), c.opens);
    EXPECT_EQ(Sent("open"), c.opens ? 1u : 0u);
    Engine::Object::Destroy(game->gameObject());
    game_ = nullptr;
    Frames(1);
  }
}

}  // namespace
}  // namespace MiniGames::MazeRunner::ForestTests
