// Gem awards over a real socket: the scripted game server on 127.0.0.1 issues a serial, and the
// waiting award goes out under it, mixed with the logged-in user id, as written on the wire.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/LoadingManager.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "net/connection/HMACUtils.h"
#include "net/requests/MinigameXtHandler.h"
#include "support/FrameWaits.h"
#include "support/ScriptedGameServer.h"
#include "support/client/NetHarness.h"

namespace {

using namespace std::string_literals;

Engine::RuntimeOptions WireGemConstants() {
  Engine::RuntimeOptions options;
  options.settings = {{"mg.first", "2147483647,5,7,1"}, {"mg.second", "11,13,0"}, {"mg.third", "2,4294967295,1,0"}};
  return options;
}

class MinigameWireTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    HMACUtils::SetSignatureForTesting("c2ln");
    MinigameXtHandler::Init();
    LogInAs("me");
    environment_.sfsURL = "127.0.0.1";
    environment_.sfsPort = server_.port();
    net_.network().SetConfig(environment_);
    server_.Answer("<msg t='sys'><body action='rndK' r='-1'></body></msg>",
                   "<msg t='sys'><body action='rndK' r='-1'><k>key1</k></body></msg>\0"s);
  }
  void TearDown() override {
    MinigameXtHandler::Init();
    RealServerManager::onLoginParamsReceived = nullptr;
    HMACUtils::ResetForTesting();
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
  TestSupport::NetHarness net_{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live, WireGemConstants()};
  LoadingManager* loading_ = nullptr;
};

TEST_F(MinigameWireTest, AServerSerialSendsTheWaitingAward) {
  RealServerManager::onLoginParamsReceived = [](const std::string&) {};
  net_.server().Connect();
  ASSERT_TRUE(Until([&] { return net_.server().IsConnected(); }));
  server_.Send(R"({"t":"xt","b":{"o":{"_cmd":"login","status":1,"params":{"userId":7,"userName":"me"}}}})"s + '\0');
  ASSERT_TRUE(Until([&] { return net_.server().IsLoggedIn(); }));

  MinigameXtHandler::GiveGems(10, "500");
  MinigameXtHandler::SendMessage("500", {"throw", "5"});
  ASSERT_TRUE(Until([&] { return server_.Frames().size() >= 2; }));
  EXPECT_EQ(server_.Frames()[1], "%xt%o%mm%-1%500%throw%5%c2ln%");

  server_.Send("%xt%mg%-1%100%\0"s);
  ASSERT_TRUE(Until([&] { return server_.Frames().size() >= 3; }));
  // (7 * 2147483647 + 50 + 700) ^ 1 wraps negative; 5500 + 1300; 200 + 10 * 0xFFFFFFFF + 7 wraps to 197.
  EXPECT_EQ(server_.Frames()[2], "%xt%o%mg%-1%-2147482906%6800%197%");
  EXPECT_EQ(MinigameXtHandler::serialGems, -1);
  EXPECT_TRUE(MinigameXtHandler::gemQueue.empty());
}

}  // namespace
