/*
 * Drives the static inventory calls of Me for a user logged in as "ann": adding ready records,
 * building records from defs, removing them, and answering questions of ownership and count. The
 * fixture listens for OnInventoryUpdate and gathers the "message" parameter of each post in
 * kinds_, which a test clears and then compares as a whole list. Defs go into defs_ and their
 * traits into traits_ under one id, and the inventory calls find them through the base fixture. Me
 * and the customiser slot are static state, so TearDown empties both before the base teardown
 * runs.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"
#include "engine/GameObject.h"
#include "ui/customize/UI_AvatarCustomizer.h"

namespace {

using Me = UserInfo::Me;

class InventoryOperationsTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Listening starts before the log-in, and the test of adding from a def compares kinds_
    // without clearing it first, so the log-in must post no inventory update of its own.
    CoreMessageManager::AddListener("OnInventoryUpdate", onUpdate_);
    me_ = LogInAs("ann");
  }
  void TearDown() override {
    // The callback captures this, so it must leave the message manager before the fixture is
    // destroyed.
    CoreMessageManager::RemoveListener("OnInventoryUpdate", onUpdate_);
    // A fatal assertion can end a test before it empties this slot itself, so it is emptied here
    // as well.
    UI_AvatarCustomizer::SetInstance(nullptr);
    Me::Clear();
    ModelTest::TearDown();
  }
  // A purchasable def of a kind behind the fixture's seam.
  std::shared_ptr<PurchasableDef> AddPurchasable(const std::string& id, modeltest::FixtureDef traits) {
    auto made = std::make_shared<PurchasableDef>();
    made->defID = id;
    // The def object made here carries nothing but its id; kind, colours and the rest come from
    // the traits stored under the same key.
    defs_[id] = made;
    traits_[id] = std::move(traits);
    return made;
  }
  // Serves pets as well as avatars, since the kind is held in the traits and not in the class of
  // the def. The prize mark is the text "true" in the logic map, not a bool.
  std::shared_ptr<AvatarDef> AddAnimal(const std::string& id, InventoryType kind, bool prize = false) {
    auto made = std::make_shared<AvatarDef>();
    made->defID = id;
    defs_[id] = made;
    modeltest::FixtureDef traits{.kind = kind};
    if (prize) traits.logic["isPrizePet"] = "true";
    traits_[id] = traits;
    return made;
  }

  TestSupport::NetHarness net_;
  // Kinds in the order they were posted. Declared before onUpdate_, which writes to it, so it is
  // destroyed after the callback.
  std::vector<std::string> kinds_;
  MessageCallback<Message> onUpdate_{[this](Message& m) { kinds_.push_back(m.GetParam<std::string>("message")); }};
  std::shared_ptr<UserInfo> me_;
};

// Puts one record of each listed kind through the same call. The posted words do not always follow
// the enum names: DenAccessory posts "denItem" and DenRoom posts "den".
TEST_F(InventoryOperationsTest, EachAdditionPostsItsListKind) {
  struct Case {
    InventoryType kind;
    std::shared_ptr<InventoryItemInfo> record;
    const char* posted;
  };
  const Case cases[] = {
      {InventoryType::Avatar, std::make_shared<AvatarInfo>(4), "avatar"},
      {InventoryType::Pet, std::make_shared<PetInfo>(5), "pet"},
      {InventoryType::DenAccessory, std::make_shared<DenAccessoryInfo>(), "denItem"},
      {InventoryType::AvatarAccessory, std::make_shared<ClothingInfo>(), "avatarAccessory"},
      {InventoryType::PetAccessory, std::make_shared<ClothingInfo>(), "petAccessory"},
      {InventoryType::DenRoom, std::make_shared<DenRoomItemInfo>(), "den"},
      {InventoryType::DenAudio, std::make_shared<DenAudioItemInfo>(), "denAudio"},
      {InventoryType::Hotspot, std::make_shared<HotspotItemInfo>(), "hotspotItem"},
      {InventoryType::Potion, std::make_shared<PotionInfo>(), "potion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posted);
    kinds_.clear();
    Me::AddItemToInventory(c.kind, c.record);
    // Comparing the whole list shows that an addition posts exactly once, not merely that the word
    // turns up.
    EXPECT_EQ(kinds_, std::vector<std::string>{c.posted});
    EXPECT_EQ(c.record->userInfo(), me_);
  }
  EXPECT_EQ(me_->AvatarList().size(), 1u);
  EXPECT_EQ(me_->potions().size(), 1u);
  // An avatar id already owned takes the new look: the list keeps its length.
  kinds_.clear();
  Me::AddItemToInventory(InventoryType::Avatar, std::make_shared<AvatarInfo>(4));
  EXPECT_EQ(me_->AvatarList().size(), 1u);
  EXPECT_EQ(kinds_, std::vector<std::string>{"avatar"});
  // Unknown kinds post nothing; a record of the wrong class is refused.
  kinds_.clear();
  Me::AddItemToInventory(InventoryType::Currency, std::make_shared<PotionInfo>());
  EXPECT_TRUE(kinds_.empty());
  Me::AddItemToInventory(InventoryType::Pet, std::make_shared<PotionInfo>());
  // The one pet is the PetInfo(5) added in the loop, so a count of 1 means the potion did not get
  // in.
  EXPECT_EQ(me_->Pets().size(), 1u);
  EXPECT_TRUE(log_.Contains("wrong class")) << log_.Dump();
}

TEST_F(InventoryOperationsTest, AddingFromADefColoursCustomDataAndEquipping) {
  // Two colour sets, so that the index 1 passed below has to pick "e" to "h"; index 0 would give
  // "a" to "d".
  auto hat = AddPurchasable("100", {.kind = InventoryType::AvatarAccessory, .colorSets = {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}}});
  auto avatar = std::make_shared<AvatarInfo>(1);
  // The hat is put on the current avatar record, so one must be set before the call for
  // IsEquipped(77) to hold.
  me_->CurrentAvInfo = avatar;
  auto record = std::dynamic_pointer_cast<ClothingInfo>(
      Me::AddItemToInventory(hat, 1, 77, true, {{0, "first"}, {2, "third"}}));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->invId, 77);
  EXPECT_EQ(record->color1DefID(), "e");
  EXPECT_EQ(record->color4DefID(), "h");
  // Each custom data entry lands under "customData" plus its number. Number 1 was not passed, and
  // no empty entry may appear for it.
  EXPECT_EQ(record->GetMetaDataString("customData0"), "first");
  EXPECT_EQ(record->GetMetaDataString("customData2"), "third");
  EXPECT_FALSE(record->HasMetaData("customData1"));
  EXPECT_TRUE(avatar->IsEquipped(77));
  EXPECT_EQ(kinds_, std::vector<std::string>{"avatarAccessory"});

  // Pet accessories go on the primary pet, but not while the customiser is open or onto a prize.
  auto collar = AddPurchasable("101", {.kind = InventoryType::PetAccessory, .colorSets = {{"a", "b", "c", "d"}}});
  struct Case {
    const char* name;
    bool customiserOpen;
    bool prizePet;
    bool equipped;
  };
  const Case cases[] = {
      {"plain pet", false, false, true},
      {"customiser open", true, false, false},
      {"prize pet", false, true, false},
  };
  int32_t invId = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass has ids of its own: the pets get 201, 202 and 203, their defs "30201" to "30203"
    // and the accessories 1201 to 1203, so no pass finds what an earlier one left behind.
    auto pet = std::make_shared<PetInfo>(++invId);
    pet->def = AddAnimal("30" + std::to_string(invId), InventoryType::Pet, c.prizePet);
    me_->AddPet(pet);
    // The accessory goes to the primary pet, so this pet has to take the place of the one from the
    // pass before.
    me_->SetCurrentPetInfoPrimary(pet);
    Engine::GameObject* customiserObject = Engine::GameObject::Create("UI_Window_AvatarCustomize");
    customiserObject->SetActive(false);  // kept out of the window life cycle
    auto* customiser = customiserObject->AddComponent<UI_AvatarCustomizer>();
    // An instance exists in all three cases, so what is tested is whether it is open, not whether
    // there is one.
    customiser->SetIsOpen(c.customiserOpen);
    UI_AvatarCustomizer::SetInstance(customiser);
    const int32_t accessoryId = invId + 1000;
    ASSERT_TRUE(Me::AddItemToInventory(collar, 0, accessoryId, false, {}));
    // The slot is emptied before the object is destroyed, so that it never points at a dead
    // component.
    UI_AvatarCustomizer::SetInstance(nullptr);
    Engine::Object::DestroyImmediate(customiserObject);
    EXPECT_EQ(pet->IsEquipped(accessoryId), c.equipped);
    // Owning does not depend on wearing: the accessory is in the inventory even where the pet was
    // not dressed.
    EXPECT_TRUE(Me::GetPetClothingInfoByInvId(accessoryId));
  }
  // A def of no listed kind gives nothing and posts nothing.
  kinds_.clear();
  EXPECT_EQ(Me::AddItemToInventory(AddPurchasable("102", {}), 0, 9, false, {}), nullptr);
  EXPECT_TRUE(kinds_.empty());
}

// The song and the shirt share inventory id 5, so a removal that matched trade entries by id alone
// would show up here.
TEST_F(InventoryOperationsTest, RemovalsKeepOrDropTradeEntriesAsEachKindDoes) {
  auto song = std::make_shared<DenAudioItemInfo>();
  song->invId = 5;
  me_->tradeItems = {{TradeItemType::DenAudio, song}, {TradeItemType::AvatarAccessory, song}};
  // Not owned: the trade entry of that id and type still goes, the other type stays.
  Me::RemoveDenAudioFromInventory(5);
  ASSERT_EQ(me_->tradeItems.size(), 1u);
  EXPECT_EQ(me_->tradeItems[0].type, TradeItemType::AvatarAccessory);

  // Clothing removed while no local avatar exists stays worn by the avatar records.
  auto avatar = std::make_shared<AvatarInfo>(1);
  me_->AddAvatar(avatar);
  auto shirt = std::make_shared<ClothingInfo>();
  shirt->invId = 5;
  me_->AddAvatarAccessory(shirt);
  avatar->SetEquipped(shirt, true);
  // The trade entry left over from the song has type AvatarAccessory and id 5, so this call takes
  // it away too, which is why tradeItems is empty below.
  Me::RemoveAvatarAccessoryFromInventory(5);
  EXPECT_FALSE(Me::GetClothingInfoByInvId(5));
  EXPECT_TRUE(avatar->IsEquipped(5));
  EXPECT_TRUE(me_->tradeItems.empty());

  // Pet clothing comes off every pet of the user.
  auto pet = std::make_shared<PetInfo>(8);
  me_->AddPet(pet);
  auto bow = std::make_shared<ClothingInfo>();
  bow->invId = 6;
  me_->AddPetAccessory(bow);
  pet->SetEquipped(bow, true);
  Me::RemovePetAccessoryFromInventory(6);
  EXPECT_FALSE(pet->IsEquipped(6));

  // By record: posts the kind and drops the collection history.
  Me::UpdateCollectionItemHistoryCache({{"c", {"1"}}});
  kinds_.clear();
  Me::RemoveItemFromInventory(InventoryType::Pet, pet);
  EXPECT_TRUE(me_->Pets().empty());
  EXPECT_EQ(kinds_, std::vector<std::string>{"pet"});
  EXPECT_FALSE(Me::CollectionItemHistoryCache());
}

TEST_F(InventoryOperationsTest, OwnershipAndCounts) {
  auto potionDef = AddPurchasable("50", {.kind = InventoryType::Potion});
  for (int32_t id : {1, 2, 3}) {
    auto potion = std::make_shared<PotionInfo>(potionDef);
    potion->invId = id;
    // Only potion 2 gets a store id. All three count as owned, but just 1 and 3 count as usable
    // material.
    potion->playerStoreInvId = id == 2 ? 900 : 0;
    Me::AddItemToInventory(InventoryType::Potion, potion);
  }
  EXPECT_EQ(Me::GetAllPotionsOfDef("50").size(), 3u);
  EXPECT_EQ(Me::GetUsableMaterialCount("50"), 2);
  EXPECT_TRUE(Me::DoesOwn(potionDef.get()));
  // This first read stores 3. After the removal the stored 3 is still returned, and only clearing
  // the entry makes the next read count the two potions left.
  EXPECT_EQ(Me::GetCachedOwnedCount(*potionDef), 3);
  Me::RemovePotionFromInventory(1);
  EXPECT_EQ(Me::GetCachedOwnedCount(*potionDef), 3) << "the cache is cleared by the features, not here";
  Me::ClearOwnedCountCache(potionDef.get());
  EXPECT_EQ(Me::GetCachedOwnedCount(*potionDef), 2);

  // A hot-spot item of a den def is not a den item.
  auto lamp = AddPurchasable("51", {.kind = InventoryType::DenAccessory});
  auto spot = std::make_shared<HotspotItemInfo>(lamp);
  Me::AddItemToInventory(InventoryType::Hotspot, spot);
  EXPECT_FALSE(Me::DoesOwn(lamp.get()));
  EXPECT_FALSE(Me::DoesOwn(nullptr));

  auto wolf = AddAnimal("60", InventoryType::Avatar);
  // No avatar is owned yet, and the two overloads part ways on an empty list: with no ids the
  // answer is true, with no defs it is false.
  EXPECT_TRUE(Me::HasAvatarOfAnyType(std::vector<std::string>{}));
  EXPECT_FALSE(Me::HasAvatarOfAnyType(std::vector<std::shared_ptr<BaseDef>>{}));
  auto avatar = std::make_shared<AvatarInfo>(3);
  avatar->setDefID("60");
  Me::AddItemToInventory(InventoryType::Avatar, avatar);
  // One match is enough: "59" is not owned, "60" is.
  EXPECT_TRUE(Me::HasAvatarOfAnyType(std::vector<std::string>{"59", "60"}));
  EXPECT_TRUE(Me::HasAvatarOfAnyType(std::vector<std::shared_ptr<BaseDef>>{wolf}));
  EXPECT_EQ(Me::GetNumAvatarsWithDefID("60"), 1);
  EXPECT_TRUE(Me::DoesOwn(wolf.get()));

  // The collection history answers before ownership; alerts toggle.
  Me::UpdateCollectionItemHistoryCache({{"col", {"77"}}});
  // No item of def "77" is owned, so a true answer can only come from the history, which lists it
  // under "col" and under no other collection.
  auto gone = AddPurchasable("77", {.kind = InventoryType::Potion});
  EXPECT_TRUE(Me::HasCollectedCollectionItem("col", *gone));
  EXPECT_FALSE(Me::HasCollectedCollectionItem("other", *gone));
  // The second argument runs opposite to the alert: false raises it, true takes it away.
  Me::MarkCollectionForAlert("col", false);
  EXPECT_TRUE(Me::CollectionHasAlert("col"));
  EXPECT_TRUE(Me::AnyCollectionAlerts());
  Me::MarkCollectionForAlert("col", true);
  EXPECT_FALSE(Me::AnyCollectionAlerts());
}

}  // namespace
