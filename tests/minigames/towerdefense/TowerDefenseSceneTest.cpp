// The sample tower-defense level: its scene makes the game with every scene part in place, and
// the game plays the start of a match on it.
#include <gtest/gtest.h>

#include "engine/AssetBundle.h"
#include "engine/Scene.h"
#include "minigames/towerdefense/TowerDefenseFixture.h"
#include "support/SourceTree.h"

namespace MiniGames::TowerDefense::Tests {
namespace {

// Uses the rig for its charts, avatar and network but never calls MakeGame, since the game under
// test comes out of the bundle.
class TowerDefenseSceneTest : public TowerDefenseRig {};

TEST_F(TowerDefenseSceneTest, SampleLevelHoldsTheArenaTheGameReads) {
  Engine::AssetBundle* level =
      Engine::AssetBundle::LoadFromFile(TestSupport::SampleBundlePath("android_levels_towerdefense.bundle"));
  ASSERT_NE(level, nullptr) << net_.t().log().Dump();
  Engine::SceneManager::LoadScene("TowerDefense", Engine::LoadSceneMode::Additive);  // beside the rig
  // The loaded scene gets one frame before the game instance is looked up.
  net_.t().Frames(1);
  MultiplayerTowerDefenseGame* game = MultiplayerTowerDefenseGame::instance();
  ASSERT_NE(game, nullptr) << net_.t().log().Dump();
  EXPECT_EQ(net_.t().log().Count("AssetBundle"), 0u) << net_.t().log().Dump();
  EXPECT_EQ(game->miniGameID, "101700");
  ASSERT_EQ(game->resourceNodes.size(), 4u);
  for (const auto& node : game->resourceNodes) EXPECT_TRUE(node);
  ASSERT_EQ(game->paths.size(), 2u);
  for (const auto& lane : game->paths) {
    ASSERT_TRUE(lane);
    EXPECT_EQ(lane->barriers.size(), 2u);
    EXPECT_TRUE(lane->groupPathActive);
    EXPECT_FALSE(lane->Warning());
  }
  ASSERT_EQ(game->towers.size(), 2u);
  // The level numbers its own towers; the ids 10 and 11 belong to the arena built in code.
  EXPECT_EQ(game->towers[1]->towerId, 2);
  EXPECT_EQ(game->cannons.size(), 2u);
  EXPECT_EQ(game->phantomTemplates.size(), 2u);
  ASSERT_TRUE(game->ui);
  EXPECT_TRUE(game->ui->miniMap);
  EXPECT_TRUE(game->inventoryManagerTemplate);
  EXPECT_TRUE(game->playerParticleTemplate && game->playerParticleTemplate->Marker());
  EXPECT_TRUE(game->introCutscene && game->tutorial && game->cinematics && game->shoutManager);
  EXPECT_EQ(game->playerColors.size(), 6u);

  // Hands the loaded game to the rig, so that its accessors and Frames act on this one.
  game_ = game;
  ui_ = game->ui.get();
  game->MStart();
  game->MiniGameInit();
  // Shows that level and tuning meet: the second lane takes the path with ID 2 from the rig's
  // JSON, whose first barrier has 300 health.
  EXPECT_EQ(game->paths[1]->barriers[0]->MaxHealth(), 300);
  Say({"ms", "101701"});
  game->introCutscene->OnComplete();
  // Four nodes of five fields each, then one player: server id 7, the local avatar, with pid 2.
  // Node "d" differs from the other three in its fields, so the type check below cannot pass on a
  // neighbour's data.
  Say({"r", "4", "0", "a", "1", "2", "0", "1", "b", "1", "2", "0", "2", "c", "1", "2", "0", "3", "d", "0", "1", "0",
       "1", "7", "2"});
  EXPECT_EQ(game->resourceNodes[3]->ResourceType(), MpTdResourceType::Obsidian);
  ASSERT_NE(game->LocalPlayerData(), nullptr);
  // The capacity is the tuning's invMax.
  EXPECT_EQ(game->LocalPlayerData()->inventory->capacity, 3);
  EXPECT_TRUE(game->ui->playersReady);
}

}  // namespace
}  // namespace MiniGames::TowerDefense::Tests
