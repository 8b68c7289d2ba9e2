// The offline fake server's paint-seed trees: "rpta" answers ripe until the level's tree is
// harvested; "rptu" harvests it once, raising the paint-seed balance by global "52754" ("cu"),
// and a second use, or one naming no level, is refused unanswered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/charts/GlobalChartData.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;
using Replies = std::vector<Fields>;

class FakeServerPaintTreeTest : public ::testing::Test {
 protected:
  FakeServerPaintTreeTest() : net_(false, 0.25, TestSupport::NetHarness::Server::Live) {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
    UserInfo::Me::PaintSeeds = 3;
    Xt::XtRouter::FindRoute("rpta");  // the table is built first, then these routes replace its own
    for (const char* code : {"rpta", "cu"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
    auto* globals = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals->SetInstance();
    auto amount = std::make_shared<GlobalDef>();
    amount->defID = "52754";
    amount->intValue = 25;
    globals->CacheDef(amount);
  }
  ~FakeServerPaintTreeTest() override {
    UserInfo::Me::PaintSeeds = 0;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  Replies Ask(const std::string& code, Fields params = {}) {
    net_.fakeServer().MakeRequest(code, std::move(params), true, false, false);
    net_.t().Frames(1);
    net_.fakeServer().MUpdate();
    Replies taken = std::move(replies_);
    replies_.clear();
    return taken;
  }

  TestSupport::NetHarness net_;
  Replies replies_;
};

TEST_F(FakeServerPaintTreeTest, ALevelsTreeIsRipeUntilItIsHarvestedOnce) {
  EXPECT_EQ(Ask("rpta", {"1468"}), (Replies{{"rpta", "-1", "1"}}));
  EXPECT_EQ(Ask("rptu", {"1468"}), (Replies{{"cu", "-1", "4", "28"}}));
  EXPECT_EQ(Ask("rpta", {"1468"}), (Replies{{"rpta", "-1", "0"}}));
  EXPECT_EQ(Ask("rptu", {"1468"}), Replies{}) << "a second harvest is refused";
  EXPECT_EQ(Ask("rptu", {}), Replies{}) << "no level named";
  EXPECT_EQ(Ask("rpta", {"1446"}), (Replies{{"rpta", "-1", "1"}})) << "another level's tree is its own";
}

}  // namespace
