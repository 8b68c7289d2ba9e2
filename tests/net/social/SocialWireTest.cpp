// Buddy and chat traffic over a real socket: the scripted game server on 127.0.0.1 receives a
// buddy request as written on the wire, and its buddy list and relayed chat reach the buddy
// table and the bus through the connection manager's per-frame delivery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/ModelFixture.h"
#include "net/connection/SmartFoxClient.h"
#include "net/replies/social/ChatMessages.h"
#include "net/requests/BuddyXtHandler.h"
#include "social/BuddyManager.h"
#include "support/FrameWaits.h"
#include "support/ScriptedGameServer.h"
#include "support/client/NetHarness.h"
#include "world/AvatarManager.h"

namespace {

using namespace std::string_literals;

class SocialWireTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    BuddyManager::Clear();
    LogInAs("me");
    environment_.sfsURL = "127.0.0.1";
    environment_.sfsPort = server_.port();
    net_.network().SetConfig(environment_);
    server_.Answer("<msg t='sys'><body action='rndK' r='-1'></body></msg>",
                   "<msg t='sys'><body action='rndK' r='-1'><k>key1</k></body></msg>\0"s);
  }
  void TearDown() override {
    RealServerManager::onLoginParamsReceived = nullptr;
    AvatarManager::ClearRegistry();
    BuddyManager::Clear();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  bool Until(const std::function<bool()>& done) {
    return RunFramesUntil(net_.t(), [&] {
      net_.server().MUpdate();
      return done();
    });
  }

  ScriptedGameServer server_;
  KVRTServerEnvironment environment_;  // the network manager keeps a pointer to it
  TestSupport::NetHarness net_{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  LoadingManager* loading_ = nullptr;
};

TEST_F(SocialWireTest, ABuddyRequestGoesOutAndTheBuddyListAndChatComeIn) {
  auto* bo = Engine::GameObject::Create("AvatarBo")->AddComponent<ActorBase>();
  bo->userInfo = UserInfo::Create("bo", UserNameStatus::Moderated, 12);
  bo->userInfo->CurrentAvInfo = AvatarInfo::CreateEmptyAvatarInfo("Bo");
  AvatarManager::Register(bo);
  std::vector<std::string> chats;
  CoreMessageManager::AddListener<IMessage>("Network.uct", MessageCallback<IMessage>([&](IMessage& m) {
                                              const auto& chat = static_cast<ChatTypedMessage&>(m);
                                              chats.push_back(chat.GetTag() + ": " + chat.TypedMessage);
                                            }));
  RealServerManager::onLoginParamsReceived = [](const std::string&) {};
  net_.server().Connect();
  ASSERT_TRUE(Until([&] { return net_.server().IsConnected(); }));
  server_.Send(R"({"t":"xt","b":{"o":{"_cmd":"login","status":1,"params":{"userId":7,"userName":"me"}}}})"s + '\0');
  ASSERT_TRUE(Until([&] { return net_.server().IsLoggedIn(); }));

  BuddyXtHandler::RequestBuddyAdd("pip");
  ASSERT_TRUE(Until([&] { return server_.Frames().size() >= 2; }));
  EXPECT_EQ(server_.Frames()[1], "%xt%o%ba%-1%pip%");

  server_.Send("%xt%bul%-1%1%pip%2%Pip%5000000000%2%300026%0%\0"s);
  server_.Send("%xt%uc%1%7%go @12%15%\0"s);
  ASSERT_TRUE(Until([&] { return !chats.empty(); }));
  EXPECT_TRUE(BuddyManager::IsBuddy("pip"));
  EXPECT_EQ(chats, std::vector<std::string>{"7: go @Bo"});
}

}  // namespace
