// Shop explorer, mystery trade and numbered-item replies routed as lines through the router:
// what each payload holds, under which key it is posted, what the inventory holds after, and
// that a reply cut short or holding text in a number field posts nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/catalogue/PotionDef.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenAudioChartData.h"
#include "data/charts/PetChartData.h"
#include "data/charts/PotionChartData.h"
#include "engine/GameObject.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemRecords.h"
#include "model/ModelFixture.h"
#include "net/replies/XtRouter.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/replies/explorer/MintMessages.h"
#include "net/replies/explorer/MyShopExplorerMessages.h"
#include "net/replies/explorer/MysteryTradeMessages.h"
#include "net/requests/MyShopExplorerItem.h"
#include "support/client/NetHarness.h"

namespace {

using Lines = std::vector<std::string>;
using Ids = std::vector<int32_t>;

// A pet record of a def the catalogue lacks: its own def id first, read whole.
std::string ExplorerPetRecord(int32_t invId) {
  // The two percent signs in a row enclose an empty field that still counts. The record has no
  // length of its own, so a field too many or too few here would shift all the listings after it
  // on the page.
  return "77%" + std::to_string(invId) + "%0%%[]%Tom%0%1%2%3%4%5%-1%t1%t2%t3%toy%food%0%0%0%0%0%0%0%0";
}

// 2023-11-14 22:13:20 UTC in milliseconds.
constexpr const char* kListedMs = "1700000000000";

// Lines go straight to the router, so a read error reaches the test as an exception. One listener
// serves all keys: it notes the event id in posts_ and then passes the message to keep_, which
// Keep sets to copy payloads of one type. Expected defs and inventory items are compared by
// pointer, using defs_ and the item returned by OwnDenItem.
class ExplorerRepliesTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // Messages must not wait in a queue, since the tests look at posts_ and the kept payload right
    // after Arrive returns.
    LoadingManager::SetQueueMessages(false);
    // One def per kind. Listings name these ids, and the kind of the def decides how the record
    // after it is read; 999 is left out on purpose as an unknown def.
    Chart<AvatarAccessoryChartData, AvatarAccessoryDef>("700", InventoryType::AvatarAccessory);
    Chart<DenAccessoryChartData, DenAccessoryDef>("800", InventoryType::DenAccessory);
    Chart<PetChartData, AvatarDef>("900", InventoryType::Pet);
    Chart<DenAudioChartData, DenAudioDef>("950", InventoryType::DenAudio);
    Chart<PotionChartData, PotionDef>("321", InventoryType::Potion);
    me_ = LogInAs("me");
    for (const char* key : {"MyShopGetItemStatusMessage", "Network.mseGG", "Network.mseGI", "Network.mseRI",
                            "MysteryTradeOfferItemMessage", "MysteryTradeGetItemsMessage",
                            "MysteryTradeClaimItemMessage", "Network.mir", "Network.mil", "Network.mig", "Network.mih",
                            "OnInventoryUpdate"})
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) {
                                                  posts_.push_back(m.EventId());
                                                  // keep_ is empty until a test first calls Keep, and
                                                  // calling an empty std::function throws.
                                                  if (keep_) keep_(m);
                                                }));
  }
  void TearDown() override {
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }

  // Makes a chart holding a single def with the given id, and stores that def in defs_ so tests
  // can check that a reply resolved to this very object. The traits entry ties the same id to its
  // kind and to one set of four colours.
  template <class TChart, class TDef>
  void Chart(const std::string& id, InventoryType kind) {
    auto* chart = Engine::GameObject::Create(id)->AddComponent<TChart>();
    chart->SetInstance();
    auto def = std::make_shared<TDef>();
    def->defID = id;
    chart->CacheDef(def);
    defs_[id] = def;
    traits_[id] = {.kind = kind, .colorSets = {{"1", "2", "3", "4"}}};
  }
  // The last payload of type T posted.
  template <class T>
  std::shared_ptr<T>& Keep() {
    // There is one static per payload type, so the returned reference stays valid when Keep is
    // called for another type, and the callback can use it without a capture. It outlives the test
    // too, hence the reset.
    static std::shared_ptr<T> kept;
    kept.reset();
    // keep_ has room for one callback, so a new call to Keep ends the updates for the type before
    // it, whose last payload stays readable.
    keep_ = [](IMessage& m) {
      // Copied because the message is only lent by reference for the length of the callback.
      if (auto* typed = dynamic_cast<T*>(&m)) kept = std::make_shared<T>(*typed);
    };
    return kept;
  }
  // Bypasses the delivery point on purpose: exceptions from the reader pass through the router to
  // the caller.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  // Returns the same pointer that went into the inventory, so a test can check identity and not
  // just equal ids.
  std::shared_ptr<DenAccessoryInfo> OwnDenItem(int32_t invId) {
    auto item = std::make_shared<DenAccessoryInfo>(defs_["800"]);
    item->invId = invId;
    me_->AddDenAccessory(item);
    return item;
  }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  Lines posts_;
  std::function<void(IMessage&)> keep_;
};

TEST_F(ExplorerRepliesTest, AListingsPageReadsEachRecordByItsDefsType) {
  auto& page = Keep<MyShopGetItemsMessage>();
  const std::string listed = std::string("%") + kListedMs;
  // After the success flag and the count of 5, each listing gives id, def, seller, approval flag,
  // price, currency and time, then a record whose length depends on the def. The den record has
  // one field more than the clothing record, and the audio record is a lone def id. The closing
  // 1%37 is the last-page flag and the total, which come out right only if all five records were
  // read to their exact end.
  Arrive("mseGI%-1%1%5%"
         "11%700%Bo%1%250%0" + listed + "%700%31%0%%[]%1%2%3%4%"
         "12%800%Cy%0%90%1" + listed + "%800%32%0%%[]%5%6%7%8%0%"
         "13%900%Di%1%10%0" + listed + "%" + ExplorerPetRecord(33) + "%"
         "14%950%Ed%1%5%0" + listed + "%950%"
         "15%321%Fi%1%8%0" + listed + "%321%35%0%%[]%"
         "1%37");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(posts_, Lines{"Network.mseGI"});
  EXPECT_TRUE(page->Success);
  EXPECT_TRUE(page->LastPage);
  EXPECT_EQ(page->ItemMaxCount, 37);
  struct Expected {
    int32_t id;
    const char* seller;
    bool approved;
    int32_t price;
    CurrencyType currency;
    int32_t recordInvId;  // 0: no record
    InventoryType entryType;
  };
  // The total of 37 is larger than these five rows because it counts more than this page. The pet
  // row expects inventory id 33, from the record's second field, although the record names def 77
  // and the listing names 900.
  const std::vector<Expected> expected{
      {11, "Bo", true, 250, CurrencyType::Gems, 31, InventoryType::AvatarAccessory},
      {12, "Cy", false, 90, CurrencyType::Sapphires, 32, InventoryType::DenAccessory},
      {13, "Di", true, 10, CurrencyType::Gems, 33, InventoryType::Pet},
      {14, "Ed", true, 5, CurrencyType::Gems, 0, InventoryType::Unknown},
      {15, "Fi", true, 8, CurrencyType::Gems, 35, InventoryType::Potion},
  };
  // Must stop the test on a mismatch, as the loop indexes both lists side by side.
  ASSERT_EQ(page->Items.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    const MyShopExplorerItem& item = *page->Items[i];
    EXPECT_EQ(item.Id, expected[i].id);
    EXPECT_EQ(item.Username, expected[i].seller);
    EXPECT_EQ(item.ModeratedUsername, expected[i].approved);
    EXPECT_EQ(item.Price, expected[i].price);
    EXPECT_EQ(item.CurrencyEType, expected[i].currency);
    EXPECT_EQ(item.ListedTime, DateTime(2023, 11, 14, 22, 13, 20, 0, DateTimeKind::Utc));
    ASSERT_NE(item.Def, nullptr);
    // Audio has no inventory record, so the listing has its def but neither an item nor a store
    // entry. The Unknown type in that row is never compared.
    if (expected[i].recordInvId == 0) {
      EXPECT_EQ(item.Info, nullptr);
      EXPECT_EQ(item.DenStoreEntry, nullptr);
      continue;
    }
    ASSERT_NE(item.Info, nullptr);
    EXPECT_EQ(item.Info->invId, expected[i].recordInvId);
    ASSERT_NE(item.DenStoreEntry, nullptr);
    EXPECT_EQ(item.DenStoreEntry->ItemType, expected[i].entryType);
    // Price and currency are not part of the item record; the store entry takes them from the
    // listing.
    EXPECT_EQ(item.DenStoreEntry->Cost, expected[i].price);
    EXPECT_EQ(item.DenStoreEntry->CurrencyType, expected[i].currency);
  }
  EXPECT_EQ(page->Items[0]->Info->def, defs_["700"]) << "the clothing record takes the listing's def";
}

TEST_F(ExplorerRepliesTest, ExplorerListsAndFailuresArePostedUnderTheirKeys) {
  auto& status = Keep<MyShopGetItemStatusMessage>();
  // Two groups of inventory id, type and time follow the count. Type 0 is a den accessory and 2 an
  // avatar accessory, and the times stay raw milliseconds, which need 64 bits.
  Arrive("mseGS%-1%1%2%5%0%1700000000000%6%2%1700000000001");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->itemInvIDs, (Ids{5, 6}));
  EXPECT_EQ(status->itemInvTypes, (std::vector<InventoryType>{InventoryType::DenAccessory,
                                                              InventoryType::AvatarAccessory}));
  EXPECT_EQ(status->itemTimestamps, (std::vector<int64_t>{1700000000000, 1700000000001}));

  // From here the kept payload is the groups one; status keeps the values checked above even
  // though another mseGS arrives below.
  auto& groups = Keep<MyShopGetGroupsMessage>();
  Arrive("mseGG%-1%1%2%700%800");
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(groups->Defs, (Ids{700, 800}));

  // A 0 flag ends the reply, and nothing after it is expected. Each is still posted, so a waiting
  // listener learns of the failure.
  for (const char* failed : {"mseGS%-1%0", "mseGG%-1%0", "mseGI%-1%0", "mseRI%-1%0"}) Arrive(failed);
  EXPECT_EQ(posts_, (Lines{"MyShopGetItemStatusMessage", "Network.mseGG", "MyShopGetItemStatusMessage",
                           "Network.mseGG", "Network.mseGI", "Network.mseRI"}))
      << "a failed reply is posted with its flag alone";
  EXPECT_FALSE(groups->Success);
  // The failed reply arrives as a fresh payload, so the ids 700 and 800 from the earlier success
  // must be gone.
  EXPECT_TRUE(groups->Defs.empty());
}

TEST_F(ExplorerRepliesTest, ARemovalNoticeKeepsOnlyHeldRecordsOfTheFourKinds) {
  const auto held = OwnDenItem(32);
  auto potion = std::make_shared<PotionInfo>(defs_["321"]);
  potion->invId = 35;
  me_->AddItemToInventory(potion, InventoryType::Potion);
  auto& removed = Keep<MyShopRemoveItemsDenEditMessage>();
  // Four pairs of def and inventory id: 800/32 is the held den item, 321/35 is held but is a
  // potion, 999 is in no chart, and 700/99 is a known def with no such record held. Only the first
  // survives.
  Arrive("mseRI%-1%1%4%800%32%321%35%999%1%700%99");
  ASSERT_NE(removed, nullptr);
  ASSERT_EQ(removed->ItemInfos.size(), 1u) << "potion, unknown def and an unheld record are skipped";
  EXPECT_EQ(removed->ItemInfos[0], held);
}

TEST_F(ExplorerRepliesTest, AClaimedMysteryItemJoinsTheInventoryOnlyOnSuccess) {
  auto& claim = Keep<MysteryTradeClaimItemMessage>();
  Arrive("mtci%-1%0");
  ASSERT_NE(claim, nullptr);
  // A failed claim is posted without an item and must leave the inventory as it was.
  EXPECT_EQ(claim->ItemInfo, nullptr);
  EXPECT_TRUE(me_->denAccessories().empty());

  // After the success flag come the inventory type, 0 for a den accessory, and a den record with
  // def 800 and inventory id 40.
  Arrive("mtci%-1%1%0%800%40%0%%[]%5%6%7%8%0");
  ASSERT_NE(claim->ItemInfo, nullptr);
  EXPECT_EQ(claim->ItemInfo->invId, 40);
  ASSERT_EQ(me_->denAccessories().size(), 1u);
  // The message and the inventory share one object, so a change made through either is seen in
  // both.
  EXPECT_EQ(me_->denAccessories()[0], claim->ItemInfo);
  // The inventory update is posted before the claim, so a listener for the claim already finds the
  // item in the inventory.
  EXPECT_EQ(posts_, (Lines{"MysteryTradeClaimItemMessage", "OnInventoryUpdate", "MysteryTradeClaimItemMessage"}));

  auto& counts = Keep<MysteryTradeGetItemsMessage>();
  Arrive("mtgi%-1%1%3%2");
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(counts->PendingCount, 3);
  EXPECT_EQ(counts->GiftCount, 2);
  auto& offer = Keep<MysteryTradeOfferItemMessage>();
  Arrive("mto%-1%1");
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->Success);
}

TEST_F(ExplorerRepliesTest, NumberedItemRepliesReadTheirFixedLayouts) {
  auto& roster = Keep<MintGetRosterMessage>();
  // Two rows of four numbers follow the count: def, total, found and recycled. The trailing 99
  // belongs to no row and must be ignored.
  Arrive("mir%-1%2%10%100%50%3%11%200%60%4%99");
  ASSERT_NE(roster, nullptr);
  ASSERT_EQ(roster->mintItemList.size(), 2u);
  EXPECT_EQ(roster->mintItemList[0].defId, 10);
  EXPECT_EQ(roster->mintItemList[0].total, 100);
  EXPECT_EQ(roster->mintItemList[0].found, 50);
  EXPECT_EQ(roster->mintItemList[0].recycled, 3);
  EXPECT_EQ(roster->mintItemList[1].defId, 11);
  EXPECT_EQ(roster->mintItemList[1].recycled, 4) << "element 10 is the last read";

  auto& list = Keep<MintGetItemListMessage>();
  // The count comes before the def and the total found, then four fields per entry. The last field
  // of the second entry is 2, which tells a comparison with "1" from a test for any non-zero
  // number.
  Arrive("mil%-1%2%812%9%1%new%u1%1%2%held%u2%2");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->defId, 812);
  EXPECT_EQ(list->totalFound, 9);
  ASSERT_EQ(list->mintEntries.size(), 2u);
  EXPECT_EQ(list->mintEntries[0].serial, 1);
  EXPECT_EQ(list->mintEntries[0].status, "new");
  EXPECT_EQ(list->mintEntries[0].uuid, "u1");
  EXPECT_TRUE(list->mintEntries[0].isMine);
  EXPECT_EQ(list->mintEntries[1].uuid, "u2");
  EXPECT_FALSE(list->mintEntries[1].isMine) << "only \"1\" is mine";

  auto& info = Keep<MintGetItemInfoMessage>();
  // The leading 5 is not stored in any field checked here, but it must be a number: the same reply
  // with "five" fails in the last test.
  Arrive("mig%-1%5%812%4%held%1%100%50%3");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->mintItemInfo.defId, 812);
  EXPECT_EQ(info->mintItemInfo.serial, 4);
  EXPECT_EQ(info->mintItemInfo.status, "held");
  EXPECT_TRUE(info->mintItemInfo.isMine);
  EXPECT_EQ(info->total, 100);
  EXPECT_EQ(info->found, 50);
  EXPECT_EQ(info->recycled, 3);

  auto& history = Keep<MintGetItemHistoryMessage>();
  // Pairs of owner and transaction type, where 1 maps to DISCOVERED and 6 to UNHIDDEN.
  Arrive("mih%-1%2%77%1%78%6");
  ASSERT_NE(history, nullptr);
  ASSERT_EQ(history->transactions.size(), 2u);
  EXPECT_EQ(history->transactions[0].ownerId, 77);
  EXPECT_EQ(history->transactions[0].transactionType, MintGetItemHistoryMessage::TransactionType::DISCOVERED);
  EXPECT_EQ(history->transactions[1].transactionType, MintGetItemHistoryMessage::TransactionType::UNHIDDEN);
  EXPECT_EQ(posts_, (Lines{"Network.mir", "Network.mil", "Network.mig", "Network.mih"}));
}

TEST_F(ExplorerRepliesTest, AShortReplyOrTextInANumberFieldFailsInTheReaderAndPostsNothing) {
  // Gives the inventory a known size of one, so the closing count shows that the cut-off claim
  // added nothing.
  OwnDenItem(32);
  // Most lines stop before the fields their count or layout calls for; the others put text where a
  // number belongs. The second roster line claims two billion rows but holds a single field, so it
  // must fail and not be taken at its word. The first listings page breaks off just after a
  // complete record, before the last-page flag and total.
  const Lines lines{
      "mir%-1%2%10%100%50%3%11%200%60",
      "mir%-1%2000000000%1",
      "mil%-1%1%812%x%1%new%u1%1",
      "mil%-1%1%812",
      "mig%-1%5%812%4%held%1%100%50",
      "mig%-1%five%812%4%held%1%100%50%3",
      "mih%-1%1%77",
      "mseGS%-1%1%1%5%0",
      "mseGG%-1%1%2%700",
      "mseGI%-1%1%1%11%700%Bo%1%250%0%1700000000000%700%31%0%%[]%1%2%3%4",
      "mseGI%-1%1%1%11%700%Bo%1%cheap%0%1700000000000%700%31%0%%[]%1%2%3%4%1%5",
      "mseRI%-1%1%1%800",
      "mtgi%-1%1%3",
      "mtci%-1%1%0%800%40",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // Any exception type will do. The check relies on Arrive calling the router directly, as the
    // delivery point would turn the failure into a log line.
    EXPECT_ANY_THROW(Arrive(line));
  }
  EXPECT_EQ(posts_, Lines{});
  EXPECT_EQ(me_->denAccessories().size(), 1u);
}

}  // namespace
