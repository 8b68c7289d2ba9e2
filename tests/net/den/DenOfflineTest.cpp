// A den item bought and recycled offline: the senders through the request entry to the fake
// server, whose replies come back through the router to the den handler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "data/defs/DenDefs.h"
#include "engine/GameObject.h"
#include "model/DenAccessoryInfo.h"
#include "model/ModelFixture.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/EventParams.h"
#include "net/requests/DenItemXtHandler.h"
#include "support/client/NetHarness.h"
#include "util/InvariantNumber.h"

namespace {

using Lines = std::vector<std::string>;

// Puts one lamp def, with a cost of 60 gems, where both the client's model and the fake server can
// find it, then logs in a player with 1000 gems. Much of this state is static, so TearDown has to
// take back what SetUp plants there, or it would leak into the next test.
class DenItemXtHandlerOfflineTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    net_.SetOnline(true, true);
    lamp_ = std::make_shared<DenAccessoryDef>();
    lamp_->defID = "801";
    lamp_->_cost = 60;
    lamp_->_currencyType = CurrencyType::Gems;
    lamp_->colorDefIDs = {{"c1", "c2", "c3", "c4"}};
    defs_["801"] = lamp_;
    traits_["801"] = {.kind = InventoryType::DenAccessory};
    // The hook captures the fixture, so TearDown clears it before the fixture goes away. An id
    // other than 801 gives null.
    FakeServerManager::itemDef = [this](InventoryType, const std::string& id) -> std::shared_ptr<BaseDef> {
      return id == "801" ? lamp_ : nullptr;
    };
    me_ = LogInAs("kid");
    UserInfo::Me::Gems = 1000;
    UserInfo::Me::MaxDenItems = 100;
    // All three events go into one list because the test compares their order as well as their
    // content. A currency update also carries its balance, so it is recorded as "Network.cu 940"
    // while the other two are recorded by event id alone.
    for (const char* key : {"Network.cu", "Network.dib", "Network.dir"})
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) {
                                                  std::string line = m.EventId();
                                                  if (const auto* cu = dynamic_cast<const Message*>(&m);
                                                      cu && line == "Network.cu")
                                                    line += " " + Invariant::ToString(cu->GetParam<int32_t>(
                                                                      EventParams::CurrencyBalance));
                                                  posts_.push_back(std::move(line));
                                                }));
  }
  void TearDown() override {
    FakeServerManager::itemDef = nullptr;
    UserInfo::Me::Gems = 0;
    UserInfo::Me::MaxDenItems = 0;
    UserInfo::Me::SetUser(nullptr);
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // The fake server answers one request per frame.
  void Frames(int count) {
    // The client's frame runs before the server's update in each pass. The test allows two passes
    // per request, so that a reply produced in the first can be handled in the second.
    for (int i = 0; i < count; ++i) {
      net_.t().Frames(1);
      net_.fakeServer().MUpdate();
    }
  }

  TestSupport::NetHarness net_{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<DenAccessoryDef> lamp_;
  std::shared_ptr<UserInfo> me_;
  Lines posts_;
};

// Buying takes 60 from 1000 and leaves 940; recycling gives back 18 and leaves 958. The expected
// lists also fix the order of events: the balance precedes the item event on a purchase and
// follows it on a recycle.
TEST_F(DenItemXtHandlerOfflineTest, ABoughtItemIsAddedThenRecycledWithItsBalances) {
  DenItemXtHandler::BuyDenAccessory("1", "801", 0);
  Frames(2);
  // An assertion rather than an expectation, because the next line indexes the first element.
  ASSERT_EQ(me_->denAccessories().size(), 1u) << log_.Dump();
  const auto bought = me_->denAccessories()[0];
  EXPECT_EQ(bought->def, lamp_);
  EXPECT_EQ(bought->color1DefID(), "c1");
  EXPECT_EQ(bought->userInfo(), me_);
  EXPECT_EQ(posts_, (Lines{"Network.cu 940", "Network.dib"}));

  EXPECT_EQ(UserInfo::Me::Gems, 940) << "the network manager applies the balance";
  DenItemXtHandler::RecycleDenAccessory(bought->invId);
  Frames(2);
  EXPECT_TRUE(me_->denAccessories().empty());
  // 940 gems + 0.3 x 60.
  EXPECT_EQ(posts_, (Lines{"Network.cu 940", "Network.dib", "Network.dir", "Network.cu 958"}));
}

}  // namespace
