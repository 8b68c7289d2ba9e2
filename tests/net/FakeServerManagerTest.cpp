#include "net/connection/FakeServerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GlobalSettingsEnums.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "data/defs/LevelDef.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;

class FakeServerManagerTest : public ::testing::Test {
 protected:
  FakeServerManagerTest() {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    auto me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me);
    Xt::XtRouter::FindRoute("uc");  // the table is built first, then these routes replace its own
    for (const char* code : {"uc", "rj", "au", "ap"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
  }
  ~FakeServerManagerTest() override {
    UserInfo::Me::SetUser(nullptr);
    FakeServerManager::levelByName = nullptr;
  }
  FakeServerManager& fake() { return net_.fakeServer(); }
  void Frame() {
    net_.t().Frames(1);
    fake().MUpdate();
  }

  TestSupport::NetHarness net_{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  std::vector<Fields> replies_;
};

TEST_F(FakeServerManagerTest, ConnectReportsSuccessInTheNextUpdate) {
  std::vector<bool> connected;
  MessageCallback<Message> onConnected([&](Message& m) { connected.push_back(m.GetParam<bool>("success")); });
  CoreMessageManager::AddListener("Network.OnSfsConnected", onConnected);
  fake().Connect();
  EXPECT_TRUE(NetworkManager::IsConnected());
  EXPECT_TRUE(connected.empty());
  Frame();
  EXPECT_EQ(connected, std::vector<bool>{true});
  CoreMessageManager::RemoveListener("Network.OnSfsConnected", onConnected);
}

TEST_F(FakeServerManagerTest, LogInAnswerReachesTheJsonLogInStep) {
  std::string params;
  RealServerManager::onLoginParamsReceived = [&](const std::string& p) { params = p; };
  fake().Login("kid", "unused");
  RealServerManager::onLoginParamsReceived = nullptr;
  EXPECT_TRUE(fake().isLoggedIn);
  const nlohmann::json p = nlohmann::json::parse(params);
  EXPECT_EQ(p["dbUserId"], 300026);
  EXPECT_EQ(p["sessionId"], 69);
  EXPECT_EQ(p["userId"], 42);
  EXPECT_EQ(p["userName"], "kid");
  EXPECT_EQ(p["recyclePercentage"].dump(), "0.300000011920929");
  EXPECT_EQ(p["unlockedAvatars"], "19752|25852|2|16954|2032|2035|2033|2034");
  EXPECT_GT(p["velmoraTime"].get<int64_t>(), 378'000'000);  // after 2027 begins, counted from 2015
}

TEST_F(FakeServerManagerTest, AnswersOneRequestPerLaterFrame) {
  fake().SendMessage("hi%0", -2, -1);
  fake().MakeRequest("au", {"1", "12.35", "0", "-7.5", "90"}, true, false, false);
  fake().MakeRequest("zz", {}, true, false, false);  // unknown: dropped
  fake().MUpdate();
  EXPECT_TRUE(replies_.empty()) << "nothing in the frame of the request";
  Frame();
  EXPECT_EQ(replies_, (std::vector<Fields>{{"uc", "1", "42", "hi", "0", "0"}}));
  Frame();
  ASSERT_EQ(replies_.size(), 2u);
  EXPECT_EQ(replies_[1], (Fields{"au", "1", "1", "42", "1", "1", "12.35", "0", "-7.5", "90"}));
  Frame();
  EXPECT_EQ(fake().QueuedCount(), 0u);
  EXPECT_EQ(replies_.size(), 2u);
}

TEST_F(FakeServerManagerTest, RoomJoinLooksTheLevelUpByItsPath) {
  std::vector<std::string> looked;
  FakeServerManager::levelByName = [&](const std::string& name) {
    looked.push_back(name);
    auto def = std::make_shared<LevelDef>();
    def->defID = "1001";
    def->localizedNameID = "8800";
    return def;
  };
  UserInfo::Me::AvatarInvId = 3;
  fake().MakeRequest("rj", {"den.1#2"}, true, false, false);
  Frame();
  EXPECT_EQ(looked, std::vector<std::string>{"den/1"});
  EXPECT_EQ(replies_, (std::vector<Fields>{{"rj", "0", "1", "den.1#2", "1001", "1", "kid's Den", "8800", "3", "0"}}));
  UserInfo::Me::AvatarInvId = 0;
}

TEST_F(FakeServerManagerTest, NothingOnProduction) {
  net_.network().serverTier = ServerTier::PROD;
  fake().Connect();
  fake().MakeRequest("au", {}, true, false, false);
  Frame();
  Frame();
  EXPECT_FALSE(fake().isConnected);
  EXPECT_TRUE(replies_.empty());
}

}  // namespace
