// Accessory defs on the sample avatar and pet accessory charts: attach points, sort tags and
// their images, pet accessories, set membership and icons.
#include "data/defs/AvatarAccessoryDef.h"

#include <gtest/gtest.h>

#include "CatalogueSession.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarAccessorySetChartData.h"
#include "data/charts/AvatarAccessorySortChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/defs/ImageDef.h"

namespace {

// Adds nothing to CatalogueSession beyond a suite name of its own; the sample charts and the Ids
// helper are used as they come.
class AvatarAccessoryDefTest : public charttest::CatalogueSession {
 protected:
};

TEST_F(AvatarAccessoryDefTest, ColumnsAndLogic) {
  auto hat = AvatarAccessoryChartData::GetDefWithDefID("701");
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->lodPriority, ActorMeshAccessoryLODPriority::High);
  EXPECT_EQ(hat->attachPoint, ActorMeshAccessoryAttachPoint::head);
  EXPECT_EQ(hat->attachPoint2, ActorMeshAccessoryAttachPoint::neck);
  // The order of the tags is part of the contract, because the image lookup in SortImagesAndIcons
  // depends on 2212 standing before 17.
  EXPECT_EQ(hat->sortTags, (std::vector<std::string>{"2212", "17"}));
  EXPECT_EQ(hat->copyFitFrom, (std::vector<std::string>{"702", "703"})) << "first element dropped";
  EXPECT_TRUE(hat->IsDayNightItem());
  EXPECT_FLOAT_EQ(hat->HeightOffset(), 0.25f);
  ASSERT_EQ(hat->colors().size(), 1u);
  // With the column in the table, 703 carries the single tag "-1". The pet chart, which has no
  // such column, gives "Missing" instead, so the two placeholders tell different cases apart.
  EXPECT_EQ(AvatarAccessoryChartData::GetDefWithDefID("703")->sortTags, (std::vector<std::string>{"-1"}));
  EXPECT_FLOAT_EQ(AvatarAccessoryChartData::GetDefWithDefID("702")->HeightOffset(), 0);
}

// Looks up the same id 701 in both charts. The def type, store type and item type must follow from
// the chart that loaded the row, since the id alone can't tell them apart.
TEST_F(AvatarAccessoryDefTest, TheSameRowInThePetChartIsAPetAccessory) {
  auto avatarHat = AvatarAccessoryChartData::GetDefWithDefID("701");
  auto petHat = PetAccessoryChartData::GetDefWithDefID("701");
  ASSERT_TRUE(avatarHat && petHat);
  EXPECT_FALSE(avatarHat->isPetAccessory());
  EXPECT_EQ(avatarHat->GetStoreType(), EStoreType::AVATARACCESSORY);
  EXPECT_EQ(avatarHat->ItemType(), InventoryType::AvatarAccessory);
  EXPECT_TRUE(petHat->isPetAccessory());
  EXPECT_EQ(petHat->GetStoreType(), EStoreType::PETACCESSORY);
  EXPECT_EQ(petHat->ItemType(), InventoryType::PetAccessory);
  EXPECT_EQ(petHat->sortTags, (std::vector<std::string>{"Missing"})) << "a table without \"SortTag\"";
  // The pet hat's only tag is the placeholder "Missing", so the lookup has to end in null and not
  // in some default image.
  EXPECT_EQ(AvatarAccessoryChartData::GetClothingSortImageDef(*petHat), nullptr);
}

// Def 701 has head as its first point and neck as its second. It is listed under head but not
// under neck, where 702 stands alone, and that is how the second point is shown to be ignored.
TEST_F(AvatarAccessoryDefTest, AttachPointQueriesUseTheFirstPointOnly) {
  EXPECT_EQ(Ids(AvatarAccessoryChartData::GetListOfDefsForAttachPoint(ActorMeshAccessoryAttachPoint::head)),
            (std::vector<std::string>{"701", "704"}));
  EXPECT_EQ(Ids(AvatarAccessoryChartData::GetListOfDefsForAttachPoint(ActorMeshAccessoryAttachPoint::neck)),
            (std::vector<std::string>{"702"}));
  EXPECT_EQ(AvatarAccessoryChartData::GetRandomDefWithAttachPoint(ActorMeshAccessoryAttachPoint::tail), nullptr);
  // A random pick can be compared with a fixed id only while 703 is the sole accessory whose first
  // point is feet. A second such row in the sample chart would make this check pass or fail by
  // chance.
  EXPECT_EQ(AvatarAccessoryChartData::GetRandomDefWithAttachPoint(ActorMeshAccessoryAttachPoint::feet)->defID, "703");
  EXPECT_EQ(AvatarAccessorySortChartData::GetDefWithAttachPoint(ActorMeshAccessoryAttachPoint::neck)->defID, "17");
  EXPECT_EQ(AvatarAccessorySortChartData::GetDefWithAttachPoint(ActorMeshAccessoryAttachPoint::tail), nullptr);
}

TEST_F(AvatarAccessoryDefTest, SortImagesAndIcons) {
  auto image = AvatarAccessoryChartData::GetClothingSortImageDef(*AvatarAccessoryChartData::GetDefWithDefID("701"));
  ASSERT_NE(image, nullptr) << "tags 2212 then 17: the image of sort def 17";
  EXPECT_EQ(image->defID, "90500");
  EXPECT_EQ(AvatarAccessoryChartData::GetClothingSortImageDef(*AvatarAccessoryChartData::GetDefWithDefID("704")),
            nullptr)
      << "tag 99 names no sort def";
  struct Case {
    const char* id;
    const char* icon;
  } cases[] = {{"701", "29564"}, {"702", "7200"}, {"703", "29564"}, {"704", "7201"}};
  for (const Case& c : cases) {
    // All four rows share one EXPECT line, so the trace is what names the failing id.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(AvatarAccessoryChartData::GetDefWithDefID(c.id)->GetIconDefID(), c.icon);
  }
}

// Follows one set through a first load, a forced reload and the building of its items. The steps
// build on each other: the first def stays held in set so that it can be compared with the
// reloaded one.
TEST_F(AvatarAccessoryDefTest, SetsListTheirAvatarAccessoriesAfterEachLoad) {
  auto set = AvatarAccessorySetChartData::GetDefWithDefID("801");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->accessoryIDs, (std::vector<std::string>{"701", "702"}));
  EXPECT_EQ(set->specialPropertyType, SpecialPropertyType::Scale);
  EXPECT_EQ(set->specialPropertyRefs, (std::vector<std::string>{"9001", "9002"}));
  // The string form keeps the chart name in front, joined with &, while the list above holds just
  // the ids 9001 and 9002.
  EXPECT_EQ(set->specialPropertyRef, "AudioMusicChart&9001&9002");
  // Compared by pointer, so the accessory must lead back to the very def the set chart handed out
  // and not to an equal copy.
  EXPECT_EQ(AvatarAccessoryChartData::GetDefWithDefID("702")->BelongsToSetDef(), set);
  EXPECT_EQ(AvatarAccessoryChartData::GetDefWithDefID("703")->BelongsToSetDef(), nullptr);

  // Dropping the parsed defs and resetting the reload flag makes the next lookup build the set
  // again.
  AvatarAccessorySetChartData::instance()->ClearParsedDefs();
  AvatarAccessorySetChartData::instance()->SetIsReloaded(false);
  auto reloaded = AvatarAccessorySetChartData::GetDefWithDefID("801");
  ASSERT_NE(reloaded, nullptr);
  // The old def is still alive through set, so the new one can't land on the same address and
  // unequal pointers prove a fresh parse.
  EXPECT_NE(reloaded, set);
  // The member list has to be filled again for the new def, with each id once: two entries, not
  // none and not four.
  EXPECT_EQ(reloaded->accessoryIDs, (std::vector<std::string>{"701", "702"}));
  EXPECT_EQ(set->accessoryIDs.size(), 2u) << "the old holder keeps its def";

  EXPECT_TRUE(AvatarAccessoryChartData::GetAccessorySetItems("801").empty()) << "no store manager";
  int made = 0;
  // The hook returns a null info yet counts its calls. Two results from two calls show that the
  // items are made one per accessory and that null ones still take a place in the list.
  CatalogueNeighbours::Env().avatarAccessoryInfo = [&made](const std::shared_ptr<AvatarAccessoryDef>&) {
    ++made;
    return std::shared_ptr<AvatarAccessoryInfo>();
  };
  EXPECT_EQ(AvatarAccessoryChartData::GetAccessorySetItems("801").size(), 2u);
  EXPECT_EQ(made, 2);
}

}  // namespace
