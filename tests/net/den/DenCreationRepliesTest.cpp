// The player-made creation replies routed as lines: the order of the posts of the purchases, the
// records they add (owned by the player, as ordinary den purchases are) or spend, the creator
// names (UUID-form names kept empty), and the approval that downloads the block model from a
// loopback block-model service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/GlobalDef.h"
#include "engine/GameObject.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/MasterBlockItemInfo.h"
#include "model/MasterpieceItemInfo.h"
#include "model/ModelFixture.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/replies/XtRouter.h"
#include "net/replies/den/DenCreationMessages.h"
#include "net/handlers/den/DenHandler.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/client/NetBusLog.h"
#include "support/client/NetHarness.h"
#include "util/InvariantNumber.h"

namespace {

using Lines = std::vector<std::string>;
using Behavior = DenAccessoryDef::BehaviorType;

// Den item record fields after the def id: inventory id, then the plain den item fields.
std::string Record(int32_t invId) { return Invariant::ToString(invId) + "%0%%%1%2%3%4%0"; }

// Three defs serve the tests: 501 is an ordinary item, 601 a masterpiece and 701 a block model.
// The behaviour type decides which record class DenAccessoryInfo::Create makes, and several tests
// cast to that class.
class DenCreationRepliesTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    AddDef("501", {.kind = InventoryType::DenAccessory});
    AddDef("601", {.kind = InventoryType::DenAccessory, .behaviorType = static_cast<int32_t>(Behavior::Masterpiece)});
    AddDef("701", {.kind = InventoryType::DenAccessory, .behaviorType = static_cast<int32_t>(Behavior::Masterblock)});
    auto* globals = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals->SetInstance();
    auto uuidPattern = std::make_shared<GlobalDef>();
    uuidPattern->defID = "28882";
    // The pattern is anchored at both ends, so a name must have the UUID form as a whole; a name
    // that merely contains one does not match.
    uuidPattern->stringValue = "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$";
    globals->CacheDef(uuidPattern);
    // The block-model service is the loopback server, and its address has to be in the environment
    // before SetConfig passes it on.
    environment_.masterblockServiceURL = server_.Url("/mb/");
    net_.network().SetConfig(environment_);
    me_ = LogInAs("me");
    // Only posts under these keys are recorded, so an empty log says nothing about other keys.
    bus_.Watch({"Network.cu", "Network.dib", "Network.dMbc", "Network.dMbt", "MasterBlockBuyMessage",
                "MasterpieceListMessage", "MasterpieceCreatorInfoMessage", "MasterpieceCreatorBatchInfoMessage",
                "MasterBlockCreatorInfoMessage", "MasterBlockGetMessage"});
  }

  void TearDown() override {
    // The LoadingManager made in SetUp is destroyed before the base fixture is torn down, the
    // reverse of the order in which they were built.
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }

  // The line goes straight to the router, so an exception from the reader or a handler reaches the
  // test instead of being logged.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  std::shared_ptr<DenAccessoryInfo> Own(const std::shared_ptr<UserInfo>& owner, const std::string& defId,
                                        int32_t invId, const std::string& blockUuid = "") {
    auto record = DenAccessoryInfo::Create(defId);
    record->invId = invId;
    // Only a block-model def gives this class; for other records the cast is null and the block id
    // is not used.
    if (auto* block = dynamic_cast<MasterBlockItemInfo*>(record.get())) block->masterBlockUUID = blockUuid;
    owner->AddDenAccessory(record);
    return record;
  }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  FaultHttpServer server_;
  KVRTServerEnvironment environment_;
  TestSupport::NetBusLog bus_;
  std::shared_ptr<UserInfo> me_;
};

TEST_F(DenCreationRepliesTest, PurchasesPostInTheirOrder) {
  struct Case {
    std::string line;
    Lines posts;
  };
  // Field 2 is the success flag. For dMbc and MBb a 1 is followed by the new balance and the
  // currency type, posted first as "Network.cu 140 0" or "90 1". A dMbt has the inventory id of
  // the spent token in that place and posts no currency. A 0 ends the reply, yet the result is
  // still posted, so listeners learn of the refusal.
  const Case cases[] = {
      {"dMbc%-1%1%140%0%601%" + Record(20) + "%img-1%1700000000%1%h-1",
       {"Network.cu 140 0", "Network.dMbc", "Network.dib"}},
      {"dMbc%-1%0", {"Network.dMbc", "Network.dib"}},
      {"dMbt%-1%1%77%0%601%" + Record(21) + "%img-2%1700000000%0%h-2", {"Network.dMbt", "Network.dib"}},
      {"dMbt%-1%0", {"Network.dMbt", "Network.dib"}},
      {"MBb%-1%1%90%1%701%" + Record(22) + "%blk-1%h-3", {"Network.cu 90 1", "MasterBlockBuyMessage", "Network.dib"}},
      {"MBb%-1%0", {"MasterBlockBuyMessage", "Network.dib"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The fixture's log runs on through the table, so it is emptied for each case.
    bus_.posts.clear();
    Arrive(c.line);
    EXPECT_EQ(bus_.posts, c.posts);
  }
}

TEST_F(DenCreationRepliesTest, PurchasesAddRecordsOwnedByThePlayerAndATokenPurchaseSpendsTheToken) {
  // Two ordinary items with different ids show that the token purchase removes exactly the one it
  // names.
  Own(me_, "501", 77);
  Own(me_, "501", 78);
  Arrive("dMbc%-1%1%140%0%601%" + Record(20) + "%img-1%1700000000%1%h-1");
  Arrive("dMbt%-1%1%77%0%601%" + Record(21) + "%img-2%1700000000%0%h-2");
  Arrive("MBb%-1%1%90%1%701%" + Record(22) + "%blk-1%h-3");
  Arrive("dMbc%-1%0");
  std::vector<int32_t> ids;
  for (const auto& item : me_->denAccessories()) ids.push_back(item->invId);
  // Starting from 77 and 78, the first purchase adds 20, the token purchase takes out 77 and adds
  // 21, the block model adds 22, and the refused purchase changes nothing.
  EXPECT_EQ(ids, (std::vector<int32_t>{78, 20, 21, 22})) << "token 77 spent";
  for (const auto& item : me_->denAccessories()) EXPECT_EQ(item->userInfo(), me_) << item->invId;
  // Indexes 1 and 3 are the items 20 and 22 of the list above. The casts hold only if each
  // purchase made the record class of its def.
  const auto* picture = dynamic_cast<const MasterpieceItemInfo*>(me_->denAccessories()[1].get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->imageUUID, "img-1");
  const auto* block = dynamic_cast<const MasterBlockItemInfo*>(me_->denAccessories()[3].get());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->masterBlockUUID, "blk-1");
}

TEST_F(DenCreationRepliesTest, CreatorNamesOfTheFormOfAUuidAreKeptEmpty) {
  // The catchers must be registered before the replies arrive; each keeps the latest message of
  // its type.
  const auto one = TestSupport::CatchLast<MasterpieceCreatorInfoMessage>("MasterpieceCreatorInfoMessage");
  const auto batch = TestSupport::CatchLast<MasterpieceCreatorBatchInfoMessage>("MasterpieceCreatorBatchInfoMessage");
  Arrive("dMc%-1%0f8fad5b-d9cb-469f-a165-70867728950e%1");
  EXPECT_EQ((*one)->Info.userName, "");
  // Only the name is dropped; the status field is still read and kept.
  EXPECT_EQ((*one)->Info.status, UserNameStatus::NewRoamling);
  Arrive("dMc%-1%painter%2");
  EXPECT_EQ((*one)->Info.userName, "painter");
  // The batch has a count and then pairs of name and status, so 2 announces ann with 0 and the
  // second name with 2.
  Arrive("dMcb%-1%2%ann%0%0F8FAD5B-D9CB-469F-A165-70867728950E%2");
  ASSERT_EQ((*batch)->usernames.size(), 2u);
  EXPECT_EQ((*batch)->usernames[0].userName, "ann");
  EXPECT_EQ((*batch)->usernames[1].userName, "0F8FAD5B-D9CB-469F-A165-70867728950E") << "the batch keeps names";
  // The first post has nothing after its # because its name was emptied before the tag was taken.
  EXPECT_EQ(bus_.posts, (Lines{"MasterpieceCreatorInfoMessage#", "MasterpieceCreatorInfoMessage#painter",
                               "MasterpieceCreatorBatchInfoMessage"}))
      << "tagged with the kept name";
}

TEST_F(DenCreationRepliesTest, BlockCreatorIsSetOnTheOwnersMatchingBlockModel) {
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated, 30);
  // The ordinary item comes first in ann's list, so the search has to pass over a record that is
  // no block model.
  Own(ann, "501", 1);
  auto other = Own(ann, "701", 2, "blk-other");
  auto match = Own(ann, "701", 3, "blk-7");
  // The fields are the owner, the block id, the creator's name and the status. Owner and block id
  // must both match; the next two lines miss on one of them each.
  Arrive("MBc%-1%ann%blk-7%sculptor%2");
  Arrive("MBc%-1%nobody%blk-7%someone%2");
  Arrive("MBc%-1%ann%blk-none%someone%2");
  EXPECT_EQ(static_cast<MasterBlockItemInfo&>(*match).creatorInfo.userName, "sculptor");
  EXPECT_EQ(static_cast<MasterBlockItemInfo&>(*match).creatorInfo.status, UserNameStatus::Moderated);
  EXPECT_EQ(static_cast<MasterBlockItemInfo&>(*other).creatorInfo.userName, "");
  // The message is posted with the block id as tag even when no record was changed.
  EXPECT_EQ(bus_.posts, (Lines{"MasterBlockCreatorInfoMessage#blk-7", "MasterBlockCreatorInfoMessage#blk-7",
                               "MasterBlockCreatorInfoMessage#blk-none"}));
}

TEST_F(DenCreationRepliesTest, MasterpieceListIsTaggedWithThePlayerAndStopsAtAnUnknownDef) {
  const auto list = TestSupport::CatchLast<MasterpieceListMessage>("MasterpieceListMessage");
  // The count announces three entries, but def 999 is unknown, so the list ends after item 5. Item
  // 7 is lost too, although its def is known.
  Arrive("dMl%-1%ann%3%601%" + Record(5) + "%img-5%1700000000%1%h-5%999%" + Record(6) + "%601%" + Record(7));
  ASSERT_EQ((*list)->masterpieces.size(), 1u);
  EXPECT_EQ(static_cast<MasterpieceItemInfo&>(*(*list)->masterpieces[0]).hashId, "h-5");
  EXPECT_EQ(bus_.posts, (Lines{"MasterpieceListMessage#ann"}));
  EXPECT_TRUE(log_.Contains("MasterpieceList: den item def 999 not in DenAccessoryChartData; list read up to it"));
}

TEST_F(DenCreationRepliesTest, ApprovalDownloadsTheOwnBlockModel) {
  Own(me_, "501", 8);
  // The space and the slash make the block id one that has to be escaped in a request path.
  Own(me_, "701", 9, "blk 9/x");
  // The default answer serves any path, so a request for the wrong item would succeed and show up
  // in the count.
  server_.SetDefault(FaultHttpServer::Reply::Ok(R"({"moderated":true,"data":"Hut%0%0%1,0,0,0,FF0000"})"));
  // The fields are the approval flag and the inventory id. Not approved, an ordinary item and an
  // id the player lacks must each start no download; only the last line meets all conditions.
  Arrive("MBa%-1%0%9");
  Arrive("MBa%-1%1%8");
  Arrive("MBa%-1%1%404");
  Arrive("MBa%-1%1%9");
  ASSERT_TRUE(RunFramesUntil(net_.t(), [&] { return !bus_.posts.empty(); }));
  // A few more frames give a late second request or post the time to appear before the counts are
  // checked.
  net_.t().Frames(3);
  ASSERT_EQ(server_.RequestCount(), 1u) << "only the approved own block model is fetched";
  // The path has the escaped id, %20 for the space and %2F for the slash, while the message tag
  // keeps it as it is.
  EXPECT_EQ(server_.Requests()[0].path, "/mb/get/blk%209%2Fx");
  EXPECT_EQ(bus_.posts, (Lines{"MasterBlockGetMessage#blk 9/x"}));
}

TEST_F(DenCreationRepliesTest, ShortOrMalformedRepliesFailInTheReaderAndChangeNothing) {
  struct Case {
    const char* line;
    bool format;
  };
  // Too few fields end in XtReadError, and text where a number belongs ends in FormatError. The
  // MBb line breaks off between balance and currency type, so not even the currency message may go
  // out.
  const Case cases[] = {{"dMc%-1%ann", false},     {"dMc%-1%ann%x", true}, {"dMcb%-1%2%ann%0", false},
                        {"MBc%-1%ann%blk", false}, {"MBa%-1%1", false},    {"MBa%-1%1%x", true},
                        {"MBb%-1%1%90", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    if (c.format) EXPECT_THROW(Arrive(c.line), Invariant::FormatError);
    else EXPECT_THROW(Arrive(c.line), XtReadError);
  }
  // Reading comes before any change, so a failing reply leaves neither a record nor a post behind.
  EXPECT_TRUE(me_->denAccessories().empty());
  EXPECT_TRUE(bus_.posts.empty());
}

TEST_F(DenCreationRepliesTest, SongCreatorIsSetOnTheOwnersMatchingSong) {
  AddDef("70851", {.kind = InventoryType::DenAudio});
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated, 30);
  // Both songs share one def and differ only in CustomUUID, so the match can't rest on the def.
  auto first = std::make_shared<DenAudioItemInfo>(defs_["70851"]);
  first->CustomUUID = "song-1";
  auto second = std::make_shared<DenAudioItemInfo>(defs_["70851"]);
  second->CustomUUID = "song-2";
  ann->AddDenAudio(first);
  ann->AddDenAudio(second);
  const auto fields = XtReader::Split("x%-1%ann%song-2%composer%2");
  // The handler is called directly with a finished payload instead of through a route, so the code
  // "x" plays no part.
  Xt::DenHandler::HandleMusicSequenceCreatorInfo(std::make_shared<MusicSequenceCreatorInfoMessage>(fields));
  EXPECT_EQ(second->CreatorUserName, "composer");
  // Only the song whose id was sent gets the name; the other keeps its empty one.
  EXPECT_EQ(first->CreatorUserName, "");
  EXPECT_TRUE(bus_.posts.empty());
}

}  // namespace
