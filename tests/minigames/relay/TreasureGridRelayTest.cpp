// A treasure-grid puzzle on the scripted relay server: the client (a live network manager)
// chooses difficulty 3, opens three phantom boxes to "ook", continues with three new keys, opens
// the gem box and the chest box to "gf" solved, taps the presented chest and reaches the summary
// on "aco"; the relay's record holds every request in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/GlobalDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/relay/RelayMatch.h"
#include "minigames/treasuregrid/TreasureHuntChest.h"
#include "minigames/treasuregrid/TreasureHuntInputHandler.h"
#include "minigames/treasuregrid/TreasureHuntKey.h"
#include "minigames/treasuregrid/TreasureHunts_UI_Manager.h"
#include "minigames/treasuregrid/TreasureHuntsGame.h"
#include "minigames/treasuregrid/TreasureHuntsGrid.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"

namespace MiniGames::TreasureHunts {
namespace {

using Fields = std::vector<std::string>;

// The base that `RelayMatch` is built on here: it reaches the client through the member `net_`, so
// that name must stay. The loading manager is initialised in the constructor and taken down in the
// destructor, around each test.
class TreasureRelayRig : public ::testing::Test {
 protected:
  TreasureRelayRig() : net_(false, 1.0 / 16.0, TestSupport::NetHarness::Server::Live) {
    // With a loading manager no room is loading: the router delivers the replies at once.
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
  }
  ~TreasureRelayRig() override { loading_->DeinitInternal(); }
  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
};

class TreasureGridRelayTest : public RelayMatch<TreasureRelayRig> {
 protected:
  TreasureGridRelayTest() : RelayMatch(ScriptedRelayServer::Game::TreasureGrid) {}
  // Frames already run during log-in, before `MakeGame` has set `game_`, so the null check is
  // needed.
  void StepGame() override {
    if (game_) game_->MUpdate();
  }
  static Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* c = Engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    return c;
  }
  // The globals come first, so that the settings are in place when the game starts. The tree hangs
  // under an inactive root until its references are set; then the root is activated and awake and
  // start are called by hand, with later updates coming from `StepGame`.
  void MakeGame() {
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    auto settings = std::make_shared<GlobalDef>();
    settings->defID = "81196";
    // Difficulty is the index into this list: 3 picks the last entry, and its size 7 appears
    // nowhere else, so the `GridSize` check shows that the right entry was read.
    settings->stringValue = R"({"settings":[{"gridSize":5},{"gridSize":5},{"gridSize":9},{"gridSize":7,"prizeCount":1}]})";
    globals_->CacheDef(settings);
    Engine::GameObject* root = Engine::GameObject::Create("TreasureGrid");
    root->SetActive(false);
    game_ = root->AddComponent<TreasureHuntsGame>();
    game_->miniGameID = "88100";
    Engine::GameObject* board = Child("Grid", root);
    grid_ = board->AddComponent<TreasureHuntsGrid>();
    grid_->gridHolder = Child("Holder", board)->transform();
    game_->grid = grid_;
    game_->inputHandler = Child("Input", root)->AddComponent<TreasureHuntInputHandler>();
    Child("GemCounter", root)->AddComponent<TreasureHuntGemCounter>();
    ui_ = Child("UI", root)->AddComponent<TreasureHunts_UI_Manager>();
    game_->uiManager = ui_;
    for (int i = 0; i < 3; ++i) game_->keys.emplace_back(Child("Key", root)->AddComponent<TreasureHuntKey>());
    ::MiniGameBase::lastLoadMinigameID = "88100";
    root->SetActive(true);
    game_->MAwake();
    game_->MStart();
  }
  // These are statics that outlive the fixture; left set, they would carry the gems, the user and
  // the registry into the next test.
  void TearDown() override {
    ::MiniGameBase::lastLoadMinigameID.clear();
    UserInfo::Me::Gems = 0;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  // Waits `seconds` of client frames.
  void Wait(double seconds) {
    // The fraction is cut off: 3.2 s gives 51.2, so `count` is 51 and the condition first holds on
    // its 52nd check.
    int frames = 0;
    const int count = static_cast<int>(seconds * 16);
    Until([&] { return ++frames > count; });
  }
  // Column comes before row, as in the "cs" requests: `Open(2, 0)` is recorded as {"cs", "2",
  // "0"}.
  void Open(int32_t column, int32_t row) { grid_->GetLockBox(column, row)->Interact(); }

  GlobalChartData* globals_ = nullptr;
  TreasureHuntsGame* game_ = nullptr;
  TreasureHuntsGrid* grid_ = nullptr;
  TreasureHunts_UI_Manager* ui_ = nullptr;
};

TEST_F(TreasureGridRelayTest, APuzzleRunsOutOfKeysContinuesAndIsSolvedThroughItsChest) {
  relay_.SetDungeonScript(ScriptedRelayServer::TreasureGridRun());
  ASSERT_NO_FATAL_FAILURE(ClientLogsIn());
  UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));  // not a member: multiplier 1
  UserInfo::Me::Gems = 100;
  MakeGame();
  // The "ce" request at the head of the record goes out from the game's own start and frames; no
  // call here sends it.
  ASSERT_TRUE(Until([&] { return ui_->energy == 5; })) << net_.t().log().Dump();
  ui_->btn_SelectDifficulty(3);
  ASSERT_TRUE(Until([&] { return game_->GameStarted(); })) << net_.t().log().Dump();
  EXPECT_EQ(grid_->GridSize(), 7);
  // Each box is waited for before the next is touched, which keeps the requests in a known order.
  // Three boxes use up the three keys, so the count below is 0.
  for (int32_t column : {2, 3, 4}) {
    Open(column, 0);
    ASSERT_TRUE(Until([&] { return grid_->GetLockBox(column, 0)->Opened(); }));
  }
  ASSERT_TRUE(Until([&] { return TreasureHuntsGame::GamePaused(); }));
  EXPECT_EQ(game_->KeyCount(), 0);
  Wait(3.2);
  // The new keys are there at once, with no wait for a reply; the answer is also what puts {"cr",
  // "True"} in the record.
  game_->AnswerOutOfKeys("btn_yes");
  EXPECT_EQ(game_->KeyCount(), 3);
  EXPECT_FALSE(TreasureHuntsGame::GamePaused());
  Open(0, 0);
  ASSERT_TRUE(Until([&] { return grid_->GetLockBox(0, 0)->Opened(); }));
  Open(1, 1);
  ASSERT_TRUE(Until([&] { return !game_->GameStarted(); }));
  EXPECT_TRUE(game_->Chests()[0]->ChestFound());
  // Three keys of 10 gems from 1 s on, the chest touchable 3.5 + 0.3 + 2 s after "gf".
  ASSERT_TRUE(Until([&] { return game_->Chests()[0]->touchable; })) << net_.t().log().Dump();
  // 30 of these are the three keys' gems, 10 each, and 5 were earned besides.
  EXPECT_EQ(TreasureHuntGemCounter::GemsEarned(), 35);
  game_->Chests()[0]->Tap();
  // A value from 0 up counts as shown, so a summary without gems would end the wait too. Here it
  // is 60, 25 more than before the tap, and the balance is 100 + 60 = 160.
  ASSERT_TRUE(Until([&] { return ui_->summaryGems >= 0; })) << net_.t().log().Dump();
  EXPECT_EQ(ui_->summaryGems, 60);
  EXPECT_EQ(UserInfo::Me::Gems, 160);
  EXPECT_EQ(relay_.DungeonStepsLeft(), 0u);
  EXPECT_EQ(relay_.InGame(0), (std::vector<Fields>{{"ce"},
                                                   {"gs", "3"},
                                                   {"cs", "2", "0"},
                                                   {"cs", "3", "0"},
                                                   {"cs", "4", "0"},
                                                   {"cr", "True"},
                                                   {"cs", "0", "0"},
                                                   {"cs", "1", "1"},
                                                   {"oc", "1"}}));
  EXPECT_FALSE(net_.t().log().Contains("Treasure grid \"")) << "every scripted reply reads";
}

}  // namespace
}  // namespace MiniGames::TreasureHunts
