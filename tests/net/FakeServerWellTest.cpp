// The offline fake server's wishing well and daily gifts: "wp" answers the completion of its
// setting (0.5 by default and for a setting that is no number); "gd" sets the gift's redeemed
// bit and answers the gift, and refuses a def it does not know.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/charts/DailyGiftChartData.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;
using Replies = std::vector<Fields>;

// A null completion leaves the setting out altogether, which is a different case from a setting
// with unusable text.
Engine::RuntimeOptions WellOptions(const char* completion) {
  Engine::RuntimeOptions options;
  if (completion) options.settings = {{"fakeServerWishingWell", completion}};
  return options;
}

// The harness takes its options when it is built, so the setting has to arrive through the
// constructor. TEST_F builds fixtures without arguments; hence the default here and one small
// subclass for each other value.
class FakeServerWellTest : public ::testing::Test {
 protected:
  explicit FakeServerWellTest(const char* completion = nullptr)
      : net_(false, 0.25, TestSupport::NetHarness::Server::Live, WellOptions(completion)) {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
    Xt::XtRouter::FindRoute("wp");  // the table is built first, then these routes replace its own
    for (const char* code : {"wp", "gd", "zs"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
  }
  ~FakeServerWellTest() override {
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  // Sends one request, lets a frame and an update pass, and returns the replies that came of it,
  // leaving the list empty for the next request.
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

class FakeServerWellSetTest : public FakeServerWellTest {
 protected:
  FakeServerWellSetTest() : FakeServerWellTest("1") {}
};
// The text "most" cannot be read as a number, so the server has to use its default.
class FakeServerWellGarbleTest : public FakeServerWellTest {
 protected:
  FakeServerWellGarbleTest() : FakeServerWellTest("most") {}
};

TEST_F(FakeServerWellTest, TheWellIsHalfwayByDefaultAndAGiftSetsItsBit) {
  EXPECT_EQ(Ask("wp"), (Replies{{"wp", "-1", "0.5"}}));

  // The server finds the gift through the chart's instance, so the chart must be registered before
  // "gd" is asked. The "wp" request above does without it.
  auto* chart = Engine::GameObject::Create("gifts")->AddComponent<DailyGiftChartData>();
  chart->SetInstance();
  auto gift = std::make_shared<DailyGiftDef>();
  gift->defID = "1005";
  gift->userVarRef = "900";
  // Bits count from 0, so bit 5 is 1 << 5 = 32, the value expected for variable 900 in the "zs"
  // reply; no other bit was set before.
  gift->userVarBit = 5;
  chart->CacheDef(gift);
  // Redeeming gives two replies in a fixed order: first the changed variable, then the gift's own
  // answer with 1 for success and the def id in its last field.
  const Replies redeemed = Ask("gd", {"1005"});
  ASSERT_EQ(redeemed.size(), 2u);
  EXPECT_EQ(redeemed[0], (Fields{"zs", "-1", "900", "32"}));
  ASSERT_EQ(redeemed[1].size(), 5u);
  EXPECT_EQ(redeemed[1][2], "1");
  EXPECT_EQ(redeemed[1][4], "1005");
  // The refusal is the only reply. No "zs" comes with it, so no variable change is announced for
  // an unknown gift.
  EXPECT_EQ(Ask("gd", {"4242"}), (Replies{{"gd", "-1", "0"}})) << "an unknown gift is refused";
}

TEST_F(FakeServerWellSetTest, TheSettingGivesTheCompletion) { EXPECT_EQ(Ask("wp"), (Replies{{"wp", "-1", "1"}})); }

TEST_F(FakeServerWellGarbleTest, ASettingThatIsNoNumberFallsBackToHalfway) {
  EXPECT_EQ(Ask("wp"), (Replies{{"wp", "-1", "0.5"}}));
}

}  // namespace
