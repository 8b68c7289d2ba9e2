// Gem awards over a real socket: the scripted game server on 127.0.0.1 issues a serial, and the
// waiting award goes out under it, mixed with the logged-in user id, as written on the wire.
#include <gtest/gtest.h>

#include <string>

#include "core/LoadingManager.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "net/connection/HMACUtils.h"
#include "net/requests/MinigameXtHandler.h"
#include "support/client/WireSession.h"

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
  }
  void TearDown() override {
    MinigameXtHandler::Init();
    HMACUtils::ResetForTesting();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }

  TestSupport::WireSession wire_{WireGemConstants()};
  ScriptedGameServer& server_ = wire_.server();
  LoadingManager* loading_ = nullptr;
};

TEST_F(MinigameWireTest, AServerSerialSendsTheWaitingAward) {
  ASSERT_TRUE(wire_.LogIn("me"));
  MinigameXtHandler::GiveGems(10, "500");
  MinigameXtHandler::SendMessage("500", {"throw", "5"});
  ASSERT_TRUE(wire_.Until([&] { return server_.Frames().size() >= 2; }));
  EXPECT_EQ(server_.Frames()[1], "%xt%o%mm%-1%500%throw%5%c2ln%");

  server_.Send("%xt%mg%-1%100%\0"s);
  ASSERT_TRUE(wire_.Until([&] { return server_.Frames().size() >= 3; }));
  // (7 * 2147483647 + 50 + 700) ^ 1 wraps negative; 5500 + 1300; 200 + 10 * 0xFFFFFFFF + 7 wraps to 197.
  EXPECT_EQ(server_.Frames()[2], "%xt%o%mg%-1%-2147482906%6800%197%");
  EXPECT_EQ(MinigameXtHandler::serialGems, -1);
  EXPECT_TRUE(MinigameXtHandler::gemQueue.empty());
}

}  // namespace
