/*
 * Drives the keyboard shortcuts through whole frames and checks which actions reach the avatar. A
 * key goes into the engine's input, the manager matches it against its configured pairs during the
 * frame, and the avatar keeps a list of the action ids it was given. Open windows, the current
 * level, the on-screen keyboard and a rest timer can each hold a key back. The level and the maze
 * flag are static, so the fixture resets them after each test.
 */
#include "ui/input/KeyboardActionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/LevelChartData.h"
#include "minigames/framework/UI_Window_MazeRunner.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/framework/WindowTestHost.h"
#include "world/RoomManager.h"

namespace {

class KeyboardActionManagerTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    AddTemplate("UI_Window_Actions");
    AddTemplate("UI_Window_Shop");
    auto* actions = Engine::GameObject::Create("actions")->AddComponent<AvatarActionChartData>();
    actions->SetInstance();
    for (const char* id : {"500", "501"}) {
      auto def = std::make_shared<AvatarActionDef>();
      def->defID = id;
      actions->CacheDef(def);
    }
    auto* levels = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
    levels->SetInstance();
    auto maze = std::make_shared<LevelDef>();
    maze->defID = "700";
    maze->levelType = ELevelType::MINIGAME;
    levels->CacheDef(maze);
    // Open, as the window manager keeps it in the world.
    Engine::GameObject::Create("UI_HUD")->AddComponent<UI_HUD>()->OpenOnStart = true;
    avatar = Engine::GameObject::Create("avatar")->AddComponent<Avatar_Local>();
    RoomManager::currentLevelID = "100";
    manager = Engine::GameObject::Create("shortcuts")->AddComponent<KeyboardActionManager>();
    // The order of the pairs is their priority. Key 3 points to 777, which has no def in the chart
    // above, for the test of a missing action.
    manager->_keyboardActionConfigs = {{"1", "500"}, {"2", "501"}, {"3", "777"}};
  }
  void TearDown() override {
    RoomManager::currentLevelID.reset();
    UI_Window_MazeRunner::SetOpen(false);
  }
  // Presses and releases the keys before a frame; the core's pass runs the manager's step.
  void Frame(std::vector<std::string> keys = {}) {
    // All keys go down before the first is released, so they count as pressed in the same frame,
    // and the press must still be seen although the key is up again by then.
    for (const auto& k : keys) Engine::Input::SetKey(k, true);
    for (const auto& k : keys) Engine::Input::SetKey(k, false);
    t.Frames(1);
  }

  Avatar_Local* avatar = nullptr;
  KeyboardActionManager* manager = nullptr;
};

TEST_F(KeyboardActionManagerTest, TheFirstConfiguredKeyActsThenEveryKeyRests) {
  // Key 2 is pressed first, yet key 1 wins because its pair comes first in the configuration.
  Frame({"2", "1"});
  EXPECT_EQ(avatar->actions, (std::vector<std::string>{"500"}));
  Frame();
  Frame();
  // A frame lasts 0.0625 s, so this is the third frame after the action and the 0.25 s rest still
  // runs. The fourth reaches 0.25 s and key 2 acts.
  Frame({"2"});  // 0.1875 s after the action
  EXPECT_EQ(avatar->actions, (std::vector<std::string>{"500"}));
  Frame({"2"});  // 0.25 s
  EXPECT_EQ(avatar->actions, (std::vector<std::string>{"500", "501"}));
}

TEST_F(KeyboardActionManagerTest, AnOpenWindowBlocksTheKeysExceptInTheForestMaze) {
  Open("UI_Window_Shop");
  Frame({"1"});
  EXPECT_TRUE(avatar->actions.empty());
  // The shop window stays open; the maze's level and its open flag together lift the block. The
  // earlier press started no rest, or this key, one frame later, would be ignored too.
  RoomManager::currentLevelID = "700";
  UI_Window_MazeRunner::SetOpen(true);
  Frame({"1"});
  EXPECT_EQ(avatar->actions, (std::vector<std::string>{"500"}));
}

TEST_F(KeyboardActionManagerTest, AnActionWithoutADefStillRestsAndClosesTheActionsWindow) {
  RoomManager::currentLevelID = "700";
  UI_Window_MazeRunner::SetOpen(true);  // the actions window may stay open for the key
  auto* window = Open("UI_Window_Actions");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsOpen());
  Frame({"3"});
  EXPECT_TRUE(avatar->actions.empty());
  // The rest starts at its full 0.25 s although no action reached the avatar.
  EXPECT_FLOAT_EQ(manager->_keyboardActionTimer, 0.25f);
  // Thirty frames, 1.875 s, leave the window time to finish closing.
  t.Frames(30);
  // A closed window may be destroyed: ask the registry rather than the old pointer.
  KVRTWindow* still = KVRTWindowManager::GetWindow("UI_Window_Actions");
  EXPECT_FALSE(still && still->IsOpen());
}

TEST_F(KeyboardActionManagerTest, TheOnScreenKeyboardAndTheBlockedLevelStopTheKeys) {
  KeyboardManager::SetKeyboardOpen(true);
  Frame({"1"});
  // Closed again before the second press, so that only the level can block that one.
  KeyboardManager::SetKeyboardOpen(false);
  RoomManager::currentLevelID = "18713";
  Frame({"1"});
  EXPECT_TRUE(avatar->actions.empty());
}

}  // namespace
