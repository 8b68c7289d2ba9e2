// Clothing replies routed as lines through the router: what reaches the bus, in which order and
// under which tag, and what the player model holds afterwards.
#include "net/handlers/clothing/ClothingHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "data/defs/AvatarDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/ModelFixture.h"
#include "model/PetInfo.h"
#include "model/UserFitData.h"
#include "net/connection/AccountListManager.h"
#include "net/replies/XtRouter.h"
#include "net/replies/clothing/ClothingMasterBlockBuyMessage.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "support/client/NetBusLog.h"
#include "support/client/NetHarness.h"
#include "util/InvariantNumber.h"

namespace {

using Ids = std::vector<int32_t>;

// Keeps the order and any duplicates, so comparing the result checks the sequence of the items and
// not just which ones are there.
Ids InvIds(const std::vector<std::shared_ptr<ClothingInfo>>& items) {
  Ids ids;
  for (const auto& item : items) ids.push_back(item->invId);
  return ids;
}

class ClothingHandlerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Replies are held while no loading manager says the world is ready.
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // The saved account list is static, so it is emptied both before and after each test.
    AccountListManager::ResetForTesting();
    globals_["86484"] = 4;
    // Just these accessory ids have defs, and 801 is the only one for pets. The tests use 999 and
    // 802 as ids that cannot be found.
    for (const char* id : {"701", "702"}) AddDef(id, {.kind = InventoryType::AvatarAccessory});
    AddDef("801", {.kind = InventoryType::PetAccessory});
    auto animal = std::make_shared<AvatarDef>();
    animal->defID = "7";
    // The avatar def goes straight into the tables because it has to be a real AvatarDef, and its
    // kind is entered beside it.
    defs_["7"] = animal;
    traits_["7"] = {.kind = InventoryType::Avatar};
    me_ = LogInAs("me");
    // Posts about bob are tagged with the number 22 given here, which is where the "#22" in the
    // expected bus entries comes from.
    bob_ = UserInfo::Create("bob", UserNameStatus::Moderated, 22);
    // Keys missing from this list are not recorded, so an empty log proves silence only for the
    // keys named here.
    bus_.Watch({"Network.ib", "Network.ibc", "Network.ii", "Network.ilc", "Network.ilu", "Network.iol", "Network.ir",
                "Network.iu", "Network.ipb", "Network.iplc", "Network.iplu", "Network.ipi", "Network.ipr",
                "Network.ipu", "Network.icn", "ClothingUserFitMessage", "Network.cu"});
  }
  void TearDown() override {
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    AccountListManager::ResetForTesting();
    ModelTest::TearDown();
  }

  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  static std::shared_ptr<AvatarInfo> AddAvatar(UserInfo& user, int32_t invId) {
    auto avatar = user.AddAvatar(std::make_shared<AvatarInfo>(invId));
    // All test avatars share def 7, which is also the key under which their accessory fits are
    // stored.
    avatar->setDefID("7");
    return avatar;
  }
  // Puts an item directly into a player's list, without a reply. It gets a def of its own that
  // holds just the id, and the pet flag decides which of the two separate accessory lists receives
  // it.
  static std::shared_ptr<ClothingInfo> Own(UserInfo& user, const std::string& defId, int32_t invId, bool pet = false) {
    auto item = std::make_shared<ClothingInfo>();
    item->def = std::make_shared<BaseDef>();
    item->def->defID = defId;
    item->invId = invId;
    for (auto setter : {&ClothingInfo::setColor1DefID, &ClothingInfo::setColor2DefID, &ClothingInfo::setColor3DefID,
                        &ClothingInfo::setColor4DefID})
      ((*item).*setter)("1");
    if (pet) user.AddPetAccessory(item);
    else user.AddAvatarAccessory(item);
    return item;
  }
  static std::shared_ptr<PetInfo> AddPet(UserInfo& user, int32_t invId) {
    auto pet = std::make_shared<PetInfo>(invId);
    user.AddPet(pet);
    return pet;
  }
  static Ids Worn(const ActorInfo& actor) { return InvIds(actor.GetEquippedAccessories()); }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  TestSupport::NetBusLog bus_;
  std::shared_ptr<UserInfo> me_, bob_;
};

TEST_F(ClothingHandlerTest, InventoryReplacesTheListAndDressesTheNamedLocalAvatars) {
  auto three = AddAvatar(*me_, 3), five = AddAvatar(*me_, 5), seven = AddAvatar(*me_, 7);
  Own(*me_, "701", 99);
  // Each item takes ten fields, the last naming its wearers with a bar between ids: "3|5" dresses
  // avatars 3 and 5 in item 10. Empty fields still count, so the run of three percent signs holds
  // two of them.
  Arrive("ii%-1%3%701%10%0%%%1%2%3%4%3|5%702%11%0%%%1%2%3%4%%701%12%0%{\"a\":1}%%1%2%3%4%7");
  EXPECT_EQ(InvIds(me_->avatarAccessories()), (Ids{10, 11, 12})) << "99 is gone";
  EXPECT_EQ(Worn(*three), Ids{10});
  EXPECT_EQ(Worn(*five), Ids{10});
  EXPECT_EQ(Worn(*seven), Ids{12}) << "an empty wearer text dresses no one";
  EXPECT_EQ(bus_.posts, std::vector<std::string>{"Network.ii"});
}

TEST_F(ClothingHandlerTest, AnUnknownDefStopsTheListAndKeepsWhatWasRead) {
  // Item 12 has a known def but comes after the unknown one, so it is not read. The reply is still
  // posted with the shortened list.
  Arrive("ii%-1%3%701%10%0%%%1%2%3%4%%999%11%0%%%1%2%3%4%%701%12%0%%%1%2%3%4%");
  EXPECT_EQ(InvIds(me_->avatarAccessories()), Ids{10});
  EXPECT_EQ(log_.Count("ERROR: Failed to read avatar clothing item! defID=999 NOT FOUND!"), 1u) << log_.Dump();
  Arrive("ipi%-1%2%801%20%0%%%1%2%3%4%%802%21%0%%%1%2%3%4%");
  EXPECT_EQ(InvIds(me_->petClothing()), Ids{20});
  EXPECT_EQ(log_.Count("ERROR: Failed to read pet clothing item! defID=802 NOT FOUND!"), 1u) << log_.Dump();
  EXPECT_EQ(bus_.posts, (std::vector<std::string>{"Network.ii", "Network.ipi"}));
}

TEST_F(ClothingHandlerTest, AnotherPlayersAvatarFirstLosesEverythingThenWearsTheListWithItsFits) {
  auto four = AddAvatar(*bob_, 4);
  // The avatar starts with a worn item and a stored fit for 702, so the test can tell replacing
  // from adding.
  four->SetEquipped(Own(*bob_, "701", 50), true);
  bob_->userFitData = std::make_shared<UserFitData>();
  ASSERT_TRUE(bob_->userFitData->AddFitFromString("7", "702|0|1|1|1|1|1|1|1"));
  // Two items of nine fields each follow the count, without the wearer field of the inventory
  // reply. Then comes one fit: accessory 701, flags 1, scale 10, position -5, 6, 7 and rotation 8,
  // 9, 100.
  Arrive("ilu%-1%bob%4%2%701%60%0%%%1%2%3%4%702%61%0%%%1%2%3%4%1%701|1|10|-5|6|7|8|9|100");
  EXPECT_EQ(Worn(*four), (Ids{60, 61}));
  // The owner's accessory list is replaced too, so item 50 is gone from both places.
  EXPECT_EQ(InvIds(bob_->avatarAccessories()), (Ids{60, 61}));
  const auto* fits = bob_->userFitData->GetUserFitsForAvatar("7");
  ASSERT_NE(fits, nullptr);
  ASSERT_EQ(fits->size(), 1u) << "the earlier fit is cleared";
  const FitOffset& fit = *fits->at("701");
  EXPECT_EQ(fit.flags, 1);
  EXPECT_EQ(fit.scale, 10);
  EXPECT_EQ(fit.pos, (std::array<int32_t, 3>{-5, 6, 7}));
  EXPECT_EQ(fit.rot, (std::array<int32_t, 3>{8, 9, 100}));
  EXPECT_EQ(bus_.posts, std::vector<std::string>{"Network.ilu#22"});
}

TEST_F(ClothingHandlerTest, InUseListOfAnUnknownAvatarOrUserIsLoggedAndNotPosted) {
  Arrive("ilu%-1%bob%404%1%701%60%0%%%1%2%3%4%0");
  Arrive("ilu%-1%nobody%4%1%701%60%0%%%1%2%3%4%0");
  EXPECT_TRUE(bus_.posts.empty());
  EXPECT_TRUE(bob_->avatarAccessories().empty()) << "nothing after the avatar id is read";
  // An unknown user means an unknown avatar as well, so the second line logs both messages and the
  // first only the avatar one.
  EXPECT_EQ(log_.Count("AvatarInfo is NULL"), 2u) << log_.Dump();
  EXPECT_EQ(log_.Count("UserInfo is NULL"), 1u) << log_.Dump();
}

TEST_F(ClothingHandlerTest, ChangedListDressesAndUndressesAndLogsWhatTheOwnerLacks) {
  auto four = AddAvatar(*bob_, 4);
  auto worn = Own(*bob_, "701", 50);
  four->SetEquipped(worn, true);
  Own(*bob_, "702", 51);
  // The avatar id comes before the user name here, the reverse of the in-use list. Both counts
  // precede the ids: 51 and 77 go on, 50 and 78 come off, and an id the owner lacks does not stop
  // the others.
  Arrive("ilc%-1%4%bob%2%2%51%77%50%78");
  EXPECT_EQ(Worn(*four), Ids{51});
  EXPECT_EQ(log_.Count("*** item turning on CANT FIND invId=77"), 1u) << log_.Dump();
  EXPECT_EQ(log_.Count("*** item turning off CANT FIND invId=78"), 1u) << log_.Dump();
  Arrive("ilc%-1%4%nobody%0%0");
  Arrive("ilc%-1%404%bob%1%0%50");
  EXPECT_EQ(bus_.posts, (std::vector<std::string>{"Network.ilc#22", "Network.ilc#22"}))
      << "an unknown user is dropped; an unknown avatar of a known user is still posted";
  // Bob is not the local player, so his changes leave the saved accounts alone.
  EXPECT_TRUE(AccountListManager::GetAccountByUsername("bob") == nullptr);
}

TEST_F(ClothingHandlerTest, OnlyAChangeOnTheLocalCurrentAvatarReachesTheSavedAccountList) {
  AccountListManager::AddAccountToList("me", 0, "", "tok");
  auto current = AddAvatar(*me_, 3);
  auto other = AddAvatar(*me_, 5);
  // Both avatars get the same name and looks, so being the current one is all that separates the
  // two cases.
  for (const auto& avatar : {current, other}) {
    avatar->SetLocalizedName("Al");
    for (auto setter : {&ActorInfo::setColorBody1DefID, &ActorInfo::setColorBody2DefID,
                        &ActorInfo::setColorPatternDefID, &ActorInfo::setColorEyeDefID, &ActorInfo::setEyeDefID,
                        &ActorInfo::setPatternDefID})
      ((*avatar).*setter)("1");
  }
  me_->CurrentAvInfo = current;
  Own(*me_, "701", 10);
  // Avatar 5 belongs to the local player but is not current, so the stored picture text stays
  // empty until avatar 3 changes two lines below.
  Arrive("ilc%-1%5%me%1%0%10");
  EXPECT_EQ(AccountListManager::GetAccountByUsername("me")->AvatarBase64, "") << "not the current avatar";
  Arrive("ilc%-1%3%me%1%0%10");
  EXPECT_NE(AccountListManager::GetAccountByUsername("me")->AvatarBase64, "");
  EXPECT_EQ(Worn(*current), Ids{10});
}

TEST_F(ClothingHandlerTest, PetListsReadEachKnownPetAndStopAtAnUnknownOne) {
  auto thirty = AddPet(*bob_, 30), thirtyTwo = AddPet(*bob_, 32);
  // Two pet groups follow the user name, each with the pet id, an item count, the items and a
  // closing 0.
  Arrive("iplu%-1%bob%30%1%801%70%0%%%1%2%3%4%0%32%1%801%71%0%%%1%2%3%4%0");
  EXPECT_EQ(Worn(*thirty), Ids{70});
  EXPECT_EQ(Worn(*thirtyTwo), Ids{71});
  // Pet 30 keeps wearing item 70 even though the second group has taken it off the owner's list,
  // so the two can differ after one reply.
  EXPECT_EQ(InvIds(bob_->petClothing()), Ids{71}) << "each pet's list replaces the owner's";

  // Reading stops at pet 31 because its items are not consumed; going on would take them for the
  // next group. What pet 30 wears is therefore unchanged, yet the reply is posted.
  Arrive("iplu%-1%bob%31%1%801%72%0%%%1%2%3%4%0%30%1%801%73%0%%%1%2%3%4%0");
  EXPECT_EQ(Worn(*thirty), Ids{70}) << "the fields after the unknown pet are not read as the second pet";
  EXPECT_EQ(log_.Count("pet invId=31 of bob is not known"), 1u) << log_.Dump();

  Arrive("iplu%-1%bob%0%0%30%0%0");
  EXPECT_TRUE(Worn(*thirty).empty()) << "a pet listed with no items loses what it wore";
  // An unknown user gets no post, which is why three entries are expected from four lines.
  Arrive("iplu%-1%nobody%0%0%0%0");
  EXPECT_EQ(bus_.posts, (std::vector<std::string>{"Network.iplu#22", "Network.iplu#22", "Network.iplu#22"}));
}

TEST_F(ClothingHandlerTest, PetChangedListUsesThePetAccessories) {
  auto pet = AddPet(*bob_, 30);
  Own(*bob_, "801", 70, true);
  Own(*bob_, "701", 50);
  // Ids 70 and 50 are both to be put on, and bob owns both, but the search covers only his pet
  // list.
  Arrive("iplc%-1%30%bob%2%0%70%50");
  EXPECT_EQ(Worn(*pet), Ids{70});
  EXPECT_EQ(log_.Count("*** item turning on CANT FIND invId=50"), 1u) << "an avatar accessory is no pet accessory";
  EXPECT_EQ(bus_.posts, std::vector<std::string>{"Network.iplc#22"});
}

TEST_F(ClothingHandlerTest, PurchasesAndRecyclingPostThenSendTheBalance) {
  Own(*me_, "701", 10);
  Own(*me_, "701", 11);
  Own(*me_, "702", 12);
  Own(*me_, "801", 20, true);
  std::vector<std::pair<int32_t, std::string>> customSeen;
  CoreMessageManager::AddListener<ClothingBuyCustomMessage>(
      "Network.ibc", MessageCallback<ClothingBuyCustomMessage>([&](ClothingBuyCustomMessage& m) {
        for (const auto& [key, value] : m.customData) customSeen.emplace_back(key, value);
      }));
  // A successful purchase gives the new balance 250, the currency 0 and inventory id 77. The
  // balance is sent after the purchase post; the failed one on the next line has no balance and
  // sends none.
  Arrive("ib%-1%1%250%0%77");
  Arrive("ib%-1%0");
  Arrive("ipb%-1%1%40%1%78");
  // After the inventory id come a count of 2 and that many pairs of number and text. Key 0 is kept
  // like any other.
  Arrive("ibc%-1%1%90%1%79%2%5%Zo%0%hi");
  // The recycled ids have no count before them and run to the end of the line.
  Arrive("ir%-1%500%10%11");
  Arrive("ipr%-1%510%20");
  // With the flag clear the balance of 5 is ignored: nothing is posted for it, and the gems end at
  // the 700 of the next line.
  Arrive("ira%-1%0%5");
  Arrive("ira%-1%1%700");
  EXPECT_EQ(bus_.posts, (std::vector<std::string>{"Network.ib", "Network.cu 250 0", "Network.ib", "Network.ipb",
                                                  "Network.cu 40 1", "Network.ibc", "Network.cu 90 1", "Network.ir",
                                                  "Network.cu 500 0", "Network.ipr", "Network.cu 510 0",
                                                  "Network.cu 700 0"}));
  EXPECT_EQ(customSeen, (std::vector<std::pair<int32_t, std::string>>{{5, "Zo"}, {0, "hi"}}));
  // Recycling has taken out 10 and 11. The bought ids 77 and 79 are absent too, because a purchase
  // reply does not put the item into the list.
  EXPECT_EQ(InvIds(me_->avatarAccessories()), Ids{12});
  EXPECT_TRUE(me_->petClothing().empty());
  // Currency 0 counts as gems and 1 as sapphires, each keeping the balance that arrived last.
  EXPECT_EQ(UserInfo::Me::Gems, 700);
  EXPECT_EQ(UserInfo::Me::Sapphires, 90);
}

TEST_F(ClothingHandlerTest, OutfitListReplacesTheSavedOutfits) {
  UserInfo::Me::SetOutfits({{1, 2}});
  // Two outfits follow, each with its own length first: 2 items, 10 and 11, then 1 item, 12.
  Arrive("iol%-1%2%2%10%11%1%12");
  EXPECT_EQ(UserInfo::Me::GetOutfit(0), (Ids{10, 11}));
  EXPECT_EQ(UserInfo::Me::GetOutfit(1), Ids{12});
  // A count of 0 is a valid answer that clears the list, not a sign to keep the old one.
  Arrive("iol%-1%0");
  EXPECT_EQ(UserInfo::Me::OutfitCount(), 0);
  EXPECT_EQ(bus_.posts, (std::vector<std::string>{"Network.iol", "Network.iol"}));
}

TEST_F(ClothingHandlerTest, SmallAnswersReadTheirFlags) {
  std::vector<std::string> seen;
  CoreMessageManager::AddListener<ClothingUseMessage>(
      "Network.iu", MessageCallback<ClothingUseMessage>([&](ClothingUseMessage& m) {
        seen.push_back(std::string("iu ") + Invariant::ToString(m.Success()));
      }));
  // Avatar and pet answers share one payload class here, so the key is what tells them apart.
  CoreMessageManager::AddListener<ClothingUseMessage>(
      "Network.ipu", MessageCallback<ClothingUseMessage>([&](ClothingUseMessage& m) {
        seen.push_back(std::string("ipu ") + Invariant::ToString(m.Success()));
      }));
  CoreMessageManager::AddListener<CustomAvatarClothingNameMessage>(
      "Network.icn", MessageCallback<CustomAvatarClothingNameMessage>([&](CustomAvatarClothingNameMessage& m) {
        seen.push_back("icn " + std::string(Invariant::ToString(m.Success())) + " " + m.Username + " " +
                       Invariant::ToString(static_cast<int32_t>(m.Status)));
      }));
  CoreMessageManager::AddListener<ClothingUserFitMessage>(
      MessageCallback<ClothingUserFitMessage>([&](ClothingUserFitMessage& m) {
        std::string line = "iuf " + std::string(Invariant::ToString(m.Success())) + " " + m.AvatarDefId + " " +
                           m.AccessoryDefId + " " + m.FitOffset.ToString("");
        seen.push_back(line);
      }));
  // Only 1 sets a flag; 2 and true do not. A clear name answer still delivers its name and status,
  // whereas the failed fit has empty ids and an all-zero offset.
  for (const char* line : {"iu%-1%1", "iu%-1%2", "ipu%-1%1", "icn%-1%1%Bea%2", "icn%-1%true%Cy%0",
                           "iuf%-1%1%7%701%3%-100%1%2%3%4%5%6", "iuf%-1%0"})
    Arrive(line);
  EXPECT_EQ(seen, (std::vector<std::string>{"iu True", "iu False", "ipu True", "icn True Bea 2", "icn False Cy 0",
                                            "iuf True 7 701 |3|-100|1|2|3|4|5|6", "iuf False   |0|0|0|0|0|0|0|0"}));
  EXPECT_EQ(bus_.posts, (std::vector<std::string>{"Network.iu", "Network.iu", "Network.ipu", "Network.icn#Bea",
                                                  "Network.icn#Cy", "ClothingUserFitMessage",
                                                  "ClothingUserFitMessage"}));
}

TEST_F(ClothingHandlerTest, BlockModelPurchaseAddsTheAccessoryOrRefundsTheToken) {
  AddDef("64658", {.kind = InventoryType::DenAccessory});
  // The line goes straight to the payload's constructor because this code has no route. Building
  // the payload changes the player's inventory by itself, so each call must be made exactly once.
  const auto Build = [](const std::string& line) { return ClothingMasterBlockBuyMessage(XtReader::Split(line)); };
  // A non-empty third field means success and is followed by the balance and the bought item, here
  // def 701 with inventory id 40.
  const auto bought = Build("ibmb%-1%uuid-1%75%701%40%0%%%1%2%3%4");
  EXPECT_TRUE(bought.Success());
  EXPECT_EQ(bought.NewSapphireBalance, 75);
  EXPECT_EQ(bought.InventoryID(), 40);
  EXPECT_EQ(InvIds(me_->avatarAccessories()), Ids{40});

  // The item cannot be built without its def, so the payload holds none and the player's list
  // stays as it was.
  const auto unknownDef = Build("ibmb%-1%uuid-2%70%999%41%0%%%1%2%3%4");
  EXPECT_EQ(unknownDef.Item, nullptr);
  EXPECT_EQ(InvIds(me_->avatarAccessories()), Ids{40});

  // An empty third field means failure, and the id after it is the token given back, which joins
  // the den accessories under def 64658.
  const auto refunded = Build("ibmb%-1%%88");
  EXPECT_FALSE(refunded.Success());
  EXPECT_EQ(refunded.RefundedTokenInvId, 88);
  ASSERT_EQ(me_->denAccessories().size(), 1u);
  EXPECT_EQ(me_->denAccessories()[0]->invId, 88);
  EXPECT_EQ(me_->denAccessories()[0]->def->defID, "64658");

  // With no id after the empty field there is nothing to give back, so the den list keeps its
  // single token.
  const auto plainFailure = Build("ibmb%-1%");
  EXPECT_EQ(plainFailure.RefundedTokenInvId, 0);
  EXPECT_EQ(me_->denAccessories().size(), 1u);
}

TEST(ClothingRoutesTest, EachCodeBuildsItsPayload) {
  TestSupport::NetHarness net;
  // The table covers the ad replies as well as the clothing ones, since both register with the
  // same router.
  const std::pair<const char*, const char*> routes[] = {
      {"ib", "ClothingBuyMessage"},           {"ibc", "ClothingBuyCustomMessage"},
      {"ii", "ClothingInventoryMessage"},     {"ilc", "ClothingChangedListMessage"},
      {"ilu", "ClothingInUseListMessage"},    {"iol", "ClothingOutfitListMessage"},
      {"ir", "ClothingRecycleMessage"},       {"ira", "ClothingRecycleAllMessage"},
      {"iu", "ClothingUseMessage"},           {"ipb", "PetClothingBuyMessage"},
      {"iplc", "PetClothingChangedListMessage"}, {"iplu", "PetClothingInUseListMessage"},
      {"ipi", "PetClothingInventoryMessage"}, {"ipr", "PetClothingRecycleMessage"},
      {"ipu", "PetClothingUseMessage"},       {"icn", "CustomAvatarClothingNameMessage"},
      {"iuf", "ClothingUserFitMessage"},      {"ads", "AdStartMessage"},
      {"admb", "AdMysteryBoxRedeemMessage"},  {"aca", "GetCurrentAirdropsMessage"},
      {"$is", "InventorySizeMessage"},        {"#lu", "LevelUpdateMessage"},
  };
  for (const auto& [code, payload] : routes) {
    SCOPED_TRACE(code);
    const auto* route = Xt::XtRouter::FindRoute(code);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->payloadClass, payload);
  }
  // This answer goes to its handler as raw fields with no payload class, so it is checked apart
  // from the table.
  const auto* ari = Xt::XtRouter::FindRoute("ari");
  ASSERT_NE(ari, nullptr);
  EXPECT_TRUE(ari->IsRaw());
  EXPECT_EQ(Xt::XtRouter::FindRoute("ibmb"), nullptr) << "the block-model purchase keeps having no route";
}

}  // namespace
