// The trade service with the recording server: what each of the player's steps sends in each
// state, one close message per close, failures closing with the right text, the windows it
// sets up, inventory room by item type, and steps that find no trade changing nothing.
#include "social/TradeManager.h"

#include <gtest/gtest.h>

#include <functional>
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
#include "model/DenAccessoryInfo.h"
#include "support/client/NetHarness.h"
#include "support/client/WireSession.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_Trade_Success.h"
#include "ui/trading/UI_Window_Trade_Trade2.h"

namespace {

using Lines = std::vector<std::string>;

// The trade state is static, so these tests put a trade straight into TradeManager or drive it
// with server lines, then check three things: what was sent, which state is left, and how many
// close messages were heard.
class TradeManagerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    TradeManager::Reset();
    // The list of opened success windows is static as well; without clearing it, the count of one
    // window after a completion would include those of earlier tests.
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
  // Keeps just the commands that begin with "t", so requests of other services cannot disturb the
  // comparison. The cast is needed because the recorder's Sent() is not const; the record itself
  // is not emptied here.
  Lines SentCommands() const {
    Lines out;
    for (const auto& r : const_cast<TestSupport::NetHarness&>(net_).Sent())
      if (r.command.rfind("t", 0) == 0) out.push_back(r.command);
    return out;
  }
  // Puts a trade with Bo directly into the wanted state, without a request to the server. Both
  // item lists start empty.
  void TradeIn(TradeState state, bool iInitiated = true) {
    TradeManager::currentTrade = std::make_shared<TradeInfo>();
    TradeManager::currentTrade->state = state;
    TradeManager::currentTrade->iInitiated = iInitiated;
    TradeManager::currentTrade->otherUser = bo_;
  }
  // A trade item with nothing but an inventory id set, which is enough for the messages and
  // look-ups used here.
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

  // The command depends on how far the trade has come: an incoming request is refused with "tir",
  // an own request is withdrawn with "tic", and a trade under way is left with "tx".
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
    // Rejecting goes through the same choice by state as leaving does, so it also ends the trade
    // and posts one close message, not two.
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
  // After the name come the number of showcase items asked for (0), the flag for no trade chat
  // (1), the number of items offered (1), then the inventory type (0) and the id (77).
  EXPECT_EQ(net_.Sent().back().parameters, (Lines{"Bo", "0", "1", "1", "0", "77"}));

  // The partner's acceptance moves the trade from Requesting to Trading. The log line checked
  // below stands for the refresh of the trade window.
  Arrive("tia%-1%Bo%2%22");
  EXPECT_EQ(TradeManager::currentTrade->state, TradeState::Trading);
  EXPECT_EQ(log_.Count("Trade: live trade with Bo (refresh)"), 1u) << log_.Dump();

  const auto extra = Item(TradeItemType::DenAccessory, 78);
  // Item 77 has been in the trade since the request. Adding 78 before taking 77 out leaves 78
  // alone, and the list is compared by pointer, so it has to be the same object.
  TradeManager::AddItemToMyTrade(extra);
  TradeManager::RemoveItemFromMyTrade(mine);
  EXPECT_EQ(TradeManager::currentTrade->myItems, (std::vector<std::shared_ptr<TradeItem>>{extra}));
  // The last message is the removal, since the addition was sent before it; it starts with the
  // inventory id 77.
  EXPECT_EQ(net_.Sent().back().parameters, (Lines{"77", "1", "0"}));

  // The name in the reply decides whose flag is set. Bo's line sets theyAreReady; the line naming
  // "me" completes the pair, and that moves the trade to Confirming.
  Arrive("tr%-1%1%1%Bo%x");
  EXPECT_TRUE(TradeManager::currentTrade->theyAreReady);
  EXPECT_FALSE(TradeManager::currentTrade->iAmReady) << "the partner's ready sets only theirs";
  Arrive("tr%-1%1%1%me");
  EXPECT_EQ(TradeManager::currentTrade->state, TradeState::Confirming);
  EXPECT_EQ(log_.Count("Trade: both players are ready"), 1u) << log_.Dump();
  // A rejected confirmation takes back the player's own ready flag without leading back to
  // Trading, so the flag and the state have to be read separately.
  Arrive("trr%-1%");
  EXPECT_FALSE(TradeManager::currentTrade->iAmReady);
  EXPECT_EQ(TradeManager::currentTrade->state, TradeState::Confirming) << "a rejection keeps the state";

  // Two zero counts mean that nothing was given and nothing received. This still counts as a
  // completed trade: one success window and one close message.
  Arrive("tc%-1%0%0");
  EXPECT_FALSE(TradeManager::isTrading());
  EXPECT_EQ(UI_Window_Trade_Success::opened.size(), 1u);
  EXPECT_EQ(closes_, 1);
}

TEST_F(TradeManagerTest, FailuresCloseWithTheirTextAndStepsWithoutATradeChangeNothing) {
  // For a full inventory the text depends on the side. The player who initiated is the sender, so
  // SenderInventoryFull means the own inventory for them (3121) and the partner's for the other
  // player (60111); RecipientInventoryFull is the mirror image.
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
    // Clears the trade of the case before, so that a row without a current trade really has none.
    // Canceled needs this: it gives 3123 with a trade and 60148 without one.
    TradeManager::Reset();
    if (c.current) TradeIn(TradeState::Trading, c.iInitiated);
    EXPECT_EQ(TradeManager::FailureTextId(c.reason), c.text);
  }
  TradeIn(TradeState::Trading);
  closes_ = 0;
  // A failure reply ends the trade and posts its close message by itself, without a step by the
  // player.
  Arrive("trf%-1%0");
  EXPECT_FALSE(TradeManager::isTrading());
  EXPECT_EQ(closes_, 1);

  // With no trade: nothing is touched and nothing is sent.
  net_.Sent().clear();
  // The first four lines are replies that may still arrive after a trade has ended, the calls
  // after them are steps of the player. Neither group may create a trade, since each works on the
  // current one.
  Arrive("tia%-1%Bo%2%22");
  Arrive("tr%-1%1%1%Bo%x");
  Arrive("trr%-1%");
  Arrive("tu%-1%1%me%0");
  TradeManager::AcceptTradeInitiate();
  TradeManager::AddItemToMyTrade(Item(TradeItemType::Pet, 5));
  TradeManager::RemoveItemFromMyTrade(Item(TradeItemType::Pet, 5));
  EXPECT_FALSE(TradeManager::isTrading());
  EXPECT_TRUE(SentCommands().empty());
  EXPECT_FALSE(log_.Contains("Trade: live trade with"));
}

TEST_F(TradeManagerTest, InventoryRoomIsCheckedForTheNetGainOfEachType) {
  EXPECT_TRUE(TradeManager::HasInventorySpaceForTrade()) << "no trade";
  TradeIn(TradeState::Trading);
  // No den storage left: two given and three received need one more place.
  const int32_t keep = UserInfo::Me::MaxDenItems;
  // The limit is static and shared with other tests, so the old value is kept and written back at
  // the end. The checks in between are EXPECT, which carry on after a failure, so the write-back
  // is still reached.
  UserInfo::Me::MaxDenItems = 0;
  // A reference to the live trade, so the item lists changed below are the ones the room check
  // reads.
  auto& trade = *TradeManager::currentTrade;
  trade.myItems = {Item(TradeItemType::DenAccessory, 1), Item(TradeItemType::DenAccessory, 2)};
  trade.theirItems = {Item(TradeItemType::DenAccessory, 3), Item(TradeItemType::DenAccessory, 4),
                      Item(TradeItemType::DenAccessory, 5)};
  // Three received less two given is a gain of one, and zero places are free, so the trade does
  // not fit. With a third item given the gain is zero, and it fits even in a full den.
  EXPECT_FALSE(TradeManager::HasInventorySpaceForTrade());
  trade.myItems.push_back(Item(TradeItemType::DenAccessory, 6));
  EXPECT_TRUE(TradeManager::HasInventorySpaceForTrade()) << "three given, three received";
  UserInfo::Me::MaxDenItems = keep;
}

// A whole trade over a real socket: the scripted game server on 127.0.0.1 receives the request as
// written on the wire and answers each step; the completion takes the given den item out of the
// inventory.
class TradeOverTheWireTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    TradeManager::Reset();
    UI_Window_Trade_Success::opened.clear();
    // Adds the den item definition that the test builds its lamp from; it has to be there before
    // the lamp is made.
    AddDef("200", {.kind = InventoryType::DenAccessory});
    me_ = LogInAs("me");
    bo_ = UserInfo::Create("Bo", UserNameStatus::Moderated, 22);
  }
  void TearDown() override {
    TradeManager::Reset();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // Replies arrive over a socket here, so a state must be waited for and cannot be read right
  // after a send, as it can with lines routed directly.
  bool Until(const std::function<bool()>& done) { return wire_.Until(done); }
  // Waits until the server has received `count` messages.
  bool Received(size_t count) {
    return Until([&] { return wire_.server().Frames().size() >= count; });
  }

  TestSupport::WireSession wire_;
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<UserInfo> me_, bo_;
};

TEST_F(TradeOverTheWireTest, ARequestRunsFromTheRequestToTheCompletion) {
  using namespace std::string_literals;
  // The lamp in the inventory and the item offered in the trade are two separate objects. What
  // links them is the inventory id 77, and by that id the completion finds the lamp to take away.
  auto lamp = std::make_shared<DenAccessoryInfo>(defs_["200"]);
  lamp->invId = 77;
  me_->AddDenAccessory(lamp);
  int closes = 0;
  CoreMessageManager::AddListener<IMessage>("TradeCloseMessage",
                                            MessageCallback<IMessage>([&](IMessage&) { ++closes; }));
  ASSERT_TRUE(wire_.LogIn("me"));
  // Logging in sends messages of its own. Counting them first lets the test wait for exactly one
  // more, the trade request, and read it as the last frame.
  const size_t loggedIn = wire_.server().Frames().size();

  auto given = std::make_shared<PurchasedItemInfo>();
  given->invId = 77;
  TradeManager::InitiateTrade(bo_, {}, false, {std::make_shared<TradeItem>(TradeItemType::DenAccessory, given)});
  ASSERT_TRUE(Received(loggedIn + 1));
  // No showcase items asked for, trade chat on, one item offered: den storage (inventory type 0), 77.
  EXPECT_EQ(wire_.server().Frames().back(), "%xt%o%ti%-1%Bo%0%0%1%0%77%");

  // Each message on the wire ends with a zero byte. The s suffix makes a std::string that keeps
  // this byte; a plain literal turned into a string would stop before it.
  wire_.server().Send("%xt%tia%-1%Bo%2%22%\0"s);
  // The trade pointer is tested before the state, because the condition runs repeatedly and the
  // trade could be gone at one of those moments.
  ASSERT_TRUE(Until([] { return TradeManager::currentTrade && TradeManager::currentTrade->state == TradeState::Trading; }));
  // Both ready lines are sent without waiting in between. Confirming is reached after the second
  // one, so by then Bo's flag has been set as well.
  wire_.server().Send("%xt%tr%-1%1%1%Bo%x%\0"s);
  wire_.server().Send("%xt%tr%-1%1%1%me%\0"s);
  ASSERT_TRUE(Until([] { return TradeManager::currentTrade && TradeManager::currentTrade->state == TradeState::Confirming; }));
  EXPECT_TRUE(TradeManager::currentTrade->theyAreReady);

  // One den item given (type 1, inventory id 77), none received.
  wire_.server().Send("%xt%tc%-1%1%0%1%77%\0"s);
  // Waiting for the trade to end is enough for the checks below, which expect the close message,
  // the window and the inventory change to be done by that time.
  ASSERT_TRUE(Until([] { return !TradeManager::isTrading(); }));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(UI_Window_Trade_Success::opened.size(), 1u);
  // The lamp was the only den item added and nothing was received, so an empty list proves its
  // removal.
  EXPECT_TRUE(me_->denAccessories().empty()) << "the given lamp left the inventory";
}

}  // namespace
