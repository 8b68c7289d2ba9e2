// Animal defs on the sample animal and pet charts: colours, fitting exclusions, patterns, pet
// tests, viewer scales, the shop lists and the shape readers.
#include "data/defs/AvatarDef.h"

#include <gtest/gtest.h>

#include "CatalogueSession.h"
#include "data/catalogue/OfferDefs.h"
#include "data/features/BookDefs.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/AvatarPatternChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarLookDefs.h"

namespace {

class AvatarDefTest : public charttest::CatalogueSession {
 protected:
  // Uses EXPECT because gtest's ASSERT macros return without a value and so don't compile in a
  // function that returns one. An unknown id is therefore recorded as a failure and null is still
  // returned, which a caller that dereferences it won't survive.
  static std::shared_ptr<AvatarDef> Animal(const char* id) {
    auto def = AvatarChartData::GetDefWithDefID(id);
    EXPECT_NE(def, nullptr) << id;
    return def;
  }
};

TEST_F(AvatarDefTest, DefaultColourGroups) {
  // One group of four ids fills five fields: body 1, body 2, pattern and eye take 2965 to 2968 in
  // order, and the second eye repeats the fourth id, 2968.
  auto four = Animal("101");
  EXPECT_EQ(four->colorDefIDs.size(), 1u);
  EXPECT_EQ(four->colorBody1DefID, "2965");
  EXPECT_EQ(four->colorBody2DefID, "2966");
  EXPECT_EQ(four->colorPatternDefID, "2967");
  EXPECT_EQ(four->colorEyeDefID, "2968");
  EXPECT_EQ(four->colorEye2DefID, "2968");
  ASSERT_EQ(four->colors().size(), 1u);
  EXPECT_EQ(four->colors()[0].size(), 4u);

  // Here no group is formed at all, and the single colour fields are then empty strings and not
  // the "-1" placeholder.
  auto five = Animal("102");
  EXPECT_TRUE(five->colorDefIDs.empty());
  EXPECT_EQ(five->colorBody1DefID, "");
  EXPECT_TRUE(five->colors().empty());

  auto eight = Animal("103");
  ASSERT_EQ(eight->colorDefIDs.size(), 2u);
  EXPECT_EQ(eight->colorBody1DefID, "2965");
  ASSERT_EQ(eight->colors().size(), 2u);
  // An id without a colour is left out of its group and not kept as null, so a group can hold
  // fewer than four colours and positions after the gap move up.
  EXPECT_EQ(eight->colors()[1].size(), 3u) << "77777 names no colour";
  // By now colors() has run twice on this def. A count of one shows that the lookup, with its
  // message, happened on the first call only.
  EXPECT_EQ(Logged("cColorDef is null for: Avatar_Leaving"), 1u);
  EXPECT_EQ(&eight->colors(), &eight->colors()) << "cached";
}

TEST_F(AvatarDefTest, FittingExclusionsStopAtTheFirstUnknownName) {
  auto def = Animal("101");
  ASSERT_TRUE(def->excludedFittingAttachPoints.has_value());
  // Reading ends at the first name that is no attach point, and what was read before it is kept:
  // head and tail. An empty column gives no set at all, which callers can tell from an empty set.
  EXPECT_EQ(*def->excludedFittingAttachPoints,
            (std::set<ActorMeshAccessoryAttachPoint>{ActorMeshAccessoryAttachPoint::head,
                                                     ActorMeshAccessoryAttachPoint::tail}));
  EXPECT_FALSE(Animal("102")->excludedFittingAttachPoints.has_value()) << "empty column";
}

TEST_F(AvatarDefTest, FieldsAndLogicFlags) {
  auto wolf = Animal("101");
  EXPECT_FLOAT_EQ(wolf->uiDaisRotation, 15.5f);
  EXPECT_FALSE(wolf->isPet());
  EXPECT_FALSE(wolf->canFly());
  // The value is -1 when the logic data gives no usable number. The eagle below has the key, but
  // as text, and gets the same -1.
  EXPECT_EQ(wolf->maxWishingCoins(), -1);
  auto eagle = Animal("117");
  EXPECT_TRUE(eagle->canFly());
  EXPECT_TRUE(eagle->isHybridFlying());
  EXPECT_EQ(eagle->maxWishingCoins(), -1) << "given as a string";
  EXPECT_TRUE(Animal("108")->CantCustomizeAvatar());
  EXPECT_TRUE(Animal("115")->isExotic());

  auto pet = PetChartData::GetDefWithDefID("201");
  ASSERT_NE(pet, nullptr);
  EXPECT_TRUE(pet->isPet());
  // IsHatchable takes a raw pointer and accepts null, answering false, so callers needn't check
  // their lookup first.
  EXPECT_TRUE(PetChartData::IsHatchable(pet.get())) << "the key counts, not its value";
  EXPECT_FALSE(PetChartData::IsHatchable(PetChartData::GetDefWithDefID("202").get()));
  EXPECT_FALSE(PetChartData::IsHatchable(nullptr));
  EXPECT_FLOAT_EQ(pet->uiScale, -1) << "a table without the column";
  EXPECT_EQ(pet->specificOS, SpecificOS::None);
}

TEST_F(AvatarDefTest, Patterns) {
  EXPECT_EQ(Ids(Animal("101")->GetPatternDefs()), (std::vector<std::string>{"301", "302"})) << "general list";
  EXPECT_EQ(Ids(Animal("114")->GetPatternDefs()), (std::vector<std::string>{"301"})) << "noPatterns: default only";
  // 303 isn't in the general list that 101 gets, so an override replaces that list and doesn't
  // merely filter it.
  EXPECT_EQ(Ids(Animal("117")->GetPatternDefs()), (std::vector<std::string>{"303"})) << "override list";
}

// Walks through the sources in order of priority: an open shop window's pet first, then the animal
// shown in the viewer, then the general list. Each step changes the hooks left by the step before,
// so the order of the blocks matters.
TEST_F(AvatarDefTest, UserPatternListFollowsTheOpenWindows) {
  AvatarPatternChartData* chart = AvatarPatternChartData::instance();
  auto eagle = Animal("117");
  auto wolf = Animal("101");
  EXPECT_EQ(Ids(chart->AvatarUserPatternList()), (std::vector<std::string>{"301", "302"}));
  CatalogueNeighbours& env = CatalogueNeighbours::Env();
  env.avatarViewerShownDef = [eagle] { return eagle; };
  EXPECT_EQ(Ids(chart->AvatarUserPatternList()), (std::vector<std::string>{"303"}));
  // Captured by reference, so setting it to false further down closes the window without
  // installing a new hook.
  bool open = true;
  env.petShopCustomizeOpen = [&open] { return open; };
  env.petShopCustomizePet = [wolf] { return wolf; };
  EXPECT_EQ(Ids(chart->AvatarUserPatternList()), (std::vector<std::string>{"301", "302"}))
      << "the open shop window's pet has no override";
  // The two animals are swapped to prove the priority from the other side: the shop's eagle now
  // gives 303 although the viewer shows the wolf.
  env.petShopCustomizePet = [eagle] { return eagle; };
  env.avatarViewerShownDef = [wolf] { return wolf; };
  EXPECT_EQ(Ids(chart->AvatarUserPatternList()), (std::vector<std::string>{"303"}));
  // The shop hook still supplies the eagle after this, so getting the general list back shows that
  // the open state decides whether that pet is looked at.
  open = false;
  env.avatarViewerShownDef = {};
  EXPECT_EQ(Ids(chart->AvatarUserPatternList()), (std::vector<std::string>{"301", "302"}))
      << "the cached general list is untouched";
}

// Scale depends on the animal and on the level. Def 115 gives 1.4 at levels 5 and 7 but 2.0 at
// level 2, the same 2.0 it gets below with no level, while 101, which isn't exotic, stays at 1.0.
TEST_F(AvatarDefTest, ExoticPetScale) {
  struct Case {
    const char* id;
    int level;
    float scale;
  } cases[] = {{"115", 7, 1.4f}, {"115", 5, 1.4f}, {"116", 7, 2.0f}, {"115", 2, 2.0f}, {"101", 7, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
    auto def = Animal(c.id);
    EXPECT_NEAR(AvatarChartData::GetAvatarUIScale(*def, c.level).x, c.scale, 1e-5f);
  }
  EXPECT_FLOAT_EQ(AvatarChartData::GetAvatarUIScale(*Animal("115"), std::nullopt).y, 2.0f) << "not a pet record";
  // Reading the record of 101 would log this line once, as ShapeReaders shows, so a count of zero
  // proves that the loop never tried to read it.
  EXPECT_EQ(Logged("Cannot deserialize json from Conditional Chart Avatar_Wolf"), 0u) << "not exotic: not read";
}

// A reader returns no value when it can't produce a record; what differs is the log. The exotic
// reader reports 101, whereas the extra option reader, called with false for 109, stays silent.
TEST_F(AvatarDefTest, ShapeReaders) {
  EXPECT_FALSE(AvatarChartData::GetExoticPetJsonData(*Animal("101")).has_value());
  EXPECT_EQ(Logged("Cannot deserialize json from Conditional Chart Avatar_Wolf"), 1u);
  EXPECT_FALSE(AvatarChartData::GetExtraOptionJsonData(*Animal("109"), false).has_value());
  EXPECT_EQ(Logged("Cannot deserialize json from Conditional Chart Avatar_Array"), 0u);
  EXPECT_FALSE(AvatarChartData::GetSharedJsonData(*Animal("101")).has_value());
  EXPECT_EQ(Logged("Cannot deserialze json"), 0u) << "empty text: no message";
  const auto data = AvatarChartData::GetExoticPetJsonData(*Animal("116"));
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->petScaleLevels.size(), 6u);
  EXPECT_EQ(Animal("101")->defaultExtraOptionFlags(), 0);
}

TEST_F(AvatarDefTest, ShopListsAndAvailability) {
  // Availability is judged against the session clock, so the date has to be fixed before the lists
  // are asked for.
  SetNow(DateTime(2024, 6, 15));
  AvatarChartData* chart = AvatarChartData::instance();
  EXPECT_EQ(Ids(chart->AvatarAccountCreationList()), (std::vector<std::string>{"101", "102"}));
  EXPECT_EQ(Ids(chart->AvatarAccountShopList()), (std::vector<std::string>{"101", "103", "104", "106"}));
  // Starts from the same chart as the shop list of four, but just 101 is left. That also makes the
  // random pick below predictable.
  EXPECT_EQ(Ids(chart->AvailableAvatarDefs()), (std::vector<std::string>{"101"}))
      << "removed in March, iOS only, numbered";
  EXPECT_EQ(chart->GetRandomAvailableAvatarDef()->defID, "101");
}

TEST_F(AvatarDefTest, WorldAnimationBundlesOfTheirList) {
  AvatarChartData* chart = AvatarChartData::instance();
  EXPECT_EQ(Ids(chart->AvatarWorldDynamicallyLoadedAnimations()), (std::vector<std::string>{"42602", "42601"}))
      << "list order; 42699 names no bundle";
  // One path for each bundle found, in the order of the list, so the unknown 42699 leaves no empty
  // entry.
  EXPECT_EQ(chart->AvatarWorldDynamicallyLoadedAnimationPaths(),
            (std::vector<std::string>{"/UI/Windows/UI_PageSystem/", "Props/Lantern"}));
  // Equal addresses mean that both calls return the same stored list and not a rebuilt one.
  EXPECT_EQ(&chart->AvatarWorldDynamicallyLoadedAnimationPaths(), &chart->AvatarWorldDynamicallyLoadedAnimationPaths());
  ASSERT_NE(AvatarChartData::GetDefWithDefID("101")->Fact(), nullptr);
  EXPECT_EQ(AvatarChartData::GetDefWithDefID("101")->Fact()->defID, "41001");
}

TEST_F(AvatarDefTest, AdoptionTokenEligibility) {
  SetNow(DateTime(2024, 6, 15));
  auto members = Animal("118");
  EXPECT_TRUE(members->isAdoptionTokenEligible(false, "1"));
  EXPECT_FALSE(Animal("101")->isAdoptionTokenEligible(true, "1")) << "no add date";
  // The same def object is asked again after the clock moves back six days. The answer changes
  // from true to false, so eligibility is worked out on each call and not stored at parse time.
  SetNow(DateTime(2024, 6, 9));
  EXPECT_FALSE(members->isAdoptionTokenEligible(true, "1")) << "not yet added";
}

TEST_F(AvatarDefTest, SharedTrayEmote) {
  // Compared as text, so key order and the explicit nulls count too. Tray(3) numbers its meshes
  // from 1, giving 1, 2, 3, and leaves userID and meshID at -1.
  EXPECT_EQ(SharedEmoteOptions::Tray(3).ToJson(),
            R"({"userID":-1,"type":1,"meshID":-1,"actMeshIDs":[1,2,3],"cID1":null,"cID2":null,"cID3":null})");
  // Keys may come in another order or be missing: cID2 then has no value and the mesh list is
  // empty.
  const SharedEmoteOptions back = SharedEmoteOptions::FromJson(R"({"type":2,"userID":55,"meshID":2,"cID1":"2965"})");
  EXPECT_EQ(back.type, SharedEmoteOptionType::Single);
  EXPECT_EQ(back.userID, 55);
  EXPECT_EQ(back.meshID, 2);
  EXPECT_EQ(back.cID1, "2965");
  EXPECT_EQ(back.cID2, std::nullopt);
  EXPECT_TRUE(back.actMeshIDs.empty());
}

}  // namespace
