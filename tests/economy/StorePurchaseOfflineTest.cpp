// One item bought through the store service on the fake server: the purchase goes out as the
// clothing buy, and the fake server's answer comes back through the router, is posted as
// "Network.ib" with the new item's inventory id and sets the balance. (Adding the record to the
// inventory is the store item popup's step on that message.)
#include "economy/StoreManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "engine/GameObject.h"
#include "core/messaging/CoreMessageManager.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "model/ModelFixture.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "support/client/NetHarness.h"

namespace {

class StorePurchaseOfflineTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    net_.SetOnline(true, true);
    hat_ = std::make_shared<AvatarAccessoryDef>();
    hat_->defID = "701";
    hat_->_currencyType = CurrencyType::Gems;
    hat_->OverridePriceForUI(250);
    hat_->colorDefIDs = {{"c1", "c2", "c3", "c4"}};
    defs_["701"] = hat_;
    traits_["701"] = {.kind = InventoryType::AvatarAccessory, .colorSets = {{"c1", "c2", "c3", "c4"}}};
    FakeServerManager::itemDef = [this](InventoryType, const std::string& id) -> std::shared_ptr<BaseDef> {
      return id == "701" ? hat_ : nullptr;
    };
    me_ = LogInAs("kid");
    UserInfo::Me::Gems = 1000;
    UserInfo::Me::MaxClothingItems = 100;
  }
  void TearDown() override {
    FakeServerManager::itemDef = nullptr;
    UserInfo::Me::Gems = 0;
    UserInfo::Me::MaxClothingItems = 0;
    UserInfo::Me::SetUser(nullptr);
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      net_.t().Frames(1);
      net_.fakeServer().MUpdate();
    }
  }

  TestSupport::NetHarness net_{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<AvatarAccessoryDef> hat_;
  std::shared_ptr<UserInfo> me_;
};

TEST_F(StorePurchaseOfflineTest, TheFakeServersAnswerSetsTheBalanceAndAddsTheItem) {
  int completed = 0;
  StoreManager::PurchaseItem(hat_, "81302", 0, [&completed] { ++completed; });
  EXPECT_EQ(completed, 1);
  std::vector<int32_t> bought;
  CoreMessageManager::AddListener<IMessage>("Network.ib", MessageCallback<IMessage>([&bought](IMessage& m) {
                                              const auto& buy = static_cast<ClothingBuyMessage&>(m);
                                              if (buy.Success()) bought.push_back(buy.InventoryID());
                                            }));
  Frames(3);
  EXPECT_EQ(UserInfo::Me::Gems, 750) << log_.Dump();
  ASSERT_EQ(bought.size(), 1u) << log_.Dump();
  EXPECT_GT(bought[0], 0);

  // One that the balance does not cover sends nothing.
  UserInfo::Me::Gems = 100;
  StoreManager::PurchaseItem(hat_, "81302", 0, [&completed] { ++completed; });
  Frames(3);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(bought.size(), 1u);
  EXPECT_EQ(UserInfo::Me::Gems, 100);
}

}  // namespace
