// The den item and den room senders against the recording server: the command and parameters
// that go out, the join notices posted and the player state changed on the way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAssignedPetItemState.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "minigames/studios/BlockSaveData.h"
#include "model/DenAccessoryInfo.h"
#include "model/DisplayCaseCatalogItem.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "minigames/studios/Song.h"
#include "net/connection/HMACUtils.h"
#include "net/connection/SentRequest.h"
#include "net/requests/DenItemXtHandler.h"
#include "net/requests/DenJoinRequestedMessage.h"
#include "net/requests/DenRoomXtHandler.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;
using Ids = std::vector<int32_t>;
using Engine::Vector3;

// gtest builds a new fixture object per test, but statics such as UserInfo::Me and DenManager
// outlive it, so several tests put those back by hand.
class DenRequestsTest : public ::testing::Test {
 protected:
  DenRequestsTest() : net_(true, 0.0) {}

  // The one request sent since the last call, as its command followed by its parameters.
  Strings TakeOne() {
    // EXPECT is used because ASSERT can't leave a function that returns a value. The early return
    // then keeps front() off an empty list.
    EXPECT_EQ(net_.Sent().size(), 1u);
    if (net_.Sent().empty()) return {};
    const SentRequest& r = net_.Sent().front();
    EXPECT_TRUE(r.toWorldExtension);
    EXPECT_TRUE(r.restartKeepAlive);
    Strings out{r.command};
    out.insert(out.end(), r.parameters.begin(), r.parameters.end());
    // r refers into this list, so its text must be copied to out before the clear.
    net_.Sent().clear();
    return out;
  }

  TestSupport::NetHarness net_;
};

TEST_F(DenRequestsTest, SendersWriteTheirParametersInOrder) {
  struct Case {
    const char* name;
    std::function<void()> send;
    Strings sent;
  };
  // Lists take two shapes. The recycle senders write a count and then the ids joined by '%' in one
  // parameter, so {5, 6} becomes "2", "5%6" and a single id still carries the count 1. The creator
  // batch writes the count and then one parameter per id: {4, 9} becomes "2", "4", "9".
  const Case cases[] = {
      {"one den item", [] { DenItemXtHandler::RecycleDenAccessory(5); }, {"dir", "1", "5"}},
      {"den items", [] { DenItemXtHandler::RecycleDenAccessories({5, 6}); }, {"dir", "2", "5%6"}},
      {"all den items", [] { DenItemXtHandler::RecycleAllDenAccessories(); }, {"dira"}},
      {"den rooms", [] { DenItemXtHandler::RecycleDenRooms({31}); }, {"drr", "1", "31"}},
      {"den music list", [] { DenItemXtHandler::RecycleDenAudio(std::vector<int32_t>{7, 8, 9}); },
       {"dmr", "3", "7%8%9"}},
      {"one hot-spot item", [] { DenItemXtHandler::RecycleHotspotItem(4); }, {"dor", "1", "4"}},
      {"hot-spot buy", [] { DenItemXtHandler::BuyHotspotItem("501", 2, false); }, {"dob", "501", "2"}},
      {"hot-spot buy debug", [] { DenItemXtHandler::BuyHotspotItem("501", 2, true); }, {"dob", "501", "2", "1"}},
      {"gift", [] { DenItemXtHandler::RequestGiftStationAddGift(12, 2, 99, "c1", "c2"); },
       {"gsag", "12", "2", "99", "c1", "c2"}},
      {"empty hot spot", [] { DenRoomXtHandler::ClearHotspotState("300"); }, {"dos", "1", "300", "0"}},
      {"hot spots", [] { DenRoomXtHandler::SetHotspotStates({{"302", 9}, {"300", 4}}); },
       {"dos", "2", "302", "9", "300", "4"}},
      {"den music", [] { DenRoomXtHandler::ClearDenAudio(); }, {"dms", "0"}},
      {"perch", [] { DenRoomXtHandler::RequestPetPerchRemove("ann", true, false); }, {"ddr", "ann", "1", "0"}},
      {"privacy", [] { DenRoomXtHandler::RequestDenPrivacySet(PrivacySetting::Public); }, {"dps", "2"}},
      {"picture list", [] { DenItemXtHandler::RequestMasterpieceList("ann"); }, {"dMl", "ann"}},
      {"picture creators", [] { DenItemXtHandler::RequestMasterpieceCreatorUsernameBatch("ann", {4, 9}); },
       {"dMcb", "ann", "2", "4", "9"}},
      {"picture buy", [] { DenItemXtHandler::RequestMasterpieceBuyWithCurrency("53400", "u-1"); },
       {"dMbc", "53400", "u-1"}},
      {"picture buy with token", [] { DenItemXtHandler::RequestMasterpieceBuyWithToken("53400", "u-1", 17); },
       {"dMbt", "53400", "u-1", "17"}},
      {"music sequence buy",
       [] {
         // The name ids are out of numeric order, so the expected 71241/71240/71242 also proves
         // that they are sent as given, not sorted.
         Song song(1, 4, 120, "P");
         song.SetNameByDefIds({"71241", "71240", "71242"});
         DenItemXtHandler::RequestMusicSequenceBuy(song, "u-2", 18);
       },
       // The text form of 1,71241/71240/71242,120,1,4,0,P.
       {"MSb", "70851", "18", "71241/71240/71242", "HwAAAB+LCAAAAAAAAAMz1DE3NDIx1AeRBmDSSMfQyEDHUMdEx0AnAABxljJAHwAAAA==",
        "u-2"}},
      {"block model without token", [] { DenItemXtHandler::RequestMasterBlockBuy(BlockSaveData("a,b"), 2, nullptr); },
       {"MBb", "$", "60347", "0", "2", "a,b"}},
      {"block model with token",
       [] {
         DenAccessoryInfo token;
         token.invId = 19;
         DenItemXtHandler::RequestMasterBlockBuy(BlockSaveData("a,b"), 1, &token);
       },
       {"MBb", "$", "60347", "19", "1", "a,b"}},
      {"block model creator", [] { DenItemXtHandler::RequestMasterBlockCreatorUsername("ann", "u-3"); },
       {"MBc", "ann", "u-3"}},
      {"gift station reset", [] { DenItemXtHandler::RequestGiftStationREsetOpenAfterTimestamps(12); },
       {"gsstDEBUG", "12"}},
      {"den theme", [] { DenItemXtHandler::RequestSetDenTheme_DEBUG(3); }, {"sdtDEBUG", "3"}},
      {"teleporter",
       [] {
         TeleporterItemInfo teleporter;
         teleporter.invId = 21;
         teleporter.Name = "501|602";
         teleporter.destinationId = 22;
         DenItemXtHandler::RequestTeleporterChangeInfo(teleporter);
       },
       {"tsi", "21", "501|602", "22"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    EXPECT_EQ(TakeOne(), c.sent);
  }
  // The privacy row changed this static as a side effect of sending; later tests must not inherit
  // Public.
  EXPECT_EQ(UserInfo::Me::DenPrivacy, PrivacySetting::Public);
  UserInfo::Me::DenPrivacy = PrivacySetting::Private;
}

// The same call is made twice, first refused and then accepted, so the connection is the sole
// difference between keeping the old setting and taking the new one.
TEST_F(DenRequestsTest, PrivacyIsKeptOnlyWhenTheRequestWentOut) {
  UserInfo::Me::DenPrivacy = PrivacySetting::Private;
  net_.SetOnline(true, false);
  DenRoomXtHandler::RequestDenPrivacySet(PrivacySetting::Buddies);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(UserInfo::Me::DenPrivacy, PrivacySetting::Private) << "refused: the server still has the old one";
  net_.SetOnline(true, true);
  DenRoomXtHandler::RequestDenPrivacySet(PrivacySetting::Buddies);
  EXPECT_EQ(TakeOne(), (Strings{"dps", "1"}));
  EXPECT_EQ(UserInfo::Me::DenPrivacy, PrivacySetting::Buddies);
  UserInfo::Me::DenPrivacy = PrivacySetting::Private;
}

// A join sends a request and also posts a notice. For a user's den both say "denalice", but the
// epic den request carries the bare "bo" while its notice says "epicDenbo".
TEST_F(DenRequestsTest, JoinsPostTheRoomName) {
  Strings posted;
  CoreMessageManager::AddListener<DenJoinRequestedMessage>(
      "Network.dj",
      MessageCallback<DenJoinRequestedMessage>([&](DenJoinRequestedMessage& m) { posted.push_back(m.DenRoomName); }));
  DenRoomXtHandler::RequestJoinDenByUserName("alice", -1, false, false);
  EXPECT_EQ(TakeOne(), (Strings{"dj", "denalice", "0", "0", "-1"}));
  DenRoomXtHandler::RequestJoinEpicDen("bo");
  EXPECT_EQ(TakeOne(), (Strings{"dhj", "bo"}));
  EXPECT_EQ(posted, (Strings{"denalice", "epicDenbo"}));
}

// Each state starts from a value other than the expected one (false, 12.5), so a check can't pass
// on a leftover.
TEST_F(DenRequestsTest, ChangeDenAndEcoCreditsSetTheirStateFirst) {
  DenManager::IsChangingDen = false;
  DenRoomXtHandler::RequestChangeDen(31);
  EXPECT_TRUE(DenManager::IsChangingDen);
  EXPECT_EQ(TakeOne(), (Strings{"dc", "31"}));
  DenManager::IsChangingDen = false;
  UserInfo::Me::UnredeemedEcoCredits = 12.5;
  DenRoomXtHandler::RedeemEcoCredits();
  EXPECT_EQ(UserInfo::Me::UnredeemedEcoCredits, 0);
  EXPECT_EQ(TakeOne(), Strings{"dEr"});
}

// RequestDisplayCaseGetCatalog() remembers its case in a static, and
// RequestDisplayCaseSetCatalog() takes id and name from there, since its argument holds just the
// items. The get must therefore come before the set.
TEST_F(DenRequestsTest, DisplayCaseCatalogueNamesTheCaseLastAskedFor) {
  auto asked = std::make_shared<DisplayCaseItemInfo>();
  asked->invId = 31;
  asked->Name = "501,602";
  DisplayCaseItemInfo other;
  other.invId = 32;
  DenItemXtHandler::RequestDisplayCaseGetCatalog(asked);
  EXPECT_EQ(TakeOne(), (Strings{"dcgc", "31"}));
  // Asks about another case in between; the set below must still name 31, not 32.
  DenItemXtHandler::RequestDisplayCaseDisplayedItem(other);
  EXPECT_EQ(TakeOne(), (Strings{"dcgi", "32"}));
  DisplayCaseCatalogItem hat;
  hat.invItemType = InventoryType::AvatarAccessory;
  hat.invId = 7;
  hat.defId = "13";
  hat.displayIndex = 1;
  // Each item becomes one parameter, type|invId|defId|displayIndex, so hat gives 2|7|13|1. A
  // default item isn't dropped: it is counted and sent as -1|0|-1|0.
  DenItemXtHandler::RequestDisplayCaseSetCatalog({hat, DisplayCaseCatalogItem{}});
  EXPECT_EQ(TakeOne(), (Strings{"dcsc", "31", "501,602", "2", "2|7|13|1", "-1|0|-1|0"}));
  // The next test needs this static empty for its first call.
  DenItemXtHandler::CurrentDisplayCaseItemInfo.reset();
}

// '%' separates the fields of a message line, so a name holding one would arrive as several fields
// and shift those after it. The senders log the name and send nothing. The first call covers
// another refusal: with no remembered case there is no id or name to send.
TEST_F(DenRequestsTest, NamesThatWouldSplitOnTheWireAreRefused) {
  DenItemXtHandler::RequestDisplayCaseSetCatalog({});
  EXPECT_EQ(net_.t().log().Count("no display case was asked for; nothing sent"), 1u);
  auto displayCase = std::make_shared<DisplayCaseItemInfo>();
  displayCase->Name = "501%602";
  DenItemXtHandler::CurrentDisplayCaseItemInfo = displayCase;
  DenItemXtHandler::RequestDisplayCaseSetCatalog({});
  TeleporterItemInfo teleporter;
  teleporter.Name = "a%3%4";
  DenItemXtHandler::RequestTeleporterChangeInfo(teleporter);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(net_.t().log().Count("Display case name with '%' refused: 501%602"), 1u) << net_.t().log().Dump();
  EXPECT_EQ(net_.t().log().Count("Teleporter name with '%' refused: a%3%4"), 1u);
  DenItemXtHandler::CurrentDisplayCaseItemInfo.reset();
}

// Adds a current user who owns den items, a constant signature so that whole lines can be
// compared, and fixed limits, on which the packed offset and scale numbers depend.
class DenStateRequestTest : public DenRequestsTest {
 protected:
  DenStateRequestTest() {
    HMACUtils::SetSignatureForTesting("SIG");
    DenItemManager::SetLimits(0.5f, 0.5f, 2.0f);
    me_ = UserInfo::Create("me", UserNameStatus::Moderated, 1);
    UserInfo::Me::SetUser(me_);
  }
  // This body runs before the base member net_ is destroyed. It clears manager and user statics
  // that would otherwise carry pending changes and records into the next test.
  ~DenStateRequestTest() override {
    DenItemManager::Reset();
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  std::shared_ptr<DenAccessoryInfo> Own(int32_t invId, bool placed) {
    auto record = std::make_shared<DenAccessoryInfo>();
    record->invId = invId;
    if (placed) record->OnPlacedInDen();
    me_->AddDenAccessory(record);
    return record;
  }
  Ids OwnIds() const {
    Ids ids;
    for (const auto& record : me_->denAccessories()) ids.push_back(record->invId);
    return ids;
  }
  std::shared_ptr<UserInfo> me_;
};

TEST_F(DenStateRequestTest, AnEmptyLayoutIsNotSent) {
  DenRoomXtHandler::RequestDenStateChanges({});
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(net_.t().log().Count("*** Ignoring attempt to send denState message to server with no changes!"), 1u);
}

// The records are listed as 5, 6, 7 at first. After the send the list reads 7, 5, 6: the two
// changed records have moved to the end in the order sent.
TEST_F(DenStateRequestTest, StoredAndPlacedItemsAreSignedAndTheirRecordsTold) {
  const auto stored = Own(5, true);
  const auto placed = Own(6, false);
  Own(7, false);
  DenItemState::Placement where;
  where.position = {1.234f, -0.019f, 400.0f};
  where.rotation = {0, 180, 0};
  where.newRotation = true;
  where.offset = {0.25f, 0, -0.5f};
  where.collisionToggled = true;
  where.scale = {1.5f, 1.5f, 1.5f};
  where.centeredScale = true;
  where.wallRotation = {0, 0, 90};
  where.portalDbUserId = 44;
  // A stored item needs just its id and 0. A placed one adds its position in hundredths, cut
  // toward zero and capped: 1.234 gives 123, -0.019 gives -1, and 400 would give 40000 but stops
  // at 32767, the largest signed 16-bit value.
  DenRoomXtHandler::RequestDenStateChanges(
      {std::make_shared<DenItemState>(stored, false, DenItemState::Placement{}),
       std::make_shared<DenItemState>(placed, true, where)});
  ASSERT_EQ(net_.Sent().size(), 1u);
  // Rotation: 180 degrees about y is 180 * 512, plus 2^28 for newRotation, which makes 268527616.
  // Offset: 0.25 within +-0.5 is 767 of 1023, y adds 512 * 1024, z adds 0, and collisionToggled
  // adds 2^30. Scale: 1.5 of 2.0 is again 767, in three 10-bit parts, plus 2^30 for centeredScale.
  // Wall rotation: 90 about z is 90 * 2^18 = 23592960.
  EXPECT_EQ(net_.SentLines(), (Strings{"ds 2 5 0 6 1 123 -1 32767 268527616 1074266879 1878785791 23592960 44 SIG"}));
  EXPECT_FALSE(stored->isPlacedInDen());
  EXPECT_TRUE(placed->isPlacedInDen());
  EXPECT_EQ(OwnIds(), (Ids{7, 5, 6}));
}

TEST_F(DenStateRequestTest, OnePlacementAloneAndOneRemovalAlone) {
  const auto placed = Own(77, false);
  DenItemState::Placement where;
  where.position = {2.5f, 0, 3.75f};
  where.rotation = {0, 90, 0};
  where.newRotation = true;
  DenRoomXtHandler::RequestDenStateChanges({std::make_shared<DenItemState>(placed, true, where)});
  DenRoomXtHandler::RequestDenStateChanges({std::make_shared<DenItemState>(88)});
  // The rotation is 2^28 + 90 * 512 = 268481536. Both -1 values mark an offset and a scale that
  // were not set. Item 88 has no record behind it, as a removal needs only the id.
  EXPECT_EQ(net_.SentLines(), (Strings{"ds 1 77 1 250 0 375 268481536 -1 -1 0 0 SIG", "ds 1 88 0 SIG"}));
}

// No signature ends this command, although the fixture sets one. Numbers are encoded as for den
// items: 0.5 goes out as 50, and 45 degrees about y as 45 * 512 = 23040, here without the 2^28.
TEST_F(DenStateRequestTest, AssignedPetsGoOutUnsigned) {
  DenRoomXtHandler::RequestPetAssign(
      {std::make_shared<DenAssignedPetItemState>(8, true, nullptr, false, Vector3{0.5f, 0, 0}, Vector3{0, 45, 0},
                                                 Vector3{}),
       std::make_shared<DenAssignedPetItemState>(9, false, nullptr, false, Vector3{}, Vector3{}, Vector3{})});
  EXPECT_EQ(TakeOne(), (Strings{"dda", "2", "8", "1", "50", "0", "0", "23040", "0", "9", "0"}));
}

class DenItemManagerTest : public DenStateRequestTest {
 protected:
  DenItemManagerTest() {
    for (const char* key : {"OnDenModified", "OnLocalDenEcoItemUpdated"})
      CoreMessageManager::AddListener<IMessage>(
          key, MessageCallback<IMessage>([this](IMessage& m) { posted_.push_back(m.EventId()); }));
  }
  Strings posted_;
};

// A second change to an item replaces its pending one, so the lamp, moved from x 1 to x 2, is sent
// once, as 200, and still ahead of the chair.
TEST_F(DenItemManagerTest, ChangesAreKeptOnePerItemAndSentOnce) {
  auto generator = std::make_shared<DenAccessoryDef>();
  generator->behaviorType = DenAccessoryDef::BehaviorType::Eco_Generator;
  const auto lamp = Own(5, false);
  lamp->def = generator;
  lamp->portalDbUserId = 70;
  lamp->portalUsername = "ann";
  const auto chair = Own(6, true);
  auto placedLamp = Engine::Ref<DenItem>(DenItem::Create(generator, lamp, {}));
  placedLamp->placement.position = {1, 0, 0};

  // Portal id -1 with an empty name leaves the record's portal as it is; the pending state then
  // takes its 70 from the record.
  DenItemManager::ModifyDenState(lamp, placedLamp.get(), true, false, -1, "");
  ASSERT_EQ(DenItemManager::changedStates().size(), 1u);
  EXPECT_EQ(DenItemManager::changedStates()[0]->placement().portalDbUserId, 70) << "the record's portal is kept";
  EXPECT_EQ(lamp->portalUsername, "ann");
  DenItemManager::ModifyDenState(chair, nullptr, false, false, 12, "bo");
  EXPECT_EQ(chair->portalDbUserId, 0) << "an item put away leads nowhere";
  placedLamp->placement.position = {2, 0, 0};
  // The same -1 with the text "null" clears the portal instead.
  DenItemManager::ModifyDenState(lamp, placedLamp.get(), true, false, -1, "null");
  // A null record adds no pending change, yet it still accounts for one of the four posts below.
  DenItemManager::ModifyDenState(nullptr, nullptr, true, false, -1, "");
  EXPECT_EQ(lamp->portalDbUserId, 0);
  EXPECT_EQ(lamp->portalUsername, "");
  EXPECT_EQ(posted_, (Strings(4, "OnDenModified")));

  DenItemManager::denItems().push_back(placedLamp);
  posted_.clear();
  DenItemManager::SendDenStateChange();
  EXPECT_EQ(net_.SentLines(), (Strings{"ds 2 5 1 200 0 0 0 -1 -1 0 0 6 0 SIG"}));
  EXPECT_EQ(posted_, Strings{"OnLocalDenEcoItemUpdated"});
  // Sending empties the pending list and keeps the placed lamp as the previous state. The chair
  // was put away, so it leaves no entry there.
  EXPECT_TRUE(DenItemManager::changedStates().empty());
  ASSERT_EQ(DenItemManager::previousStates().size(), 1u);
  EXPECT_EQ(DenItemManager::previousStates()[0]->invId(), 5);
  EXPECT_FLOAT_EQ(DenItemManager::previousStates()[0]->placement().position.x, 2.0f);

  net_.Sent().clear();
  // With nothing pending the manager stops by itself; passing an empty list on to
  // RequestDenStateChanges() would log an ignored attempt.
  DenItemManager::SendDenStateChange();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(net_.t().log().Count("Ignoring attempt"), 0u) << "nothing pending is not an attempt";
}

// This path needs no separate SendDenStateChange(). The portal is read from the item's record, not
// its placement, so the 99 set on the placement goes out as 0.
TEST_F(DenItemManagerTest, OneItemsStateIsRecordedAndSentAtOnce) {
  DenItem& chair = *DenItem::Create(nullptr, Own(6, false), {});
  chair.placement.position = {0, 0.5f, 0};
  chair.placement.portalDbUserId = 99;
  DenRoomXtHandler::UpdateDenStateForItem(chair);
  EXPECT_EQ(net_.SentLines(), (Strings{"ds 1 6 1 0 50 0 0 -1 -1 0 0 SIG"})) << "no portal target on the record";
  EXPECT_TRUE(chair.denAccessoryInfo->isPlacedInDen());
  EXPECT_TRUE(DenItemManager::changedStates().empty());
}

// Item and pet changes wait in separate lists. Recycling 5 through the manager drops its pending
// change but sends no request itself, as the empty check after the pet send shows.
TEST_F(DenItemManagerTest, RecyclingDropsThePendingChangeAndPetsAreSentApart) {
  DenItemManager::ModifyDenState(Own(5, false), nullptr, true, false, -1, "");
  DenItemManager::ModifyDenState(Own(6, false), nullptr, true, false, -1, "");
  DenItemManager::RecycleDenAccessory(5);
  ASSERT_EQ(DenItemManager::changedStates().size(), 1u);
  EXPECT_EQ(DenItemManager::changedStates()[0]->invId(), 6);

  DenItemManager::SendAssignedPetStateChange();
  EXPECT_TRUE(net_.Sent().empty());
  DenItemManager::changedPetStates().push_back(
      std::make_shared<DenAssignedPetItemState>(8, false, nullptr, false, Vector3{}, Vector3{}, Vector3{}));
  DenItemManager::SendAssignedPetStateChange();
  EXPECT_EQ(TakeOne(), (Strings{"dda", "1", "8", "0"}));
  EXPECT_TRUE(DenItemManager::changedPetStates().empty());
  EXPECT_EQ(DenItemManager::changedStates().size(), 1u) << "the item changes wait for their own send";
}

}  // namespace
