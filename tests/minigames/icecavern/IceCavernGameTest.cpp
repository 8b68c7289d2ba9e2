// The ice cavern's game object on a small cavern: the ready handshake, waves and their parts and
// candy bag, pick-ups by the local player and by others, the end of a wave and of the game,
// paint seeds and their echo, the phantom gates' messages, freezing and thawing, the turbo, the
// colour grading and the movement speed, and messages that do not read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/Actor_Mover_World.h"
#include "actors/thirdperson/ThirdPersonPaintseedFireMessage.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/ImageEffects.h"
#include "minigames/icecavern/FreezingShaderPostProcessComponent.h"
#include "minigames/icecavern/IceCavernFixture.h"
#include "util/core/CoreDateUtils.h"
#include "world/PlayerCamera.h"

namespace MiniGames::IceCavern::IceTests {
namespace {

class IceCavernGameTest : public IceCavernRig {
 protected:
  // A started game that has had the server's "ir".
  IceCavernGame* Ready() {
    // StartGame has to come before the server's "ir". The requests are cleared at the end so that
    // InGame shows what the test itself causes. The check is an EXPECT because a fatal ASSERT
    // can't be used in a function that returns a value.
    IceCavernGame* game = MakeGame();
    game->StartGame();
    Frames(2);
    Arrive("mm%-1%ir");
    EXPECT_TRUE(game->PlayersReady());
    net_.Sent().clear();
    return game;
  }
  double SecondsLeft() const {
    // RoundEndTime is a point on the world clock expressed as a TimeSpan, so the clock's ticks are
    // wrapped the same way before subtracting. The result goes negative once the end has passed.
    return (game_->RoundEndTime() - TimeSpan(CoreDateUtils::Now().Ticks())).TotalSeconds();
  }
  // Counts over the whole log so far, so a test that loops has to compare with the count taken
  // before its step.
  size_t Logged(const std::string& text) { return net_.t().log().Count(text); }
};

TEST_F(IceCavernGameTest, TheTuningComesFromTheDefAndTheIntrosEndSendsReady) {
  // The tuning is already there after MStart; StartGame is not needed for it.
  IceCavernGame* game = MakeGame();
  const IceCavernData* data = IceCavernGame::data();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->PartCount, 3);
  EXPECT_EQ(data->GameLengthTime, 300);
  EXPECT_DOUBLE_EQ(data->MaxDistance, 4.0);
  EXPECT_EQ(data->frozenHp, 5);
  ASSERT_EQ(data->Parts.size(), 4u);
  EXPECT_EQ(data->Parts[1].Id, 2);
  EXPECT_FLOAT_EQ(data->Parts[1].Position.x, 20);
  EXPECT_FLOAT_EQ(data->Parts[1].Rotation.y, 0.70710677f);
  EXPECT_FLOAT_EQ(data->Parts[2].Rotation.w, 1) << "a record without a rotation keeps the identity";
  ASSERT_EQ(data->CandyBags.size(), 2u);
  EXPECT_EQ(data->CandyBags[1].Id, 8);
  EXPECT_TRUE(blocker_->activeSelf()) << "the cavern is closed until play starts";
  EXPECT_EQ(game->TotalParts(), 3);
  EXPECT_EQ(game->GameLength(), 300);

  // The handshake has two halves that share the code "ir": the end of the intro sends it, and play
  // waits for the server to send it back.
  cuts_->OnStartingSequenceEnd();
  EXPECT_EQ(InGame(), (std::vector<Strings>{{"ir"}}));
  EXPECT_FALSE(game->PlayersReady()) << "only the server's \"ir\" starts play";
}

TEST_F(IceCavernGameTest, TheServersReadyOpensTheCavernAndStartsTheFrost) {
  IceCavernGame* game = MakeGame();
  game->StartGame();
  Arrive("mm%-1%ir");
  EXPECT_TRUE(game->PlayersReady());
  EXPECT_FALSE(blocker_->activeSelf());
  EXPECT_EQ(ui_->candyCount, 0);
  EXPECT_EQ(ui_->currentRound, 0);
  EXPECT_EQ(ui_->turboCooldowns, 1);
  EXPECT_EQ(cuts_->playersReady, 1);
  // The game puts the frost effect on the player camera's object and not on its own, so the test
  // looks it up there and compares it with the pointer the game keeps.
  auto* frost = PlayerCamera::instance()->gameObject()->GetComponent<FreezingShaderPostProcessComponent>();
  ASSERT_NE(frost, nullptr);
  EXPECT_EQ(frost, game->freezingShader());
  EXPECT_TRUE(frost->_hasParams);
  EXPECT_EQ(frost->_game.get(), game);
  EXPECT_FLOAT_EQ(frost->overrideMaxValue, 1.0f);
  EXPECT_FLOAT_EQ(frost->timeToOverrideValue, 2.0f);
  EXPECT_TRUE(InGame().empty()) << "nothing answers the server's ready";
}

TEST_F(IceCavernGameTest, AWaveStartPlacesItsPartsAndTheCandyBagOnlyForStolenCandy) {
  struct Case {
    const char* reply;
    int32_t stolenCandy;
    std::vector<int32_t> parts;
    bool bag;
    double seconds;
  };
  // After "iws" come the number of parts, that many part ids, the candy bag's id and the wave's
  // length in milliseconds. In the third row, 2 announces parts 4 and 1, -1 means no bag and 30500
  // gives 30.5 s. A length that is negative or does not read counts as 0. In the last row part 9
  // has no record and is left out, while the rest of the message still applies.
  const Case cases[] = {
      {"mm%-1%iws%3%1%2%3%7%90000", 1, {1, 2, 3}, true, 90},
      {"mm%-1%iws%3%1%2%3%7%90000", 0, {1, 2, 3}, false, 90},
      {"mm%-1%iws%2%4%1%-1%30500", 2, {1, 4}, false, 30.5},
      {"mm%-1%iws%0%8%60000", 1, {}, true, 60},
      {"mm%-1%iws%1%2%7%0", 1, {2}, true, 0},
      {"mm%-1%iws%1%2%7%-5", 1, {2}, true, 0},
      {"mm%-1%iws%2%9%3%8%abc", 1, {3}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // A new game and UI for each row, so the counters checked below start from 0.
    IceCavernGame* game = Ready();
    // Must be set before the reply arrives, since the number of stolen candies decides at the wave
    // start whether the bag is placed.
    me_->SetUserVarLocal("76088", c.stolenCandy);
    Arrive(c.reply);
    EXPECT_EQ(PartIds(), c.parts);
    EXPECT_EQ(game->candyBag() != nullptr, c.bag);
    // The world clock keeps running between the reply and this check, hence the tolerance.
    EXPECT_NEAR(SecondsLeft(), c.seconds, 0.01);
    EXPECT_FALSE(blocker_->activeSelf());
    EXPECT_EQ(ui_->partsLabelUpdates, 1);
    EXPECT_EQ(ui_->startWaveInstructions, 1);
    for (const auto& [id, part] : game->partList()) {
      ASSERT_TRUE(part);
      EXPECT_FLOAT_EQ(part->transform()->position().x, 10.0f * static_cast<float>(id));
      EXPECT_EQ(part->GetComponent<IceCavernCollectable>()->ID, id);
    }
    // Destroyed at once so that the next row's reply doesn't also reach this game. The pointer is
    // then cleared because Frames in the next Ready would otherwise update a dead object.
    Engine::Object::DestroyImmediate(game->gameObject());
    game_ = nullptr;
  }
}

TEST_F(IceCavernGameTest, AWaveStartPlacesPartsAtTheirRecordsAndReplacesTheCandyBag) {
  IceCavernGame* game = Ready();
  me_->SetUserVarLocal("76088", 3);
  Arrive("mm%-1%iws%1%2%7%1000");
  GameObject* part = game->partList().at(2).get();
  const Engine::Quaternion turn = part->transform()->rotation();
  EXPECT_FLOAT_EQ(turn.y, 0.70710677f);
  EXPECT_FLOAT_EQ(turn.w, 0.70710677f);
  GameObject* first = game->candyBag();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->transform()->position().z, 50);
  EXPECT_EQ(first->GetComponent<IceCavernCollectable>()->ID, 7);

  // A wave start that names no parts leaves the ones already lying in place; it is the wave end
  // that clears them. The frame afterwards gives the old bag's destruction time to take effect.
  Arrive("mm%-1%iws%0%8%1000");
  Frames(1);
  ASSERT_NE(game->candyBag(), nullptr);
  EXPECT_NE(game->candyBag(), first);
  EXPECT_FLOAT_EQ(game->candyBag()->transform()->position().z, 60);
  // The part and bag templates carry the same component, yet they are not among the objects found.
  EXPECT_EQ(Engine::FindObjectsOfType<IceCavernCollectable>().size(), 2u) << "part 2 and the new bag; the old bag is gone";
}

TEST_F(IceCavernGameTest, AWaveStartResetsTheGatesAndThawsEverybody) {
  IceCavernGame* game = Ready();
  Remote(8, "bob", {5, 0, 5});
  // The state is moved on first, so the hit that follows lands on the second phantom.
  Arrive("mm%-1%pes%gateA%1");
  Arrive("mm%-1%hit%gateA%3%10");
  Arrive("mm%-1%frozen%bob%5");
  Arrive("mm%-1%frozen%ann%5");
  ASSERT_EQ(gateA_->state, IceCavernPhantomEncounterState::SecondEncounter);
  ASSERT_EQ(game->frozenPlayers().size(), 2u);

  // No parts and no bag: resetting the gates and thawing the players don't depend on what the wave
  // places.
  Arrive("mm%-1%iws%0%-1%60000");
  EXPECT_EQ(gateA_->state, IceCavernPhantomEncounterState::FirstEncounter);
  EXPECT_EQ(gateA_->GetActivePhantom(), gateA_->phantoms[0].get());
  EXPECT_EQ(gateA_->phantoms[0]->_hp, 10);
  EXPECT_EQ(gateA_->phantoms[0]->_maxHp, 10);
  EXPECT_FALSE(gateA_->phantoms[1]->gameObject()->activeSelf()) << "the later phantom hides again";
  EXPECT_TRUE(game->frozenPlayers().empty());
  EXPECT_FALSE(IceCavernGame::IsPlayerFrozen("bob"));
  EXPECT_FALSE(IceCavernGame::IsPlayerFrozen("ann"));
}

TEST_F(IceCavernGameTest, AWaveStartWhosePartCountDoesNotReadIsDropped) {
  IceCavernGame* game = Ready();
  me_->SetUserVarLocal("76088", 1);
  // The counts fail in four ways: not a number, negative, larger than the fields that follow (5
  // announced with four fields left), and absent. Such a reply is dropped as a whole, with one log
  // line and without touching parts, bag or UI.
  for (const char* reply : {"mm%-1%iws%two%1%2%7%1000", "mm%-1%iws%-1%7%1000", "mm%-1%iws%5%1%2%7%1000", "mm%-1%iws"}) {
    SCOPED_TRACE(reply);
    const size_t before = Logged("\"iws\" dropped");
    Arrive(reply);
    EXPECT_EQ(Logged("\"iws\" dropped"), before + 1);
    EXPECT_TRUE(game->partList().empty());
    EXPECT_EQ(game->candyBag(), nullptr);
    EXPECT_EQ(ui_->startWaveInstructions, 0);
  }
  // An unknown part id is treated more mildly than a bad count: part 99 is skipped with a log line
  // and part 1 is still placed.
  Arrive("mm%-1%iws%2%1%99%7%1000");
  EXPECT_EQ(PartIds(), (std::vector<int32_t>{1}));
  EXPECT_EQ(Logged("names part 99, which has no place in Parts"), 1u);
}

TEST_F(IceCavernGameTest, CollectingAPartRemovesItAndSendsTheCollection) {
  IceCavernGame* game = Ready();
  Arrive("mm%-1%iws%3%1%2%3%-1%60000");
  game->CollectPart(ECollectableType::CannonParts, 2);
  EXPECT_EQ(PartIds(), (std::vector<int32_t>{1, 3}));
  // The fields after "ic" are the kind, 2 for a cannon part, and then the id. Here both happen to
  // be 2; the later check with part 1 shows which is which.
  EXPECT_EQ(InGame(), (std::vector<Strings>{{"ic", "2", "2"}}));

  // Walking up to part 1: at the squared distance 4 exactly it is collected, once.
  net_.Sent().clear();
  // Part 1 lies at (10, 0, 0), so the offset is 2 along z and its square is 4, equal to
  // MaxDistance: the limit itself still counts as near. The extra frames would show a second
  // collection if there were one.
  local_->transform()->SetPosition({10, 0, 2});
  Frames(3);
  EXPECT_EQ(InGame(), (std::vector<Strings>{{"ic", "2", "1"}}));
  EXPECT_EQ(PartIds(), (std::vector<int32_t>{3}));
  // The size is 1 although two parts were collected: the direct CollectPart call above hands
  // nothing to the drone.
  EXPECT_EQ(cuts_->flyAways.size(), 1u) << "the part is handed to the drone";
}

TEST_F(IceCavernGameTest, TheServersPickUpNamesTheCollectorAndCountsTheRemainingParts) {
  IceCavernGame* game = Ready();
  Remote(8, "bob", {30, 0, 0});
  me_->SetUserVarLocal("76088", 1);
  Arrive("mm%-1%iws%3%1%2%3%7%60000");

  // bob's pick-up of a part still lying here: it goes without a message of this client.
  Arrive("mm%-1%ic%8%2%3");
  EXPECT_EQ(PartIds(), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(InGame().empty());
  EXPECT_EQ(cuts_->flyAways.size(), 1u);
  // The echo of the local player's own pick-up only updates the label and tells.
  game->CollectPart(ECollectableType::CannonParts, 1);
  Arrive("mm%-1%ic%7%2%1");
  Arrive("mm%-1%ic%8%2%2");
  // Neither server id 99 nor part 4 is present, and the pick-up is still announced, with an empty
  // name and the count unchanged at 0.
  Arrive("mm%-1%ic%99%2%4");
  ASSERT_EQ(ui_->notifications.size(), 4u);
  EXPECT_EQ(ui_->notifications[0].text, "bob found a part: 2 to go");
  EXPECT_EQ(ui_->notifications[1].text, "ann found a part: only 1 to go");
  EXPECT_EQ(ui_->notifications[2].text, "bob found a part: 0 to go");
  EXPECT_EQ(ui_->notifications[3].text, " found a part: 0 to go") << "a collector not in the room has no name";
  const Engine::Color yellow = ui_->notifications[0].color;
  EXPECT_FLOAT_EQ(yellow.r, 1.0f);
  EXPECT_FLOAT_EQ(yellow.g, 235.0f / 255.0f);
  EXPECT_FLOAT_EQ(yellow.b, 4.0f / 255.0f);
  EXPECT_EQ(ui_->partsLabelUpdates, 5) << "the wave start and each pick-up";

  // The candy bag: everybody hears of it; only the collector's total is kept.
  Arrive("mm%-1%ic%8%3%7%40");
  EXPECT_EQ(game->TotalCandy(), 0);
  // 4294967301 is 2^32 + 5, so cutting it to 32 bits leaves 5.
  Arrive("mm%-1%ic%7%3%7%4294967301");
  EXPECT_EQ(game->TotalCandy(), 5) << "the low 32 bits of the total";
  EXPECT_EQ(ui_->candyCount, 5);
  EXPECT_EQ(ui_->notifications.back().text, "ann found their stolen candy");
  EXPECT_FLOAT_EQ(ui_->notifications.back().color.g, 0.0f);
  EXPECT_FLOAT_EQ(ui_->notifications.back().color.b, 1.0f);
  const size_t shown = ui_->notifications.size();
  Arrive("mm%-1%ic%8%1%3");
  EXPECT_EQ(ui_->notifications.size(), shown) << "other kinds change nothing";
}

TEST_F(IceCavernGameTest, AWaveEndClearsThePartsThawsAndSendsTheAvatarBackBehindTheBlocker) {
  IceCavernGame* game = Ready();
  Arrive("mm%-1%iws%3%1%2%3%-1%60000");
  Arrive("mm%-1%frozen%ann%5");
  // Well away from the spawn point, so that the return at the wave end is visible.
  local_->transform()->SetPosition({80, 0, 80});
  std::vector<GameObject*> parts;
  for (const auto& [id, part] : game->partList()) parts.push_back(part.get());

  // The number after "iwe" becomes the round count. The frame that follows lets the destroyed
  // parts disappear before the search for them.
  Arrive("mm%-1%iwe%1");
  Frames(1);
  EXPECT_EQ(game->TotalRounds(), 1);
  EXPECT_EQ(ui_->currentRound, 1);
  EXPECT_EQ(cuts_->roundCompletes, 1);
  EXPECT_TRUE(game->partList().empty());
  EXPECT_TRUE(Engine::FindObjectsOfType<IceCavernCollectable>().empty()) << "the parts left are destroyed";
  EXPECT_TRUE(game->frozenPlayers().empty());
  EXPECT_TRUE(blocker_->activeSelf());
  const Vector3 at = local_->transform()->position();
  EXPECT_NEAR(at.x, spawn_->position().x, 0.001);
  EXPECT_NEAR(at.z, spawn_->position().z, 0.001);
}

TEST_F(IceCavernGameTest, TheGameEndShowsTheResultsAndDropsTheFrost) {
  IceCavernGame* game = Ready();
  Arrive("mm%-1%frozen%ann%5");
  // The candy total comes first and the waves second. 4294967299 is 2^32 + 3, which shows as 3
  // once cut to 32 bits.
  Arrive("mm%-1%ie%4294967299%2");
  // The frost component's removal takes effect with this frame; without it the camera lookup below
  // could still find it.
  Frames(1);
  ASSERT_EQ(ui_->results.size(), 1u);
  EXPECT_EQ(ui_->results[0].candy, 3);
  EXPECT_EQ(ui_->results[0].waves, 2);
  EXPECT_TRUE(game->frozenPlayers().empty());
  EXPECT_EQ(game->freezingShader(), nullptr);
  EXPECT_EQ(PlayerCamera::instance()->gameObject()->GetComponent<FreezingShaderPostProcessComponent>(), nullptr);
  EXPECT_EQ(cuts_->results, 1);
}

TEST_F(IceCavernGameTest, PaintSeedsOfTheLocalPlayerAreSentAndTheirEchoIsIgnored) {
  IceCavernGame* game = Ready();
  // The controller's fire message carries position and velocity. The game answers it with a seed
  // of its own and a request holding the shooter's name followed by those six numbers.
  CoreMessageManager::SendMessage(ThirdPersonController::Messages::ThirdPersonPaintseedFireMessage({1.5f, 2, -3}, {0, 4.25f, 10}));
  std::vector<IceCavernPaintseed*> seeds = Engine::FindObjectsOfType<IceCavernPaintseed>();
  ASSERT_EQ(seeds.size(), 1u);
  EXPECT_FALSE(seeds[0]->launchedFromServer);
  EXPECT_TRUE(seeds[0]->IsOwnedByLocalPlayer());
  EXPECT_EQ(seeds[0]->transform()->parent(), game->transform());
  EXPECT_EQ(InGame(), (std::vector<Strings>{{"fire", "ann", "1.5", "2", "-3", "0", "4.25", "10"}}));

  // An echo is recognised by the name in its first field, which here equals the local player's.
  Arrive("mm%-1%fire%ann%1.5%2%-3%0%4.25%10");
  EXPECT_EQ(Engine::FindObjectsOfType<IceCavernPaintseed>().size(), 1u) << "the own shot's echo makes no second seed";
  Arrive("mm%-1%fire%bob%4%0.5%1%2%x%-6");
  seeds = Engine::FindObjectsOfType<IceCavernPaintseed>();
  ASSERT_EQ(seeds.size(), 2u);
  // Tells bob's seed by its flag, so the test does not depend on the order in which the objects
  // are found.
  IceCavernPaintseed* bobs = seeds[0]->launchedFromServer ? seeds[0] : seeds[1];
  EXPECT_TRUE(bobs->launchedFromServer);
  EXPECT_FALSE(bobs->HasUsername()) << "other players' seeds have no owner";
  EXPECT_FLOAT_EQ(bobs->transform()->position().x, 4);
  EXPECT_FLOAT_EQ(bobs->launchVelocity.y, 0) << "a field that does not read counts as 0";
  EXPECT_FLOAT_EQ(bobs->launchVelocity.z, -6);
  EXPECT_EQ(InGame().size(), 1u) << "a seed from the server sends nothing";
}

TEST_F(IceCavernGameTest, GateMessagesReachTheFirstGateOfThatIdAndItsActivePhantom) {
  Ready();
  // "hit" sends the remaining and the maximum hit points, not the damage, so 4 is the value the
  // phantom ends up with.
  Arrive("mm%-1%hit%gateA%4%10");
  EXPECT_EQ(gateA_->phantoms[0]->_hp, 4);
  Arrive("mm%-1%phatk%gateA");
  Arrive("mm%-1%coin%gateA%25");
  EXPECT_EQ(gateA_->phantoms[0]->attacks, 1);
  EXPECT_EQ(gateA_->phantoms[0]->coinsShown, (std::vector<int32_t>{25}));
  // The number in "pes" selects the encounter: 1 brings up the second phantom, which then receives
  // the attacks, and -1 opens the gate.
  Arrive("mm%-1%pes%gateA%1");
  EXPECT_EQ(gateA_->GetActivePhantom(), gateA_->phantoms[1].get());
  EXPECT_TRUE(gateA_->phantoms[1]->gameObject()->activeSelf());
  Arrive("mm%-1%phatk%gateA");
  EXPECT_EQ(gateA_->phantoms[1]->attacks, 1);

  // Open: no phantom is active, so attacks, coins and further states change nothing.
  Arrive("mm%-1%pes%gateB%-1");
  EXPECT_EQ(gateB_->state, IceCavernPhantomEncounterState::Open);
  EXPECT_EQ(gateB_->GetActivePhantom(), nullptr);
  Arrive("mm%-1%phatk%gateB");
  Arrive("mm%-1%coin%gateB%5");
  Arrive("mm%-1%pes%gateB%0");
  EXPECT_EQ(gateB_->phantoms[0]->attacks, 0);
  EXPECT_TRUE(gateB_->phantoms[0]->coinsShown.empty());
  EXPECT_EQ(gateB_->state, IceCavernPhantomEncounterState::Open);
  // An id of no gate changes nothing.
  Arrive("mm%-1%hit%gateZ%1%10");
  Arrive("mm%-1%phatk%gateZ");
  EXPECT_EQ(gateA_->phantoms[1]->attacks, 1);
  // Still 10, so the earlier hit on gateA stayed with the first phantom and the one for gateZ went
  // nowhere.
  EXPECT_EQ(gateA_->phantoms[1]->_hp, 10);
}

TEST_F(IceCavernGameTest, FrozenUpdatesFreezeShakeAndThawAndTheLocalPlayerLosesTheControls) {
  IceCavernGame* game = Ready();
  Remote(8, "bob", {5, 0, 5});
  // The meaning of the number depends on whether the player already has a block. Without one, any
  // value freezes. With one, a positive value shakes the block and 0 or less breaks it. For bob, 0
  // freezes, 3 and 2 shake, -2 thaws and 4 freezes again.
  Arrive("mm%-1%frozen%bob%0");
  ASSERT_EQ(game->frozenPlayers().size(), 1u) << "a name without a block freezes, whatever the hit points";
  EXPECT_TRUE(IceCavernGame::IsPlayerFrozen("bob"));
  IceCavernFrozenPlayer* bobs = game->frozenPlayers()[0].get();
  Arrive("mm%-1%frozen%bob%3");
  Arrive("mm%-1%frozen%bob%2");
  EXPECT_EQ(bobs->taps, 2);
  EXPECT_EQ(game->frozenPlayers().size(), 1u);

  // Taken as a baseline, so that the check does not depend on cancelers already present.
  const size_t cancelers = local_->ActionCancelerCount();
  Arrive("mm%-1%frozen%ann%5");
  EXPECT_TRUE(IceCavernGame::IsPlayerFrozen("ann"));
  EXPECT_EQ(local_->Mover()->State(), ActorMoverState::ThirdPersonController);
  EXPECT_EQ(local_->ActionCancelerCount(), cancelers + 1);
  // A single entry, although bob was frozen earlier: the screen effect follows the local player
  // alone.
  EXPECT_EQ(game->freezingShader()->overrideSwitches, (std::vector<bool>{true}));
  // The cooldown is marked as over so that being frozen is the reason left for the refusal.
  game->SetTurboCDState(true);
  EXPECT_FALSE(game->DoTurbo()) << "no turbo while frozen";

  Arrive("mm%-1%frozen%ann%0");
  EXPECT_FALSE(IceCavernGame::IsPlayerFrozen("ann"));
  EXPECT_EQ(local_->ActionCancelerCount(), cancelers);
  EXPECT_EQ(game->freezingShader()->overrideSwitches, (std::vector<bool>{true, false}));
  EXPECT_TRUE(IceCavernGame::IsPlayerFrozen("bob"));
  Arrive("mm%-1%frozen%bob%-2");
  EXPECT_TRUE(bobs->broken);
  EXPECT_TRUE(game->frozenPlayers().empty());
  Arrive("mm%-1%frozen%bob%4");
  EXPECT_EQ(game->frozenPlayers().size(), 1u) << "a thawed player can be frozen again";

  // A freeze request names nobody, while a tap names the frozen player. That the list holds just
  // these three requests also shows that none of the "frozen" messages above was answered.
  game->SendFreezeLocalPlayer();
  game->SendTapFrozenPlayer("bob");
  game->SendPhantomHit("gateA", 1);
  EXPECT_EQ(InGame(), (std::vector<Strings>{{"freeze"}, {"frozen", "bob"}, {"hit", "gateA", "1"}}));
}

TEST_F(IceCavernGameTest, TheTurboRunsAlongItsCurveOnceItsCooldownIsOver) {
  // This value is the turbo's duration in seconds. It has to be in the chart before the game is
  // built.
  GlobalFloat("76521", 0.5f);
  IceCavernGame* game = Ready();
  EXPECT_FLOAT_EQ(game->turboDuration(), 0.5f);
  EXPECT_FALSE(game->DoTurbo()) << "before the first cooldown is over";
  game->SetTurboCDState(true);
  ASSERT_TRUE(game->DoTurbo());
  EXPECT_TRUE(game->isInTurbo());
  EXPECT_FLOAT_EQ(game->turboMult(), 2.0f) << "the curve at 0";
  EXPECT_FALSE(game->DoTurbo()) << "not while one runs";
  Frames(15);  // a quarter of a second: half-way along the curve
  // 0.25 s of 0.5 s is the middle of the curve, 2 + 0.5 = 2.5. One frame moves the multiplier by
  // about 0.033, so the margin of 0.04 allows for being one frame off.
  EXPECT_NEAR(game->turboMult(), 2.5f, 0.04);
  // Brings the total to 35 frames, about 0.58 s and past the end, where the multiplier returns to
  // 1 and not to the curve's last value of 3.
  Frames(20);
  EXPECT_FALSE(game->isInTurbo());
  EXPECT_FLOAT_EQ(game->turboMult(), 1.0f);
  EXPECT_TRUE(InGame().empty()) << "the turbo sends nothing";
}

TEST_F(IceCavernGameTest, ATurboOfNoLengthEndsAtOnce) {
  IceCavernGame* game = Ready();
  game->SetTurboCDState(true);
  // No duration was put in the chart, so the length is 0. The turbo still counts as started, and
  // the next frame ends it.
  ASSERT_TRUE(game->DoTurbo());
  Frames(1);
  EXPECT_FALSE(game->isInTurbo());
  EXPECT_FLOAT_EQ(game->turboMult(), 1.0f);
}

TEST_F(IceCavernGameTest, TheColourGradingBlendsInOverTheLastMinuteOfAWave) {
  DateTime now = DateTime::Now();
  // The clock reads the local variable by reference, so moving now moves the game's time, and
  // exact comparisons are possible. The clock must be set back before now goes out of scope.
  CoreDateUtils::SetWorldClock([&now] { return now; });
  // Added to the camera before the game is built, so the effect is already there when the game
  // starts.
  auto* grading = PlayerCamera::instance()->gameObject()->AddComponent<Engine::ColorGradingEffect>();
  IceCavernGame* game = MakeGame();
  game->doEndTimeColorGradingBlend = true;
  game->StartGame();
  struct Case {
    const char* wave;
    double later;  // seconds after the wave start
    float expected;
  };
  // The blend is 1 - secondsLeft/60, held at 0 from below but not capped at 1. A wave of 120 s
  // seen after 75 s has 45 s left and gives 0.25; one of 30 s seen after 60 s is 30 s over and
  // gives 1.5. A new wave in each row sets a new end time, so the seconds added earlier don't
  // matter.
  for (const Case& c : {Case{"mm%-1%iws%0%-1%120000", 0, 0.0f}, Case{"mm%-1%iws%0%-1%120000", 60, 0.0f},
                        Case{"mm%-1%iws%0%-1%120000", 75, 0.25f}, Case{"mm%-1%iws%0%-1%30000", 0, 0.5f},
                        Case{"mm%-1%iws%0%-1%0", 0, 1.0f}, Case{"mm%-1%iws%0%-1%30000", 60, 1.5f}}) {
    SCOPED_TRACE(std::string(c.wave) + " and " + std::to_string(c.later) + " s");
    Arrive(c.wave);
    now = now.AddSeconds(c.later);
    Frames(1);
    EXPECT_FLOAT_EQ(grading->blend, c.expected);
  }
  game->doEndTimeColorGradingBlend = false;
  // With one second left the blend would be about 0.98, so the 1.5 kept from the last row shows
  // that nothing was written.
  Arrive("mm%-1%iws%0%-1%1000");
  Frames(1);
  EXPECT_FLOAT_EQ(grading->blend, 1.5f) << "without the switch the blend is left alone";
  // An empty function takes the test's clock out again; a lambda left in place would refer to a
  // dead variable.
  CoreDateUtils::SetWorldClock({});
}

TEST_F(IceCavernGameTest, PlayerLeftShowsKnownPlayersOnly) {
  Ready();
  // The "il" message carries just a name, which is looked up among the registered avatars. bob has
  // to be registered here for his notification to appear.
  Remote(8, "bob", {5, 0, 5});
  Arrive("mm%-1%il%nobody");
  EXPECT_TRUE(ui_->notifications.empty());
  Arrive("mm%-1%il%bob");
  ASSERT_EQ(ui_->notifications.size(), 1u);
  EXPECT_EQ(ui_->notifications[0].text, "bob left the game");
  EXPECT_FLOAT_EQ(ui_->notifications[0].color.r, 0.5f);
  EXPECT_FLOAT_EQ(ui_->notifications[0].color.a, 1.0f);
}

}  // namespace
}  // namespace MiniGames::IceCavern::IceTests
