// Gift, pet, potion, status-effect and crafting replies routed as lines through the router: what
// reaches the bus, in which order and with which tag, and what the player model holds after.
#include "net/replies/gift/GiftHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/catalogue/PotionDef.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/GiftInfo.h"
#include "model/ItemRecords.h"
#include "model/ModelFixture.h"
#include "model/PetInfo.h"
#include "net/connection/AccountListManager.h"
#include "net/replies/XtRouter.h"
#include "net/replies/pet/PetMessages.h"
#include "net/replies/potion/PotionMessages.h"
#include "support/client/NetHarness.h"
#include "util/InvariantNumber.h"

namespace {

using Ids = std::vector<int32_t>;
using Lines = std::vector<std::string>;

// A pet record of a def the catalogue lacks (read whole, without def).
std::string PetRecord(int32_t invId) {
  // The inventory id is the second field and all others are fixed, so tests tell pets apart by id
  // alone. Records are laid end to end in one line, so adding or dropping a field here shifts
  // whatever is read after it.
  return "77%" + std::to_string(invId) + "%0%%[]%Tom%0%1%2%3%4%5%-1%t1%t2%t3%toy%food%0%0%0%0%0%0%0%0";
}

// A den-item gift: def, gift id, redeemed item id, mint id, then the four colours.
std::string DenGift(const std::string& defId, int32_t giftId, int32_t itemId, const std::string& mintId = "") {
  // An item id of 0 stands for a gift not yet redeemed, so a list holding it makes no den item.
  // The 4 right after the mint id is read back as mintSerial, and the last four fields are the
  // colours. An empty mint id still takes up its field.
  return "0%" + defId + "%" + std::to_string(giftId) + "%1%0%" + std::to_string(itemId) + "%" + mintId +
         "%4%5%6%x%0%0%-1%0%%0%%%r%g%b%w";
}

// Every post under the watched keys: the key, "#" and the tag when tagged, and for the plain
// messages their balance and type or inventory word.
class CareBusLog {
 public:
  // The callbacks hold a pointer to this log, so it must stay in place while posts can arrive. A
  // later call adds keys to those already watched.
  void Watch(std::initializer_list<const char*> keys) {
    for (const char* key : keys)
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) { Record(m); }));
  }
  // Kept in order of arrival, so comparing the whole list checks order as well as content. Tests
  // clear it to leave out the posts of their preparation.
  Lines posts;
  std::vector<std::shared_ptr<const IMessage>> kept;

 private:
  // A tagged post with an empty tag still gets its "#", as in "PetStatUpdateMessage#". A balance
  // of 150 in currency type 0 becomes "Network.cu 150 0", and a den change becomes
  // "OnInventoryUpdate denItem". A post that is neither tagged nor plain is recorded as its bare
  // key.
  void Record(IMessage& m) {
    std::string line = m.EventId();
    if (const auto* tagged = dynamic_cast<const ITaggedMessage*>(&m)) line += "#" + tagged->GetTag();
    if (const auto* plain = dynamic_cast<const Message*>(&m)) {
      if (m.EventId() == "Network.cu")
        line += " " + Invariant::ToString(plain->GetParam<int32_t>("currencyBalance")) + " " +
                Invariant::ToString(static_cast<int32_t>(plain->GetParam<CurrencyType>("currencyType")));
      else
        line += " " + plain->GetParam<std::string>("message");
    }
    posts.push_back(std::move(line));
  }
};

// Shared by the gift, pet and potion suites through aliases. Before each test it supplies den item
// def 601, potion def 321, a logged-in player "me" and a bus log that is already listening.
class CareRepliesTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    // Called directly here and paired with DeinitInternal in TearDown, which must run before the
    // object is destroyed.
    loading_->InitInternal();
    AccountListManager::ResetForTesting();
    // Two colour sets make 0 and 1 the valid indexes, so the colour test can use 2 as one past the
    // end.
    AddDef("601", {.kind = InventoryType::DenAccessory, .colorSets = {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}});
    auto potion = std::make_shared<PotionDef>();
    potion->defID = "321";
    defs_["321"] = potion;
    traits_["321"] = {.kind = InventoryType::Potion};
    // The gift table is static and outlives the fixture, so gifts left by an earlier test would
    // otherwise show up in this one.
    UserInfo::Me::gifts.clear();
    me_ = LogInAs("me");
    // Keys must match the posted ones to the letter, "Nework.gl" and "Nework.gp" included, or the
    // post is missing from the log. Tests that need further keys watch them on their own.
    bus_.Watch({"Nework.gl", "Nework.gp", "Network.gr", "Network.grm", "GiftRerollMessage", "OnInventoryUpdate",
                "Network.pb", "Network.pr", "Network.ps", "Network.cu", "PetStatUpdateMessage", "PetTreasureMessage",
                "PetExpeditionCompleteMessage", "Network.*pb", "Network.*pl", "Network.*pr", "Network.=sl",
                "CraftItemMessage"});
  }
  void TearDown() override {
    UserInfo::Me::gifts.clear();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    AccountListManager::ResetForTesting();
    ModelTest::TearDown();
  }

  // Takes the path of a received line: split into fields, then routed by the first one, the
  // command. Handlers have run when this returns, so most tests check the result without running a
  // frame.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  // Ids come in the order the player model holds them, so comparisons also check where an item was
  // inserted. The pet and potion versions below work the same way.
  static Ids DenIds(const UserInfo& user) {
    Ids ids;
    for (const auto& item : user.denAccessories()) ids.push_back(item->invId);
    return ids;
  }
  static Ids PetIds(const UserInfo& user) {
    Ids ids;
    for (const auto& pet : user.Pets()) ids.push_back(pet->invId);
    return ids;
  }
  static Ids PotionIds(const UserInfo& user) {
    Ids ids;
    for (const auto& potion : user.potions()) ids.push_back(potion->invId);
    return ids;
  }
  // Adds at the end of the player's list and returns the shared record, so a test can see what a
  // reply changes in it.
  std::shared_ptr<PetInfo> OwnPet(int32_t invId) {
    auto pet = std::make_shared<PetInfo>(invId);
    me_->AddPet(pet);
    return pet;
  }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  CareBusLog bus_;
  std::shared_ptr<UserInfo> me_;
};

// --- gifts ---

using GiftHandlerTest = CareRepliesTest;

// Gift 55 names item 900 and gift 56 names none, so two gifts yield one den item. The inventory
// post comes first, so listeners of the list post find the item already in place.
TEST_F(GiftHandlerTest, ARedeemedDenGiftBecomesItsItemOnceBeforeTheListIsPosted) {
  Arrive("gl%-1%2%" + DenGift("601", 55, 900, "m7") + "%" + DenGift("601", 56, 0));
  ASSERT_EQ(DenIds(*me_), Ids{900});
  const auto item = me_->denAccessories().front();
  EXPECT_EQ(item->def->defID, "601");
  EXPECT_EQ((Lines{item->color1DefID(), item->color2DefID(), item->color3DefID(), item->color4DefID()}),
            (Lines{"r", "g", "b", "w"}));
  EXPECT_EQ(item->cost, 0);
  EXPECT_TRUE(item->GetMetaDataBool("mintHidden", false));
  EXPECT_EQ(item->GetMetaDataString("mintId"), "m7");
  EXPECT_EQ(item->GetMetaDataInt("mintSerial", 0), 4);
  EXPECT_EQ(bus_.posts, (Lines{"OnInventoryUpdate denItem", "Nework.gl"}));
  EXPECT_EQ(UserInfo::Me::gifts.size(), 2u);

  // Gift 55 arrives a second time with item 900 already owned. Redeeming must look for the id
  // first, or the player would hold it twice.
  Arrive("gl%-1%1%" + DenGift("601", 55, 900));
  EXPECT_EQ(DenIds(*me_), Ids{900}) << "the same list again adds nothing";
  EXPECT_EQ(UserInfo::Me::gifts.size(), 1u) << "a list replaces the table";
}

// The keys must be absent, not just false or empty, which is why HasMetaData is asked instead of
// the getters with their defaults.
TEST_F(GiftHandlerTest, AGiftWithoutMintIdSetsNoMintKeys) {
  Arrive("gl%-1%1%" + DenGift("601", 55, 900));
  ASSERT_EQ(DenIds(*me_), Ids{900});
  EXPECT_FALSE(me_->denAccessories().front()->HasMetaData("mintHidden"));
  EXPECT_FALSE(me_->denAccessories().front()->HasMetaData("mintId"));
}

// Index 1 picks the second set of def 601, 5 to 8. Both -1 and 2 lie outside the two sets and
// leave the gift's own r, g, b, w.
TEST_F(GiftHandlerTest, TheChosenColourSetReplacesTheGiftsColours) {
  struct ColourCase {
    int32_t index;
    Lines colours;
  };
  for (const ColourCase& c : std::vector<ColourCase>{{1, {"5", "6", "7", "8"}},
                                                     {-1, {"r", "g", "b", "w"}},
                                                     {2, {"r", "g", "b", "w"}}}) {
    SCOPED_TRACE(c.index);
    // The cases share item id 900, and an item already held is not added again, so the one from
    // the last round has to go.
    me_->ClearDenAccessories();
    XtReader reader = XtReader::FromPayload(DenGift("601", 55, 900));
    auto gift = GiftInfo::Create(reader);
    gift->customizableGiftSelections = GiftInfo::CustomizableGiftSelections{.colorIndex = c.index};
    // Redeems the gift directly, since the colour choice is set on the gift object and is not part
    // of the record.
    Xt::GiftHandler::ActuallyRedeem(*gift);
    ASSERT_EQ(DenIds(*me_), Ids{900});
    const auto item = me_->denAccessories().front();
    EXPECT_EQ((Lines{item->color1DefID(), item->color2DefID(), item->color3DefID(), item->color4DefID()}), c.colours);
  }
}

// The seam's lambda captures nothing, so it reads the level type from here and each case can
// change it.
int32_t gGiftLevelType = -1;

// Level types 20 and -1 hold back "Nework.gp" and 0 lets it out. In all three cases the gift is
// stored and its item added, so only the post depends on the level.
TEST_F(GiftHandlerTest, APushInTheMainMenuStoresAndRedeemsButPostsNothing) {
  Xt::RouteSeams::currentLevelType = [] { return gGiftLevelType; };
  struct PushCase {
    int32_t levelType;
    Lines posts;
  };
  int32_t itemId = 900;
  for (const PushCase& c : std::vector<PushCase>{{20, {"OnInventoryUpdate denItem"}},
                                                 {-1, {"OnInventoryUpdate denItem"}},
                                                 {0, {"OnInventoryUpdate denItem", "Nework.gp"}}}) {
    SCOPED_TRACE(c.levelType);
    gGiftLevelType = c.levelType;
    bus_.posts.clear();
    // One number serves as gift id and item id and rises with each case, so no case meets a gift
    // or item of an earlier one.
    Arrive("gp%-1%1%" + DenGift("601", itemId, itemId));
    EXPECT_EQ(DenIds(*me_).back(), itemId);
    EXPECT_EQ(UserInfo::Me::gifts.count(itemId), 1u);
    EXPECT_EQ(bus_.posts, c.posts);
    ++itemId;
  }
  // The seam is global; left set, it would give later tests this test's level type.
  Xt::RouteSeams::currentLevelType = nullptr;
}

// The reply carries gift id, new item id and a gift record. With 55 not in the table, item 900 is
// not made although the record is there. Once 55 is listed, the record's item id 0 gives way to
// the reply's 901 and the gift leaves the table.
TEST_F(GiftHandlerTest, RedeemingAnUnknownGiftChangesNothingAndStillPosts) {
  Arrive("gr%-1%55%900%" + DenGift("601", 55, 0));
  EXPECT_TRUE(DenIds(*me_).empty());
  EXPECT_EQ(bus_.posts, Lines{"Network.gr"});

  Arrive("gl%-1%1%" + DenGift("601", 55, 0));
  bus_.posts.clear();
  Arrive("gr%-1%55%901%" + DenGift("601", 55, 0));
  EXPECT_EQ(DenIds(*me_), Ids{901}) << "the reply's record takes the new item id";
  EXPECT_EQ(UserInfo::Me::gifts.count(55), 0u);
  EXPECT_EQ(bus_.posts, (Lines{"OnInventoryUpdate denItem", "Network.gr"}));
}

// After the count come pairs of gift id and item id. 55 becomes item 700; 99 is not held, so 701
// is passed over without stopping the reply, and 56 stays because it is not named.
TEST_F(GiftHandlerTest, MultiRedeemRedeemsOnlyHeldGifts) {
  Arrive("gl%-1%2%" + DenGift("601", 55, 0) + "%" + DenGift("601", 56, 0));
  bus_.posts.clear();
  Arrive("grm%-1%2%55%700%99%701");
  EXPECT_EQ(DenIds(*me_), Ids{700});
  EXPECT_EQ(UserInfo::Me::gifts.count(55), 0u);
  EXPECT_EQ(UserInfo::Me::gifts.count(56), 1u);
  EXPECT_EQ(bus_.posts, (Lines{"OnInventoryUpdate denItem", "Network.grm"}));
}

TEST_F(GiftHandlerTest, ARerollRemovesRedeemedItemsButNotCurrency) {
  // Shares the first 19 fields with a den gift but ends in 150 alone instead of four colours. The
  // reader must choose the tail by gift type, or gift 58 behind it would be read out of step.
  const std::string currency = "5%0%57%1%0%800%%0%0%0%x%0%0%-1%0%%0%%%150";
  Arrive("gl%-1%3%" + DenGift("601", 55, 900) + "%" + currency + "%" + DenGift("601", 58, 0));
  ASSERT_EQ(DenIds(*me_), Ids{900});
  bus_.posts.clear();
  // The line ends with a count of 3 and the gift ids 55, 57 and 58. All three leave the table, and
  // item 900 goes with gift 55. That removal makes no inventory post, so the reroll message stands
  // alone.
  Arrive("grr%-1%1%55%60%3%55%57%58");
  EXPECT_TRUE(DenIds(*me_).empty());
  EXPECT_TRUE(UserInfo::Me::gifts.empty());
  EXPECT_EQ(bus_.posts, Lines{"GiftRerollMessage"});
}

// The first frame runs with no user and must neither fail nor drop the waiting gift. The item
// appears in the frame after the user is set.
TEST_F(GiftHandlerTest, AGiftBeforeTheUserRecordIsRedeemedInTheFirstFrameItExists) {
  UserInfo::Me::SetUser(nullptr);
  Arrive("gl%-1%1%" + DenGift("601", 55, 900));
  net_.t().Frames(1);
  EXPECT_TRUE(DenIds(*me_).empty());
  UserInfo::Me::SetUser(me_);
  net_.t().Frames(1);
  EXPECT_EQ(DenIds(*me_), Ids{900});
}

// The first line promises two gifts and ends inside the first, the second has "x" for an item id,
// the third stops after the gift id. A reply has to be read whole before anything is stored, or
// part of it would remain after the throw.
TEST_F(GiftHandlerTest, ShortOrNonNumericRepliesFailAndChangeNothing) {
  for (const char* line : {"gl%-1%2%0%601%55%1%0%900", "grm%-1%2%55%x", "gr%-1%55"}) {
    SCOPED_TRACE(line);
    EXPECT_ANY_THROW(Arrive(line));
  }
  EXPECT_TRUE(DenIds(*me_).empty());
  EXPECT_TRUE(UserInfo::Me::gifts.empty());
  EXPECT_TRUE(bus_.posts.empty());
}

// --- pets ---

using PetHandlerTest = CareRepliesTest;

// Pet 8 lands before pet 3, which was owned earlier. The purchase is posted before the balance it
// led to.
TEST_F(PetHandlerTest, ABoughtPetGoesInFrontAndTheBalanceFollows) {
  OwnPet(3);
  Arrive("pb%-1%1%150%0%0%" + PetRecord(8));
  EXPECT_EQ(PetIds(*me_), (Ids{8, 3})) << "pet count 0 still reads one pet";
  EXPECT_EQ(bus_.posts, (Lines{"Network.pb", "Network.cu 150 0"}));
}

// The balance follows the ids: "0%350" recycles nothing and reports 350, while "1%5%300" recycles
// pet 5 and reports 300. The slot is emptied, with its own switch post, before the pet is removed;
// the other way round it would look for a pet that is gone and log an error.
TEST_F(PetHandlerTest, RecycleReportsTheBalanceAndDropsTheActivePetFirst) {
  Arrive("pr%-1%1%0%350");
  EXPECT_EQ(bus_.posts, (Lines{"Network.pr", "Network.cu 350 0"}));

  bus_.posts.clear();
  OwnPet(5);
  OwnPet(6);
  UserInfo::Me::PetInvIdPrimary = 5;
  Arrive("pr%-1%1%1%5%300");
  EXPECT_EQ(PetIds(*me_), Ids{6});
  EXPECT_EQ(me_->CurrentPetInfoPrimary(), nullptr);
  EXPECT_EQ(UserInfo::Me::PetInvIdPrimary, 0);
  EXPECT_EQ(log_.Count("GetPetWithInvId: PetInfo with invId 5 not found"), 0u) << "the slot does not look for it again";
  EXPECT_EQ(bus_.posts, (Lines{"Network.ps#1", "Network.pr", "Network.cu 300 0"}));
}

// Two ids are promised and one is given, with no balance. Removing pets while still reading would
// already have cost the player pet 5.
TEST_F(PetHandlerTest, ARecycleCutShortRemovesNothing) {
  OwnPet(5);
  OwnPet(6);
  EXPECT_ANY_THROW(Arrive("pr%-1%1%2%5"));
  EXPECT_EQ(PetIds(*me_), (Ids{5, 6}));
  EXPECT_TRUE(bus_.posts.empty());
}

// The fields after the status are user id, slot (0 primary, 1 secondary) and pet. For the local
// player the test sends a bare 0, which empties the primary slot. For player 22 a whole record
// follows, and the pet also joins that player's list.
TEST_F(PetHandlerTest, SwitchSetsTheLocalSlotOrAnotherPlayersPet) {
  me_->CurrentAvInfo = std::make_shared<AvatarInfo>(1);
  UserInfo::Me::PetInvIdPrimary = 5;
  Arrive("ps%-1%1%1%0%0");
  EXPECT_EQ(UserInfo::Me::PetInvIdPrimary, 0);

  auto bo = UserInfo::Create("bo", UserNameStatus::Moderated, 22);
  bo->CurrentAvInfo = std::make_shared<AvatarInfo>(2);
  Arrive("ps%-1%1%22%1%" + PetRecord(40));
  ASSERT_NE(bo->CurrentPetInfoSecondary(), nullptr);
  EXPECT_EQ(bo->CurrentPetInfoSecondary()->invId, 40);
  EXPECT_EQ(PetIds(*bo), Ids{40});
  // A lone 0 in place of the record clears the secondary slot, and the switch is posted all the
  // same.
  Arrive("ps%-1%1%22%1%0");
  EXPECT_EQ(bo->CurrentPetInfoSecondary(), nullptr);
  EXPECT_EQ(bus_.posts, (Lines{"Network.ps#1", "Network.ps#22", "Network.ps#22"}));
}

TEST_F(PetHandlerTest, TreasureAndExpeditionsPostTheirPayloads) {
  UserInfo::Me::PetTreasureDailyCount = 0;
  // Starts at -1 so that a 0 afterwards proves the listener ran.
  int32_t amount = -1;
  CoreMessageManager::AddListener<PetTreasureMessage>(
      "PetTreasureMessage", MessageCallback<PetTreasureMessage>([&](PetTreasureMessage& m) { amount = m.CurrencyAmount; }));
  Arrive("pt%-1%5%0");
  EXPECT_EQ(UserInfo::Me::PetTreasureDailyCount, 1);
  EXPECT_EQ(amount, 0) << "currency without an amount";
  auto a = OwnPet(5), b = OwnPet(6);
  a->expeditionDefID = b->expeditionDefID = "900";
  // After the count, each pet takes three fields: id, expedition def and a 0. Both pets return to
  // "0", and one message is posted per pet, hence the two equal entries below.
  Arrive("pecm%-1%2%5%900%0%6%900%0");
  EXPECT_EQ(a->expeditionDefID, "0");
  EXPECT_EQ(b->expeditionDefID, "0");
  Arrive("pz%-1%me%0");
  EXPECT_EQ(bus_.posts, (Lines{"PetTreasureMessage", "PetExpeditionCompleteMessage",
                               "PetExpeditionCompleteMessage", "PetStatUpdateMessage#"}));
}

// The list and the rename reach player "bo" by different keys, the name in "pl" and the id 22 in
// "prn", yet the rename is tagged with the name. A list for an unknown name is logged and dropped.
TEST_F(PetHandlerTest, ListsRenamesAndWishesChangeTheNamedPlayersPets) {
  bus_.Watch({"Network.prn", "PetFantasyWishMessage"});
  Arrive("pl%-1%nobody%1%" + PetRecord(9));
  EXPECT_EQ(log_.Count("ERROR: HandlePetList called before user is known! userName=nobody"), 1u) << log_.Dump();
  auto bo = UserInfo::Create("bo", UserNameStatus::Moderated, 22);
  Arrive("pl%-1%bo%2%" + PetRecord(40) + "%" + PetRecord(41));
  EXPECT_EQ(PetIds(*bo), (Ids{40, 41}));
  Arrive("prn%-1%22%41%Rex");
  EXPECT_EQ(bo->GetPetWithInvId(41)->LocalizedName(), "Rex");

  OwnPet(3);
  auto coin = std::make_shared<DenAccessoryInfo>(nullptr);
  coin->invId = 70;
  me_->AddDenAccessory(coin);
  // Two pet records come first, then the count and ids of the spent coins. Bought pets go in
  // front, but wished ones go behind pet 3.
  Arrive("pfw%-1%1%2%" + PetRecord(8) + "%" + PetRecord(9) + "%1%70");
  EXPECT_EQ(PetIds(*me_), (Ids{3, 8, 9})) << "wished pets go at the end";
  EXPECT_TRUE(DenIds(*me_).empty()) << "the coin is spent";
  // A refused wish leaves pets as they are but is still posted, so whoever waits for the answer
  // hears of it.
  Arrive("pfw%-1%0%4");
  EXPECT_EQ(PetIds(*me_), (Ids{3, 8, 9}));
  EXPECT_EQ(bus_.posts, (Lines{"Network.prn#bo", "PetFantasyWishMessage",
                               "PetFantasyWishMessage"}));
}

// Pet 44 is not owned. The reply must not throw; the failed lookup is logged once.
TEST_F(PetHandlerTest, AnUnknownPetIsLoggedAndLeftAbsent) {
  Arrive("pzs%-1%44%s1");
  EXPECT_EQ(log_.Count("GetPetWithInvId: PetInfo with invId 44 not found"), 1u) << log_.Dump();
}

// --- potions, effects, crafting ---

using PotionHandlerTest = CareRepliesTest;

TEST_F(PotionHandlerTest, APurchaseAddsThePotionThenPostsTheBalance) {
  Arrive("*pb%-1%1%90%0%321%321");
  EXPECT_EQ(PotionIds(*me_), Ids{321});
  EXPECT_EQ(bus_.posts, (Lines{"OnInventoryUpdate potion", "Network.*pb", "Network.cu 90 0"}));

  bus_.posts.clear();
  // The line ends at the status, so the handler must not read on for a balance when the status is
  // 2.
  Arrive("*pb%-1%2");
  EXPECT_EQ(bus_.posts, Lines{"Network.*pb"}) << "a failed purchase posts no balance";
}

// Five fields make one potion. Def 999 is unknown, but its five fields are still consumed;
// otherwise potion 13 would be read from the wrong place. The removal then takes 11 and passes
// over 12, which was not kept.
TEST_F(PotionHandlerTest, TheListKeepsKnownPotionsAlignedAroundAnUnknownOne) {
  Arrive("*pl%-1%3%321%11%0%%%999%12%0%%%321%13%0%%");
  EXPECT_EQ(PotionIds(*me_), (Ids{11, 13}));
  Arrive("*pr%-1%40%11%12");
  EXPECT_EQ(PotionIds(*me_), Ids{13});
  // Two potions are promised and one is given, so 14 must not be added before the whole list is
  // read.
  EXPECT_ANY_THROW(Arrive("*pl%-1%2%321%14%0%%"));
  EXPECT_EQ(PotionIds(*me_), Ids{13}) << "a list cut short changes nothing";
}

TEST_F(PotionHandlerTest, EffectGroupsAndTags) {
  std::vector<StatusEffectData> seen;
  CoreMessageManager::AddListener<StatusEffectListMessage>(
      "Network.=sl", MessageCallback<StatusEffectListMessage>([&](StatusEffectListMessage& m) { seen = m.EffectData; }));
  Arrive("=sl%-1%52190%50%30%7%3%52191%20%10%8%4");
  EXPECT_EQ(seen, (std::vector<StatusEffectData>{{"52190", 50, 30, "7", 3}, {"52191", 20, 10, "8", 4}}));
  // Effects come in groups of five fields. The second group has four here and is dropped without
  // an error, while the first is kept.
  Arrive("=sl%-1%52190%50%30%7%3%52191%20%10%8");
  EXPECT_EQ(seen, (std::vector<StatusEffectData>{{"52190", 50, 30, "7", 3}}));

  Lines heard;
  // The reply's first payload field, 77, is its tag. The listeners for 77 and for the empty tag
  // hear it, the one for 78 does not.
  for (const char* tag : {"77", "", "78"})
    CoreMessageManager::AddListener<IMessage>(
        "Network.=su", MessageCallback<IMessage>([&heard, tag](IMessage&) { heard.emplace_back(tag); }), tag);
  Arrive("=su%-1%77%52190%50%30%7");
  // Sorted because the order in which listeners are called is not part of what is checked.
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (Lines{"", "77"}));
}

TEST_F(PotionHandlerTest, AFailedCraftHasNoItem) {
  // Starts as a real object, and the quantity at -1, so that null and 0 below can only come from
  // the message.
  std::shared_ptr<GiftInfo> crafted = std::make_shared<GiftInfo>();
  int32_t quantity = -1;
  CoreMessageManager::AddListener<CraftItemMessage>(
      "CraftItemMessage", MessageCallback<CraftItemMessage>([&](CraftItemMessage& m) {
        crafted = m.craftedItem;
        quantity = m.quantity;
      }));
  Arrive("cci%-1%0");
  EXPECT_EQ(crafted, nullptr);
  EXPECT_EQ(quantity, 0);
}

}  // namespace

namespace {

// The offline server answers a pet switch; its reply is read by the switch payload.
class PetSwitchMessageTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    AccountListManager::ResetForTesting();
    // Requests now go to the offline server in place of a connection.
    net_.network().SetServerMode(ServerMode::FakeServer);
  }
  void TearDown() override {
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    AccountListManager::ResetForTesting();
    ModelTest::TearDown();
  }
  // The offline server is updated by hand after the frame, and its answer to a request has reached
  // the bus by the time this returns.
  void Frame() {
    net_.t().Frames(1);
    net_.fakeServer().MUpdate();
  }
  TestSupport::NetHarness net_{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  LoadingManager* loading_ = nullptr;
};

// Pet 5 goes into slot 1, the secondary one. The message is tagged with user id 42 and must carry
// the very object the player owns, not an equal copy, as the pointer comparison shows.
TEST_F(PetSwitchMessageTest, TheOfflineServersSwitchSetsTheLocalSlot) {
  auto me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
  UserInfo::Me::SetUser(me);
  me->CurrentAvInfo = std::make_shared<AvatarInfo>(1);
  auto pet = std::make_shared<PetInfo>(5);
  me->AddPet(pet);
  Lines tags;
  CoreMessageManager::AddListener<PetSwitchMessage>(
      "Network.ps", MessageCallback<PetSwitchMessage>([&](PetSwitchMessage& m) {
        tags.push_back(m.GetTag());
        EXPECT_EQ(m.PetInfo, pet);
        EXPECT_TRUE(m.ForSecondaryPet);
      }));
  net_.fakeServer().MakeRequest("ps", {"5", "1"}, true, false, true);
  Frame();
  EXPECT_EQ(tags, Lines{"42"});
  EXPECT_EQ(UserInfo::Me::PetInvIdSecondary, 5);
  EXPECT_EQ(me->CurrentPetInfoSecondary(), pet);
  // The slot is static, so pet 5 would otherwise stay active for later tests.
  UserInfo::Me::PetInvIdSecondary = 0;
}

}  // namespace
