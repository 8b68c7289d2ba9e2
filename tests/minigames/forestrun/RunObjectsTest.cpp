// The forest run's scene objects in a networked run: the objectives' pickup distance, the
// deposit's latched zone, the chests' membership rule and the walk of a tap from afar, and the
// interactables that hold objectives until the server gives their use to a player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/forestrun/ForestRunFixture.h"

namespace MiniGames::MazeRunner::ForestTests {
namespace {

// Places the local avatar at chosen distances from spawned objects, steps frames or taps, and
// checks the requests the game sends and the state it changes after the server's answer. Distances
// are given squared, as StandAt takes them. An object's detected flag marks what this client has
// already noticed or asked for, whereas isTouched and the interactable's user come from server
// lines fed to Arrive. Tests with several cases destroy their game, move the avatar back and clear
// the sent requests, because the rig keeps these between runs.
class RunObjectsTest : public ForestRunRig {
 protected:
  // The action is the second field, after the "810" that leads the requests; shorter requests are
  // passed over before that field is read.
  size_t Sent(const std::string& subCommand) {
    size_t n = 0;
    for (const Strings& m : InGame()) n += m.size() > 1 && m[1] == subCommand;
    return n;
  }
  // Sets the account type that chests and interactables check, so it has to be called before the
  // tap it is meant to influence.
  void Member(bool member) { me_->accountType = member ? AccountType::PremiumMember : AccountType::NonMember; }
  // The avatar `d2` squared metres east of a point, at its height.
  void StandAt(Vector3 point, float d2) { local_->transform()->SetPosition(point + Vector3{std::sqrt(d2), 0, 0}); }
  // A run of 14 objectives in which every attempt from the twelfth on is a plain interactable
  // holding two of them; `taps` taps open one.
  RunInteractable* InteractableRun(int32_t taps) {
    GameObject* tpl = Template<RunInteractable>("stump");
    // The number of taps is set on the template before the run is generated, so the spawned copy
    // starts with it.
    tpl->GetComponent<RunInteractable>()->tapsRequired = taps;
    // The entry stays in the data after the run. A test that calls this helper more than once has
    // to clear the list in between, or the entries pile up.
    data_->interactableInfo.push_back({tpl, -1, false});
    maze_->objectivesPerPlayer = "1=14";
    maze_->interactableProbability = 1;
    // With the minimum equal to the maximum, the number of held objectives is exactly two and does
    // not depend on the seed.
    maze_->minInteractableObjectives = maze_->maxInteractableObjectives = 2;
    MazeRunnerGame* game = Running();
    EXPECT_FALSE(game->runInteractables.empty());
    // The expectation above does not stop the helper, so an empty list returns null here and the
    // calling test ends on its own assertion.
    RunInteractable* interactable = game->runInteractables.empty() ? nullptr : game->runInteractables.front().get();
    if (interactable) interactable->MStart();
    return interactable;
  }
};

TEST_F(RunObjectsTest, AnObjectiveIsPickedUpWithinThePickupDistanceOrTenWithoutItsMagnet) {
  // The squared limits include their end: 49 is 7 metres and is picked up, 49.5 is not. Without
  // the magnet 10 still counts and 11 does not.
  struct Case {
    bool magnetDisable;
    float d2;
    bool picked;
  } cases[] = {{false, 49, true}, {false, 49.5f, false}, {true, 10, true}, {true, 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "magnetDisable " << c.magnetDisable << " d2 " << c.d2);
    net_.Sent().clear();
    // The avatar still stands at the last case's objective. Left there, it could pick something up
    // in the new run before the case sets its own distance.
    local_->transform()->SetPosition({0, 6, 0});
    MazeRunnerGame* game = Running();
    RunObjective* objective = game->runObjectives.front().get();
    // The flag is set before the avatar moves near, so the first distance check in range already
    // uses the right limit.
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
  // One metre is well inside the pickup distance, so the run not having started is all that holds
  // the pickup back. The same position succeeds once StartRun has run.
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
  // Entering sets the latch even though there is nothing to send. While it is set, objectives
  // picked up inside the zone do not trigger a delivery.
  EXPECT_TRUE(deposit->deposited());
  EXPECT_EQ(Sent("deposit"), 0u);
  EXPECT_EQ(MazeRunnerAudio::played.back(), "sfxDepositLoop");

  Arrive("mm%-1%collect%7%" + std::to_string(game->runObjectives.front()->spawnInfo()->index));
  Frames(3);
  EXPECT_EQ(game->localPlayerHeld(), 1);
  EXPECT_EQ(Sent("deposit"), 0u) << "picked up inside: delivered only after leaving and coming back";

  // 30 metres is outside the 25 metre zone, which clears the latch. Coming back to 10 metres with
  // one objective held then sends a single deposit naming index 0.
  StandAt(at, 30 * 30);
  Frames(2);
  EXPECT_FALSE(deposit->deposited());
  StandAt(at, 100);
  Frames(2);
  ASSERT_EQ(Sent("deposit"), 1u);
  EXPECT_EQ(InGame().back(), (Strings{"810", "deposit", "0"}));
  StandAt(at, 60 * 60);
  Frames(1);
  // The record holds one stop for the whole test, although the avatar left the zone twice.
  EXPECT_EQ(MazeRunnerAudio::stopped, (std::vector<std::string>{"sfxDepositLoop"}));
}

TEST_F(RunObjectsTest, AChestOpensForMembersOnlyInAPackRun) {
  MazeRunnerGame* game = Running();
  RunChest* chest = game->runChests.front().get();
  // Two metres is within reach, so the membership is what decides the taps below.
  StandAt(chest->transform()->position(), 4);
  Member(false);
  // The second tap shows that a refusal leaves nothing behind: a latch set by the first would
  // block the member's tap later on.
  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    Frames(1);
    chest->TouchStart();
    EXPECT_FALSE(chest->detected()) << "refused each time, no latch";
    EXPECT_EQ(Sent("open"), 0u);
  }
  Member(true);
  chest->TouchStart();
  // The tap sets detected and sends the request at once; the chest counts as touched after the
  // server's line has arrived.
  EXPECT_TRUE(chest->detected());
  EXPECT_EQ(InGame().back(), (Strings{"810", "open", std::to_string(chest->spawnInfo()->index)}));
  Arrive("mm%-1%open%7%" + std::to_string(chest->spawnInfo()->index));
  EXPECT_TRUE(chest->isTouched);
}

TEST_F(RunObjectsTest, AChestTappedFromAfarOpensWhenTheAvatarArrivesWithinFiveSeconds) {
  Member(true);
  // The tap starts a 5 second timer. Arriving after 2 seconds leaves about 3, so the chest opens
  // without a second tap; after 6 seconds the timer has run out and arriving does nothing.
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
    // 3 metres, squared 9, is within the approach range, while the 4 metres of the tap, squared
    // 16, were not.
    StandAt(at, 9);
    Frames(2);
    EXPECT_EQ(chest->detected(), c.opens);
    EXPECT_EQ(Sent("open"), c.opens ? 1u : 0u);
    Engine::Object::Destroy(game->gameObject());
    game_ = nullptr;
    Frames(1);
  }
}

TEST_F(RunObjectsTest, AnInteractableHidesItsObjectivesUntilTheServerGivesItsUseToAPlayer) {
  Member(true);
  // The avatar stands 2 metres away in both cases, so the two collect requests depend on who the
  // server names as the user and not on distance.
  struct Case {
    const char* name;
    int32_t user;
    size_t collects;
  } cases[] = {{"the local player", 7, 2u}, {"another player", 8, 0u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.Sent().clear();
    local_->transform()->SetPosition({0, 6, 0});
    RunInteractable* interactable = InteractableRun(3);
    ASSERT_NE(interactable, nullptr);
    ASSERT_EQ(interactable->linkedRunObjectives().size(), 2u);
    for (const auto& objective : interactable->linkedRunObjectives()) {
      ASSERT_NE(objective.get(), nullptr);
      EXPECT_FALSE(objective->gameObject()->activeSelf()) << "hidden until used";
    }
    StandAt(interactable->transform()->position(), 4);
    Frames(1);
    EXPECT_EQ(Sent("collect"), 0u) << "nothing hidden is picked up";
    const std::string index = std::to_string(interactable->spawnInfo()->index);
    interactable->TouchStart(nullptr);
    interactable->TouchStart(nullptr);
    EXPECT_EQ(Sent("interact"), 0u) << "two taps of three";
    // The request goes out with the third tap; the first two are counted locally and the server
    // hears nothing of them.
    interactable->TouchStart(nullptr);
    EXPECT_EQ(InGame().back(), (Strings{"810", "interact", index}));
    Arrive("mm%-1%interact%" + std::to_string(c.user) + "%" + index);
    EXPECT_EQ(interactable->runPlayerTriggered(), c.user);
    for (const auto& objective : interactable->linkedRunObjectives()) EXPECT_TRUE(objective->gameObject()->activeSelf());
    // No frame runs between the server's line and this check, so the release and both collect
    // requests happen while the line is handled.
    EXPECT_EQ(Sent("collect"), c.collects) << "the user's client reports what it released";
    // In the first case this names a different player than before, and the stored user must stay
    // 7.
    Arrive("mm%-1%interact%8%" + index);
    EXPECT_EQ(interactable->runPlayerTriggered(), c.user) << "used once";
    Engine::Object::Destroy(game_->gameObject());
    game_ = nullptr;
    // InteractableRun adds its template on every call, so the list is emptied before the next case
    // adds another.
    data_->interactableInfo.clear();
    Frames(1);
  }
}

TEST_F(RunObjectsTest, AnInteractableTappedFromAfarIsTappedOnArrivalAndAnUnknownIndexIsLogged) {
  Member(true);
  RunInteractable* interactable = InteractableRun(1);
  ASSERT_NE(interactable, nullptr);
  const Vector3 at = interactable->transform()->position();
  StandAt(at, 16);
  Frames(1);
  interactable->TouchStart(nullptr);
  EXPECT_FALSE(interactable->detected()) << "d² 16 is beyond the approach range";
  EXPECT_FLOAT_EQ(interactable->data.movingToInteractableResetTimer, 5);
  Seconds(2);
  StandAt(at, 9);
  Frames(1);
  EXPECT_TRUE(interactable->detected());
  // There was one TouchStart, made out of range and not counted. The count of 1 comes from the
  // arrival, and since one tap is enough here it also sends the request.
  EXPECT_EQ(interactable->data.timesTapped, 1);
  EXPECT_EQ(Sent("interact"), 1u);
  // No interactable has index 99, so the lookup and the handler each log an error.
  Arrive("mm%-1%interact%7%99");
  EXPECT_EQ(net_.t().log().Count("HandleInteract - NULL"), 1u);
  EXPECT_EQ(net_.t().log().Count("RunInteractable is null"), 1u);
}

}  // namespace
}  // namespace MiniGames::MazeRunner::ForestTests
