// The shared helpers' level and mini-game loads reach the room manager once its entries are in.
#include "world/RoomManagerHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/features/MiniGameDefs.h"
#include "engine/Scene.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

// The load list and the environment are static. The list is cleared on both sides of a test, and
// resetting the environment keeps the installed hooks from reaching tests that did not ask for
// them.
class RoomManagerHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RoomManager::MinigameLoads().clear();
    InstallRoomManagerHooks();
  }
  void TearDown() override {
    SharedUtils::GameEnv() = {};
    RoomManager::MinigameLoads().clear();
  }
  TestRuntime t_;
};

TEST_F(RoomManagerHooksTest, ASceneLoadReplacesTheOpenScenes) {
  std::vector<std::string> loaded;
  Engine::SceneManager::RegisterScene("Level_Hooked", [&](Engine::Scene&) { loaded.push_back("Level_Hooked"); });
  SharedUtils::LoadLevel("Level_Hooked");
  // The scene is not expected to be loaded when LoadLevel returns, so frames have to run before
  // the check.
  t_.Frames(2);
  EXPECT_EQ(loaded, std::vector<std::string>{"Level_Hooked"});
}

// A load is recorded as the definition id followed by its parameters, so an empty list leaves just
// "5001". The null definition is logged and adds no entry.
TEST_F(RoomManagerHooksTest, MiniGamesLoadWithTheirParametersAndAMissingDefLoadsNothing) {
  auto game = std::make_shared<MiniGameDef>();
  game->defID = "5001";
  SharedUtils::LoadMiniGame(game, {"lobby", "2"});
  SharedUtils::LoadMiniGame(game, {});
  SharedUtils::LoadMiniGame(std::shared_ptr<MiniGameDef>(), {"x"});
  EXPECT_EQ(RoomManager::MinigameLoads(), (std::vector<std::string>{"5001 lobby 2", "5001"}));
  EXPECT_TRUE(t_.log().Contains("inMiniGameDef is NULL")) << t_.log().Dump();
}

}  // namespace
