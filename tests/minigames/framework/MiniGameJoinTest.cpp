// The join of a mini-game on a recording server connection: "mj" with the def id and the
// parameters, the last loaded game kept, and the room manager's watchdog on a join that gets no
// answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "minigames/framework/MiniGameBase.h"
#include "support/client/NetHarness.h"
#include "world/RoomManager.h"

namespace {

class MiniGameJoinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RoomManager::ResetStatics();
    MiniGameBase::lastLoadMinigameID.clear();
    rooms_ = Engine::GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms_->InitInternal();
    game_ = std::make_shared<MiniGameDef>();
    game_->defID = "46100";
    game_->levelRef = "46110";
  }
  void TearDown() override {
    rooms_->DeinitInternal();
    Engine::Object::DestroyImmediate(rooms_->gameObject());
    RoomManager::ResetStatics();
    MiniGameBase::lastLoadMinigameID.clear();
  }
  size_t Logged(const std::string& text) { return net_.t().log().Count(text); }

  TestSupport::NetHarness net_;
  RoomManager* rooms_ = nullptr;
  std::shared_ptr<MiniGameDef> game_;
};

TEST_F(MiniGameJoinTest, AJoinWithoutAnswerShowsTheTimeoutTextAfterFifteenSeconds) {
  RoomManager::LoadMinigame(game_, {"easy", "3"});
  net_.t().Frames(1);
  EXPECT_EQ(net_.SentLines(), (std::vector<std::string>{"mj 46100 easy 3"}));
  EXPECT_EQ(MiniGameBase::lastLoadMinigameID, "46100");
  EXPECT_TRUE(rooms_->WatchdogRunning());

  net_.t().Frames(14 * 60);
  EXPECT_TRUE(rooms_->WatchdogRunning());
  EXPECT_EQ(Logged("Unable to find Localization defID: 32965"), 0u);
  net_.t().Frames(2 * 60);
  EXPECT_FALSE(rooms_->WatchdogRunning());
  // No localisation chart here: the popup's text lookup names the timeout text, once.
  EXPECT_EQ(Logged("Unable to find Localization defID: 32965"), 1u);
  net_.t().Frames(20 * 60);
  EXPECT_EQ(Logged("Unable to find Localization defID: 32965"), 1u);
  EXPECT_EQ(net_.SentLines().size(), 1u) << "the join is not sent again";
}

TEST_F(MiniGameJoinTest, ANullGameSendsNothing) {
  RoomManager::LoadMinigame(nullptr, {});
  net_.t().Frames(1);
  EXPECT_TRUE(net_.SentLines().empty());
  EXPECT_FALSE(rooms_->WatchdogRunning());
  EXPECT_EQ(Logged("inMiniGameDef is NULL"), 1u);
}

}  // namespace
