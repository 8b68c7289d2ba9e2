// Giving items: the buy request each kind of def sends (command, values in order, flags), the
// one-per-run pack-status rule, the refusals that send nothing, and the room check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/catalogue/ExchangeShopDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/features/InterfaceDefs.h"
#include "data/features/SocialEventDefs.h"
#include "model/InventoryItemInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/PetXtHandler.h"
#include "net/requests/ShopXtHandler.h"
#include "support/client/NetHarness.h"
#include "util/SharedUtils.h"

namespace {

using Me = UserInfo::Me;
using Strings = std::vector<std::string>;

// Fills in the id and name and leaves all other fields at the class's defaults, so a test sets
// petTraitRef, hotSpotItem or parentChartName itself wherever one of them decides the kind.
template <class T>
std::shared_ptr<T> MakeBuyDef(const char* id, const char* name) {
  auto def = std::make_shared<T>();
  def->defID = id;
  def->defName = name;
  return def;
}

// An animal as the animal chart stores it: no pet trait.
std::shared_ptr<AvatarDef> MakeAnimalDef(const char* id, const char* name) {
  auto def = MakeBuyDef<AvatarDef>(id, name);
  // The trait decides between animal and pet, since both are AvatarDef: "-1" makes an animal, "5"
  // in the tests below a pet.
  def->petTraitRef = "-1";
  return def;
}

// Limits, hooks, the kept def and the pack flag are static and outlive a test, so the fixture sets
// them before each test and resets the hooks, def and flag after it.
class SharedUtilsBuyingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A limit of 5 leaves room for every kind, so a refusal for lack of room comes up only where a
    // test lowers a limit.
    Me::MaxAvatars = Me::MaxClothingItems = Me::MaxPetClothingItems = Me::MaxDenItems = Me::MaxDenRooms =
        Me::MaxDenAudio = Me::MaxPets = Me::MaxPotions = 5;
    // Left true by an earlier test, this flag would make the first pack gift be refused.
    Me::HasSentPurchaseMembershipEventThisSession = false;
    SharedUtils::recycleDef().reset();
    SharedUtils::GameEnv() = {};
    // Counts how often GiveItem reaches its den step. The hook holds this fixture, so it must not
    // outlive it.
    SharedUtils::GameEnv().denItemSetupUISelections = [this] { ++denSetups_; };
    net_.Sent().clear();
  }
  void TearDown() override {
    // Drops the hooks while the fixture still exists; one test also installs a hook that refers to
    // a local vector.
    SharedUtils::GameEnv() = {};
    SharedUtils::recycleDef().reset();
    Me::HasSentPurchaseMembershipEventThisSession = false;
  }
  // "command: value value ..." of every request sent, in order.
  Strings Sent() {
    Strings out;
    for (const SentRequest& r : net_.Sent()) {
      std::string line = r.command + ":";
      // A space precedes each value, so an empty value shows as two spaces in a row and a trailing
      // empty one as a space at the end.
      for (const std::string& p : r.parameters) line += " " + p;
      out.push_back(line);
    }
    return out;
  }
  TestSupport::NetHarness net_;
  int denSetups_ = 0;
};

// GiveItem picks the command from the def's class, then from its fields: parentChartName splits
// clothing from pet clothing, hotSpotItem splits the den items, and non-empty custom data turns
// "ib" into "ibc".
TEST_F(SharedUtilsBuyingTest, EachKindSendsItsBuyRequest) {
  auto clothing = MakeBuyDef<AvatarAccessoryDef>("701", "Hat");
  auto petClothing = MakeBuyDef<AvatarAccessoryDef>("702", "Collar");
  petClothing->parentChartName = "PetAccessoryChart";
  auto hotSpot = MakeBuyDef<DenAccessoryDef>("1001", "Lamp");
  hotSpot->hotSpotItem = true;
  auto denItem = MakeBuyDef<DenAccessoryDef>("1002", "Bed");
  ItemCustomData custom;
  // Key 7 goes in before key 2, so a container that sorted its keys would send "2 x 7 blue" and
  // fail the custom clothing case.
  custom[7] = "blue";
  custom[2] = "x";
  const ItemCustomData none;
  struct Case {
    const char* name;
    std::shared_ptr<PurchasableDef> def;
    const ItemCustomData* custom;
    std::string expected;
  };
  // In "ibc: 9001 701 3 2 7 blue 2 x" the 3 is GiveItem's third argument, the next 2 counts the
  // pairs, and the pairs follow. Pet clothing drops the custom data it is given, the hot-spot item
  // leaves out "9001", and den room, music and potion leave out the 3.
  const Case cases[] = {
      {"clothing", clothing, nullptr, "ib: 9001 701 3"},
      {"clothing, empty custom data", clothing, &none, "ib: 9001 701 3"},
      // Keys in insertion order, not sorted.
      {"custom clothing", clothing, &custom, "ibc: 9001 701 3 2 7 blue 2 x"},
      {"pet clothing", petClothing, &custom, "ipb: 9001 702 3"},
      {"hot-spot den item", hotSpot, nullptr, "dob: 1001 3"},
      {"den item", denItem, nullptr, "dib: 9001 1002 3"},
      {"den room", MakeBuyDef<DenDef>("1101", "Den"), nullptr, "drb: 9001 1101"},
      {"den music", MakeBuyDef<DenAudioDef>("1201", "Song"), nullptr, "dmb: 9001 1201"},
      {"potion", MakeBuyDef<PotionDef>("5101", "Bubbles"), nullptr, "*pb: 9001 5101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one harness; without this each would also see the requests of those before
    // it.
    net_.Sent().clear();
    SharedUtils::GiveItem(c.def, "9001", 3, nullptr, "", "", 1, c.custom);
    EXPECT_EQ(Sent(), Strings{c.expected});
    // Stops here when nothing was sent, as the next line reads the first element.
    ASSERT_EQ(net_.Sent().size(), 1u);
    const SentRequest& r = net_.Sent()[0];
    EXPECT_TRUE(r.toWorldExtension);
    EXPECT_FALSE(r.toSubRoom);
    EXPECT_TRUE(r.restartKeepAlive);
  }
  // Not reset in the loop: nine cases, one den step each.
  EXPECT_EQ(denSetups_, 9);
}

// The 2 after the def id is GiveItem's seventh argument, followed by both name ids and the look.
// The -1 passed as third argument is not sent for a pet.
TEST_F(SharedUtilsBuyingTest, PetsSendTheirLookInTheServersOrder) {
  auto pet = MakeBuyDef<AvatarDef>("201", "Fox");
  pet->petTraitRef = "5";
  PetInfo look;
  look.setPatternDefID("p1");
  look.setColorBody1DefID("b1");
  look.setColorBody2DefID("b2");
  look.setColorPatternDefID("pc");
  look.setColorEyeDefID("ec");
  look.setEyeDefID("e1");
  look.setExtraAvatarOptions(12);
  SharedUtils::GiveItem(pet, "9001", -1, &look, "n1", "n2", 2);
  EXPECT_EQ(Sent(), Strings{"pb: 9001 201 2 n1 n2 p1 b1 b2 pc ec e1 12"});

  net_.Sent().clear();
  net_.t().log().Clear();
  // An empty name id is logged but does not stop the gift; its place in the request stays, so the
  // values behind it keep their positions.
  SharedUtils::GiveItem(pet, "9001", -1, &look, "", "n2", 1);
  EXPECT_EQ(net_.t().log().Count("Bad name IDs!"), 1u);
  EXPECT_EQ(Sent(), Strings{"pb: 9001 201 1  n2 p1 b1 b2 pc ec e1 12"}) << "still sent, with the empty id";

  net_.Sent().clear();
  // Called directly, not through GiveItem, and carries just the two ids.
  PetXtHandler::BuyEggPet("9001", "202");
  EXPECT_EQ(Sent(), Strings{"peb: 9001 202"});
}

// The exchange info is what makes a prize sendable: without it GiveItem only logs, as
// UnhookedKindsAndAnimalsOnlyLog shows.
TEST_F(SharedUtilsBuyingTest, ExchangeItemsSendTheEntryBeforeTheShop) {
  auto prize = MakeBuyDef<PrizeDef>("3001", "Crown");
  auto entry = MakeBuyDef<ExchangeShopEntryDef>("4001", "Entry");
  auto resource = std::make_shared<InventoryItemInfo>();
  resource->invId = 77;
  entry->ResourcesToExchange = {resource};
  prize->SetExchangeInfo(entry, "4100");
  ItemCustomData custom;
  custom[1] = "a";
  SharedUtils::GiveItem(prize, "9001", 0, nullptr, "", "", 1, &custom);
  // Read as entry 4001, shop 4100, third argument 0, one resource id (77), then one custom pair
  // (1, a). Both lists carry their count in front.
  EXPECT_EQ(Sent(), Strings{"esb: 4001 4100 0 1 77 1 1 a"});

  net_.Sent().clear();
  // The arguments name the shop first, while the request puts the entry first; swapping them here
  // would still send something, with the ids reversed.
  ShopXtHandler::RequestExchangeShopBuy("4100", "4001", "2", nullptr, nullptr);
  EXPECT_EQ(Sent(), Strings{"esb: 4001 4100 2  0"}) << "no id list: an empty count; no custom data: 0";
}

TEST_F(SharedUtilsBuyingTest, PackStatusGoesOncePerRun) {
  auto pack = MakeBuyDef<PackStatusDef>("6001", "Pack");
  SharedUtils::GiveItem(pack);
  EXPECT_EQ(Sent(), Strings{"#sb: 6001"});
  EXPECT_TRUE(Me::HasSentPurchaseMembershipEventThisSession);
  net_.t().log().Clear();
  // The flag set by the first gift refuses this one. The list of requests is not cleared in
  // between, so a second request would appear as a second element.
  SharedUtils::GiveItem(pack);
  EXPECT_EQ(Sent(), Strings{"#sb: 6001"}) << "the second sends nothing";
  EXPECT_EQ(net_.t().log().Count("Localization defID: 97976"), 1u) << net_.t().log().Dump();
  EXPECT_EQ(net_.t().log().Count("Localization defID: 45620"), 1u);
  EXPECT_EQ(denSetups_, 1) << "the refusal stops before the den step";
}

TEST_F(SharedUtilsBuyingTest, UnhookedKindsAndAnimalsOnlyLog) {
  net_.t().log().Clear();
  // No exchange info is set on this prize, so no request fits it.
  SharedUtils::GiveItem(MakeBuyDef<PrizeDef>("8001", "Var"));
  SharedUtils::GiveItem(MakeAnimalDef("101", "Wolf"));
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(net_.t().log().Count("Tried to give item type that isn't hooked up...   defName=Var defID=8001"), 1u)
      << net_.t().log().Dump();
  EXPECT_EQ(net_.t().log().Count("GiveItem...   defName=Wolf defID=101 ---> FAILED. It is not a pet."), 1u);
  EXPECT_EQ(denSetups_, 2) << "both still set the den selections up";
}

TEST_F(SharedUtilsBuyingTest, AFullInventoryKeepsTheDefAndSendsNothing) {
  // With a limit of 0 the inventory is full although the test gives the player nothing.
  Me::MaxClothingItems = 0;
  auto clothing = MakeBuyDef<AvatarAccessoryDef>("701", "Hat");
  std::vector<InventoryType> asked;
  // Clothing without room goes to this hook with its inventory type; the second argument does not
  // matter here.
  SharedUtils::GameEnv().openInventoryFull = [&](InventoryType type, auto) { asked.push_back(type); };
  SharedUtils::GiveItem(clothing, "9001", 0);
  EXPECT_TRUE(net_.Sent().empty());
  // The refused def is held until the player answers, which is what InventoryFullCallback works on
  // below.
  EXPECT_EQ(SharedUtils::recycleDef(), clothing);
  EXPECT_EQ(asked, std::vector<InventoryType>{InventoryType::AvatarAccessory});
  EXPECT_EQ(denSetups_, 0);

  // No room for a potion: the yes/no question names the item.
  Me::MaxPotions = 0;
  net_.t().log().Clear();
  SharedUtils::GiveItem(MakeBuyDef<PotionDef>("5101", "Bubbles"));
  EXPECT_EQ(net_.t().log().Count("Localization defID: 18773"), 1u) << net_.t().log().Dump();
  EXPECT_EQ(net_.t().log().Count("Localization defID: 18774"), 1u);
  // Still the one call from the clothing: a potion asks its question without using the hook.
  EXPECT_EQ(asked.size(), 1u);

  // "btn_no" drops the kept def, so the same answer given again finds none and only logs.
  SharedUtils::InventoryFullCallback("btn_no");
  EXPECT_EQ(SharedUtils::recycleDef(), nullptr);
  net_.t().log().Clear();
  SharedUtils::InventoryFullCallback("btn_no");
  EXPECT_EQ(net_.t().log().Count("_recycleDef is NULL"), 1u);
}

// A hot-spot item fits even with the den limit at 0, so it is not held to that limit. Pack status
// and prizes fit with no limit lowered or raised for them, while a user variable does not fit.
TEST_F(SharedUtilsBuyingTest, RoomCheckPerKind) {
  Me::MaxDenItems = 0;
  Me::MaxPotions = 1;
  auto hotSpot = MakeBuyDef<DenAccessoryDef>("1001", "Lamp");
  hotSpot->hotSpotItem = true;
  struct Case {
    const char* name;
    std::shared_ptr<PurchasableDef> def;
    bool fits;
  };
  const Case cases[] = {
      {"den item at its limit", MakeBuyDef<DenAccessoryDef>("1002", "Bed"), false},
      {"hot-spot item", hotSpot, true},
      {"potion under its limit", MakeBuyDef<PotionDef>("5101", "Bubbles"), true},
      {"pack status", MakeBuyDef<PackStatusDef>("6001", "Pack"), true},
      {"prize", MakeBuyDef<PrizeDef>("3001", "Crown"), true},
      {"user variable", MakeBuyDef<UserVarDef>("8001", "Var"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Me::CanFitInInventory(c.def.get()), c.fits);
  }
  // A null def is answered with false rather than dereferenced.
  EXPECT_FALSE(Me::CanFitInInventory(nullptr));
}

TEST_F(SharedUtilsBuyingTest, InventoryTypesOfDefClasses) {
  auto petClothing = MakeBuyDef<AvatarAccessoryDef>("702", "Collar");
  petClothing->parentChartName = "PetAccessoryChart";
  auto pet = MakeBuyDef<AvatarDef>("201", "Fox");
  pet->petTraitRef = "5";
  struct Case {
    const char* name;
    std::shared_ptr<PurchasableDef> def;
    // Plain numbers instead of enum names, so renumbering InventoryType fails this test.
    int32_t type;
  };
  const Case cases[] = {
      {"pet accessory", petClothing, 9},
      {"accessory", MakeBuyDef<AvatarAccessoryDef>("701", "Hat"), 2},
      {"animal", MakeAnimalDef("101", "Wolf"), 4},
      {"pet", pet, 1},
      {"prize", MakeBuyDef<PrizeDef>("3001", "Crown"), 55},
      {"user variable", MakeBuyDef<UserVarDef>("8001", "Var"), 56},
      {"pack status", MakeBuyDef<PackStatusDef>("6001", "Pack"), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pack status gives -1 here and yet passes the room check above: the two answers are
    // independent.
    EXPECT_EQ(static_cast<int32_t>(SharedUtils::GetInventoryItemType(c.def.get())), c.type);
  }
}

}  // namespace
