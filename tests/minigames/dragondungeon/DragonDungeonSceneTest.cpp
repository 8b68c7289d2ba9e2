// The sample dungeon level: the bundle builds the game with its UI, map, effects, shop, platforms
// by slot, phantom templates and the tiger, all found through the scene's references.
#include <gtest/gtest.h>

#include "engine/AssetBundle.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "minigames/dragondungeon/DDFXManager.h"
#include "minigames/dragondungeon/DDPhantomAnimationContainer.h"
#include "minigames/dragondungeon/DDTigerBoss.h"
#include "minigames/dragondungeon/DDUnitPlatform.h"
#include "minigames/dragondungeon/DragonDungeonGame.h"
#include "minigames/dragondungeon/DragonDungeonUI.h"
#include "minigames/dragondungeon/WorldDungeonMap.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"

namespace MiniGames::DragonDungeon {
namespace {

// The bundle has to be loaded before the scene is asked for by name, and the objects are looked up
// only after a frame has run. From the root on, each pointer that is dereferenced later is checked
// with ASSERT first, so a missing reference ends the test instead of crashing it; leaves that are
// only tested for presence use EXPECT.
TEST(DragonDungeonSceneTest, TheSampleLevelBuildsTheGameOnItsPlatforms) {
  TestRuntime t(1.0 / 60.0);
  Engine::AssetBundle* level =
      Engine::AssetBundle::LoadFromFile(TestSupport::SampleBundlePath("android_levels_dragondungeon.bundle"));
  ASSERT_NE(level, nullptr) << t.log().Dump();
  Engine::SceneManager::LoadScene("DragonDungeon");
  t.Frames(1);
  // Catches bundle messages that were logged while the lookups below could still succeed.
  EXPECT_FALSE(t.log().Contains("AssetBundle:")) << t.log().Dump();
  Engine::GameObject* root = Engine::GameObject::Find("DragonDungeon");
  ASSERT_NE(root, nullptr);
  const DragonDungeonGame* game = root->GetComponent<DragonDungeonGame>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->miniGameID, "87259");
  ASSERT_NE(game->UI.get(), nullptr);
  EXPECT_NE(game->UI->activeCamera.get(), nullptr);
  ASSERT_NE(game->WorldMap.get(), nullptr);
  EXPECT_NE(game->WorldMap->MapCamera(), nullptr);
  EXPECT_NE(game->fxManager.get(), nullptr);
  ASSERT_NE(game->shopGroup.get(), nullptr);
  // The shop must be wired up yet start hidden.
  EXPECT_FALSE(game->shopGroup->activeSelf());
  EXPECT_NE(game->BattleFieldGroup.get(), nullptr);
  // These sizes are asserted, not expected, because slots 3 and 2 are indexed further down.
  ASSERT_EQ(game->AllyTeamSpawns.size(), 4u);
  ASSERT_EQ(game->PhantomTeamSpawns.size(), 3u);
  ASSERT_EQ(game->BossTeamSpawns.size(), 3u);
  ASSERT_EQ(game->FinalBossTeamSpawns.size(), 1u);
  for (const auto* list : {&game->AllyTeamSpawns, &game->PhantomTeamSpawns, &game->BossTeamSpawns, &game->FinalBossTeamSpawns})
    for (const auto& platform : *list) EXPECT_NE(platform.get(), nullptr);
  // Slot order matters, not just the count: names count from zero, so the fourth ally slot holds
  // "Ally3".
  EXPECT_EQ(game->AllyTeamSpawns[3]->gameObject()->name(), "Ally3");
  // 6 is exactly representable as a float, so plain equality works here.
  EXPECT_EQ(game->PhantomTeamSpawns[2]->transform()->position().x, 6.0f);
  ASSERT_EQ(game->PhantomTemplates.size(), 2u);
  for (const auto& phantom : game->PhantomTemplates) {
    ASSERT_NE(phantom.get(), nullptr);
    // The container may sit on a child of the template, as it does in `DungeonScene`, so the
    // children are searched too.
    EXPECT_NE(phantom->GetComponentInChildren<DDPhantomAnimationContainer>(true), nullptr);
  }
  ASSERT_NE(game->BossController.get(), nullptr);
  EXPECT_NE(game->BossController->animator.get(), nullptr);
  EXPECT_NE(game->GroupBossPlatform.get(), nullptr);
  EXPECT_NE(game->GroupFinalBossPlatform.get(), nullptr);
  EXPECT_NE(game->GroupWavePlatform.get(), nullptr);
  EXPECT_EQ(game->StageCount, 5);
  EXPECT_EQ(game->xOffset, 75);
}

}  // namespace
}  // namespace MiniGames::DragonDungeon
