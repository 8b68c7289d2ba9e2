// Trade requests and replies over a real socket: the scripted game server on 127.0.0.1 receives
// the signed trader request as written on the wire, and its fossil reply reaches the inventory
// through the connection manager's per-frame delivery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/DenAccessoryInfo.h"
#include "model/ModelFixture.h"
#include "net/connection/HMACUtils.h"
#include "net/connection/SmartFoxClient.h"
#include "net/requests/TradeXtHandler.h"
#include "support/client/WireSession.h"

namespace {

using namespace std::string_literals;

// Fixture for trade traffic over a real connection. wire_ is a member, so it is built before SetUp
// and destroyed after TearDown.
class TradeWireTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // Fixes the signature so that the whole signed frame can be compared as text; TearDown undoes
    // it because the setting is static and would reach other tests.
    HMACUtils::SetSignatureForTesting("c2ln");
    AddDef("200", {.kind = InventoryType::DenAccessory});
    me_ = LogInAs("me");
  }
  void TearDown() override {
    HMACUtils::ResetForTesting();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // A false result means the condition was never met, so callers wrap it in ASSERT_TRUE and stop
  // before reading data that did not come.
  bool Until(const std::function<bool()>& done) { return wire_.Until(done); }

  TestSupport::WireSession wire_;
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<UserInfo> me_;
};

TEST_F(TradeWireTest, ASignedTraderRequestGoesOutAndAFossilReplyComesIn) {
  auto fossil = std::make_shared<DenAccessoryInfo>(defs_["200"]);
  fossil->invId = 88;
  me_->AddDenAccessory(fossil);
  std::vector<std::string> defs;
  CoreMessageManager::AddListener<IMessage>(
      "FossilExchangeCompleteMessage", MessageCallback<IMessage>([&](IMessage& m) {
        defs.push_back(static_cast<FossilExchangeCompleteMessage&>(m).defID);
      }));
  ASSERT_TRUE(wire_.LogIn("me"));

  TradeXtHandler::DoNPCCoinExchange(31);
  // Logging in has already produced one frame, so the trader request is the second, at index 1.
  ASSERT_TRUE(Until([&] { return wire_.server().Frames().size() >= 2; }));
  EXPECT_EQ(wire_.server().Frames()[1], "%xt%o%tnt%-1%1%31%0%c2ln%");

  // The s suffix makes a std::string that keeps the closing zero byte, which ends the message on
  // the wire. A plain literal would lose it when converted.
  wire_.server().Send("%xt%fex%-1%456%9%88%\0"s);
  // Delivery happens as frames run, so the test must keep them going until the listener has stored
  // the def id; the inventory is checked only after that.
  ASSERT_TRUE(Until([&] { return !defs.empty(); }));
  EXPECT_EQ(defs, std::vector<std::string>{"456"});
  EXPECT_TRUE(me_->denAccessories().empty());
}

}  // namespace
