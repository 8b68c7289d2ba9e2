// Owned items of the local account: records of a def by its class, records of a kind, accessories
// by sort tag and their order, inventory count texts, kind mappings, item-kind tests and the
// rarity badge of an item tile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "actors/Avatar_Local.h"
#include "data/catalogue/PotionDef.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/ListDef.h"
#include "data/features/InterfaceDefs.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"

namespace {

using Me = UserInfo::Me;
using Ids = std::vector<int32_t>;
using EInv = SharedUtils::EInventoryType;

// Sets just the id and the name that the def classes share; a test fills in further fields through
// the concrete type it gets back.
template <class T>
std::shared_ptr<T> OwnedDef(const char* id) {
  auto def = std::make_shared<T>();
  def->defID = id;
  def->defName = std::string("def ") + id;
  return def;
}

std::shared_ptr<AvatarAccessoryDef> Clothing(const char* id, std::vector<std::string> tags = {}) {
  auto def = OwnedDef<AvatarAccessoryDef>(id);
  def->sortTags = std::move(tags);
  return def;
}

std::shared_ptr<DenAccessoryDef> DenItem(const char* id, DenAccessoryDef::BehaviorType behaviour,
                                         std::vector<std::string> tags = {}) {
  auto def = OwnedDef<DenAccessoryDef>(id);
  def->behaviorType = behaviour;
  def->sortTags = std::move(tags);
  return def;
}

// The trait reference is what separates pets from avatars here: "-1" stands for none and makes the
// def an avatar's.
std::shared_ptr<AvatarDef> Animal(const char* id, bool pet) {
  auto def = OwnedDef<AvatarDef>(id);
  def->petTraitRef = pet ? "5" : "-1";
  return def;
}

// Keeps order and repeats, so comparing with an expected list checks both of them along with the
// content.
template <class T>
Ids InvIds(const std::vector<std::shared_ptr<T>>& records) {
  Ids out;
  for (const auto& r : records) out.push_back(r->invId);
  return out;
}

// The account under test is held in statics of UserInfo::Me, so setup and teardown both clear it,
// along with the active pet ids and the item rule hooks. Otherwise one test's user or hooks would
// leak into the next.
class SharedUtilsOwnedItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Me::Clear();
    user_ = std::make_shared<UserInfo>("me");
    Me::SetUser(user_);
    Me::PetInvIdPrimary = Me::PetInvIdSecondary = 0;
    SharedUtils::ItemRulesEnv() = {};
  }
  void TearDown() override {
    SharedUtils::ItemRulesEnv() = {};
    Me::PetInvIdPrimary = Me::PetInvIdSecondary = 0;
    Me::Clear();
  }
  // The inventory list is chosen by the type argument and not by the record's class, which is how
  // the same clothing def can end up in both the avatar's list and the pet's.
  template <class T>
  std::shared_ptr<T> Give(std::shared_ptr<BaseDef> def, int32_t invId, InventoryType type) {
    std::shared_ptr<T> record;
    // Clothing records take four more strings than the other classes. The branch must be decided
    // at compile time, as neither constructor call would compile for every T.
    if constexpr (std::is_same_v<T, ClothingInfo>)
      record = std::make_shared<T>(std::move(def), "", "", "", "");
    else
      record = std::make_shared<T>(std::move(def));
    record->invId = invId;
    user_->AddItemToInventory(record, type);
    return record;
  }
  // Adds the record to the avatar clothing list but does not put it on; the sort tag test equips
  // separately through AppendEquipped.
  std::shared_ptr<ClothingInfo> Wear(std::shared_ptr<BaseDef> def, int32_t invId) {
    auto record = std::make_shared<ClothingInfo>(std::move(def), "", "", "", "");
    record->invId = invId;
    user_->AddAvatarAccessory(record);
    return record;
  }
  void AddPet(std::shared_ptr<BaseDef> def, int32_t invId) {
    auto pet = std::make_shared<PetInfo>(std::move(def));
    pet->invId = invId;
    user_->AddPet(pet);
  }
  // Unlike the other records, an avatar gets its inventory id in the constructor and its def
  // afterwards.
  void AddAvatar(std::shared_ptr<BaseDef> def, int32_t invId) {
    auto avatar = std::make_shared<AvatarInfo>(invId);
    avatar->def = std::move(def);
    user_->AddAvatar(avatar);
  }
  // Made on first use, so tests that need no global values run without this chart.
  GlobalChartData* Globals() {
    if (!globals_) {
      globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
      globals_->SetInstance();
    }
    return globals_;
  }
  void SetGlobalInt(const char* id, int32_t value) {
    auto def = OwnedDef<GlobalDef>(id);
    def->intValue = value;
    Globals()->CacheDef(def);
  }

  TestRuntime t_;
  std::shared_ptr<UserInfo> user_;
  GlobalChartData* globals_ = nullptr;
};

// The def's class decides which lists are searched, and records are matched by their def. Each
// kind owns at least one record with its own id, so a search in the wrong list would show up as a
// foreign number.
TEST_F(SharedUtilsOwnedItemsTest, OwnedListFollowsTheDefsClass) {
  auto hat = Clothing("701");
  auto masterpiece = DenItem("801", DenAccessoryDef::BehaviorType::Masterpiece);
  auto masterblock = DenItem("802", DenAccessoryDef::BehaviorType::Masterblock);
  auto lamp = DenItem("803", DenAccessoryDef::BehaviorType::Default);
  auto den = OwnedDef<DenDef>("901");
  auto customSong = OwnedDef<DenAudioDef>("70851");
  auto song = OwnedDef<DenAudioDef>("1201");
  auto potion = OwnedDef<PotionDef>("5101");
  auto fox = Animal("201", true);
  auto wolf = Animal("202", false);
  auto userVar = OwnedDef<UserVarDef>("27872");

  Wear(hat, 1);
  // A different hat, there to show that records are matched by def and not just by kind.
  Give<ClothingInfo>(Clothing("700"), 2, InventoryType::AvatarAccessory);
  Give<ClothingInfo>(hat, 3, InventoryType::PetAccessory);  // the pet list too, whatever the flag
  Wear(hat, 4);
  Give<DenAccessoryInfo>(masterpiece, 11, InventoryType::DenAccessory);
  Give<DenAccessoryInfo>(masterblock, 12, InventoryType::DenAccessory);
  Give<DenAccessoryInfo>(lamp, 13, InventoryType::DenAccessory);
  Give<DenRoomItemInfo>(den, 20, InventoryType::DenRoom);
  Give<DenAudioItemInfo>(customSong, 30, InventoryType::DenAudio);
  Give<DenAudioItemInfo>(song, 31, InventoryType::DenAudio);
  Give<PotionInfo>(potion, 40, InventoryType::Potion);
  AddPet(fox, 50);
  AddPet(fox, 51);
  AddAvatar(fox, 52);  // an avatar record of the pet def, listed after the pets
  AddAvatar(wolf, 53);

  struct Case {
    const char* name;
    const IPurchasable* def;
    Ids expected;
  };
  // The hat's {1, 4, 3} shows that the lists are joined and not merged by id: record 4 was added
  // last but is in the avatar list, so it comes before the pet list's 3. Masterpieces,
  // masterblocks and the custom song give nothing although a record of each is owned, so an empty
  // answer does not prove that the user lacks the item.
  const Case cases[] = {
      {"clothing: avatar list, then pet list", hat.get(), {1, 4, 3}},
      {"masterpiece, though owned", masterpiece.get(), {}},
      {"masterblock, though owned", masterblock.get(), {}},
      {"plain den item", lamp.get(), {13}},
      {"den room", den.get(), {20}},
      {"custom song, though owned", customSong.get(), {}},
      {"den music", song.get(), {31}},
      {"potion", potion.get(), {40}},
      {"pet def: pets, then avatars", fox.get(), {50, 51, 52}},
      {"avatar def", wolf.get(), {53}},
      {"user variable", userVar.get(), {}},
      {"no def", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InvIds(SharedUtils::GetOwnedItemList(c.def)), c.expected);
  }
  // Without a local user the lookup gives an empty list, so callers need no check of their own.
  Me::SetUser(nullptr);
  EXPECT_TRUE(SharedUtils::GetOwnedItemList(hat.get()).empty()) << "no local user";
}

// Records of both kinds sit in the one potion list and are separated when read. Potion takes 1 and
// 6, the potions without the purchase-once flag. Potion_Resource takes 3, 4 and 5 by resource type
// and ignores the flag, which is set on 5. Record 2, a purchase-once potion, appears in neither.
TEST_F(SharedUtilsOwnedItemsTest, PotionKindsSplitByResourceTypeAndPurchaseOnce) {
  auto make = [](const char* id, ResourceType type, bool once) {
    auto def = OwnedDef<PotionDef>(id);
    def->resourceType = type;
    def->purchaseOnce = once;
    return def;
  };
  Give<PotionInfo>(make("1", ResourceType::Potion, false), 1, InventoryType::Potion);
  Give<PotionInfo>(make("2", ResourceType::Potion, true), 2, InventoryType::Potion);
  Give<PotionInfo>(make("3", ResourceType::Resource, false), 3, InventoryType::Potion);
  Give<PotionInfo>(make("4", ResourceType::Blueprint, false), 4, InventoryType::Potion);
  Give<PotionInfo>(make("5", ResourceType::Material, true), 5, InventoryType::Potion);
  Give<PotionInfo>(make("6", ResourceType::Potion, false), 6, InventoryType::Potion);
  EXPECT_EQ(InvIds(SharedUtils::GetInventoryViaType(InventoryType::Potion)), (Ids{1, 6}));
  EXPECT_EQ(InvIds(SharedUtils::GetInventoryViaType(InventoryType::Potion_Resource)), (Ids{3, 4, 5}));
  EXPECT_TRUE(SharedUtils::GetInventoryViaType(InventoryType::Currency).empty());
}

TEST_F(SharedUtilsOwnedItemsTest, SortTagListsWalkBackwardsAndPutTheEquippedFirst) {
  auto a = Wear(Clothing("1", {"hat"}), 1);
  auto b = Wear(Clothing("2", {"hat"}), 2);
  Wear(Clothing("3", {"shoe"}), 3);
  auto twice = Wear(Clothing("4", {"hat", "hat"}), 4);
  auto c = Wear(Clothing("5", {"hat"}), 5);
  auto avatar = std::make_shared<AvatarInfo>(100);
  for (const auto& worn : {a, b, c}) avatar->AppendEquipped(worn);
  user_->CurrentAvInfo = avatar;
  // Walking back from the end meets 5, 4, 4, 2, 1 among the hats. Moving the equipped 5, 2 and 1
  // to the front gives 5, 2, 1, 4, 4. Record 4 appears twice because its def lists the tag twice,
  // and record 3 is left out as a shoe.
  EXPECT_EQ(InvIds(SharedUtils::GetAvatarItems("hat")), (Ids{5, 2, 1, 4, 4}))
      << "equipped A, B, C in that order lead as C, B, A; the doubled tag is listed twice";

  Give<ClothingInfo>(Clothing("6", {"collar", "collar"}), 6, InventoryType::PetAccessory);
  Give<ClothingInfo>(Clothing("7", {"collar"}), 7, InventoryType::PetAccessory);
  // Pet clothing goes through the same backward walk with the same repeat per tag; nothing is
  // equipped here, so no record moves forward.
  EXPECT_EQ(InvIds(SharedUtils::GetPetItems("collar")), (Ids{7, 6, 6}));

  Give<DenAccessoryInfo>(DenItem("8", DenAccessoryDef::BehaviorType::Default, {"bed", "bed"}), 8,
                         InventoryType::DenAccessory);
  Give<DenAccessoryInfo>(DenItem("9", DenAccessoryDef::BehaviorType::Default, {"lamp"}), 9, InventoryType::DenAccessory);
  Give<DenAccessoryInfo>(DenItem("10", DenAccessoryDef::BehaviorType::Default, {"bed"}), 10, InventoryType::DenAccessory);
  const auto beds = SharedUtils::GetDenItems("bed");
  // The result is optional, so this has to hold before it is dereferenced below.
  ASSERT_TRUE(beds.has_value());
  EXPECT_EQ(InvIds(*beds), (Ids{10, 8})) << "a den item once, however often its tag is listed";
  EXPECT_EQ(InvIds(SharedUtils::GetDenItemInfos(1, "lamp")), (Ids{9}));
  // Beds 8 and 10 are owned, yet neither number finds them under this tag, so the tag alone is not
  // enough for a match.
  EXPECT_TRUE(SharedUtils::GetDenItemInfos(1, "bed").empty());
  EXPECT_TRUE(SharedUtils::GetDenItemInfos(7, "bed").empty());

  auto shoe = Clothing("12", {"shoe"});
  auto bed = DenItem("11", DenAccessoryDef::BehaviorType::Default, {"bed"});
  auto hat = Clothing("13", {"hat"});
  // Each kind of entry is present once: clothing with another tag, a def of another class, an
  // empty pointer, and the one match. The two that are not clothing are logged and skipped without
  // ending the count; the shoe is passed over silently.
  const std::vector<const PurchasableDef*> defs = {shoe.get(), bed.get(), nullptr, hat.get()};
  EXPECT_EQ(SharedUtils::GetAvatarItemCountWithSortTag(defs, "hat"), 1);
  EXPECT_EQ(t_.log().Count("AvatarAccessoryDef is NULL"), 2u) << "the den item and the empty entry";

  Me::SetUser(nullptr);
  EXPECT_FALSE(SharedUtils::GetDenItems("bed").has_value()) << "none, not empty, before the user exists";
}

// The text is the count, a slash and the limit. When the count exceeds the limit, the limit is
// raised to the count, so the display reads as full.
TEST_F(SharedUtilsOwnedItemsTest, CountStringsShowFullNeverOver) {
  Me::MaxPets = 10;
  Me::MaxClothingItems = 3;
  // Set far from the avatar limit of 3, so the expected "2/3" for pet clothing shows which of the
  // two limits was read.
  Me::MaxPetClothingItems = 50;
  Me::MaxPotions = 4;
  // The two globals hold the limits for den music, 6, and for quibs, 25. Potions take theirs from
  // Me::MaxPotions instead.
  SetGlobalInt("29854", 6);
  SetGlobalInt("30380", 25);
  for (int32_t i = 0; i < 2; ++i) Give<ClothingInfo>(Clothing("1"), 100 + i, InventoryType::PetAccessory);
  Give<DenAudioItemInfo>(OwnedDef<DenAudioDef>("1201"), 200, InventoryType::DenAudio);
  // The quib count comes from this hook and not from the user's inventory lists.
  SharedUtils::ItemRulesEnv().quibCount = [] { return 7; };

  for (int32_t i = 0; i < 12; ++i) AddPet(Animal("201", true), 300 + i);
  // Twelve pets against a limit of ten show as "12/12" and not "12/10".
  EXPECT_EQ(SharedUtils::GetInventoryCountString(EInv::PET, false), "12/12");
  // Takes the count back to ten, so the cases below run at the limit and not above it.
  for (int32_t i = 10; i < 12; ++i) user_->RemovePet(300 + i);
  // Both ids belong to pets still owned. With ignorePets set, these two active pets are left out
  // of the count: 10 - 2 = 8, shown as "8/10".
  Me::PetInvIdPrimary = 300;
  Me::PetInvIdSecondary = 301;
  struct Case {
    EInv type;
    bool ignorePets;
    const char* expected;
  };
  const Case cases[] = {
      {EInv::PET, true, "8/10"},
      {EInv::PET, false, "10/10"},
      // The avatar-clothing limit, not the pet-clothing one.
      {EInv::PET_ACC, false, "2/3"},
      {EInv::DEN_AUDIO, false, "1/6"},
      {EInv::QUIBS, false, "7/25"},
      {EInv::HOTSPOT, false, "0/0"},
      {EInv::POTION, false, "0/4"},
      {EInv::NONE, false, "0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(SharedUtils::GetInventoryCountString(c.type, c.ignorePets), c.expected);
  }
  Me::SetUser(nullptr);
  // Without a user both numbers are zero, even though the pet limit is still needed for the cases
  // above.
  EXPECT_EQ(SharedUtils::GetInventoryCountString(EInv::PET, false), "0/0");
}

TEST_F(SharedUtilsOwnedItemsTest, KindMappingsGiveMinusOneOutsideTheirTables) {
  const std::pair<int32_t, int32_t> trade[] = {{0, 2}, {1, 0}, {2, 7}, {3, 9}, {4, 1}, {5, 10}, {6, -1}, {-1, -1}};
  for (const auto& [from, to] : trade) {
    SCOPED_TRACE(from);
    EXPECT_EQ(static_cast<int32_t>(SharedUtils::TradeTypeToInventoryType(from)), to);
    // Only real mappings are checked in the other direction. Both 6 and -1 map to -1, so that
    // value cannot lead back to a single trade type.
    if (to != -1) {
      EXPECT_EQ(SharedUtils::InventoryTypeToTradeType(static_cast<InventoryType>(to)), from);
    }
  }
  EXPECT_EQ(SharedUtils::InventoryTypeToTradeType(InventoryType::Avatar), -1);
  // Indexed by the old recycle type, so old type 1 gives 3 and old type 2 gives 0. The entries at
  // 0 and 10 lie just outside the table and give -1.
  const int32_t recycle[] = {-1, 3, 0, 4, 2, 1, 7, 8, 9, 10, -1};
  for (int32_t old = 0; old <= 10; ++old) {
    SCOPED_TRACE(old);
    EXPECT_EQ(static_cast<int32_t>(SharedUtils::GetInventoryTypeWithOldRecycleType(old)), recycle[old]);
  }
}

// Den accessories count as 2D only when they are wallpaper or flooring, so the rug does not, while
// den rooms, music, potions, prizes and user variables do by class. A colour swap needs more than
// one colour set: two sets of four allow it, one does not.
TEST_F(SharedUtilsOwnedItemsTest, ItemKindTests) {
  auto wallpaper = DenItem("1", DenAccessoryDef::BehaviorType::Default);
  wallpaper->itemType = DenAccessoryDef::EItemType::WALLPAPER;
  auto flooring = DenItem("2", DenAccessoryDef::BehaviorType::Default);
  flooring->itemType = DenAccessoryDef::EItemType::FLOORING;
  auto rug = DenItem("3", DenAccessoryDef::BehaviorType::Default);
  rug->itemType = DenAccessoryDef::EItemType::RUG;
  auto recolourable = Clothing("4");
  recolourable->colorDefIDs = {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}};
  auto oneColour = Clothing("5");
  oneColour->colorDefIDs = {{"1", "2", "3", "4"}};
  struct Case {
    const char* name;
    // The case shares ownership, which keeps the defs created inside the table alive while the
    // loop passes raw pointers.
    std::shared_ptr<PurchasableDef> def;
    bool is2D, flooringWallpaper, swapColor;
  };
  const Case cases[] = {
      {"prize", OwnedDef<PrizeDef>("10"), true, false, false},
      {"user variable", OwnedDef<UserVarDef>("11"), true, false, false},
      {"den room", OwnedDef<DenDef>("12"), true, false, false},
      {"den music", OwnedDef<DenAudioDef>("13"), true, false, false},
      {"potion", OwnedDef<PotionDef>("14"), true, false, false},
      {"wallpaper", wallpaper, true, true, false},
      {"flooring", flooring, true, true, false},
      {"rug", rug, false, false, false},
      {"clothing with two colour sets", recolourable, false, false, true},
      {"clothing with one colour set", oneColour, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SharedUtils::ItemIs2D(c.def.get()), c.is2D);
    EXPECT_EQ(SharedUtils::ItemIsFlooringWallpaper(c.def.get()), c.flooringWallpaper);
    EXPECT_EQ(SharedUtils::AllowSwapColor(static_cast<const BaseDef*>(c.def.get())), c.swapColor);
  }
  EXPECT_FALSE(SharedUtils::ItemIs2D(nullptr));
  // A null def answers false and logs. The check is for at least one message because the log has
  // been running since the start of the test.
  EXPECT_GE(t_.log().Count("cannot find inventory type"), 1u);
  EXPECT_FALSE(SharedUtils::IsDinoRequired());
  EXPECT_FALSE(SharedUtils::IsDinoRequired("1446"));
}

// The local avatar is a dinosaur and the pet starts as a fantasy animal, so the answer reveals
// which of the two was consulted. The localPlaysAsPet hook makes that choice.
TEST_F(SharedUtilsOwnedItemsTest, DinosaurTestsOfTheLocalAvatarFollowThePlayAsPetSwitch) {
  auto* animals = Engine::GameObject::Create("animals")->AddComponent<AvatarChartData>();
  animals->SetInstance();
  auto rex = Animal("301", false);
  rex->isDino_ = true;
  auto fox = Animal("302", false);
  fox->isFantasy = true;
  animals->CacheDef(rex);
  animals->CacheDef(fox);
  EXPECT_TRUE(SharedUtils::IsDino("301"));
  EXPECT_FALSE(SharedUtils::IsDino("302"));
  EXPECT_FALSE(SharedUtils::IsDino("999"));
  EXPECT_EQ(t_.log().Count("999"), 0u) << "misses are not logged";

  auto avatar = std::make_shared<AvatarInfo>(1);
  avatar->def = rex;
  user_->CurrentAvInfo = avatar;
  auto pet = std::make_shared<PetInfo>(fox);
  pet->invId = 2;
  user_->AddPet(pet);
  user_->SetCurrentPetInfoPrimary(pet);
  EXPECT_TRUE(SharedUtils::IsFantasy(pet.get()));
  // The current avatar record is already a dinosaur; the answer is still false because no
  // Avatar_Local component exists.
  EXPECT_FALSE(SharedUtils::IsDinoLocal()) << "no local avatar yet";

  // Adding the component is what makes instance() available, which the next line confirms.
  Engine::GameObject::Create("avatar")->AddComponent<Avatar_Local>();
  ASSERT_NE(Avatar_Local::instance(), nullptr);
  bool asPet = false;
  // Captured by reference, so changing asPet below changes what the hook answers without
  // installing it again.
  SharedUtils::ItemRulesEnv().localPlaysAsPet = [&] { return asPet; };
  EXPECT_TRUE(SharedUtils::IsDinoLocalAvatar());
  EXPECT_FALSE(SharedUtils::IsDinoLocalPet());
  asPet = true;
  EXPECT_FALSE(SharedUtils::IsDinoLocal()) << "playing as a fantasy pet";
  // Swaps the def on the record the user already holds, so the pet turns into a dinosaur without
  // being added or selected again.
  pet->def = rex;
  EXPECT_TRUE(SharedUtils::IsDinoLocalPet());
  // The avatar is still a dinosaur, but while playing as the pet the avatar's own test answers
  // false. At most one of the two can be true at a time.
  EXPECT_FALSE(SharedUtils::IsDinoLocalAvatar());
}

// The marks rank as dinosaur, then exotic, then rare, and the first that applies decides the text
// and its style. An item without a mark leaves the badge untouched.
TEST_F(SharedUtilsOwnedItemsTest, RarityBadgeShowsTheStrongestMarkAndNeverHides) {
  auto makeBadge = [] {
    Engine::GameObject* badge = Engine::GameObject::Create("badge");
    // Starts hidden, so a badge found active afterwards was switched on by the call.
    badge->SetActive(false);
    Engine::GameObject* picture = Engine::GameObject::Create("picture");
    picture->transform()->SetParent(badge->transform());
    picture->AddComponent<Engine::UITexture>();
    Engine::GameObject* text = Engine::GameObject::Create("text");
    text->transform()->SetParent(badge->transform());
    text->SetActive(false);
    auto* label = text->AddComponent<Engine::UILabel>();
    // Red with a gradient is neither of the values that the stronger marks set. Dinosaur and
    // exotic must turn the label white and the gradient off, while rare must leave the gradient on
    // and the label not white.
    label->color = Engine::Color(1, 0, 0, 1);
    label->applyGradient = true;
    return badge;
  };
  auto dino = Animal("1", false);
  dino->isDino_ = true;
  // Also rare, so that text 71559 instead of 34960 shows the dinosaur mark winning. The exotic
  // animal below is set up the same way.
  dino->isRare_ = true;
  auto exotic = Animal("5", true);
  // The exotic mark comes from this JSON text; no flag is set for it as there is for the other
  // two.
  exotic->jsonString = R"({"petScaleLevels":[1,2]})";
  exotic->isRare_ = true;
  auto rareHat = Clothing("2");
  rareHat->isRare_ = true;
  auto plain = Clothing("3");
  auto dinoHat = Clothing("4");
  dinoHat->isDino_ = true;  // read only for animals
  struct Case {
    const char* name;
    const PurchasableDef* def;
    bool shown;
    const char* text;
    bool white;
  };
  const Case cases[] = {
      {"dinosaur before rare", dino.get(), true, "71559", true},
      {"exotic before rare", exotic.get(), true, "58684", true},
      {"rare", rareHat.get(), true, "34960", false},
      {"plain", plain.get(), false, nullptr, false},
      {"dinosaur flag on clothing", dinoHat.get(), false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each badge so that the count of one below belongs to this case alone.
    t_.log().Clear();
    Engine::GameObject* badge = makeBadge();
    SharedUtils::SetIsRareOrExotic(badge, c.def);
    EXPECT_EQ(badge->activeSelf(), c.shown);
    // The argument includes inactive objects, without which the label on a hidden text object
    // would not be found.
    auto* label = badge->GetComponentInChildren<Engine::UILabel>(true);
    if (!c.shown) {
      EXPECT_EQ(label->text, "");
      // Leaves before the text check, because c.text is null in these cases and must not be joined
      // to a string.
      continue;
    }
    // The chosen text is recognised by the localization id in the log, not by what the label
    // displays.
    EXPECT_EQ(t_.log().Count(std::string("Localization defID: ") + c.text), 1u);
    EXPECT_EQ(label->color == Engine::Color::white(), c.white);
    EXPECT_EQ(label->applyGradient, !c.white);
  }
}

TEST_F(SharedUtilsOwnedItemsTest, BestDressedWardrobeNumbersValidIdsInTheFirstColours) {
  auto* lists = Engine::GameObject::Create("lists")->AddComponent<ListChartData>();
  lists->SetInstance();
  auto* clothing = Engine::GameObject::Create("clothing")->AddComponent<AvatarAccessoryChartData>();
  clothing->SetInstance();
  auto wardrobe = OwnedDef<ListDef>("22150");
  // The number goes up for each valid id, whether or not the chart has it: 901 gets 0, "-1" is
  // skipped without using a number, 902 gets 1 but has no def, and 903 gets 2. That is why the
  // result holds 0 and 2 with a gap.
  wardrobe->refs = {"901", "-1", "902", "903"};
  lists->CacheDef(wardrobe);
  auto gown = Clothing("901", {"dress"});
  // Only the first set may reach the record; the second is filled with "x" so that a wrong choice
  // would show.
  gown->colorDefIDs = {{"c1", "c2", "c3", "c4"}, {"x", "x", "x", "x"}};
  clothing->CacheDef(gown);
  // Has no colour sets at all and must still yield a record.
  clothing->CacheDef(Clothing("903", {"dress", "dress"}));

  const auto all = SharedUtils::GetAvatarItemsBestDressed();
  ASSERT_EQ(all.size(), 2u) << "902 is missing from the chart";
  EXPECT_EQ(InvIds(all), (Ids{0, 2})) << "the number counts every valid id, found or not";
  EXPECT_EQ(all[0]->color1DefID(), "c1");
  EXPECT_EQ(all[0]->color4DefID(), "c4");
  // Asking by tag repeats an item for each time its def lists the tag, so 903 appears twice with
  // the same number. Inventory ids in this result are therefore not unique.
  EXPECT_EQ(InvIds(SharedUtils::GetAvatarItemsBestDressed("dress")), (Ids{0, 2, 2}));
}

}  // namespace
