// The offline fake server's phantom adventure: a tree harvested once a day for the tuning's seeds,
// the battle's spend, the paid revive with and without the coins, and the blob's challenge check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/charts/MiniGameChartData.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;

class FakeServerPhantomTest : public ::testing::Test {
 protected:
  FakeServerPhantomTest() : net_(false, 0.25, TestSupport::NetHarness::Server::Live) {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
    UserInfo::Me::PaintSeeds = 1;
    UserInfo::Me::PhantomCoins = 10;
    auto* games = Engine::GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games->SetInstance();
    auto def = std::make_shared<MiniGameDef>();
    def->defID = "52021";
    def->gameDataJson = R"({"seedsPerTree": 5})";
    games->CacheDef(def);
    Xt::XtRouter::FindRoute("mm");  // the table is built first, then these routes replace its own
    for (const char* code : {"mm", "cu"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
  }
  ~FakeServerPhantomTest() override {
    UserInfo::Me::PaintSeeds = 0;
    UserInfo::Me::PhantomCoins = 0;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  // One in-game message of the adventure (with a signature last), answered in the next update.
  std::vector<Fields> Ask(Fields fields) {
    fields.insert(fields.begin(), "52021");
    fields.push_back("signature");
    net_.fakeServer().MakeRequest("mm", std::move(fields), true, false, false);
    net_.t().Frames(1);
    net_.fakeServer().MUpdate();
    auto taken = std::move(replies_);
    replies_.clear();
    return taken;
  }

  TestSupport::NetHarness net_;
  std::vector<Fields> replies_;
};

TEST_F(FakeServerPhantomTest, ATreeGivesItsSeedsOnceADayAndABattleSpendsSeedsForCoins) {
  EXPECT_EQ(Ask({"harvest", "1454"}), (std::vector<Fields>{{"mm", "-1", "harvest", "1454"}, {"cu", "-1", "4", "6"}}));
  EXPECT_TRUE(Ask({"harvest", "1454"}).empty());
  EXPECT_EQ(net_.t().log().Count("Fake server: no paint-seed tree to harvest in level \"1454\" today"), 1u);
  UserInfo::Me::PaintSeeds = 6;
  EXPECT_EQ(Ask({"spend", "2", "27"}), (std::vector<Fields>{{"cu", "-1", "4", "4"}, {"cu", "-1", "3", "37"}}));
  EXPECT_EQ(Ask({"mGameChk"}), (std::vector<Fields>{{"mm", "-1", "mGame", "1", "1"}}));
}

TEST_F(FakeServerPhantomTest, ARevivePaysTheCostWhenTheCoinsCoverIt) {
  // No revive cost in the charts: 0, always affordable.
  EXPECT_EQ(Ask({"spendCoins"}), (std::vector<Fields>{{"mm", "-1", "spendCoins", "1"}, {"cu", "-1", "3", "10"}}));
}

}  // namespace
