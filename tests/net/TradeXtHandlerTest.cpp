// Trade requests as the connection manager receives them: the parameter order of every sender,
// the signed ones, and the resend interval that "tu" is free of.
#include "net/requests/TradeXtHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfoMe.h"
#include "model/WishlistItemInfo.h"
#include "net/connection/HMACUtils.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;
using Items = TradeXtHandler::Items;

// A plain PurchasedItemInfo is enough here, because the expected parameters draw on nothing but
// the trade kind and the inventory id.
std::shared_ptr<TradeItem> TradeEntry(TradeItemType type, int32_t invId) {
  auto info = std::make_shared<PurchasedItemInfo>();
  info->invId = invId;
  return std::make_shared<TradeItem>(type, info, "me");
}

// One row of the sender table: send makes a single call, and command and parameters are what the
// connection manager must then have received.
struct TradeRequestCase {
  const char* name;
  std::function<void()> send;
  const char* command;
  Strings parameters;
};

// The signature is fixed for each test, so signed requests end in the known text "c2ln" and can be
// compared like the unsigned ones.
class TradeXtHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { HMACUtils::SetSignatureForTesting("c2ln"); }
  void TearDown() override { HMACUtils::ResetForTesting(); }

  TestSupport::NetHarness net_;
};

// The server reads parameters by position, so the order is the contract. It differs between
// commands: "ti" and "tsu" put the kind before the id, while "tr" and "tu" put the id first.
TEST_F(TradeXtHandlerTest, EverySenderWritesItsParametersInOrder) {
  using T = TradeXtHandler;
  // These lists are captured by reference in the table below, so they have to live until the loop
  // has run the last sender.
  const Items wantPet{TradeEntry(TradeItemType::Pet, 9)};
  const Items offerDenItem{TradeEntry(TradeItemType::DenAccessory, 3)};
  const Items wantDenItem{TradeEntry(TradeItemType::DenAccessory, 77)};
  const Items offerPotion{TradeEntry(TradeItemType::Potion, 5)};
  const Items give{TradeEntry(TradeItemType::AvatarAccessory, 12)};
  const Items twoGive{TradeEntry(TradeItemType::PetAccessory, 4), TradeEntry(TradeItemType::DenAudio, 6)};
  // Wanted items in "ti" use trade kinds and offered ones inventory kinds: a den item is 1 when
  // wanted but 0 when offered. The first row reads as Bo, one wanted item (kind 4, id 9), chat
  // off, one offered item (kind 0, id 3). Item lists start with their count, so a missing list
  // still sends a 0.
  const std::vector<TradeRequestCase> cases{
      {"initiate: chat off, an offered den item goes as inventory kind 0",
       [&] { T::InitiateTrade("Bo", wantPet, true, &offerDenItem); }, "ti",
       {"Bo", "1", "4", "9", "1", "1", "0", "3"}},
      {"initiate: a potion offered is inventory kind 10",
       [&] { T::InitiateTrade("Pip", wantDenItem, false, &offerPotion); }, "ti",
       {"Pip", "1", "1", "77", "0", "1", "10", "5"}},
      {"initiate without an offered list", [&] { T::InitiateTrade("Pip", wantDenItem, false, nullptr); }, "ti",
       {"Pip", "1", "1", "77", "0", "0"}},
      {"ready: id before kind, a null list is one 0", [&] { T::SetReadyForTrade(true, &give, nullptr); }, "tr",
       {"1", "1", "12", "0", "0"}},
      {"ready with two receive slots", [&] { T::SetReadyForTrade(false, nullptr, &twoGive); }, "tr",
       {"0", "0", "2", "4", "3", "6", "2"}},
      {"not ready", [] { T::SetNotReadyForTrade(); }, "tr", {"0", "0", "0"}},
      {"showcase: removals first", [&] { T::UpdateShowcaseItems(wantPet, give); }, "tsu",
       {"1", "0", "12", "1", "4", "9"}},
      {"showcase: one addition", [&] { T::UpdateShowcaseItems(wantPet, {}); }, "tsu", {"0", "1", "4", "9"}},
      {"add to trade: kind after id", [&] { T::AddItemToTrade(*give[0]); }, "tu", {"12", "0", "1"}},
      {"remove from trade", [&] { T::RemoveItemFromTrade(*twoGive[1]); }, "tu", {"6", "2", "0"}},
      {"coin exchange, signed", [] { T::DoNPCCoinExchange(31); }, "tnt", {"1", "31", "0", "c2ln"}},
      {"item exchange, signed", [] { T::DoNPCItemExchange({4, 6}); }, "tnt", {"0", "-1", "2", "4", "6", "c2ln"}},
      {"showcase read, signed", [] { T::RequestShowcaseItems("Bo"); }, "tls", {"Bo", "c2ln"}},
      {"wish list read", [] { T::RequestWishlistItems("Bo"); }, "tlw", {"Bo"}},
      {"wish list removal", [] { T::RemoveFromWishlist(2); }, "twr", {"2"}},
      {"privacy", [] { T::SetPrivacy(PrivacySetting::Buddies); }, "tp", {"1"}},
      {"fossil", [] { T::RequestFossilExchange(88); }, "fex", {"88"}},
      {"scare package", [] { T::RequestScarePackageRedeem(41); }, "spr", {"41"}},
      {"accept", [] { T::AcceptTradeInitiate(); }, "tia", {}},
      {"reject", [] { T::RejectTradeInitiate(); }, "tir", {}},
      {"cancel", [] { T::CancelTradeInitiate(); }, "tic", {}},
      {"confirm", [] { T::AcceptTradeConfirmation(); }, "tra", {}},
      {"decline summary", [] { T::RejectTradeConfirmation(); }, "trr", {}},
      {"exit", [] { T::ExitTrade(); }, "tx", {}},
      {"trader list", [] { T::RequestNPCTradeList(); }, "tnl", {}},
  };
  for (const TradeRequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row from an empty log, so the size check below also catches a sender that sends
    // twice.
    net_.Sent().clear();
    c.send();
    // An ASSERT, because back() on an empty list would be undefined behaviour if nothing had been
    // sent.
    ASSERT_EQ(net_.Sent().size(), 1u);
    const SentRequest& sent = net_.Sent().back();
    EXPECT_EQ(sent.command, c.command);
    EXPECT_EQ(sent.parameters, c.parameters);
    EXPECT_TRUE(sent.toWorldExtension);
    EXPECT_FALSE(sent.toSubRoom);
    EXPECT_TRUE(sent.restartKeepAlive);
  }
}

// A player may change the offer several times in quick succession, so "tu" must pass each time,
// while an accept repeated within the interval is dropped.
TEST_F(TradeXtHandlerTest, OfferChangesSkipTheResendIntervalThatDropsASecondAccept) {
  // Sets a resend interval of one second; the calls below run with no frames between them and so
  // fall well inside it.
  NetworkManager::SetRedundantTimeForTesting(1.0f);
  Xt::XtRouter::FindRoute("tu");  // builds the route table, which frees "tu" and "tr"
  net_.t().Frames(120);           // two seconds: past the interval since the clock's start
  const auto item = TradeEntry(TradeItemType::AvatarAccessory, 12);
  TradeXtHandler::AddItemToTrade(*item);
  TradeXtHandler::RemoveItemFromTrade(*item);
  TradeXtHandler::AcceptTradeInitiate();
  TradeXtHandler::AcceptTradeInitiate();
  Strings commands;
  for (const SentRequest& sent : net_.Sent()) commands.push_back(sent.command);
  // Four calls leave three requests: both "tu" and the first "tia".
  EXPECT_EQ(commands, (Strings{"tu", "tu", "tia"}));
}

TEST(TradeTypeToInventoryTypeTest, MapsTheSixTradeKindsAndNothingElse) {
  // The values -1 and 6 lie just outside the valid range 0 to 5 and must map to Unknown.
  const std::vector<std::pair<int32_t, InventoryType>> cases{
      {-1, InventoryType::Unknown},     {0, InventoryType::AvatarAccessory}, {1, InventoryType::DenAccessory},
      {2, InventoryType::DenAudio},     {3, InventoryType::PetAccessory},    {4, InventoryType::Pet},
      {5, InventoryType::Potion},       {6, InventoryType::Unknown}};
  for (const auto& [kind, expected] : cases) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(TradeTypeToInventoryType(static_cast<TradeItemType>(kind)), expected);
  }
}

}  // namespace
