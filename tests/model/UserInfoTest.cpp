/*
 * Tests the records of known users: how they are registered by name and by server id, and what
 * each one holds, from pets, avatars and items to wishlist, badge and current avatar. A test
 * usually gets a record through UserInfo::Create or LogInAs, changes it with the record's own
 * methods and then asks the look-ups. The registries and the UserInfo::Me fields are static, so
 * the last tests check that Clear and a full reset empty them. Wishlist tests add a network
 * harness that collects requests, which lets them check what is sent as well as what is stored.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "actors/ActorBase.h"
#include "shared/CoreStatics.h"
#include "shared/Reset.h"
#include "engine/Scene.h"
#include "engine/GameObject.h"
#include "support/TestRuntime.h"
#include "data/defs/AvatarDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "model/WishlistItemInfo.h"
#include "net/connection/AccountListManager.h"
#include "net/connection/NetworkManager.h"
#include "support/client/NetHarness.h"
#include "model/BuddyCardData.h"
#include "model/NameBadgeData.h"

namespace {

using modeltest::ModelTest;
using UserInfoTest = ModelTest;

// Create finds before it makes: the same name returns the same object, and a later call updates
// its status. A server id of -1 means none, so it is not entered in the id registry; otherwise
// users without an id would replace each other there.
TEST_F(UserInfoTest, CreatingANameTwiceGivesOneRecord) {
  auto first = UserInfo::Create("ann", UserNameStatus::GuestRoamling, -1);
  auto second = UserInfo::Create("ann", UserNameStatus::GuestRoamling, -1);
  EXPECT_EQ(first, second);
  EXPECT_EQ(UserInfo::GetBySfsUserId(-1), nullptr);
  EXPECT_EQ(UserInfo::AllUserNames(), std::vector<std::string>{"ann"});
  UserInfo::Create("ann", UserNameStatus::Moderated, -1);
  EXPECT_EQ(first->userNameStatus, UserNameStatus::Moderated);
  EXPECT_EQ(first->sfsUserId(), -1);
}

TEST_F(UserInfoTest, ServerIdsAreReKeyed) {
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated, 5);
  EXPECT_EQ(UserInfo::GetBySfsUserId(5), ann);
  // Creating a known name with another id moves the registration: 17 now finds the record and 5
  // must find nothing.
  UserInfo::Create("ann", UserNameStatus::Moderated, 17);
  EXPECT_EQ(UserInfo::GetBySfsUserId(17), ann);
  EXPECT_EQ(UserInfo::GetBySfsUserId(5), nullptr);
  // Another user taking 17; ann moving away from it leaves the newcomer registered.
  auto bea = UserInfo::Create("bea", UserNameStatus::Moderated, 17);
  EXPECT_EQ(UserInfo::GetBySfsUserId(17), bea);
  // ann still carries 17 in her own record although the registry entry is now bea's. Giving up the
  // id may remove the entry only if it points to the record giving it up, or bea would be lost.
  ann->setSfsUserId(-1);
  EXPECT_EQ(UserInfo::GetBySfsUserId(17), bea);
  // Setting the id a record already has must leave it registered, so the removal of the old key
  // must not undo the entry for the equal new one.
  bea->setSfsUserId(17);
  EXPECT_EQ(UserInfo::GetBySfsUserId(17), bea);
  bea->setSfsUserId(-1);
  EXPECT_EQ(UserInfo::GetBySfsUserId(17), nullptr);
  EXPECT_EQ(bea->sfsUserId(), -1);
}

// Rename moves the registry entry along with the name. SetUserName changes the text alone, so
// afterwards the record calls itself "cid" but is still found under "bea".
TEST_F(UserInfoTest, RenameReKeysAndSetUserNameDoesNot) {
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated);
  ann->Rename("bea");
  EXPECT_EQ(UserInfo::GetByUserName("ann"), nullptr);
  EXPECT_EQ(UserInfo::GetByUserName("bea"), ann);
  ann->SetUserName("cid");
  EXPECT_EQ(UserInfo::GetByUserName("cid"), nullptr);
  EXPECT_EQ(UserInfo::GetByUserName("bea"), ann);
  EXPECT_EQ(ann->userName(), "cid");
}

TEST_F(UserInfoTest, DisplayNamesAndMembership) {
  texts_["20970"] = "Guest";
  texts_["2525"] = "New Explorer";
  struct Case {
    UserNameStatus status;
    const char* display;
  };
  // Of these statuses, Moderated alone shows the real name; the others show a localized text, with
  // Unknown treated like NewRoamling. The real name stays available by passing false.
  const Case cases[] = {{UserNameStatus::Moderated, "dee"},
                        {UserNameStatus::GuestRoamling, "Guest"},
                        {UserNameStatus::NewRoamling, "New Explorer"},
                        {UserNameStatus::Unknown, "New Explorer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    // The same name is created again in each round, so this changes the status of one record
    // instead of making four.
    auto dee = UserInfo::Create("dee", c.status);
    EXPECT_EQ(dee->GetUserName(true), c.display);
    EXPECT_EQ(dee->GetUserName(false), "dee");
    EXPECT_EQ(UserInfo::GetUserName(dee.get(), true), c.display);
  }
  // The static form accepts a null record and answers with an empty text, so callers need no check
  // of their own.
  EXPECT_EQ(UserInfo::GetUserName(nullptr, true), "");

  auto dee = UserInfo::GetByUserName("dee");
  EXPECT_FALSE(dee->isMember());
  // Written as numbers so that the test pins the values of the enum, not just its names. The check
  // before the loop shows that a new record starts as no member.
  for (int32_t type : {2, 4, 3, 0}) {
    SCOPED_TRACE(type);
    dee->accountType = static_cast<AccountType>(type);
    EXPECT_TRUE(dee->isMember());
  }
}

// For a non-member the status picks the bar: 78529 for a guest, 78527 for the others shown. For a
// member the status doesn't matter: the stored badge gives 78531, and without one the default is
// 78530.
TEST_F(UserInfoTest, TheBadgeShownFollowsTheAccount) {
  const auto stored = NameBadgeData::GetNameBadgeFromString("3,51,2,4,78531,0,2,,1");
  struct Case {
    AccountType type;
    UserNameStatus status;
    bool hasStored;
    const char* bar;
  };
  // A non-member's stored badge is never shown.
  const Case cases[] = {{AccountType::NonMember, UserNameStatus::Moderated, true, "78527"},
                        {AccountType::NonMember, UserNameStatus::NewRoamling, false, "78527"},
                        {AccountType::NonMember, UserNameStatus::GuestRoamling, true, "78529"},
                        {AccountType::PremiumMember, UserNameStatus::GuestRoamling, true, "78531"},
                        {AccountType::Internal, UserNameStatus::Moderated, false, "78530"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(static_cast<int>(c.status)));
    // Built directly and not through Create, so each case has a fresh record with no badge left
    // from the one before.
    UserInfo user("eve", c.status);
    user.accountType = c.type;
    user.SetNameBadgeData(c.hasStored ? stored : nullptr);
    EXPECT_EQ(user.GetNameBadgeData()->slotBar.value, c.bar);
  }
  UserInfo user("eve");
  // A record without a card still returns one, with its five fields at "-1", so callers can use
  // the result without a null check.
  EXPECT_EQ(user.GetBuddyCardData()->getParamArray(), (std::vector<std::string>{"-1", "-1", "-1", "-1", "-1"}));
  const auto card = BuddyCardData::GetBuddyCardDataFromString("1,2,3,4,5");
  user.SetBuddyCardData(card);
  EXPECT_EQ(user.GetBuddyCardData(), card);
}

// The pet setters double as the trigger for rewriting the saved account entry. That happens for
// the local user and needs a current avatar look; the entry gets the look as base64 text and a set
// of flags.
TEST_F(UserInfoTest, ActivePetsOfTheLocalUserRefreshItsSavedPreview) {
  TestRuntime runtime;
  AccountListManager::ResetForTesting();
  auto avatarDef = std::make_shared<AvatarDef>();
  avatarDef->defID = "7";
  defs_["7"] = avatarDef;
  traits_["7"] = {.kind = InventoryType::Avatar};
  auto look = std::make_shared<AvatarInfo>(1);
  look->SetLocalizedName("Al");
  look->setDefID("7");
  // Calls six setters through member pointers, giving each field a different value. The first
  // entry has to name std::pair, because the element type of the list is deduced from it and the
  // bare braces after it can't supply one.
  for (auto [setter, value] : {std::pair{&ActorInfo::setColorBody1DefID, "1"}, {&ActorInfo::setColorBody2DefID, "2"},
                               {&ActorInfo::setColorPatternDefID, "3"}, {&ActorInfo::setColorEyeDefID, "4"},
                               {&ActorInfo::setEyeDefID, "5"}, {&ActorInfo::setPatternDefID, "6"}})
    ((*look).*setter)(value);
  const std::string lookText = look->ToBase64String(nullptr);
  // An empty text would make the comparison with the stored look further down pass without proving
  // anything.
  ASSERT_FALSE(lookText.empty());
  AccountListManager::AddAccountToList("bea", 0, "", "t2");
  AccountListManager::AddAccountToList("ann", 0, "", "t1");
  auto me = LogInAs("ann");
  auto bea = UserInfo::Create("bea", UserNameStatus::Moderated);
  bea->CurrentAvInfo = look;
  me->SetCurrentPetInfoPrimary(nullptr);
  EXPECT_EQ(AccountListManager::GetAccountByUsername("ann")->Flags, 0) << "no avatar look: nothing stored";
  me->CurrentAvInfo = look;
  auto pet = std::make_shared<PetInfo>();
  bea->SetCurrentPetInfoPrimary(pet);
  me->SetCurrentPetInfoPrimary(pet);
  EXPECT_EQ(AccountListManager::GetAccountByUsername("bea")->Flags, 0) << "another user's pets change nothing";
  // The pointer is kept across the later setter calls, so the checks on it also rely on the entry
  // being updated in place.
  const AccountListItem* ann = AccountListManager::GetAccountByUsername("ann");
  EXPECT_EQ(ann->AvatarBase64, lookText);
  // 254 is 11111110 in binary: the upper seven bits are set and the lowest, the member bit, is
  // clear. It becomes 255 once the account is a member.
  EXPECT_EQ(ann->Flags, 254);
  me->accountType = AccountType::PremiumMember;
  // The value passed is null both before and after. The call is made for its side effect, which
  // writes the entry again with the new account type.
  me->SetCurrentPetInfoSecondary(nullptr);
  EXPECT_EQ(ann->Flags, 255);
  me->accountType = AccountType::NonMember;
  me->SetCurrentPetInfoSecondary(nullptr);
  EXPECT_EQ(ann->Flags, 255) << "the member bit is never cleared here";
  // The secondary slot was just set to none, so the answer comes from the primary one.
  EXPECT_EQ(me->CurrentPetInfoAnySlot(), pet);
  AccountListManager::ResetForTesting();

  // The field tells "not set yet" from a real date, so it must start out unset on a new record.
  EXPECT_FALSE(bea->hasLastLoginTime());
  bea->lastLoginTime = DateTime(2027, 1, 2, 3, 4, 5);
  EXPECT_TRUE(bea->hasLastLoginTime());
}

TEST_F(UserInfoTest, PetsAndAvatars) {
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated);
  auto pet = [](int32_t id) {
    auto p = std::make_shared<PetInfo>();
    p->invId = id;
    return p;
  };
  ann->AddPet(pet(1));
  ann->AddPet(pet(2));
  auto again = pet(2);
  // With both flags on, a pet whose id is already in the list replaces the old record and goes to
  // the front. The list becomes 2, 1 with the new object first, and still has two entries.
  ann->AddPet(again, true, true);
  ASSERT_EQ(ann->Pets().size(), 2u);
  EXPECT_EQ(ann->Pets()[0], again);
  EXPECT_EQ(ann->Pets()[1]->invId, 1);
  // Adding a pet also links it back to its owner.
  EXPECT_EQ(again->userInfo(), ann);

  // By default a miss is logged, here exactly once; passing false as the second argument asks
  // quietly, for callers that expect misses.
  EXPECT_EQ(ann->GetPetWithInvId(42), nullptr);
  EXPECT_EQ(log_.Count("GetPetWithInvId: PetInfo with invId 42 not found"), 1u) << log_.Dump();
  EXPECT_EQ(ann->GetPetWithInvId(43, false), nullptr);
  EXPECT_FALSE(log_.Contains("invId 43"));
  EXPECT_EQ(ann->RemovePet(1)->invId, 1);
  EXPECT_EQ(ann->Pets().size(), 1u);

  auto avatar = std::make_shared<AvatarInfo>();
  avatar->invId = 8;
  EXPECT_EQ(ann->AddAvatar(avatar), avatar);
  auto newLook = std::make_shared<AvatarInfo>();
  newLook->invId = 8;
  newLook->cost = 3;
  // Unlike AddPet above, an avatar with a known id does not take the old one's place. The object
  // already in the list stays and is returned, so callers must go on with the result and not with
  // the record they passed in.
  EXPECT_EQ(ann->AddAvatar(newLook), avatar);
  EXPECT_EQ(ann->AvatarList().size(), 1u);
  ann->RemoveAvatar(8);
  EXPECT_TRUE(ann->AvatarList().empty());
}

TEST_F(UserInfoTest, AddItemToInventoryByType) {
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated);
  auto hat = std::make_shared<ClothingInfo>();
  hat->invId = 3;
  ann->AddItemToInventory(hat, InventoryType::AvatarAccessory);
  EXPECT_EQ(ann->GetItemInfoByInvId(3, InventoryType::AvatarAccessory), hat);
  // This path stores clothing without linking it to its owner, unlike AddPet and AddDenAccessory.
  EXPECT_EQ(hat->userInfo(), nullptr);
  EXPECT_EQ(ann->GetItemInfoByInvId(3, InventoryType::PetAccessory), nullptr);

  // Written out instead of using EXPECT_THROW so that the message can be checked too. Pets and
  // avatars are refused by this method and go through AddPet and AddAvatar.
  try {
    ann->AddItemToInventory(std::make_shared<PetInfo>(), InventoryType::Pet);
    ADD_FAILURE() << "no error";
  } catch (const UserInfoError& e) {
    EXPECT_STREQ(e.what(), "No pet list in UserInfo");
  }
  EXPECT_THROW(ann->AddItemToInventory(std::make_shared<AvatarInfo>(), InventoryType::Avatar), UserInfoError);

  // A record of the wrong class is refused, not stored as none.
  ann->AddItemToInventory(hat, InventoryType::Potion);
  EXPECT_TRUE(ann->potions().empty());
  EXPECT_TRUE(log_.Contains("AddItemToInventory: item 3 is of the wrong class")) << log_.Dump();
  // Currency is accepted without an error but adds no record here: the accessory list keeps its
  // single entry.
  ann->AddItemToInventory(hat, InventoryType::Currency);
  EXPECT_EQ(ann->avatarAccessories().size(), 1u);

  EXPECT_EQ(ann->GetItemInfoByInvId(3, TradeItemType::AvatarAccessory), hat);
  EXPECT_EQ(ann->GetItemInfoByInvId(3, TradeItemType::Potion), nullptr);
  // Both entries hold the same item with id 3, so the removal has to match the type as well as the
  // id to leave the den entry in place.
  ann->tradeItems = {{TradeItemType::DenAccessory, hat}, {TradeItemType::AvatarAccessory, hat}};
  ann->RemoveTradeItem(3, TradeItemType::AvatarAccessory);
  ASSERT_EQ(ann->tradeItems.size(), 1u);
  EXPECT_EQ(ann->tradeItems[0].type, TradeItemType::DenAccessory);
}

TEST_F(UserInfoTest, DenItemLookUps) {
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated);
  auto token = AddDef("53447", {.kind = InventoryType::DenAccessory});
  // -1 stands for no token. With two of them, the higher inventory id wins, 12 over 11.
  EXPECT_EQ(ann->GetHighestMasterpieceTokenInvId(), -1);
  for (int32_t id : {11, 12}) {
    auto item = std::make_shared<DenAccessoryInfo>(token);
    item->invId = id;
    ann->AddDenAccessory(item);
  }
  EXPECT_EQ(ann->GetHighestMasterpieceTokenInvId(), 12);
  // Den accessories are linked to their owner when added.
  EXPECT_EQ(ann->GetDenAccessoryByInvId(11)->userInfo(), ann);
  auto spot = std::make_shared<HotspotItemInfo>();
  spot->invId = 4;
  ann->AddItemToInventory(spot, InventoryType::Hotspot);
  EXPECT_EQ(ann->GetHotspotItemByInvId(4), spot);
  ann->RemoveHotspotItemByInvId(4);
  EXPECT_EQ(ann->GetHotspotItemByInvId(4), nullptr);
}

// The look-up answers what a walk of the list would: the first record of an id.
TEST_F(UserInfoTest, LookUpsByInvIdAnswerAsAWalk) {
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated);
  std::vector<std::shared_ptr<HotspotItemInfo>> spots;
  // Two records share id 5 on purpose, with 6 between them, so the test can tell the first match
  // from the last.
  for (int32_t id : {5, 6, 5}) {
    spots.push_back(std::make_shared<HotspotItemInfo>());
    spots.back()->invId = id;
    ann->AddItemToInventory(spots.back(), InventoryType::Hotspot);
  }
  EXPECT_EQ(ann->GetHotspotItemByInvId(5), spots[0]);
  // An id changed after indexing: the old id finds the later record, the new one the changed.
  spots[0]->invId = 7;
  // invId is a public field, so the look-up is not told when it changes. It must check a hit
  // against the record's present id and search on when they differ.
  EXPECT_EQ(ann->GetHotspotItemByInvId(5), spots[2]);
  EXPECT_EQ(ann->GetHotspotItemByInvId(7), spots[0]);
  // A removed record is gone from the look-up and not kept alive by it; the changed record
  // is found again under its old id once it has it back.
  std::weak_ptr<HotspotItemInfo> removed = spots[2];
  // At this point the first record has id 7, so the one removed is the third, now the only one
  // with id 5.
  ann->RemoveHotspotItemByInvId(5);
  EXPECT_EQ(ann->GetHotspotItemByInvId(5), nullptr);
  // Drops the test's own pointer. If the look-up still held a strong one, the weak pointer would
  // not expire.
  spots[2].reset();
  EXPECT_TRUE(removed.expired());
  // Going back to an old id is the case where a look-up that had discarded the entry for good
  // would miss the record.
  spots[0]->invId = 5;
  EXPECT_EQ(ann->GetHotspotItemByInvId(5), spots[0]);
  // The record with id 6 was never touched and must have survived the changes around it.
  EXPECT_EQ(ann->GetHotspotItemByInvId(6), spots[1]);
  EXPECT_EQ(ann->GetHotspotItemByInvId(8), nullptr);
}

TEST_F(UserInfoTest, UserVariableBitsMaskTheShift) {
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated);
  EXPECT_EQ(ann->GetUserVarLocal("19938"), 0);
  // Sets bits 31 and 1. The cast is needed because the value is above the largest positive int32.
  ann->SetUserVarLocal("19938", static_cast<int32_t>(0x80000002u));
  struct Case {
    int32_t bit;
    bool expected;
  };
  // Shifting by a count outside 0..31 is undefined in C++, so the bit number is masked with 31
  // first: 33 and -31 give 1, -1 gives 31, and -30 gives 2, which is not set.
  const Case cases[] = {{1, true}, {0, false}, {31, true}, {33, true}, {-1, true}, {-31, true}, {-30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    EXPECT_EQ(ann->GetUserVarBitLocal("19938", c.bit), c.expected);
  }
}

// The current avatar is a handle to the scene actor: the record does not keep it alive, and a
// destroyed actor reads as none, through the record and through the local account.
TEST_F(UserInfoTest, TheCurrentAvatarIsTheActorUntilItIsDestroyed) {
  // Must come before the actors are made and outlive them, because destruction is carried out as
  // its frames run.
  TestRuntime runtime;
  auto me = LogInAs("ann");
  auto bea = UserInfo::Create("bea", UserNameStatus::Moderated, 2);
  EXPECT_EQ(me->CurrentAvatar.get(), nullptr);
  EXPECT_EQ(UserInfo::Me::CurrentAvatar(), nullptr);
  ActorBase* mine = Engine::GameObject::Create("Avatar ann")->AddComponent<ActorBase>();
  ActorBase* hers = Engine::GameObject::Create("Avatar bea")->AddComponent<ActorBase>();
  me->CurrentAvatar = mine;
  bea->CurrentAvatar = hers;
  EXPECT_EQ(UserInfo::Me::CurrentAvatar(), mine);
  EXPECT_EQ(UserInfo::GetBySfsUserId(2)->CurrentAvatar.get(), hers);

  Engine::Object::Destroy(mine->gameObject());
  // Destroy takes effect as the frame is run, so the handle is checked after one frame.
  runtime.Frames(1);
  EXPECT_EQ(me->CurrentAvatar.get(), nullptr);
  // Tells an actor that has gone from one that was never set; get() returns null for both.
  EXPECT_TRUE(me->CurrentAvatar.WasDestroyed());
  EXPECT_EQ(UserInfo::Me::CurrentAvatar(), nullptr);
  EXPECT_EQ(bea->CurrentAvatar.get(), hers) << "another user's actor stays";

  // Without a local record there is no local avatar.
  UserInfo::Me::SetUser(nullptr);
  EXPECT_EQ(UserInfo::Me::CurrentAvatar(), nullptr);
}

TEST_F(UserInfoTest, ClearForgetsEveryone) {
  auto me = LogInAs("ann");
  UserInfo::Create("bea", UserNameStatus::Moderated, 2);
  UserInfo::Me::Shard = 3;
  UserInfo::Me::ParentEmail = "p@x.org";
  UserInfo::Me::PersistentEmoteTimer = 2.5f;
  // A null invite is enough: the key alone makes the map non-empty, so the check below proves that
  // it was emptied.
  UserInfo::Me::MyPackInvites[7] = nullptr;
  UserInfo::Me::AccountExpirationDaysLeft = 4;
  // The fields above were set away from their defaults first. Note that Shard goes back to -1 and
  // not to 0, and that the local user is dropped along with the registries.
  UserInfo::Clear();
  EXPECT_EQ(UserInfo::Me::Shard, -1);
  EXPECT_EQ(UserInfo::Me::ParentEmail, std::nullopt);
  EXPECT_FLOAT_EQ(UserInfo::Me::PersistentEmoteTimer, 0.0f);
  EXPECT_TRUE(UserInfo::Me::MyPackInvites.empty());
  EXPECT_EQ(UserInfo::Me::AccountExpirationDaysLeft, 0);
  EXPECT_EQ(UserInfo::GetByUserName("ann"), nullptr);
  EXPECT_EQ(UserInfo::GetBySfsUserId(1), nullptr);
  EXPECT_EQ(UserInfo::GetBySfsUserId(2), nullptr);
  EXPECT_TRUE(UserInfo::AllUserNames().empty());
  EXPECT_EQ(UserInfo::Me::User(), nullptr);
}

}  // namespace

namespace {

// The harness lives as long as the test, so requests sent at any point in the body end up in its
// list.
class UserInfoWishlistTest : public modeltest::ModelTest {
 protected:
  TestSupport::NetHarness net_;
};

TEST_F(UserInfoWishlistTest, AddAndRemoveSendTheRequests) {
  net_.Sent().clear();
  auto me = LogInAs("ann");
  auto hat = AddDef("300", {.kind = InventoryType::AvatarAccessory, .defaultUpgrades = {"7"}});
  auto entry = std::make_shared<WishlistItemInfo>(hat);
  entry->color1 = "a";
  entry->color2 = "b";
  entry->color3 = "c";
  entry->color4 = "d";
  entry->mintId = "m1";
  entry->mintSerial = 12;
  entry->addUpgrade("92724");
  entry->addUpgrade("81067");
  entry->activeUpgrade = "81067";
  // The second argument says whether the server is told. Five calls follow each other here, but
  // two requests result: this add and the removal of entry 2. The adds with false are silent, and
  // index 5 is past the end, so it is logged and not sent.
  me->AddToWishlist(entry, true);
  me->AddToWishlist(hat, 0, false);
  me->AddToWishlist(hat, 0, false);
  me->RemoveFromWishlist(2, true);
  me->RemoveFromWishlist(5, true);
  ASSERT_EQ(net_.Sent().size(), 2u);
  const SentRequest& add = net_.Sent()[0];
  EXPECT_EQ(add.command, "twa");
  // The upgrades travel as a count followed by the ids: "2", "92724", "81067". The last value is
  // the active upgrade, which is why 81067 appears twice.
  EXPECT_EQ(add.parameters, (std::vector<std::string>{"2", "300", "a", "b", "c", "d", "m1", "12", "2", "92724",
                                                      "81067", "81067"}));
  EXPECT_TRUE(add.toWorldExtension);
  EXPECT_FALSE(add.toSubRoom);
  EXPECT_TRUE(add.restartKeepAlive);
  const SentRequest& remove = net_.Sent()[1];
  EXPECT_EQ(remove.command, "twr");
  EXPECT_EQ(remove.parameters, std::vector<std::string>{"2"});
  EXPECT_EQ(me->Wishlist().size(), 2u);
  EXPECT_TRUE(log_.Contains("RemoveFromWishlist: no entry 5")) << log_.Dump();
  // An entry made from a def takes the def's default upgrades, but none of them is active, which
  // is written as "-1".
  EXPECT_EQ(me->GetWishlistItem(1)->upgrades(), std::vector<std::string>{"7"});
  EXPECT_EQ(me->GetWishlistItem(1)->activeUpgrade, "-1");
  EXPECT_EQ(me->GetWishlistItem(2), nullptr);
  net_.Sent().clear();
}

// The def decides what is compared. For an alpha def the mint id counts and the colours don't; for
// a plain one the colours and the upgrades count, and the order of the upgrades doesn't matter.
// Entries of different defs never match.
TEST_F(UserInfoWishlistTest, EntryMatching) {
  auto alpha = AddDef("400", {.kind = InventoryType::AvatarAccessory, .alpha = true});
  auto plain = AddDef("401", {.kind = InventoryType::AvatarAccessory});
  auto make = [](const std::shared_ptr<BaseDef>& def, const char* color, const char* mint,
                 std::vector<std::string> upgrades) {
    auto e = std::make_shared<WishlistItemInfo>(def);
    e->color1 = color;
    e->mintId = mint;
    for (const auto& u : upgrades) e->addUpgrade(u);
    return e;
  };
  struct Case {
    const char* name;
    std::shared_ptr<WishlistItemInfo> a, b;
    bool match;
  };
  const Case cases[] = {
      {"alpha, colours differ, same mint", make(alpha, "1", "m", {}), make(alpha, "2", "m", {}), true},
      {"alpha, same colours, mints differ", make(alpha, "1", "m", {}), make(alpha, "1", "n", {}), false},
      {"plain, same colours, upgrades differ", make(plain, "1", "", {"5"}), make(plain, "1", "", {"6"}), false},
      {"plain, upgrades in another order", make(plain, "1", "", {"5", "6"}), make(plain, "1", "", {"6", "5"}), true},
      {"plain, colours differ", make(plain, "1", "", {}), make(plain, "2", "", {}), false},
      {"defs differ", make(plain, "1", "", {}), make(alpha, "1", "", {}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UserInfo::MatchWishListItemInfo(*c.a, *c.b), c.match);
  }
}

TEST_F(UserInfoWishlistTest, IsInWishlistComparesTheColourVariant) {
  auto me = LogInAs("ann");
  auto hat = AddDef("300", {.kind = InventoryType::AvatarAccessory, .colorSets = {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}}});
  // Index 1 picks the second colour set, so the entry's third colour is "g". The same hat in set 0
  // is a different wish and is not found.
  me->AddToWishlist(hat, 1, false);
  EXPECT_TRUE(me->IsInWishlist(hat, 1));
  EXPECT_FALSE(me->IsInWishlist(hat, 0));
  EXPECT_EQ(me->GetWishlistItem(0)->color3, "g");
  me->ClearWishlist();
  EXPECT_FALSE(me->IsInWishlist(hat, 1));
}

// For the local user the active pets are given as ids in Me and looked up in the record's own
// list. bea owns the same pet but gets none, since the ids in Me don't apply to her.
TEST_F(UserInfoWishlistTest, ActivePetsOfTheLocalUserResolveFromTheAccount) {
  auto me = LogInAs("ann");
  auto other = UserInfo::Create("bea", UserNameStatus::Moderated);
  EXPECT_EQ(me->CurrentPetInfoPrimary(), nullptr);
  // An unset primary id must not reach the logging look-up, or each query without an active pet
  // would write a message.
  EXPECT_FALSE(log_.Contains("GetPetWithInvId"));
  auto pet = std::make_shared<PetInfo>();
  pet->invId = 31;
  me->AddPet(pet);
  other->AddPet(pet);
  UserInfo::Me::PetInvIdSecondary = 31;
  EXPECT_EQ(me->CurrentPetInfoPrimary(), nullptr);
  // With no primary pet, the answer falls through to the secondary.
  EXPECT_EQ(me->CurrentPetInfoAnySlot(), pet);
  EXPECT_EQ(other->CurrentPetInfoSecondary(), nullptr);
}

}  // namespace


namespace {

// Uses plain TEST without the model fixture, so it prepares the statics and the runtime itself.
// The local ann pointer keeps the record alive throughout, so the null results show that the
// registries were emptied.
TEST(UserInfoResetTest, AResetLeavesNoKnownUser) {
  ResetCoreStatics();  // no reset of an earlier test still counts as running
  TestRuntime rt;
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated, 3);
  UserInfo::Me::SetUser(ann);
  // The reset moves through scenes, so both names are registered with empty builders to give it
  // something to load.
  Engine::SceneManager::RegisterScene("Loading", [](Engine::Scene&) {});
  Engine::SceneManager::RegisterScene("Splash", [](Engine::Scene&) {});
  Engine::GameObject::Create("reset")->AddComponent<Reset>();
  // The reset is spread over frames, so enough of them are run for it to finish before the checks.
  rt.Frames(200);
  EXPECT_EQ(UserInfo::GetByUserName("ann"), nullptr);
  EXPECT_EQ(UserInfo::GetBySfsUserId(3), nullptr);
  EXPECT_EQ(UserInfo::Me::User(), nullptr);
}

}  // namespace

namespace {

using InvIdListTest = modeltest::ModelTest;

TEST_F(InvIdListTest, LookUpsFollowIdChangesAndRemovals) {
  auto ann = UserInfo::Create("ann", UserNameStatus::Moderated);
  // Makes a potion and adds it at once, so callers get a record that is already in ann's list.
  auto make = [&](int32_t id) {
    auto item = std::make_shared<PotionInfo>();
    item->invId = id;
    ann->AddItemToInventory(item, InventoryType::Potion);
    return item;
  };
  auto a = make(1);
  auto b = make(2);
  auto c = make(2);
  // b and c share id 2; the one added first answers. Once b moves to id 5, c takes over for 2
  // without being added again.
  EXPECT_EQ(ann->GetPotionByInvId(2), b);
  // A record read again under another id is found under the new one only.
  b->invId = 5;
  EXPECT_EQ(ann->GetPotionByInvId(2), c);
  EXPECT_EQ(ann->GetPotionByInvId(5), b);
  a->invId = 9;
  EXPECT_EQ(ann->GetPotionByInvId(1), nullptr);
  EXPECT_EQ(ann->GetPotionByInvId(9), a);
  // make has already added this record, so it is in the list twice here. a came earlier and moved
  // to 9, and it still answers because list order decides, not the time an id was given.
  ann->AddItemToInventory(make(9), InventoryType::Potion);
  EXPECT_EQ(ann->GetPotionByInvId(9), a);
  auto spot = std::make_shared<HotspotItemInfo>();
  spot->invId = 4;
  auto spot2 = std::make_shared<HotspotItemInfo>();
  spot2->invId = 4;
  ann->AddItemToInventory(spot, InventoryType::Hotspot);
  ann->AddItemToInventory(spot2, InventoryType::Hotspot);
  // Removes one record per call, the first with that id, so the second one with id 4 becomes the
  // answer.
  ann->RemoveHotspotItemByInvId(4);
  EXPECT_EQ(ann->GetHotspotItemByInvId(4), spot2);
}

}  // namespace
