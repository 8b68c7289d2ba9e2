// A dungeon run on the scripted relay server: the client (a live network manager on the
// simulated clock) plays its party of three from "dr" through the class choice, the room vote,
// one encounter and its turns to the server's "ge", answering each playback with "skc" except
// the one that "ge" ends; the relay's record holds every request in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/MoverRig.h"
#include "minigames/dragondungeon/DragonDungeonTurnPlayback.h"
#include "minigames/dragondungeon/DungeonScene.h"
#include "minigames/relay/RelayMatch.h"

namespace MiniGames::DragonDungeon {
namespace {

using Fields = std::vector<std::string>;
using GameState = DDStateMachine::GameState;

class DungeonRelayTest : public RelayMatch<ActorTests::MoverRig> {
 protected:
  DungeonRelayTest() : RelayMatch(ScriptedRelayServer::Game::DragonDungeon, false, TestSupport::NetHarness::Server::Live) {}
  void StepGame() override {
    if (game_) game_->MUpdate();
  }
  GameState State() const { return game_->StateMachine()->State(); }
  size_t Requests() const { return relay_.InGame(0).size(); }

  DragonDungeonGame* game_ = nullptr;
};

TEST_F(DungeonRelayTest, APartyOfThreeRunsFromReadyThroughOneEncounterToTheEnd) {
  relay_.SetDungeonScript(ScriptedRelayServer::DungeonRun({7, "ann", 5, {}}));
  ASSERT_NO_FATAL_FAILURE(ClientLogsIn());

  SceneTests::DungeonScene scene;
  game_ = scene.Build();
  ASSERT_TRUE(Until([&] { return game_->StateMachine()->State() == GameState::SelectClass; })) << net_.t().log().Dump();
  EXPECT_EQ(game_->Players().size(), 3u);
  EXPECT_EQ(game_->LocalPlayerId(), 0);
  EXPECT_EQ(game_->GetPlayerOrNull(2)->displayName, "dee");
  ASSERT_NE(scene.map->map, nullptr);
  EXPECT_EQ(scene.map->map->GetNode(1, 0)->roomType, 4);

  game_->SelectClass(1);
  ASSERT_TRUE(Until([&] { return State() == GameState::SelectNode; }));
  EXPECT_EQ(game_->GetPlayerOrNull(0)->classId, 1);
  EXPECT_EQ(game_->GetPlayerOrNull(1)->maxHp, 45);

  game_->SendNodeVote(0);
  ASSERT_TRUE(Until([&] { return game_->Enemies().size() == 1 && State() == GameState::SelectAction; }));
  EXPECT_EQ(scene.map->votes, (std::vector<std::pair<int32_t, bool>>{{0, true}, {0, false}, {1, false}}));
  EXPECT_EQ(game_->EncounterCount(), 0);
  EXPECT_EQ(game_->GetEnemyOrNull(0)->maxHp, 60);
  EXPECT_EQ(game_->LocalPlayerActions().size(), 2u);

  scene.ui->ActionSelectEvent(0);
  scene.ui->TargetSelectEvent(0);
  ASSERT_TRUE(Until([&] { return State() == GameState::EnemyActions; }));
  ASSERT_TRUE(Until([&] { return game_->GameEndThisTurn() && State() == GameState::PlayerActions; }));
  EXPECT_TRUE(game_->Victory());
  EXPECT_EQ(scene.ui->endVictory, 1);
  EXPECT_EQ(relay_.DungeonStepsLeft(), 0u);
  // The last playback ends without a word; wait a while for a stray request.
  const size_t before = Requests();
  int frames = 0;
  Until([&] { return ++frames > 30; });
  EXPECT_EQ(Requests(), before);
  EXPECT_FALSE(game_->PlaybackRunning());
  EXPECT_FALSE(net_.t().log().Contains("Dragon dungeon \"")) << "every scripted payload reads";

  ASSERT_EQ(DragonDungeonTurnPlayback::played.size(), 3u);
  EXPECT_TRUE(DragonDungeonTurnPlayback::played[0].isPlayerTurn);
  EXPECT_EQ(DragonDungeonTurnPlayback::played[0].reports, 3u);
  EXPECT_EQ(DragonDungeonTurnPlayback::played[0].statusReports, 1u);
  EXPECT_FALSE(DragonDungeonTurnPlayback::played[1].isPlayerTurn);
  EXPECT_EQ(game_->LatestTurn().size(), 1u);
  EXPECT_EQ(game_->LatestTurn()[0].deltaHp, -40);

  EXPECT_EQ(relay_.InGame(0), (std::vector<Fields>{
                                  {"dr"}, {"sc", "1"}, {"sn", "0"}, {"skc"}, {"sa", "0", "0"}, {"skc"}, {"skc"}}));
}

}  // namespace
}  // namespace MiniGames::DragonDungeon
