// Den replies routed as lines through the router on a small catalogue: what reaches the bus, in
// which order and under which tag, and what the player model, the placed den items, the HUD's
// visitors and the room manager hold afterwards.
#include "net/handlers/den/DenHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAssignedPetItemState.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "engine/GameObject.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemRecords.h"
#include "model/ModelFixture.h"
#include "net/replies/XtRouter.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "net/replies/den/DenReplyMessages.h"
#include "support/client/NetHarness.h"
#include "ui/hud/UI_HUD.h"
#include "util/InvariantNumber.h"
#include "world/RoomManager.h"

namespace {

using Ids = std::vector<int32_t>;
using Lines = std::vector<std::string>;

// Every post under the watched keys: the key, "#" and the tag when tagged, and for the currency
// message its balance and type.
class DenBusLog {
 public:
  void Watch(std::initializer_list<const char*> keys) {
    // The listener holds a pointer to this log, so the log must stay in place for as long as the
    // bus may call it.
    for (const char* key : keys)
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) { Record(m); }));
  }
  Lines posts;

 private:
  void Record(IMessage& m) {
    // A line starts with the event id. A message with a tag adds it, as in "DenItemUseMessage#42",
    // and the two kinds below add their parameters.
    std::string line = m.EventId();
    if (const auto* tagged = dynamic_cast<const ITaggedMessage*>(&m)) line += "#" + tagged->GetTag();
    // The currency message carries named parameters. The enum is turned into its number, so a
    // balance of 140 in type 0 reads "Network.cu 140 0".
    if (const auto* plain = dynamic_cast<const Message*>(&m); plain && m.EventId() == "Network.cu")
      line += " " + Invariant::ToString(plain->GetParam<int32_t>("currencyBalance")) + " " +
              Invariant::ToString(static_cast<int32_t>(plain->GetParam<CurrencyType>("currencyType")));
    // The inventory update is told apart by its text, as in "OnInventoryUpdate visitor".
    if (const auto* plain = dynamic_cast<const Message*>(&m); plain && m.EventId() == "OnInventoryUpdate")
      line += " " + plain->GetParam<std::string>("message");
    posts.push_back(std::move(line));
  }
};

template <class T>
Ids InvIdsOf(const std::vector<std::shared_ptr<T>>& items) {
  // The list's order is kept, so a comparison checks the order as well as the members.
  Ids ids;
  for (const auto& item : items) ids.push_back(item->invId);
  return ids;
}

Ids StateIds(const DenItemStateList& states) {
  Ids ids;
  // A state answers with its own id, which also works for a removed entry that has no record.
  for (const auto& state : states) ids.push_back(state->invId());
  return ids;
}

class DenHandlerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    AddDef("501", {.kind = InventoryType::DenAccessory});
    AddDef("502", {.kind = InventoryType::DenAccessory});
    AddDef("601", {.kind = InventoryType::DenAudio});
    auto den = std::make_shared<DenDef>();
    den->defID = "40";
    // The den switch needs a level reference, so def 40 is built as a DenDef and put into both
    // maps directly.
    den->levelRef = "level40";
    defs_["40"] = den;
    traits_["40"] = {.kind = InventoryType::DenRoom};
    // The den items, the visitors, the level switches and the active room are static and outlive a
    // test. They are emptied here so that each test starts from nothing.
    DenItemManager::Reset();
    DenItemManager::SetLimits(1, 0.5f, 2);
    UI_HUD::denVisitors.clear();
    RoomManager::LevelSwitches().clear();
    UserInfo::Me::ActiveDenRoomInvId = 0;
    me_ = LogInAs("me");
    owner_ = UserInfo::Create("ann", UserNameStatus::Moderated, 30);
    // The player's own den is shown by default; a test of another den calls this again with false
    // and owner_.
    DenManager::SetShownDen(true, me_);
    // The keys must match the posted ones to the letter, including the spelling Netowrk of the two
    // colour keys. A key missing here leaves no trace in posts.
    bus_.Watch({"Network.dib", "Network.dir", "Network.drb", "Network.drr", "Network.ds", "Network.dse",
                "Network.dsERR", "Network.dpg", "Network.OnDenChanged", "Network.dh", "Network.cu",
                "DenItemUseMessage", "OnInventoryUpdate", "Network.dml", "Network.dmb", "Network.dmr",
                "Network.dms", "Network.dos", "Network.dob", "Network.dor", "Network.dpp", "Netowrk.dccu",
                "Netowrk.dccp"});
  }
  void TearDown() override {
    // The shown den is taken back first, so it no longer refers to this test's user when the model
    // is torn down.
    DenManager::SetShownDen(false, nullptr);
    DenItemManager::Reset();
    UI_HUD::denVisitors.clear();
    RoomManager::LevelSwitches().clear();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }

  // The call goes around the point where delivery failures are logged, so reader errors come out
  // here and can be expected by type.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  std::shared_ptr<DenAccessoryInfo> Own(const std::string& defId, int32_t invId) {
    auto record = DenAccessoryInfo::Create(defId);
    record->invId = invId;
    me_->AddDenAccessory(record);
    return record;
  }
  // A copy of every payload of type T posted under `key`; the last one stays readable.
  template <class T>
  std::shared_ptr<std::shared_ptr<T>> Catch(const char* key) {
    // The outer pointer is shared by listener and test. The inner one is null until the first post
    // and is replaced by each later one, so a reference into a message ends with the next post.
    auto slot = std::make_shared<std::shared_ptr<T>>();
    CoreMessageManager::AddListener<T>(key, MessageCallback<T>([slot](T& m) { *slot = std::make_shared<T>(m); }));
    return slot;
  }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  DenBusLog bus_;
  std::shared_ptr<UserInfo> me_, owner_;
};

// One placed entry of a den state: def, inventory id, x, y, z, four packed words, colours,
// portal user id and name, metadata, upgrades.
std::string Placed(const std::string& defId, int32_t invId) {
  // The leading 1 marks a placed entry; a removed one is just 0 and an id. The last percent sign
  // is the separator to the next entry, so entries can be joined as they are. At the end of a line
  // it leaves one empty field, which the entry count keeps from being read.
  return "1%" + defId + "%" + Invariant::ToString(invId) + "%123%-1%65535%0%-1%-1%0%1%2%3%4%0%%%%";
}

TEST_F(DenHandlerTest, ItemListReplacesTheOwnItemsAndStopsAtAnUnknownDef) {
  Own("501", 99);
  // Three records are announced. Reading ends at 12, whose def is unknown, and the two records
  // before it still replace the old item.
  Arrive("dil%-1%3%501%10%0%%%1%2%3%4%1%502%11%0%%%1%2%3%4%0%999%12%0%%%1%2%3%4%0");
  EXPECT_EQ(InvIdsOf(me_->denAccessories()), (Ids{10, 11})) << "99 is gone; 12 follows the unknown def";
  ASSERT_EQ(me_->denAccessories().size(), 2u);
  EXPECT_EQ(me_->denAccessories()[0]->userInfo(), me_);
  // The last field of a record says whether the item stands in the den: 1 for item 10, 0 for item
  // 11.
  EXPECT_TRUE(me_->denAccessories()[0]->isPlacedInDen());
  EXPECT_EQ(log_.Count("DenItemList: den item def 999 not in DenAccessoryChartData; list read up to it"), 1u)
      << log_.Dump();
  EXPECT_TRUE(bus_.posts.empty());
}

TEST_F(DenHandlerTest, PurchasesAndRecyclesPostInTheirOrder) {
  struct Case {
    const char* line;
    Lines posts;
  };
  // A purchase posts the balance before its result, a recycle the other way round. The recycle
  // lines of dir and drr carry no currency type and post 0. A dira posts nothing but the balance,
  // and nothing at all when its flag is 0.
  const Case cases[] = {
      {"dib%-1%1%140%0%501%20%0%%%1%2%3%4%0", {"Network.cu 140 0", "Network.dib"}},
      {"dib%-1%0", {"Network.dib"}},
      {"drb%-1%1%80%2%33", {"Network.drb", "Network.cu 80 2"}},
      {"drb%-1%0", {"Network.drb"}},
      {"dir%-1%70", {"Network.dir", "Network.cu 70 0"}},
      {"drr%-1%60%7", {"Network.drr", "Network.cu 60 0"}},
      {"dira%-1%1%50", {"Network.cu 50 0"}},
      {"dira%-1%0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The cases share one bus log, so it is emptied before each line.
    bus_.posts.clear();
    Arrive(c.line);
    EXPECT_EQ(bus_.posts, c.posts);
  }
}

TEST_F(DenHandlerTest, BuyAddsTheRecordAndAnUnknownDefPostsWithoutOne) {
  const auto bought = Catch<DenItemBuyMessage>("Network.dib");
  Arrive("dib%-1%1%140%1%501%20%0%%%1%2%3%4%0");
  EXPECT_EQ(InvIdsOf(me_->denAccessories()), Ids{20});
  EXPECT_EQ(me_->denAccessories()[0]->userInfo(), me_);
  EXPECT_EQ((*bought)->InventoryID(), 20);
  // The purchase itself went through, so balance and result are posted, but without a def no
  // record can be made. The message then reports the id -1.
  Arrive("dib%-1%1%130%1%999%21%0%%%1%2%3%4%0");
  EXPECT_EQ(InvIdsOf(me_->denAccessories()), Ids{20});
  EXPECT_EQ((*bought)->InventoryID(), -1);
  EXPECT_EQ(bus_.posts, (Lines{"Network.cu 140 1", "Network.dib", "Network.cu 130 1", "Network.dib"}));
}

TEST_F(DenHandlerTest, RecycleTakesTheItemsOutOfTheInventoryAndTheDen) {
  auto placed = Own("501", 5);
  Own("501", 6);
  Own("502", 7);
  // Item 5 is both owned and placed, so the recycle has to take it out of two lists.
  DenItemManager::denItems().push_back(Engine::Ref<DenItem>(DenItem::Create(nullptr, placed, {})));
  // The balance 70 comes first and the recycled ids fill the rest of the line. Item 7 is owned but
  // not placed, which must not disturb the removal.
  Arrive("dir%-1%70%5%7");
  EXPECT_EQ(InvIdsOf(me_->denAccessories()), Ids{6});
  EXPECT_TRUE(DenItemManager::denItems().empty());
}

TEST_F(DenHandlerTest, RoomListKeepsKnownDensWithTheirFields) {
  // The room added here is not in the reply and must be gone afterwards: the list replaces the
  // rooms, it does not add to them.
  me_->AddItemToInventory(std::make_shared<DenRoomItemInfo>(defs_["40"]), InventoryType::DenRoom);
  // Each room has its id, def, music id, size and metadata. Room 32 names the unknown def 77 and
  // is left out with a log line.
  Arrive("drl%-1%2%31%40%8%2%{\"k\":\"v\"}%32%77%0%0%");
  ASSERT_EQ(InvIdsOf(me_->denRooms()), Ids{31});
  const auto& room = *me_->denRooms()[0];
  EXPECT_EQ(room.audioInvId, 8);
  EXPECT_EQ(room.increasedDenSize, 2);
  // The metadata field is a JSON object in one field, and its entries are looked up by key.
  EXPECT_EQ(room.GetMetaDataString("k"), "v");
  EXPECT_EQ(log_.Count("Invalid Den Def in DenRoomList --  invID=32  defID=77"), 1u) << log_.Dump();
}

TEST_F(DenHandlerTest, RoomRecycleRemovesTheRooms) {
  auto room = std::make_shared<DenRoomItemInfo>(defs_["40"]);
  room->invId = 31;
  me_->AddItemToInventory(room, InventoryType::DenRoom);
  // Field 2 is the new balance; the room ids begin behind it.
  Arrive("drr%-1%60%31");
  EXPECT_TRUE(me_->denRooms().empty());
}

TEST_F(DenHandlerTest, DenStateReadsPlacedAndRemovedEntries) {
  const auto state = Catch<DenStateMessage>("Network.ds");
  auto mine = Own("501", 10);
  // The middle entry begins with 0 and has only the id 11 after it, so the reader must not expect
  // the placed fields there.
  Arrive("ds%-1%3%" + Placed("501", 10) + "0%11%" + Placed("502", 12));
  const auto states = (*state)->StateList;
  EXPECT_EQ(StateIds(states), (Ids{10, 11, 12}));
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]->record(), mine) << "the own den reuses the player's record";
  EXPECT_TRUE(states[0]->inUse());
  // Coordinates are sent in hundredths: 123 becomes 1.23 and -1 becomes -0.01.
  EXPECT_FLOAT_EQ(states[0]->placement().position.x, 1.23f);
  EXPECT_FLOAT_EQ(states[0]->placement().position.y, -0.01f);
  EXPECT_FLOAT_EQ(states[0]->placement().position.z, -0.01f) << "65535 is -1 hundredth as 16 bits";
  EXPECT_FALSE(states[1]->inUse());
  // A removed entry only names the id; it carries no def from which a record could be made.
  EXPECT_EQ(states[1]->record(), nullptr);
  EXPECT_EQ(states[2]->record()->userInfo(), me_) << "no own record: a new one of the den's owner";

  // A count of 0 is a valid state and is posted with an empty list, since listeners have to learn
  // that the den is empty.
  Arrive("ds%-1%0");
  EXPECT_TRUE((*state)->StateList.empty());
  EXPECT_EQ(bus_.posts, (Lines{"Network.ds", "Network.ds"}));
}

// An entry whose def the den item chart lacks gives no state; its fields are passed over, so the
// placed and removed entries after it read as they were sent.
TEST_F(DenHandlerTest, DenStateEntryOfAnUnknownDefIsSkippedAndTheNextReadsWhole) {
  const auto state = Catch<DenStateMessage>("Network.ds");
  Own("501", 21);
  // Unlike the item list, which ends at an unknown def, the state goes on: item 20 is passed over
  // field by field, and 21 and 22 behind it are kept.
  Arrive("ds%-1%3%" + Placed("999", 20) + Placed("501", 21) + "0%22");
  const auto& states = (*state)->StateList;
  EXPECT_EQ(StateIds(states), (Ids{21, 22}));
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states[0]->inUse());
  EXPECT_FLOAT_EQ(states[0]->placement().position.x, 1.23f);
  // The fourth colour lies late in the entry, so its value shows that the read did not slip by a
  // field.
  EXPECT_EQ(states[0]->record()->color4DefID(), "4");
  EXPECT_FALSE(states[1]->inUse());
  EXPECT_EQ(log_.Count("Parse Den State: den def 999 not in DenAccessoryChartData; entry skipped"), 1u) << log_.Dump();
}

TEST_F(DenHandlerTest, DenStateInAnotherDenMakesRecordsOfItsOwner) {
  const auto error = Catch<DenStateErrorMessage>("Network.dsERR");
  auto mine = Own("501", 10);
  // The shown den now belongs to owner_. The player also has an item 10, and the equal id must not
  // bring the player's record into this den.
  DenManager::SetShownDen(false, owner_);
  Arrive("dsERR%-1%1%" + Placed("501", 10));
  const auto& states = (*error)->StateList;
  ASSERT_EQ(states.size(), 1u);
  EXPECT_NE(states[0]->record(), mine);
  // The record made for the state belongs to the owner of the shown den, not to the player.
  EXPECT_EQ(states[0]->record()->userInfo(), owner_);
  EXPECT_EQ(bus_.posts, Lines{"Network.dsERR"});
}

TEST_F(DenHandlerTest, DenStateErrorIsOnlyPosted) {
  const auto old = Own("501", 9);
  // One item already stands in the den, so a handler that applied the error state itself would
  // change this list.
  DenItemManager::denItems().push_back(Engine::Ref<DenItem>(DenItem::Create(nullptr, old, {})));
  Arrive("dsERR%-1%1%" + Placed("501", 10));
  ASSERT_EQ(DenItemManager::denItems().size(), 1u) << "the den event manager hands it to the den items";
  EXPECT_EQ(DenItemManager::denItems()[0]->denAccessoryInfo, old);
  EXPECT_EQ(bus_.posts, Lines{"Network.dsERR"});
}

TEST_F(DenHandlerTest, VisitorsPostOnlyWhenTheSetChanges) {
  struct Case {
    const char* line;
    Lines posts;
  };
  // The lines build on each other, because the visitor set is not emptied between them. The
  // player's own name is not counted, bo enters once and the repeat posts nothing, cy was never
  // there to leave, and bo's leaving empties the set again.
  const Case cases[] = {
      {"drc%-1%2%1%me", {}},
      {"drc%-1%2%1%bo", {"OnInventoryUpdate visitor"}},
      {"drc%-1%2%1%bo", {}},
      {"drc%-1%1%0%cy", {}},
      {"drc%-1%1%0%bo", {"OnInventoryUpdate visitor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Only the posts are cleared here, not the visitors.
    bus_.posts.clear();
    Arrive(c.line);
    EXPECT_EQ(bus_.posts, c.posts);
  }
  EXPECT_TRUE(UI_HUD::denVisitors.empty());
}

TEST_F(DenHandlerTest, DenSwitchStoresTheRoomOnlyInTheOwnDenAndSwitchesTheLevel) {
  // The fields are the den def and the room's inventory id; in the player's own den that id
  // becomes the active room.
  Arrive("dc%-1%40%31");
  EXPECT_EQ(UserInfo::Me::ActiveDenRoomInvId, 31);
  DenManager::SetShownDen(false, owner_);
  // In another user's den the level still switches, but the active room stays 31, because it tells
  // which of the player's own rooms is in use.
  Arrive("dc%-1%40%32");
  EXPECT_EQ(UserInfo::Me::ActiveDenRoomInvId, 31);
  Arrive("dc%-1%77%33");
  // Three replies give two switches, as def 77 has no level to go to; the change is posted all the
  // same.
  EXPECT_EQ(RoomManager::LevelSwitches(), (Lines{"level40", "level40"}));
  EXPECT_EQ(log_.Count("DenSwitch: den def 77 not in DenChartData; staying in the level"), 1u) << log_.Dump();
  EXPECT_EQ(bus_.posts, (Lines{"Network.OnDenChanged", "Network.OnDenChanged", "Network.OnDenChanged"}));
}

TEST_F(DenHandlerTest, SmallRepliesReadTheirFields) {
  const auto use = Catch<DenItemUseMessage>("DenItemUseMessage");
  const auto effect = Catch<DenStatusEffectMessage>("Network.dse");
  const auto privacy = Catch<DenPrivacyMessage>("Network.dpg");
  const auto epic = Catch<EpicDenListMessage>("Network.dh");
  Arrive("diu%-1%42");
  EXPECT_EQ((*use)->InvId, 42);
  // The id -1 stands for no effect and leaves the def null.
  Arrive("dse%-1%-1");
  EXPECT_EQ((*effect)->StatusEffectDef, nullptr);
  Arrive("dpg%-1%ann%1");
  EXPECT_EQ((*privacy)->UserName, "ann");
  EXPECT_EQ((*privacy)->Privacy, PrivacySetting::Buddies);
  // The final percent sign gives an empty field after bo; the count of 2 keeps it out of the
  // names.
  Arrive("dh%-1%2%ann%bo%");
  EXPECT_EQ((*epic)->UserNames, (Lines{"ann", "bo"}));
  // A dpk has no fields to read and adds nothing to the posts compared below.
  Arrive("dpk%-1");
  EXPECT_EQ(bus_.posts, (Lines{"DenItemUseMessage#42", "Network.dse", "Network.dpg", "Network.dh"}));
}

TEST_F(DenHandlerTest, ShortOrMalformedRepliesChangeNoList) {
  Own("501", 10);
  struct Case {
    const char* line;
    bool format;
  };
  // In the dil line item 11 reads whole and the second record breaks off after its def. The old
  // list must survive, so the new one is put in place only when it is complete. In the dir line
  // the balance is no number, so item 10 is not recycled.
  const Case cases[] = {{"dil%-1%2%501%11%0%%%1%2%3%4%0%501", false}, {"drl%-1%1%31%40", false},
                        {"ds%-1%1%1%501%x", true}, {"dir%-1%x%10", true}, {"drc%-1%2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    if (c.format) EXPECT_THROW(Arrive(c.line), Invariant::FormatError);
    else EXPECT_THROW(Arrive(c.line), XtReadError);
    // The list is checked after every line, so a change is traced to the reply that made it.
    EXPECT_EQ(InvIdsOf(me_->denAccessories()), Ids{10});
  }
  EXPECT_TRUE(me_->denRooms().empty());
  EXPECT_TRUE(bus_.posts.empty());
  EXPECT_TRUE(UI_HUD::denVisitors.empty());
}

TEST_F(DenHandlerTest, FurnishingPurchasesAndRecyclesPostInTheirOrder) {
  struct Case {
    const char* line;
    Lines posts;
  };
  // A dmb has the currency type before the balance, so 2 and 90 are posted as "90 2". A dob has
  // them the other way round, 75 and then 1. A music purchase also posts an inventory update,
  // ahead of both.
  const Case cases[] = {
      {"dmb%-1%1%2%90%44%601%", {"OnInventoryUpdate denAudio", "Network.cu 90 2", "Network.dmb"}},
      {"dmb%-1%0", {"Network.dmb"}},
      {"dmr%-1%85%44", {"Network.dmr", "Network.cu 85 0"}},
      {"dob%-1%1%75%1%45", {"Network.dob", "Network.cu 75 1"}},
      {"dob%-1%0", {"Network.dob"}},
      {"dor%-1%65%45", {"Network.dor", "Network.cu 65 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    bus_.posts.clear();
    Arrive(c.line);
    EXPECT_EQ(bus_.posts, c.posts);
  }
}

TEST_F(DenHandlerTest, MusicListAndBuyFillTheOwnDenMusic) {
  const auto bought = Catch<DenAudioBuyMessage>("Network.dmb");
  me_->AddDenAudio(std::make_shared<DenAudioItemInfo>(defs_["601"]));
  // An empty list is an answer too and clears the music the player had.
  Arrive("dml%-1%0");
  EXPECT_TRUE(me_->denAudio().empty());
  // Each entry takes five fields even when some are empty, so item 42 has three empty ones after
  // its def.
  Arrive("dml%-1%2%41%601%uuid41%%ann%42%999%%%");
  ASSERT_EQ(InvIdsOf(me_->denAudio()), Ids{41}) << "an unknown music def adds no record";
  EXPECT_EQ(me_->denAudio()[0]->CustomUUID, "uuid41");
  EXPECT_EQ(me_->denAudio()[0]->CreatorUserName, "ann");

  // The short form ends after the def; the longer one below adds three fields, with the song's id
  // first and the creator last. The handler must tell them apart by the length of the reply.
  Arrive("dmb%-1%1%2%90%43%601");
  EXPECT_EQ((*bought)->audioItemInfo->CustomUUID, "") << "7 elements: no custom fields";
  Arrive("dmb%-1%1%2%90%44%601%uuid44%%bo");
  EXPECT_EQ((*bought)->audioItemInfo->CustomUUID, "uuid44");
  EXPECT_EQ((*bought)->audioItemInfo->CreatorUserName, "bo");
  EXPECT_EQ(InvIdsOf(me_->denAudio()), (Ids{41, 43, 44}));
  // The balance 85 is followed by the recycled ids, so 41 and 43 go and 44 stays.
  Arrive("dmr%-1%85%41%43");
  EXPECT_EQ(InvIdsOf(me_->denAudio()), Ids{44});
}

TEST_F(DenHandlerTest, AnIncompleteMusicListKeepsTheMusic) {
  me_->AddDenAudio(std::make_shared<DenAudioItemInfo>(defs_["601"]));
  // The second entry breaks off after its id. The music is replaced only after the whole list has
  // been read, so the old song stays.
  EXPECT_THROW(Arrive("dml%-1%2%41%601%uuid41%%ann%42"), XtReadError);
  EXPECT_EQ(me_->denAudio().size(), 1u);
}

TEST_F(DenHandlerTest, MusicSwitchTakesTheIdFromItsLongForm) {
  const auto played = Catch<DenAudioSwitchMessage>("Network.dms");
  // In the short form field 1, the sender slot of other replies, holds the music's inventory id.
  Arrive("dms%12%601");
  EXPECT_EQ((*played)->InvId, 12);
  EXPECT_EQ((*played)->AudioDefID, "601");
  // In the long form the id comes from field 3, so 44 replaces the 12 that still stands in field
  // 1.
  Arrive("dms%12%601%44%uuid44%%bo");
  EXPECT_EQ((*played)->InvId, 44);
  EXPECT_EQ((*played)->AudioUUID, "uuid44");
  EXPECT_EQ((*played)->CreatorUsername, "bo");
}

TEST_F(DenHandlerTest, HotspotListIsSortedAndSkipsUnknownDefs) {
  // An entry has an id, a def and four colours. The ids arrive as 9, 4, 8, 7; item 8 has an
  // unknown def and is passed over whole, so item 7 behind it still reads right, and the rest is
  // sorted by id.
  Arrive("dol%-1%4%9%501%1%2%3%4%4%502%5%6%7%8%8%999%1%1%1%1%7%501%1%2%3%4");
  EXPECT_EQ(InvIdsOf(me_->hotspotItems()), (Ids{4, 7, 9}));
  EXPECT_EQ(me_->hotspotItems()[0]->color4DefID(), "8");
  // The balance 65 comes first, then the id to remove.
  Arrive("dor%-1%65%7");
  EXPECT_EQ(InvIdsOf(me_->hotspotItems()), (Ids{4, 9}));
}

TEST_F(DenHandlerTest, HotspotStatesReadEmptyAndFilledLocations) {
  const auto states = Catch<DenHotspotStateMessage>("Network.dos");
  // A location with inventory id 0 is empty and has no further fields, so 301 follows directly. A
  // filled one goes on with the def and four colours.
  Arrive("dos%-1%2%300%0%301%45%501%1%2%3%4");
  const auto& read = (*states)->States;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].locationDefId, "300");
  EXPECT_EQ(read[0].defId, "");
  EXPECT_EQ(read[1].invId, 45);
  EXPECT_EQ(read[1].defId, "501");
  EXPECT_EQ(read[1].colors[3], "4");
  Arrive("dos%-1%0");
  EXPECT_TRUE((*states)->States.empty());
}

TEST_F(DenHandlerTest, PerchesArePostedOneByOneUnderTheirTags) {
  // Behind field 2 each perch takes five elements: 60, 1, 0, -2, 77 and then 61, 0, 2, 5, 78. The
  // fourth gives the tag, as in "5"; for the perch with -2 the tag is made from the fifth, as in
  // "invId77". The two elements left over are no full perch and are only logged.
  Arrive("ddp%-1%1%60%1%0%-2%77%61%0%2%5%78%62%1");
  EXPECT_EQ(bus_.posts, (Lines{"Network.dpp#invId77", "Network.dpp#5"}));
  EXPECT_EQ(log_.Count("DenPetPerchStates: incomplete last perch of 2 elements dropped"), 1u) << log_.Dump();
}

TEST_F(DenHandlerTest, AssignedPetsArePostedUnderTheirOwnKey) {
  const auto pets = Catch<DenAssignedPetsMessage>("Network.dpa");
  // The count is followed by pairs of inventory id and use flag, so pet 7 is read with flag 0.
  Arrive("dda%-1%2%6%0%7%0");
  ASSERT_NE(*pets, nullptr);
  ASSERT_EQ((*pets)->States.size(), 2u);
  EXPECT_EQ((*pets)->States[1]->invId, 7);
  EXPECT_FALSE((*pets)->States[1]->inUse);
  Arrive("dda%-1%0");
  EXPECT_TRUE((*pets)->States.empty());
  // The slot still holds the message of the last good reply. It is emptied so that a null after
  // the short line proves that nothing was posted.
  pets->reset();
  EXPECT_THROW(Arrive("dda%-1%2%6%0"), XtReadError);
  EXPECT_EQ(*pets, nullptr) << "a short list is not posted";
}

TEST_F(DenHandlerTest, ColourCloudRepliesPostTheirFields) {
  const auto paint = Catch<ColorCloudPaintMessage>("Netowrk.dccp");
  Arrive("dccu%-1%22");
  // The fields are the user id and two colour defs, in that order.
  Arrive("dccp%-1%22%c1%c2");
  EXPECT_EQ((*paint)->UserId, 22);
  EXPECT_EQ((*paint)->Color2DefId, "c2");
  EXPECT_EQ(bus_.posts, (Lines{"Netowrk.dccu", "Netowrk.dccp"}));
}

}  // namespace
