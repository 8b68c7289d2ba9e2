// The trade service with the recording server: what each of the player's steps sends in each
// state, one close message per close, failures closing with the right text, the windows it
// sets up, inventory room by item type, and steps that find no trade changing nothing.
#include "social/TradeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "model/UserInfoMe.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "net/replies/trade/TradeMessages.h"
#include "support/client/NetHarness.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_Trade_Success.h"
#include "ui/trading/UI_Window_Trade_Trade2.h"

namespace {

using Lines = std::vector<std::string>;

class TradeManagerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    TradeManager::Reset();
    UI_Window_Trade_Success::opened.clear();
    LogInAs("me");
    bo_ = UserInfo::Create("Bo", UserNameStatus::Moderated, 22);
    CoreMessageManager::AddListener<IMessage>("TradeCloseMessage",
                                              MessageCallback<IMessage>([this](IMessage&) { ++closes_; }));
  }
  void TearDown() override {
    TradeManager::Reset();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  Lines SentCommands() const {
    Lines out;
    for (const auto& r : const_cast<TestSupport::NetHarness&>(net_).Sent())
      if (r.command.rfind("t", 0) == 0) out.push_back(r.command);
    return out;
  }
  void TradeIn(TradeState state, bool iInitiated = true) {
    TradeManager::currentTrade = std::make_shared<TradeInfo>();
    TradeManager::currentTrade->state = state;
    TradeManager::currentTrade->iInitiated = iInitiated;
    TradeManager::currentTrade->otherUser = bo_;
  }
  static std::shared_ptr<TradeItem> Item(TradeItemType type, int32_t invId) {
    auto info = std::make_shared<PurchasedItemInfo>();
    info->invId = invId;
    return std::make_shared<TradeItem>(type, info);
  }
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<UserInfo> bo_;
  int closes_ = 0;
};

TEST_F(TradeManagerTest, ExitTradeSendsByStateAndPostsOneCloseMessage) {
  TradeManager::ExitTrade();
  EXPECT_TRUE(SentCommands().empty());
  EXPECT_EQ(closes_, 0) << "no trade: nothing sent, nothing posted";

  struct Case {
    TradeState state;
    const char* sent;
  } cases[] = {{TradeState::Requested, "tir"}, {TradeState::Requesting, "tic"},
               {TradeState::Trading, "tx"},    {TradeState::Confirming, "tx"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    net_.Sent().clear();
    closes_ = 0;
    TradeIn(c.state);
    TradeManager::RejectTradeConfirmation();
    EXPECT_EQ(SentCommands(), Lines{c.sent});
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(TradeManager::isTrading());
  }
}

TEST_F(TradeManagerTest, ARequestRunsToTheSummaryAndCompletion) {
  const auto mine = Item(TradeItemType::DenAccessory, 77);
  TradeManager::InitiateTrade(bo_, {}, true, {mine});
  ASSERT_TRUE(TradeManager::isTrading());
  EXPECT_EQ(TradeManager::currentTrade->state, TradeState::Requesting);
  EXPECT_TRUE(TradeManager::currentTrade->iInitiated);
  EXPECT_TRUE(TradeManager::currentTrade->noTradeChat);
  ASSERT_EQ(SentCommands(), Lines{"ti"});
  EXPECT_EQ(net_.Sent().back().parameters, (Lines{"Bo", "0", "1", "1", "0", "77"}));

  Arrive("tia%-1%Bo%2%22");
  EXPECT_EQ(TradeManager::currentTrade->state, TradeState::Trading);
  EXPECT_EQ(log_.Count("Live trade with Bo (refresh)"), 1u) << log_.Dump();

  const auto extra = Item(TradeItemType::DenAccessory, 78);
  TradeManager::AddItemToMyTrade(extra);
  TradeManager::RemoveItemFromMyTrade(mine);
  EXPECT_EQ(TradeManager::currentTrade->myItems, (std::vector<std::shared_ptr<TradeItem>>{extra}));
  EXPECT_EQ(net_.Sent().back().parameters, (Lines{"77", "1", "0"}));

  Arrive("tr%-1%1%1%Bo%x");
  EXPECT_TRUE(TradeManager::currentTrade->theyAreReady);
  EXPECT_FALSE(TradeManager::currentTrade->iAmReady) << "the partner's ready sets only theirs";
  Arrive("tr%-1%1%1%me");
  EXPECT_EQ(TradeManager::currentTrade->state, TradeState::Confirming);
  EXPECT_EQ(log_.Count("Trade: both players are ready"), 1u) << log_.Dump();
  Arrive("trr%-1%");
  EXPECT_FALSE(TradeManager::currentTrade->iAmReady);
  EXPECT_EQ(TradeManager::currentTrade->state, TradeState::Confirming) << "a rejection keeps the state";

  Arrive("tc%-1%0%0");
  EXPECT_FALSE(TradeManager::isTrading());
  EXPECT_EQ(UI_Window_Trade_Success::opened.size(), 1u);
  EXPECT_EQ(closes_, 1);
}

TEST_F(TradeManagerTest, FailuresCloseWithTheirTextAndStepsWithoutATradeChangeNothing) {
  struct Case {
    TradeFailureType reason;
    bool current;
    bool iInitiated;
    const char* text;
  } cases[] = {
      {TradeFailureType::Success, true, true, ""},
      {TradeFailureType::Unknown, true, true, ""},
      {TradeFailureType::Canceled, true, true, "3123"},
      {TradeFailureType::Canceled, false, true, "60148"},
      {TradeFailureType::SenderInventoryFull, true, true, "3121"},
      {TradeFailureType::SenderInventoryFull, true, false, "60111"},
      {TradeFailureType::RecipientInventoryFull, true, true, "60111"},
      {TradeFailureType::RecipientInventoryFull, true, false, "3121"},
      {TradeFailureType::UserBusy, true, true, "3122"},
      {TradeFailureType::ItemNotAvailable, true, true, "3125"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.reason)) + (c.current ? " current" : " none"));
    TradeManager::Reset();
    if (c.current) TradeIn(TradeState::Trading, c.iInitiated);
    EXPECT_EQ(TradeManager::FailureTextId(c.reason), c.text);
  }
  TradeIn(TradeState::Trading);
  closes_ = 0;
  Arrive("trf%-1%0");
  EXPECT_FALSE(TradeManager::isTrading());
  EXPECT_EQ(closes_, 1);

  // With no trade: nothing is touched and nothing is sent.
  net_.Sent().clear();
  Arrive("tia%-1%Bo%2%22");
  Arrive("tr%-1%1%1%Bo%x");
  Arrive("trr%-1%");
  Arrive("tu%-1%1%me%0");
  TradeManager::AcceptTradeInitiate();
  TradeManager::AddItemToMyTrade(Item(TradeItemType::Pet, 5));
  TradeManager::RemoveItemFromMyTrade(Item(TradeItemType::Pet, 5));
  EXPECT_FALSE(TradeManager::isTrading());
  EXPECT_TRUE(SentCommands().empty());
  EXPECT_FALSE(log_.Contains("Live trade with"));
}

TEST_F(TradeManagerTest, InventoryRoomIsCheckedForTheNetGainOfEachType) {
  EXPECT_TRUE(TradeManager::HasInventorySpaceForTrade()) << "no trade";
  TradeIn(TradeState::Trading);
  // No den storage left: two given and three received need one more place.
  const int32_t keep = UserInfo::Me::MaxDenItems;
  UserInfo::Me::MaxDenItems = 0;
  auto& trade = *TradeManager::currentTrade;
  trade.myItems = {Item(TradeItemType::DenAccessory, 1), Item(TradeItemType::DenAccessory, 2)};
  trade.theirItems = {Item(TradeItemType::DenAccessory, 3), Item(TradeItemType::DenAccessory, 4),
                      Item(TradeItemType::DenAccessory, 5)};
  EXPECT_FALSE(TradeManager::HasInventorySpaceForTrade());
  trade.myItems.push_back(Item(TradeItemType::DenAccessory, 6));
  EXPECT_TRUE(TradeManager::HasInventorySpaceForTrade()) << "three given, three received";
  UserInfo::Me::MaxDenItems = keep;
}

}  // namespace
