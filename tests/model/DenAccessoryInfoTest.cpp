#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "model/DenAccessoryInfo.h"
#include "net/XtReader.h"

namespace {

using modeltest::FixtureDef;
using modeltest::ModelTest;
using DenAccessoryInfoTest = ModelTest;

TEST_F(DenAccessoryInfoTest, AMissingDefIsLoggedAndGivesNone) {
  EXPECT_EQ(DenAccessoryInfo::Create("424242"), nullptr);
  EXPECT_TRUE(log_.Contains("Error creating DenAccessoryInfo! defId=424242 does not exist in DenAccessoryChartData!"))
      << log_.Dump();
}

TEST_F(DenAccessoryInfoTest, RecordClassFollowsTheBehaviourType) {
  struct Case {
    int32_t behavior;
    const char* className;
    const std::type_info& expected;
  };
  const Case cases[] = {
      {3, nullptr, typeid(DenStoreItemInfo)},
      {4, nullptr, typeid(DenAccessoryInfo)},
      {6, nullptr, typeid(DNADenItemInfo)},
      {9, nullptr, typeid(DenAccessoryInfo)},
      {10, nullptr, typeid(EcoConsumerItemInfo)},
      {12, nullptr, typeid(DenAccessoryInfo)},
      {14, nullptr, typeid(DenAccessoryInfo)},
      {15, nullptr, typeid(GiftStationItemInfo)},
      {16, nullptr, typeid(DenAccessoryInfo)},
      {17, nullptr, typeid(DisplayCaseItemInfo)},
      {18, nullptr, typeid(TeleporterItemInfo)},
      {0, "Den.Items.GiftStationItem", typeid(GiftStationItemInfo)},
      {4, "Den.Items.GiftStationItem", typeid(GiftStationItemInfo)},
      {0, "Den.Items.Lamp", typeid(DenAccessoryInfo)},
      {0, nullptr, typeid(DenAccessoryInfo)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.behavior) + (c.className ? c.className : ""));
    FixtureDef traits{.kind = InventoryType::DenAccessory, .behaviorType = c.behavior};
    if (c.className) traits.logic["className"] = c.className;
    auto def = AddDef("10", traits);
    auto record = DenAccessoryInfo::Create("10");
    ASSERT_TRUE(record);
    EXPECT_EQ(typeid(*record), c.expected);
    EXPECT_EQ(record->def, def);
  }
}

TEST_F(DenAccessoryInfoTest, ItemStringsOfTheSubclasses) {
  AddDef("30", {.kind = InventoryType::DenAccessory, .behaviorType = 3});
  AddDef("31", {.kind = InventoryType::DenAccessory, .behaviorType = 18});
  AddDef("32", {.kind = InventoryType::DenAccessory, .behaviorType = 15});
  AddDef("33", {.kind = InventoryType::DenAccessory, .behaviorType = 10});
  XtReader reader = XtReader::FromPayload(
      "30%1%0%%[]%a%b%c%d%1%901|902%"
      "31%2%0%%[]%a%b%c%d%0%|%6%"
      "32%3%0%%[]%a%b%c%d%1%2%"
      "33%4%0%%[]%a%b%c%d%1%0");
  auto store = std::dynamic_pointer_cast<DenStoreItemInfo>(DenAccessoryInfo::FromServer(reader.ReadDefId(), reader));
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Name, "901|902");
  EXPECT_TRUE(store->isPlacedInDen());
  EXPECT_EQ(store->color3DefID(), "c");
  auto gate = std::dynamic_pointer_cast<TeleporterItemInfo>(DenAccessoryInfo::FromServer(reader.ReadDefId(), reader));
  ASSERT_TRUE(gate);
  EXPECT_FALSE(gate->isPlacedInDen());
  EXPECT_EQ(gate->destinationId, 6);
  EXPECT_TRUE(gate->ValidTeleporter());
  auto station = std::dynamic_pointer_cast<GiftStationItemInfo>(DenAccessoryInfo::FromServer(reader.ReadDefId(), reader));
  ASSERT_TRUE(station);
  EXPECT_EQ(station->settings, GiftStationSettings::BUDDIES_ONLY);
  auto lamp = std::dynamic_pointer_cast<EcoConsumerItemInfo>(DenAccessoryInfo::FromServer(reader.ReadDefId(), reader));
  ASSERT_TRUE(lamp);
  EXPECT_FALSE(lamp->IsOn);
  EXPECT_TRUE(reader.AtEnd());

  // The copy carries colours and portal target, not the placed flag.
  store->portalDbUserId = 5;
  store->portalUsername = "bea";
  DenStoreItemInfo copy;
  store->CopyInto(copy);
  EXPECT_EQ(copy.Name, "901|902");
  EXPECT_EQ(copy.portalUsername, "bea");
  EXPECT_EQ(copy.color1DefID(), "a");
  EXPECT_FALSE(copy.isPlacedInDen());
  copy.OnPlacedInDen();
  EXPECT_TRUE(copy.isPlacedInDen());
  copy.OnRemovedFromDen();
  EXPECT_FALSE(copy.isPlacedInDen());
}

TEST_F(DenAccessoryInfoTest, DisplayCaseAndTeleporterNames) {
  texts_["901"] = "Shiny";
  texts_["902"] = "Case";
  texts_["84119"] = "Teleporter";
  struct Case {
    const char* name;
    bool teleporter;
    const char* expected;
  };
  const Case cases[] = {
      {"901,902", false, "Shiny Case"}, {"-1,-1", false, ""},          {"29015,902", false, "Case"},
      {"901,555", false, "Shiny"},      {"901", false, ""},            {"901,902,903", false, ""},
      {"901|902", true, "Shiny Case"},  {"", true, "Teleporter"},      {"-1|-1", true, "Teleporter"},
      {"901,902", true, "Teleporter"},  {"901|-1", true, "Shiny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.teleporter ? TeleporterItemInfo::GetLocalizedName(c.name) : DisplayCaseItemInfo::GetLocalizedName(c.name),
              c.expected);
  }
  TeleporterItemInfo gate;
  EXPECT_EQ(gate.SetName("901", "902"), "901|902");
  EXPECT_EQ(gate.LocalizedName(), "Shiny Case");
  EXPECT_FALSE(gate.ValidTeleporter());
}

}  // namespace
