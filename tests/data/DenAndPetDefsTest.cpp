// Den items and pet kinds on the sample charts: allowed pets, gift stations, eco texts, tokens,
// the pet shop list, adoption-token lists sorted by name, growing up and converting pets.
#include <gtest/gtest.h>

#include "CatalogueSession.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/features/HotSpotDefs.h"
#include "data/charts/PetChartData.h"
#include "data/charts/PetFoodChartData.h"
#include "data/charts/PetTraitChartData.h"
#include "data/charts/PetTraitsChartData.h"
#include "data/defs/DenDefs.h"
#include "engine/GameObject.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"

namespace {

// Checks den items, pets, dens and trait pools by fetching defs by fixed ids and comparing their
// columns and derived values with what the sample charts should give. Item is the short road to a
// den item, while the other defs come straight from the static look-ups of their chart classes.
// Tests that depend on the date call SetNow before they first ask for a list, since the pet shop
// list is kept once made. Tests that need a local player set one through UserInfo::Me and clear it
// at the end, because that player is shared state.
class DenAndPetDefsTest : public charttest::CatalogueSession {
 protected:
  // The ASSERT macros need a function returning void, so a miss is recorded here with its id and
  // the pointer is still handed back.
  static std::shared_ptr<DenAccessoryDef> Item(const char* id) {
    auto def = DenAccessoryChartData::GetDefWithDefID(id);
    EXPECT_NE(def, nullptr) << id;
    return def;
  }
};

TEST_F(DenAndPetDefsTest, DenItemColumnsAndLogicKeys) {
  EXPECT_EQ(Item("1009")->allowedPetIDs, (std::vector<std::string>{"7", "35", "120"}));
  EXPECT_TRUE(Item("1009")->IsPetItem());
  EXPECT_FALSE(Item("1009")->HasLogicKeys()) << "a JSON array";
  EXPECT_EQ(Item("1009")->sortTags, (std::vector<std::string>{"2", "3"}));
  EXPECT_FALSE(Item("1003")->HasLogicKeys()) << "an empty Logic cell";
  // Asking for a key of an empty Logic cell gives an empty string, not an error, and the token
  // checks below answer false on the same item.
  EXPECT_EQ(Item("1003")->GetLogicString("animalList"), "");
  EXPECT_FALSE(Item("1003")->IsAnimalToken());
  EXPECT_FALSE(Item("1003")->IsDenToken());
  struct Case {
    const char* id;
    int gifts;
  } cases[] = {{"1002", 25}, {"1003", 10}, {"1001", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Item(c.id)->MaxGiftCount(), c.gifts);
  }
  EXPECT_EQ(Item("1007")->EcoPower(), 5);
  // The number in the text is the item's own EcoPower, 5, while the item that makes power gets a
  // text without a number.
  EXPECT_EQ(Item("1007")->EcoItemInfoMessage(), "Uses power. Needs 5 points");
  EXPECT_EQ(Item("1008")->EcoItemInfoMessage(), "Makes power.");
  EXPECT_EQ(Item("1006")->GetLocalizedName(), "Masterblock");
  EXPECT_EQ(Item("1001")->GetLocalizedName(), "Wolf");
  EXPECT_EQ(Item("1001")->GetIconDefID(), "7500");
  // 1001 has an icon of its own, 7500; this item falls back to the icon of its type.
  EXPECT_EQ(Item("1003")->GetIconDefID(), "21574") << "the den-item type icon";
  EXPECT_EQ(Item("1001")->GetStoreType(), EStoreType::DENACCESSORY);
  EXPECT_EQ(Item("1001")->ItemType(), InventoryType::DenAccessory);
}

TEST_F(DenAndPetDefsTest, TokensAndOdds) {
  auto global = Item("1004");
  EXPECT_TRUE(global->IsGlobalAdoptionToken());
  EXPECT_TRUE(global->IsPetAdoptionToken());
  // An odds map gives 3 for the pet it names. A pet absent from the map, or an item with no map,
  // counts 1, so the multiplier can be used without a check.
  EXPECT_EQ(global->GetAdoptionTokenPetOddsMultiplier("201"), 3);
  EXPECT_EQ(global->GetAdoptionTokenPetOddsMultiplier("202"), 1);
  EXPECT_EQ(Item("1001")->GetAdoptionTokenPetOddsMultiplier("201"), 1) << "no map";
  const auto animals = Item("1008")->AnimalTokenList();
  // The list is optional: an item that is no animal token gives no value, which differs from an
  // empty list. The check must stop the test before the value is read.
  ASSERT_TRUE(animals.has_value());
  EXPECT_EQ(Ids(*animals), (std::vector<std::string>{"101", "102"})) << "once each, misses skipped";
  EXPECT_FALSE(Item("1001")->AnimalTokenList().has_value());
}

TEST_F(DenAndPetDefsTest, AdoptionTokenListsAreSortedByDisplayName) {
  // The date is fixed before the list is asked for, because which pets are on sale depends on it.
  // Odds repeat a pet in the list: 201 with odds 3 stands three times, so seven different pets
  // make nine entries.
  SetNow(DateTime(2024, 6, 15));
  // Names: 201 "fox" (odds 3), 202 "Wolf", 203 "Éagle" (rare, but its override names 1004), the
  // pet store's 210 "Pip", 211 "Bramble" and 212 "Clover", and the prize pup 213, also "Clover";
  // 204 has no add date. Culture order puts the accented and lower-case names where they read.
  EXPECT_EQ(Ids(PetChartData::AdoptionTokenPetList(Item("1004").get())),
            (std::vector<std::string>{"211", "212", "213", "203", "201", "201", "201", "210", "202"}));
  EXPECT_EQ(Ids(PetChartData::AdoptionTokenPetList(Item("1005").get())), (std::vector<std::string>{"201"}))
      << "the list token: odds 0 adds nothing, a missing pet is skipped";
  auto animalToken = PetChartData::GetDefWithDefID("203");
  EXPECT_TRUE(PetChartData::AdoptionTokenPetList(animalToken.get()).empty()) << "no petList";
  EXPECT_TRUE(PetChartData::AdoptionTokenPetList(nullptr).empty());
}

TEST_F(DenAndPetDefsTest, AllowedPetsAndGrowingUp) {
  // No value means the item names no allowed pets, as with 1002 below, so callers can tell that
  // from a list that came out empty.
  const auto allowed = PetChartData::GetAllowedAvatarList(Item("1001").get());
  ASSERT_TRUE(allowed.has_value());
  EXPECT_EQ(Ids(*allowed), (std::vector<std::string>{"201", "202"}));
  EXPECT_FALSE(PetChartData::GetAllowedAvatarList(Item("1002").get()).has_value());
  // Pet 201 grows into 101 and pet 202 into nothing. The conversion test relies on the same pair:
  // 201 converts and 202 is refused.
  auto grown = PetChartData::GetGrowUpAvatar(PetChartData::GetDefWithDefID("201").get());
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->defID, "101");
  EXPECT_EQ(PetChartData::GetGrowUpAvatar(PetChartData::GetDefWithDefID("202").get()), nullptr);
}

TEST_F(DenAndPetDefsTest, ConvertingAPetToAnAvatar) {
  PetChartData::PetRecord pet;
  pet.defID = "201";
  pet.colorBody1DefID = "2965";
  pet.colorEyeDefID = "2966";
  pet.patternDefID = "301";
  // A real map is made so that the later comparison means something: shared pointers compare by
  // address, so a copy with equal content would fail.
  pet.attributes = std::make_shared<std::map<std::string, std::string>>();
  pet.upgrades = {"5"};
  pet.gummyFlavor = 3;
  // Level and eye are varied apart. Level 5 shows no tier effects and level 6 does. Eye 503
  // becomes 603 and keeps lashes, 504 keeps its id and has lashes, and 777 passes through
  // unchanged without lashes.
  struct Case {
    int level;
    const char* eye;
    bool tier;
    bool lashes;
    const char* converted;
  } cases[] = {{6, "503", true, true, "603"}, {5, "503", false, true, "603"},
               {5, "504", false, true, "504"}, {9, "777", true, false, "777"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.eye);
    // One record serves each case; just these two fields change, so the other expected values stay
    // the same for the whole loop.
    pet.level = c.level;
    pet.eyeDefID = c.eye;
    const auto avatar = PetChartData::ConvertToAvatar(pet);
    ASSERT_TRUE(avatar.has_value());
    EXPECT_EQ(avatar->defID, "101");
    EXPECT_EQ(avatar->ShowingTierEffects, c.tier);
    EXPECT_EQ(avatar->hasEyelashes, c.lashes);
    EXPECT_EQ(avatar->eyeDefID, c.converted);
    EXPECT_EQ(avatar->petToAvatarLevel, c.level);
    EXPECT_EQ(avatar->attributes, pet.attributes) << "the same map";
    EXPECT_EQ(avatar->colorBody1DefID, "2965");
    EXPECT_EQ(avatar->gummyFlavor, 3);
    // The pet record sets no such flavour, so the avatar shows -1, while the gummy flavour of 3 is
    // carried over.
    EXPECT_EQ(avatar->sweetHeartFlavor, -1);
  }
  // The record is complete apart from its kind, so the refusal comes from 202 having no avatar to
  // grow into. It gives no value and logs one line.
  pet.defID = "202";
  EXPECT_FALSE(PetChartData::ConvertToAvatar(pet).has_value());
  EXPECT_EQ(Logged("Tried to convert a pet to an avatar that does not have the \"upgradableToAvatar\" logic! "
                   "PetDefId: 202"),
            1u);
}

TEST_F(DenAndPetDefsTest, PetShopListIsTheShelfsPetsOnSaleWhenFirstAsked) {
  SetNow(DateTime(2024, 6, 15));
  PetChartData* chart = PetChartData::instance();
  // The shelf's order is kept, and an id that names no pet is dropped without leaving a gap or a
  // null.
  EXPECT_EQ(Ids(chart->PetShopList()), (std::vector<std::string>{"201", "202"})) << "shelf 28604; 299 names no pet";
  EXPECT_EQ(Ids(chart->AvailablePetDefs()), (std::vector<std::string>{"201", "202"}));
}

TEST_F(DenAndPetDefsTest, AnEmptyShelfListStaysEmptyForTheRun) {
  SetNow(DateTime(2023, 6, 15));
  PetChartData* chart = PetChartData::instance();
  EXPECT_TRUE(chart->PetShopList().empty()) << "both pets come in 2024";
  // The clock now stands where both pets are on sale, yet the list made by the first call is used
  // again. Whoever needs a filled list must set the date before the first call.
  SetNow(DateTime(2024, 6, 15));
  EXPECT_TRUE(chart->PetShopList().empty());
  // Picking from the empty list gives null, so callers have to check the result.
  EXPECT_EQ(chart->GetRandomAvailablePetDef(), nullptr);
}

TEST_F(DenAndPetDefsTest, DenItemChestsAndOpeningDates) {
  EXPECT_TRUE(Item("1010")->IsAllAccessoriesChest());
  EXPECT_FALSE(Item("1011")->IsAllAccessoriesChest()) << "a prize of other chests";
  EXPECT_FALSE(Item("1003")->IsAllAccessoriesChest()) << "no prize";
  // The calendar def is read through on the next line, so a null must end the test here.
  ASSERT_NE(Item("1012")->GetCalendarOpenDate(), nullptr);
  EXPECT_EQ(Item("1012")->GetCalendarOpenDate()->defID, "90400");
  EXPECT_EQ(Item("1012")->GetOpenDaysDuration(), 3);
}

TEST_F(DenAndPetDefsTest, DnaListHoldsTheLocalPlayersVialsInInventoryOrder) {
  EXPECT_TRUE(DenAccessoryChartData::GetDNAList().empty()) << "no local player";
  auto user = std::make_shared<UserInfo>("Tester");
  // Item 1001 is put between two vials of the same id. The list must leave it out, keep both vials
  // though their ids are equal, and keep their order. The vectors compare by pointer, so the very
  // records of the inventory are expected, not copies.
  std::vector<std::shared_ptr<DenAccessoryInfo>> vials;
  for (const char* id : {"1013", "1001", "1013"}) {
    auto record = DenAccessoryInfo::Create(std::string_view(id));
    ASSERT_NE(record, nullptr) << id;
    user->AddDenAccessory(record);
    if (std::string_view(id) == "1013") vials.push_back(record);
  }
  UserInfo::Me::SetUser(user);
  EXPECT_EQ(DenAccessoryChartData::GetDNAList(), vials);
  // The local player outlives the test unless cleared, and other tests here begin by expecting
  // none.
  UserInfo::Me::SetUser(nullptr);
}

TEST_F(DenAndPetDefsTest, PetsAreFoundByInventoryIdAmongTheLocalPlayersOwn) {
  EXPECT_EQ(PetChartData::GetPetWithInvID(12), nullptr) << "no local player";
  auto user = std::make_shared<UserInfo>("Tester");
  auto first = std::make_shared<PetInfo>(12);
  auto second = std::make_shared<PetInfo>(30);
  user->AddPet(first);
  user->AddPet(second);
  // A second pet with id 12 is added last, so the search has to stop at the first match to return
  // the right object.
  user->AddPet(std::make_shared<PetInfo>(12));
  UserInfo::Me::SetUser(user);
  EXPECT_EQ(PetChartData::GetPetWithInvID(12), first) << "the first of that id";
  EXPECT_EQ(PetChartData::GetPetWithInvID(30), second);
  EXPECT_EQ(PetChartData::GetPetWithInvID(99), nullptr);
  EXPECT_EQ(Logged("GetPetWithInvId"), 0u) << "a miss is quiet";
  UserInfo::Me::SetUser(nullptr);
}

TEST_F(DenAndPetDefsTest, DenLocationsAndWallpaperDens) {
  const auto forest = DenChartData::GetDefWithDefID("45001");
  ASSERT_NE(forest, nullptr);
  std::vector<std::string> ids;
  // Ids and names are joined in the order the container gives them, so the expected list checks
  // the order as well as the content.
  for (const auto& [id, location] : forest->locationDefs()) ids.push_back(id + "=" + location->defName);
  EXPECT_EQ(ids, (std::vector<std::string>{"42202=Den_Corner", "42203=Den_Wall"}));
  // Comparing the addresses shows that both calls return the same stored container and do not
  // build a new one each time.
  EXPECT_EQ(&forest->locationDefs(), &forest->locationDefs());
  EXPECT_TRUE(DenChartData::GetDefWithDefID("45003")->locationDefs().empty());
  // Den 45003, whose location list is empty as checked above, must answer false here and not fail.
  struct Case {
    const char* den;
    bool wallpaper;
  } cases[] = {{"45001", true}, {"45002", false}, {"45003", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.den);
    EXPECT_EQ(DenChartData::GetDefWithDefID(c.den)->isWallpaperHotspotDen(), c.wallpaper);
  }
}

TEST_F(DenAndPetDefsTest, TraitPools) {
  auto pool = PetTraitsChartData::GetDefWithDefID("1101");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->foodRefArray, (std::vector<std::string>{"1201", "1202"}));
  // The repeated 1301 is not folded into one, so a trait listed twice stays in the pool twice.
  EXPECT_EQ(pool->traitRefs, (std::vector<std::string>{"1301", "1301", "1302"})) << "kept as stored";
  EXPECT_TRUE(pool->toyRefs.empty()) << "\"-1\"";
  EXPECT_EQ(PetTraitChartData::GetDefWithDefID("1301")->localizedNameDefID, "90601");
  // When the chart has no such column the field keeps the text "Missing" instead of becoming
  // empty, so a test for an empty string would not notice it.
  EXPECT_EQ(PetFoodChartData::GetDefWithDefID("1201")->localizedNameDefID, "Missing") << "no column";
}

TEST_F(DenAndPetDefsTest, TextureOverridesWithoutAnImageIdLogAndLoadNothing) {
  auto* renderer = Engine::GameObject::Create("pet")->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterial(Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard")));
  // Counts the completion callbacks. A refused override does not call back, so code that waits for
  // the callback would wait on.
  int completed = 0;
  PetChartData::SetTextureFromJson(renderer, PetChartData::GetDefWithDefID("206").get(), [&] { ++completed; });
  PetChartData::SetTextureWithImageDefID(renderer, "", [&] { ++completed; });
  // Each of the two renderer calls logs the line once. Logged gives the running total, so the same
  // 2 after the material call means that call added nothing.
  EXPECT_EQ(Logged("Cannot Set Override Texture : Invalid Image DefID"), 2u);
  Engine::Material* loose = Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard"));
  PetChartData::SetTextureFromJson(renderer->gameObject(), loose, PetChartData::GetDefWithDefID("206").get());
  EXPECT_EQ(Logged("Cannot Set Override Texture : Invalid Image DefID"), 2u) << "the material road stays silent";
  // A few frames pass first, so that a load or callback put off to a later frame would show up in
  // the checks below.
  t_->Frames(3);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(renderer->material()->GetTexture("_MainTex"), nullptr);
}

}  // namespace
