// Trade replies routed as lines through the router: what the trade service and the inventory
// hold afterwards, what reaches the bus and in which order, and that a reply cut short changes
// nothing.
#include "net/handlers/trade/TradeHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/ModelFixture.h"
#include "model/TradeItem.h"
#include "model/WishlistItemInfo.h"
#include "net/replies/XtRouter.h"
#include "net/replies/trade/TradeMessages.h"
#include "net/requests/TradeXtHandler.h"
#include "social/TradeManager.h"
#include "support/client/NetHarness.h"
#include "util/InvariantNumber.h"

namespace {

using Lines = std::vector<std::string>;
using Ids = std::vector<int32_t>;

// A den item record after its def id: inventory id, store id, metadata, upgrades, four colours
// and one more field.
std::string DenRecord(const std::string& defId, int32_t invId) {
  // DenRecord("200", 501) gives "200%501%0%%[]%5%6%7%8%0", ten fields with the empty metadata one
  // holding its place. There is no separator at the end, so a caller that goes on must add "%"
  // itself.
  return defId + "%" + Invariant::ToString(invId) + "%0%%[]%5%6%7%8%0";
}

// Fixture that plays the server: a test passes a raw line to Arrive, the router runs the matching
// handler, and the outcome is read from TradeManager, the users and posts_. Record turns the
// messages it hears into short strings, so one comparison checks both which messages came and in
// what order.
class TradeHandlerTest : public modeltest::ModelTest {
 protected:
  // TradeManager keeps its trade in static state, so it is reset before the first line arrives and
  // again in TearDown; otherwise a trade left by one test would decide how the next one reads its
  // replies.
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    TradeManager::Reset();
    // The one colour set equals the colours DenRecord writes. Replies that carry no colours, such
    // as the trader's, must take theirs from this set.
    for (const char* id : {"123", "200"})
      AddDef(id, {.kind = InventoryType::DenAccessory, .colorSets = {{"5", "6", "7", "8"}}});
    AddDef("100", {.kind = InventoryType::AvatarAccessory, .colorSets = {{"1", "2", "3", "4"}}});
    me_ = LogInAs("me");
    // Bo exists before any line arrives, so replies naming him find a user. Zed, Ann and Nobody
    // are deliberately not created here.
    bo_ = UserInfo::Create("Bo", UserNameStatus::Moderated, 22);
    // Messages outside this list never reach posts_, so an exact match on posts_ speaks for these
    // twelve keys alone.
    for (const char* key : {"TradeShowcaseListMessage", "TradeWishlistMessage", "TradeInitiateMessage",
                            "TradeInitiateAcceptMessage", "TradeItemUpdateMessage", "TradeReadyMessage",
                            "TradeCompleteMessage", "TradeCloseMessage", "NPCTradeListMessage",
                            "NPCTradeCompleteMessage", "FossilExchangeCompleteMessage", "OnInventoryUpdate"})
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) { Record(m); }));
  }
  void TearDown() override {
    TradeManager::Reset();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }

  // Builds the event id, then "#" and the tag for a tagged message, then a few payload fields: an
  // update from Bo becomes "TradeItemUpdateMessage#Bo", a den inventory change "OnInventoryUpdate
  // denItem". An empty tag still leaves the "#".
  void Record(IMessage& m) {
    std::string line = m.EventId();
    if (const auto* tagged = dynamic_cast<const ITaggedMessage*>(&m)) line += "#" + tagged->GetTag();
    if (const auto* plain = dynamic_cast<const Message*>(&m); plain && line == "OnInventoryUpdate")
      line += " " + plain->GetParam<std::string>("message");
    // Overwritten even when the message has no item, so a null here after an earlier item proves
    // that the later message came without one.
    if (const auto* update = dynamic_cast<const TradeItemUpdateMessage*>(&m)) lastUpdate_ = update->Item;
    if (const auto* done = dynamic_cast<const TradeCompleteMessage*>(&m)) received_ = done->itemsReceived.size();
    if (const auto* fossil = dynamic_cast<const FossilExchangeCompleteMessage*>(&m)) line += " " + fossil->defID;
    if (const auto* list = dynamic_cast<const NPCTradeListMessage*>(&m))
      line += std::string(list->IsCoinDay ? " coin day " : " no coin day ") + list->TodaysCoinItemDefId + " " +
              list->TraderDefId;
    posts_.push_back(std::move(line));
  }
  // Takes the place of the socket: the fields go straight to the router on the caller's stack, so
  // an exception from a handler reaches the test's EXPECT_ANY_THROW. Field 0 is the command and
  // the payload starts at field 2.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  // Returns the same object that was added, so a test can check that a handler found this very
  // item and did not build a new one with the same id.
  std::shared_ptr<DenAccessoryInfo> OwnDenItem(int32_t invId) {
    auto item = std::make_shared<DenAccessoryInfo>(defs_["200"]);
    item->invId = invId;
    me_->AddDenAccessory(item);
    return item;
  }
  // Keeps the order of the inventory and returns a copy, so a caller may remove items while
  // looping over the ids.
  Ids DenIds() const {
    Ids ids;
    for (const auto& item : me_->denAccessories()) ids.push_back(item->invId);
    return ids;
  }
  // Puts a running trade with Bo in place directly, without the initiate exchange, and replaces
  // any earlier one. iInitiated matters later: it selects the block order of "tc" and some of the
  // failure texts.
  void StartTrade(bool iInitiated) {
    TradeManager::currentTrade = std::make_shared<TradeInfo>();
    TradeManager::currentTrade->state = TradeState::Trading;
    TradeManager::currentTrade->iInitiated = iInitiated;
    TradeManager::currentTrade->otherUser = bo_;
  }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<UserInfo> me_, bo_;
  Lines posts_;
  std::shared_ptr<TradeItem> lastUpdate_;
  size_t received_ = 0;
};

TEST_F(TradeHandlerTest, OfferChangesNameTheRefusedLocalItemOrThePartnersItem) {
  const auto own = OwnDenItem(77);
  StartTrade(true);
  // Both flags start true, so the refused change can be seen to keep mine and the partner's change
  // can be seen to clear both.
  TradeManager::currentTrade->iAmReady = TradeManager::currentTrade->theyAreReady = true;
  // The 0 marks a refusal; kind 1 and id 77 then name the item, which is looked up among the local
  // player's own den items.
  Arrive("tu%-1%0%1%77");
  ASSERT_NE(lastUpdate_, nullptr);
  EXPECT_EQ(lastUpdate_->type, TradeItemType::DenAccessory);
  EXPECT_EQ(lastUpdate_->info, own);
  EXPECT_TRUE(TradeManager::currentTrade->iAmReady) << "a refused change keeps the ready flags";

  Arrive("tu%-1%1%Bo%1%1%" + DenRecord("200", 55));
  ASSERT_NE(lastUpdate_, nullptr);
  EXPECT_EQ(lastUpdate_->info->invId, 55);
  EXPECT_EQ(lastUpdate_->ownerUsername, "Bo");
  EXPECT_FALSE(TradeManager::currentTrade->iAmReady);
  EXPECT_FALSE(TradeManager::currentTrade->theyAreReady);

  // lastUpdate_ still holds Bo's item at this point, so the null expected next can come only from
  // this message.
  Arrive("tu%-1%1%me%0");
  EXPECT_EQ(lastUpdate_, nullptr) << "the local player's own change carries no item";
  // Zed is neither the local player nor the partner. The list below has three entries for four
  // lines, and the first has an empty tag because a refusal names no user.
  Arrive("tu%-1%1%Zed%1%1%" + DenRecord("200", 56));
  EXPECT_EQ(posts_, (Lines{"TradeItemUpdateMessage#", "TradeItemUpdateMessage#Bo", "TradeItemUpdateMessage#me"}))
      << "an unknown partner's change is dropped";
}

TEST_F(TradeHandlerTest, ReadyFlagsMoveTheTradeToConfirmingAndAPlainFailureIsNoSyncError) {
  StartTrade(true);
  // One side being ready is not enough; the state is checked after the second line, when both Bo
  // and the local player have reported. The extra last field does no harm.
  Arrive("tr%-1%1%1%Bo%ignored");
  Arrive("tr%-1%1%1%me");
  EXPECT_EQ(TradeManager::currentTrade->state, TradeState::Confirming);
  std::shared_ptr<TradeReadyMessage> plain;
  // The message is copied because the reference is only good during the callback, while the checks
  // run after Arrive has returned. Each further message replaces the copy.
  CoreMessageManager::AddListener<IMessage>("TradeReadyMessage", MessageCallback<IMessage>([&](IMessage& m) {
                                              plain = std::make_shared<TradeReadyMessage>(
                                                  static_cast<TradeReadyMessage&>(m));
                                            }));
  Arrive("tr%-1%0%1%Bo");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->Success);
  EXPECT_FALSE(plain->SyncError());
  // A failure with 0 in the next field brings both offers anew: one item of mine (count 1, kind 1,
  // the record with id 61), then count 0 for theirs. The trade's lists must end up matching these.
  Arrive("tr%-1%0%0%Bo%1%1%" + DenRecord("200", 61) + "%0");
  EXPECT_TRUE(plain->SyncError());
  ASSERT_EQ(TradeManager::currentTrade->myItems.size(), 1u);
  EXPECT_EQ(TradeManager::currentTrade->myItems[0]->info->invId, 61);
  EXPECT_TRUE(TradeManager::currentTrade->theirItems.empty());
}

// The initiator's line has the removals first and the partner's has the received items first. The
// same swap, 77 out and 501 in, is sent in both layouts and must end the same way.
TEST_F(TradeHandlerTest, ACompletedTradeReadsItsBlocksInTheInitiatorsOrder) {
  struct Case {
    const char* name;
    bool hasTrade, iInitiated;
    std::string line;
  };
  const std::vector<Case> cases{
      {"initiator: removal pair at 4 and 5, the item from 6", true, true, "tc%-1%1%1%1%77%1%" + DenRecord("200", 501)},
      {"partner: the item from 4", true, false, "tc%-1%1%1%1%" + DenRecord("200", 501) + "%1%77"},
      {"no current trade: the partner's layout", false, false, "tc%-1%1%1%1%" + DenRecord("200", 501) + "%1%77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the den left by the previous case before posts_ is cleared, so nothing from this
    // clean-up can count as a post of the reply.
    for (const int32_t id : DenIds()) me_->RemoveFirstItem(InventoryType::DenAccessory, id);
    posts_.clear();
    OwnDenItem(77);
    // The last case starts no trade and relies on the case before it having cleared currentTrade,
    // which the loop checks each time.
    if (c.hasTrade) StartTrade(c.iInitiated);
    Arrive(c.line);
    EXPECT_EQ(DenIds(), Ids{501});
    EXPECT_EQ(received_, 1u);
    EXPECT_EQ(TradeManager::currentTrade, nullptr);
    // The order matters to listeners: by the time the completion is announced, the inventory has
    // been updated and the close message has gone out.
    EXPECT_EQ(posts_, (Lines{"OnInventoryUpdate denItem", "TradeCloseMessage", "TradeCompleteMessage"}));
  }
  EXPECT_TRUE(log_.Contains("TradeCompleteMessage: no current trade; reading the partner's layout")) << log_.Dump();
}

// The removal block comes first in these lines, yet 77 must survive an error in the item block
// behind it. The handler therefore has to read both blocks before it changes anything.
TEST_F(TradeHandlerTest, ACompletedTradeCutShortOrOfAnUnknownKindChangesNothing) {
  // The second line ends in "200%501%0%%[", inside the upgrades and before the colours. The third
  // has a full record but kind 6, which is outside the trade kinds 0 to 5.
  const std::vector<std::string> lines{
      "tc%-1%1%1%1%77%1%200%501",
      "tc%-1%1%1%1%77%1%" + DenRecord("200", 501).substr(0, 12),
      "tc%-1%1%1%1%77%6%" + DenRecord("200", 501),
      "tc%-1%1%1%1%77%1%" + DenRecord("200", 501) + "%junk",
  };
  OwnDenItem(77);
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    StartTrade(true);
    // This line has to stay last: it succeeds and swaps 77 for 501, while the other lines expect
    // to find 77 still owned.
    if (line.ends_with("junk")) {
      Arrive(line);  // fields after the blocks are not read
      EXPECT_EQ(DenIds(), Ids{501});
      continue;
    }
    EXPECT_ANY_THROW(Arrive(line));
    EXPECT_EQ(DenIds(), Ids{77});
    EXPECT_NE(TradeManager::currentTrade, nullptr);
  }
}

TEST_F(TradeHandlerTest, AnUnsupportedRemovalIsLoggedAndOnlyLeavesTheShowcase) {
  StartTrade(true);
  // Kind 9 has no enumerator, so it is made by a cast, and a plain PurchasedItemInfo supplies the
  // id for the showcase search.
  me_->tradeItems.push_back(TradeItem(static_cast<TradeItemType>(9), nullptr, "me"));
  me_->tradeItems.back().info = std::make_shared<PurchasedItemInfo>();
  me_->tradeItems.back().info->invId = 77;
  // For the initiator this reads as one removal, no received items, then kind 9 with id 77. The
  // kind matches no inventory, but the showcase entry must go all the same.
  Arrive("tc%-1%1%0%9%77");
  EXPECT_TRUE(log_.Contains("9 is not supported")) << log_.Dump();
  EXPECT_TRUE(me_->tradeItems.empty());
}

TEST_F(TradeHandlerTest, ARequestFromAStrangerCreatesTheUserAndKeepsTheOfferBeforeAnInvalidKind) {
  const auto own = OwnDenItem(77);
  // Zed, moderated, server id 44; wants den item 77; chat off; offers den item 601, then a
  // potion resource and another den item.
  Arrive("ti%-1%Zed%2%44%1%1%77%1%3%0%" + DenRecord("200", 601) + "%11%300%5%0%" + DenRecord("200", 602));
  // The sender was unknown, so the request itself must create him from its name, status and id
  // fields.
  const auto zed = UserInfo::GetByUserName("Zed");
  ASSERT_NE(zed, nullptr);
  EXPECT_EQ(zed->userNameStatus, UserNameStatus::Moderated);
  EXPECT_EQ(zed->sfsUserId(), 44);
  EXPECT_TRUE(log_.Contains(
      "Unable to parse item from trade initiate message, since it's an invalid type! Type: Potion_Resource"))
      << log_.Dump();
  // A reference to the static pointer, not a copy: it follows any later change of the current
  // trade.
  const auto& trade = TradeManager::currentTrade;
  ASSERT_NE(trade, nullptr);
  EXPECT_EQ(trade->state, TradeState::Requested);
  EXPECT_FALSE(trade->iInitiated);
  EXPECT_TRUE(trade->noTradeChat);
  EXPECT_EQ(trade->otherUser, zed);
  ASSERT_EQ(trade->myItems.size(), 1u);
  EXPECT_EQ(trade->myItems[0]->info, own);
  // The line announces three offered items. Reading stops at the potion resource, so 601 stays and
  // the valid den item 602 behind it is lost as well.
  ASSERT_EQ(trade->theirItems.size(), 1u);
  EXPECT_EQ(trade->theirItems[0]->info->invId, 601);
  EXPECT_EQ(trade->theirItems[0]->ownerUsername, "Zed");
  EXPECT_EQ(trade->theirItems[0]->info->userInfo(), zed);
  EXPECT_EQ(TradeManager::lastTradePartner.userName, "Zed");
  EXPECT_EQ(posts_, Lines{"TradeInitiateMessage#Zed"});

  // The line announces one wanted item and gives its kind but no id. The throw must come before
  // the user is created.
  EXPECT_ANY_THROW(Arrive("ti%-1%Ann%2%45%1%1"));
  EXPECT_EQ(UserInfo::GetByUserName("Ann"), nullptr) << "a request cut short creates nobody";
}

// Unlike a trade request, these three replies do not create an unknown user. Each logs one error
// and returns without throwing or posting, hence the count of three.
TEST_F(TradeHandlerTest, ShowcaseWishListAndAcceptOfAnUnknownUserAreDropped) {
  for (const char* line : {"tls%-1%Nobody%0", "tlw%-1%Nobody%0", "tia%-1%Nobody%2%9"}) {
    SCOPED_TRACE(line);
    Arrive(line);
    EXPECT_EQ(UserInfo::GetByUserName("Nobody"), nullptr);
  }
  EXPECT_EQ(log_.Count("Expected user info but non exists! username=Nobody"), 3u) << log_.Dump();
  EXPECT_TRUE(posts_.empty());
}

TEST_F(TradeHandlerTest, AShowcaseAndAWishListReplaceTheUsersListsOnlyWhenReadWhole) {
  Arrive("tls%-1%Bo%1%1%" + DenRecord("200", 55));
  ASSERT_EQ(bo_->tradeItems.size(), 1u);
  EXPECT_EQ(bo_->tradeItems[0].info->invId, 55);
  // Announces two items but holds one record. The list must be built in full before it replaces
  // the old one, so 55 stays in the showcase.
  EXPECT_ANY_THROW(Arrive("tls%-1%Bo%2%1%" + DenRecord("200", 56)));
  ASSERT_EQ(bo_->tradeItems.size(), 1u) << "a showcase cut short keeps the old one";

  Arrive("tlw%-1%Bo%1%2%100%1%2%3%4%M-7%12%[]%-1");
  ASSERT_EQ(bo_->Wishlist().size(), 1u);
  const auto entry = bo_->Wishlist()[0];
  EXPECT_EQ(entry->def, defs_["100"]);
  EXPECT_EQ(entry->color4, "4");
  EXPECT_EQ(entry->GetMetaDataString("mintId"), "M-7");
  EXPECT_EQ(entry->GetMetaDataInt("mintSerial", 0), 12);
  // Same entry as before except for a mint serial that is not a number; the parse error must leave
  // the stored wish list alone.
  EXPECT_ANY_THROW(Arrive("tlw%-1%Bo%1%2%100%1%2%3%4%M-7%twelve%[]%-1"));
  EXPECT_EQ(bo_->Wishlist().size(), 1u);
  EXPECT_EQ(posts_, (Lines{"TradeShowcaseListMessage#Bo", "TradeWishlistMessage#Bo"}));
  EXPECT_TRUE(net_.Sent().empty()) << "a received wish list is not sent back";
}

// Three replies run in sequence on one inventory, so each expectation builds on the reply before:
// the trader takes the hat and adds two den items, then the fossil exchange takes 88.
TEST_F(TradeHandlerTest, TraderAndFossilRepliesChangeTheInventory) {
  auto hat = std::make_shared<ClothingInfo>(defs_["100"], "1", "2", "3", "4");
  hat->invId = 77;
  me_->AddAvatarAccessory(hat);
  OwnDenItem(88);
  Arrive("tnt%-1%123%2%0%501%502%1%77%2");
  EXPECT_TRUE(me_->avatarAccessories().empty());
  EXPECT_EQ(DenIds(), (Ids{88, 501, 502}));
  // Index 1 is item 501, since 88 was owned first and new items go to the end.
  const auto added = me_->denAccessories()[1];
  EXPECT_EQ(added->def, defs_["123"]);
  EXPECT_EQ(added->color1DefID(), "5");
  Arrive("fex%-1%456%9%88");
  EXPECT_EQ(DenIds(), (Ids{501, 502}));
  Arrive("tnl%-1%1%900%901");
  // Both inventory updates stand before the trader's completion, so they belong to that reply;
  // removing the fossil adds no such line of its own.
  EXPECT_EQ(posts_, (Lines{"OnInventoryUpdate denItem", "OnInventoryUpdate denItem", "NPCTradeCompleteMessage",
                           "FossilExchangeCompleteMessage 456", "NPCTradeListMessage coin day 900 901"}));
  posts_.clear();
  // The new ids 503 and 504 are complete, but the removal of 501 lacks its last field. Neither the
  // additions nor the removal may take effect.
  EXPECT_ANY_THROW(Arrive("tnt%-1%123%2%0%503%504%1%501"));
  EXPECT_EQ(DenIds(), (Ids{501, 502})) << "a trader reply cut short changes nothing";
}

}  // namespace

namespace {

TEST_F(TradeHandlerTest, AFailureChoosesItsTextByReasonTradeAndInitiatorThenCloses) {
  struct Case {
    int32_t reason;
    bool hasTrade, iInitiated;
    const char* textId;
  };
  // Reasons 7 and 8 mirror each other: 7 gives the initiator "3121" and the partner "60111", and 8
  // the reverse. Having no trade counts as not having initiated, so 8 then gives "3121". Reason 2
  // changes from "3123" to "60148" without a trade, and 0, 10 and -1 give an empty text.
  const std::vector<Case> cases{
      {1, true, true, "3124"},   {2, true, false, "3123"},  {2, false, false, "60148"}, {4, false, false, "60148"},
      {5, true, true, "3122"},   {7, true, true, "3121"},   {7, true, false, "60111"},  {8, true, true, "60111"},
      {8, false, false, "3121"}, {3, true, true, "3125"},   {9, true, true, "3125"},    {0, true, true, ""},
      {10, true, true, ""},      {-1, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reason " << c.reason << (c.hasTrade ? " with a trade" : " without"));
    // Clears the trade of the previous row, so that rows without one really run with a null
    // currentTrade.
    TradeManager::Reset();
    if (c.hasTrade) StartTrade(c.iInitiated);
    EXPECT_EQ(TradeManager::FailureTextId(static_cast<TradeFailureType>(c.reason)), c.textId);
  }
  StartTrade(true);
  posts_.clear();
  Arrive("trf%-1%1");
  EXPECT_EQ(TradeManager::currentTrade, nullptr);
  // The trade is already gone after the first failure, and a close message is still posted, which
  // is why two are expected.
  Arrive("tif%-1%5%Bo");
  EXPECT_EQ(posts_, (Lines{"TradeCloseMessage", "TradeCloseMessage"}));
}

}  // namespace
