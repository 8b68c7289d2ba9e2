/*
 * Drives the den store requests and replies without a server: a test calls a sender, checks the
 * line that went out, then hands a reply to the router and looks at the model and the posted
 * messages. What ties the steps together is static state in the handler, namely the store last
 * asked about, its token and the listings waiting for an update reply. A store therefore has to be
 * requested before it is updated, renamed or bought from, and each reply with a new token changes
 * what the next request carries. The last tests build reply messages directly from their fields to
 * check how many elements each one reads.
 */
#include "net/requests/DenStoreXtHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/BaseDef.h"
#include "dens/DenItemManager.h"
#include "engine/GameObject.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/HMACUtils.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/XtRouter.h"
#include "net/replies/den/DenItemHolderMessages.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/requests/HideoutJoinRequestedMessage.h"
#include "net/requests/HideoutXtHandler.h"
#include "support/client/NetHarness.h"
#include "world/RoomManager.h"

namespace {

using StoreFields = std::vector<std::string>;

// Sets up a logged-in player "bo" and two defs, a hat with id 13 and a shop with id 40. Currency
// updates and purchase results go into one list, so that tests can check their order.
class DenStoreXtHandlerTest : public ::testing::Test {
 protected:
  DenStoreXtHandlerTest() {
    loading = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading->InitInternal();
    LoadingManager::SetQueueMessages(false);
    // A fixed signature makes the signed request lines predictable enough to compare as whole
    // strings.
    HMACUtils::SetSignatureForTesting("SIG");
    me = UserInfo::Create("bo", UserNameStatus::Moderated, 1);
    UserInfo::Me::SetUser(me);
    hatDef = std::make_shared<BaseDef>();
    hatDef->defID = "13";
    shopDef = std::make_shared<BaseDef>();
    shopDef->defID = "40";
    ItemDefHooks& h = ItemDefs::Hooks();
    // Replies name items by type and def id, and this hook resolves the pair. Only the hat is
    // known here, so a test reply that is to produce a record has to use def 13.
    h.getDef = [this](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      if (kind == InventoryType::AvatarAccessory && id == "13") return hatDef;
      return nullptr;
    };
    h.inventoryItemType = [this](const BaseDef& d) {
      // Compared by address, so any def object other than the hat counts as a den accessory.
      return &d == hatDef.get() ? InventoryType::AvatarAccessory : InventoryType::DenAccessory;
    };
    CoreMessageManager::AddListener(NetworkEventID::OnCurrencyUpdate, this, &DenStoreXtHandlerTest::OnCurrency);
    CoreMessageManager::AddListener<DenStoreBuyMessage>(
        MessageCallback<DenStoreBuyMessage>([this](DenStoreBuyMessage& m) {
          posted.push_back(std::string("buy ") + (m.Success ? "ok" : "failed"));
        }));
  }
  // The hooks capture the fixture, and the handler keeps its store, token and pending lists in
  // statics. All of it is cleared here so that one test's token cannot appear in the next test's
  // requests.
  ~DenStoreXtHandlerTest() override {
    loading->DeinitInternal();
    DenStoreXtHandler::Reset();
    DenItemManager::Reset();
    ItemDefs::ResetHooks();
    RoomManager::CurrentDenUserName.clear();
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  void OnCurrency(Message& message) {
    posted.push_back("cu " + std::to_string(message.GetParam<int32_t>(EventParams::CurrencyBalance)) + " " +
                     std::to_string(static_cast<int32_t>(message.GetParam<CurrencyType>(EventParams::CurrencyType))));
  }
  // Enters at the router, as a split line would. Element 0 is the command and element 2 is usually
  // the status. With queueing switched off, tests can check the effects as soon as this returns.
  static void Reply(StoreFields fields) { Xt::XtRouter::OnStringMessage(std::make_shared<const StoreFields>(std::move(fields))); }
  std::vector<std::string> Sent() { return net.SentLines(); }
  // A hat of the local player.
  std::shared_ptr<ClothingInfo> OwnHat(int32_t invId) {
    auto hat = std::make_shared<ClothingInfo>(hatDef, "1", "2", "3", "4");
    hat->invId = invId;
    UserInfo::Me::AddItemToInventory(InventoryType::AvatarAccessory, hat);
    return hat;
  }
  std::shared_ptr<DenStoreItemEntry> Listing(const std::shared_ptr<InventoryItemInfo>& item, int32_t cost) {
    return std::make_shared<DenStoreItemEntry>(item, InventoryType::AvatarAccessory, CurrencyType::Sapphires, cost);
  }

  TestSupport::NetHarness net;
  LoadingManager* loading = nullptr;
  std::shared_ptr<UserInfo> me;
  std::shared_ptr<BaseDef> hatDef;
  std::shared_ptr<BaseDef> shopDef;
  std::vector<std::string> posted;
};

// Follows the token through a session: the info reply sets T1, which the update sends, and the
// update reply replaces it with T2, which the purchase sends. The purchase names the den being
// visited, alice, while the info request names the store's owner, by default the local player. The
// rename carries neither token nor signature.
TEST_F(DenStoreXtHandlerTest, RequestsCarryTheCurrentShopAndItsLatestToken) {
  RoomManager::CurrentDenUserName = "alice";
  auto hat = OwnHat(77);
  DenStoreXtHandler::RequestDenStoreInfo(12);
  EXPECT_EQ(DenStoreXtHandler::_currentDenStoreOwner, me);
  EXPECT_EQ(DenStoreXtHandler::_currentDenStoreInvId, 12);
  Reply({"dsi", "-1", "1", "T1", "0"});
  auto listing = Listing(hat, 25);
  listing->AddItemToExplorer = true;
  DenStoreXtHandler::UpdateDenStore({listing}, {});
  Reply({"dsu", "-1", "1", "T2"});
  DenStoreXtHandler::MakeDenStorePurchase(*listing);
  DenStoreXtHandler::ChangeDenStoreName("501", "602");
  HideoutXtHandler::RequestColorCloudUse();
  HideoutXtHandler::RequestColorCloudPaint();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"dsi bo 12", "dsu 12 T1 1 2 77 1 25 1 13 0 SIG", "dsb alice 12 T2 2 77 SIG",
                                              "dsn 12 501 602", "dccu", "dccp"}));
}

TEST_F(DenStoreXtHandlerTest, HideoutJoinIsSentThenAnnounced) {
  std::vector<std::string> order;
  // The listener looks at the sent lines while the message is being delivered, which proves that
  // the request had already gone out by then.
  CoreMessageManager::AddListener<HideoutJoinRequestedMessage>(
      "Network.hj", MessageCallback<HideoutJoinRequestedMessage>(
                        [&](HideoutJoinRequestedMessage&) { order.push_back("posted after " + Sent().back()); }));
  HideoutXtHandler::RequestJoinPackHideout();
  EXPECT_EQ(order, (std::vector<std::string>{"posted after hj"}));
}

// The store is looked up by inventory id: 5 is found in the player's own inventory, 6 among the
// items placed in the den, and 7 in neither, which gives null.
TEST_F(DenStoreXtHandlerTest, CurrentStoreFollowsTheInventoryIdAskedAbout) {
  auto mine = std::make_shared<DenStoreItemInfo>(shopDef);
  mine->invId = 5;
  UserInfo::Me::AddItemToInventory(InventoryType::DenAccessory, mine);
  auto visited = std::make_shared<DenStoreItemInfo>(shopDef);
  visited->invId = 6;
  DenItemManager::denItems().push_back(Engine::Ref<DenItem>(DenItem::Create(shopDef, visited, {})));
  auto other = UserInfo::Create("cy", UserNameStatus::Moderated, 2);

  DenStoreXtHandler::RequestDenStoreInfo(5);
  EXPECT_EQ(DenStoreXtHandler::CurrentDenStore(), mine);
  DenStoreXtHandler::RequestDenStoreInfo(6, other);
  EXPECT_EQ(DenStoreXtHandler::CurrentDenStore(), visited);
  DenStoreXtHandler::RequestDenStoreInfo(7, other);
  EXPECT_EQ(DenStoreXtHandler::CurrentDenStore(), nullptr);

  // Arrives while the current store is null, so there is nothing to rename and the reply has to be
  // tolerated.
  Reply({"dsn", "-1", "0", "501|602"});
  DenStoreXtHandler::RequestDenStoreInfo(6, other);
  Reply({"dsn", "-1", "0", "501|602"});
  EXPECT_EQ(visited->Name, "501|602") << "the name is taken also after a failure";
}

// Sending changes no item; the marks follow the reply. It refuses one listing, the hat with id 12,
// so hat 11 gets the store's id 5 and hat 12 stays at 0. The removed hat 13 goes back from 5 to 0.
TEST_F(DenStoreXtHandlerTest, UpdateReplyMarksTheAppliedListingsOnly) {
  auto applied = OwnHat(11);
  auto refused = OwnHat(12);
  auto unlisted = OwnHat(13);
  unlisted->playerStoreInvId = 5;
  DenStoreXtHandler::RequestDenStoreInfo(5);
  Reply({"dsi", "-1", "1", "T1", "0"});

  DenStoreXtHandler::UpdateDenStore({Listing(applied, 1), Listing(refused, 2)}, {Listing(unlisted, 0)});
  Reply({"dsu", "-1", "2", "T2", "1", "12", "2"});
  EXPECT_EQ(applied->playerStoreInvId, 5);
  EXPECT_EQ(refused->playerStoreInvId, 0);
  EXPECT_EQ(unlisted->playerStoreInvId, 0);
  EXPECT_EQ(DenStoreXtHandler::_currentDenStoreState, "T2");
  EXPECT_TRUE(DenStoreXtHandler::_pendingUpdateItems.empty());

  // A failure clears the token and the pending lists, touching no item.
  DenStoreXtHandler::UpdateDenStore({Listing(refused, 2)}, {Listing(applied, 0)});
  Reply({"dsu", "-1", "0"});
  EXPECT_EQ(DenStoreXtHandler::_currentDenStoreState, "");
  EXPECT_TRUE(DenStoreXtHandler::_pendingUpdateItems.empty());
  EXPECT_TRUE(DenStoreXtHandler::_pendingRemoveItems.empty());
  EXPECT_EQ(refused->playerStoreInvId, 0);
  EXPECT_EQ(applied->playerStoreInvId, 5);
}

// A listing of the local player's own store resolves to the record already in the inventory, not
// to a copy, so later changes to the hat show in both places.
TEST_F(DenStoreXtHandlerTest, InfoReplyReadsTheOwnersListingsAsTheirRecords) {
  auto shop = std::make_shared<DenStoreItemInfo>(shopDef);
  shop->invId = 5;
  shop->setUserInfo(me);
  UserInfo::Me::AddItemToInventory(InventoryType::DenAccessory, shop);
  auto hat = OwnHat(77);
  std::vector<std::shared_ptr<DenStoreInfoMessage>> got;
  CoreMessageManager::AddListener<DenStoreInfoMessage>(
      MessageCallback<DenStoreInfoMessage>([&](DenStoreInfoMessage& m) {
        // Copied, because the callback gets a reference and the checks run after delivery.
        got.push_back(std::make_shared<DenStoreInfoMessage>(m));
      }));
  DenStoreXtHandler::RequestDenStoreInfo(5);
  // After the token T9 comes one listing: currency 1, cost 30, item type 2, def 13 and inventory
  // id 77.
  Reply({"dsi", "-1", "1", "T9", "1", "1", "30", "2", "13", "77"});
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0]->Items.size(), 1u);
  EXPECT_EQ(got[0]->Items[0]->Info, hat);
  EXPECT_EQ(got[0]->Items[0]->Cost, 30);
  EXPECT_TRUE(got[0]->Items[0]->IsPremium());
  EXPECT_EQ(DenStoreXtHandler::_currentDenStoreState, "T9");
  Reply({"dsi", "-1", "0"});
  EXPECT_EQ(DenStoreXtHandler::_currentDenStoreState, "");
}

// The name after the status decides the side: "bo" is the local player, so he is the seller and
// loses item 77; with "alice" he is the buyer. The buyer's reply has two more elements, the new
// inventory id and the new token. The balance comes last in both, and the currency it belongs to
// is that of the listing.
TEST_F(DenStoreXtHandlerTest, PurchaseMovesTheItemAndPostsTheBalanceBeforeThePayload) {
  // The seller: the sold record leaves the inventory.
  auto sold = OwnHat(77);
  Reply({"dsb", "-1", "1", "bo", "5", "1", "30", "2", "13", "77", "0", "", "[]", "1", "2", "3", "4", "140"});
  EXPECT_EQ(UserInfo::Me::User()->GetAvatarAccessoryByInvId(77), nullptr);
  EXPECT_EQ(posted, (std::vector<std::string>{"cu 140 1", "buy ok"}));

  // The buyer: the record arrives under its new inventory id, with the new token.
  posted.clear();
  Reply({"dsb", "-1", "1", "alice", "5", "901", "T3", "0", "12", "2", "13", "66", "0", "", "[]", "a", "b", "c", "d",
         "88"});
  // The listing was sent as item 66, but the record is filed under 901, the id the buyer's reply
  // assigned.
  auto bought = UserInfo::Me::User()->GetAvatarAccessoryByInvId(901);
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->color1DefID(), "a");
  EXPECT_EQ(DenStoreXtHandler::_currentDenStoreState, "T3");
  EXPECT_EQ(posted, (std::vector<std::string>{"cu 88 0", "buy ok"}));

  // Refused: nothing read, nothing changed, the payload still posted.
  posted.clear();
  // A refused purchase keeps the token, unlike a failed info or update reply, which clears it.
  Reply({"dsb", "-1", "-1"});
  EXPECT_EQ(DenStoreXtHandler::_currentDenStoreState, "T3");
  EXPECT_EQ(posted, (std::vector<std::string>{"buy failed"}));
}

// A removal first asks for the store's info, because the update needs its token. If no reply comes
// in time, or the store lists nothing, the operation still finishes, with a null result and no
// update sent, so callers have to check the result for null.
TEST_F(DenStoreXtHandlerTest, RemovalsEndWithoutAnUpdateWhenTheInfoReplyFailsToHelp) {
  auto hat = OwnHat(77);
  // No info reply within 10 000 ms.
  auto lone = DenStoreXtHandler::RemoveDenStoreItem(5, me, hat, InventoryType::AvatarAccessory);
  // The two runs bracket the time limit: after 590 frames the operation is still waiting, and
  // after 610 it has given up.
  net.t().Frames(590);
  EXPECT_FALSE(lone->isDone());
  net.t().Frames(20);
  EXPECT_TRUE(lone->isDone());
  EXPECT_EQ(lone->result, nullptr);
  // An info reply listing nothing.
  auto all = DenStoreXtHandler::RemoveAllDenStoreItems(5, me);
  Reply({"dsi", "-1", "1", "T1", "0"});
  // The operation notices a reply as frames pass, not inside the reply's own handling, so a few
  // frames have to run before it is checked.
  net.t().Frames(3);
  EXPECT_TRUE(all->isDone());
  EXPECT_EQ(all->result, nullptr);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"dsi bo 5", "dsi bo 5"}));
}

// The full exchange: info request, info reply, update request, update reply. In the sent line "dsu
// 5 T1 0 1 2 77 13 SIG", the 0 is the number of listings added and the 1 the number removed,
// followed by that item's type, inventory id and def id.
TEST_F(DenStoreXtHandlerTest, RemovalSendsTheUpdateAndEndsWithItsReply) {
  auto shop = std::make_shared<DenStoreItemInfo>(shopDef);
  shop->invId = 5;
  shop->setUserInfo(me);
  UserInfo::Me::AddItemToInventory(InventoryType::DenAccessory, shop);
  auto hat = OwnHat(77);
  hat->playerStoreInvId = 5;
  auto removal = DenStoreXtHandler::RemoveDenStoreItem(5, me, hat, InventoryType::AvatarAccessory);
  Reply({"dsi", "-1", "1", "T1", "1", "1", "30", "2", "13", "77"});
  net.t().Frames(3);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"dsi bo 5", "dsu 5 T1 0 1 2 77 13 SIG"}));
  // Sending the update is not enough: the operation stays open until the reply tells whether the
  // store accepted it.
  EXPECT_FALSE(removal->isDone());
  Reply({"dsu", "-1", "1", "T2"});
  net.t().Frames(3);
  ASSERT_TRUE(removal->isDone());
  ASSERT_NE(removal->result, nullptr);
  EXPECT_TRUE(removal->result->Success);
  EXPECT_EQ(hat->playerStoreInvId, 0);
}

// Inherits the fixture for its def hooks, which the gift reply below needs to turn def 13 into a
// record.
class DenItemHolderMessagesTest : public DenStoreXtHandlerTest {};

// Many checks end with AtEnd(), because a message that read one element too few or too many would
// misread whatever follows it. The catalogue announces two entries of type -1, so two elements are
// consumed and the list stays empty.
TEST_F(DenItemHolderMessagesTest, OptionalPartsAreReadOnlyWhenAnnounced) {
  auto fields = [](StoreFields f) { return std::make_shared<const StoreFields>(std::move(f)); };
  // A catalogue entry of type -1 takes one element and adds no record.
  DisplayCaseGetCatalogMessage catalog(fields({"dcgc", "-1", "1", "8", "2", "-1", "-1"}));
  EXPECT_TRUE(catalog.Success);
  EXPECT_EQ(catalog.InvId, 8);
  EXPECT_TRUE(catalog.Catalog.empty());
  EXPECT_TRUE(catalog.Data.AtEnd());
  // A station with no id carries no gifts; a failed add reads the returned-gift flag.
  GiftStationAddGiftMessage failedAdd(fields({"gsag", "-1", "0", "0", "0"}));
  EXPECT_FALSE(failedAdd.Success);
  EXPECT_TRUE(failedAdd.Data.AtEnd());
  // The same failed add with its flag set to 1, so an item follows: type 2, def 13, inventory id
  // 66 and the rest of its record.
  GiftStationAddGiftMessage returned(
      fields({"gsag", "-1", "0", "0", "1", "2", "13", "66", "0", "", "[]", "a", "b", "c", "d"}));
  ASSERT_NE(returned.returnedItemInfo, nullptr);
  EXPECT_EQ(returned.returnedItemInfo->invId, 66);
  EXPECT_TRUE(returned.Data.AtEnd());
  // A successful add has no returned-gift flag, so the message ends right after the station id.
  GiftStationAddGiftMessage added(fields({"gsag", "-1", "1", "0"}));
  EXPECT_TRUE(added.Success);
  EXPECT_TRUE(added.Data.AtEnd());
  // A teleporter status other than 1 reads nothing more.
  TeleporterSetInfoMessage teleporter(fields({"tsi", "-1", "2", "junk"}));
  EXPECT_FALSE(teleporter.Success);
  EXPECT_EQ(teleporter.Data.PeekString(), "junk");
  // This reply has no status element: the name comes directly after the -1, and the last number is
  // the setting.
  GiftStationSettingsMessage settings(fields({"gscs", "-1", "alice", "9", "2"}));
  EXPECT_EQ(settings.newSettings, GiftStationSettings::BUDDIES_ONLY);
}

}  // namespace
