/*
 * Covers the inventory records: how they read their common fields, keep metadata and upgrades,
 * copy themselves, and are created from a def or from a server list. Payload text goes through
 * XtReader into a record's Parse, or into CreateOrGetFromInventory, which reads the def id first
 * and then either builds a record or finds the logged-in player's own. Metadata and upgrades may
 * be interpreted later than they are read, so several tests check that this delay never shows.
 * Defs, texts, settings and lists come from maps in the shared fixture, which a test must fill
 * before the call that looks them up.
 */
#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>

#include "ModelFixture.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/InventoryItemInfo.h"
#include "model/ItemInfoExtensions.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

namespace {

using modeltest::FixtureDef;
using modeltest::ModelTest;
using InventoryItemInfoTest = ModelTest;

TEST_F(InventoryItemInfoTest, UpgradeListRule) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  // Text without an opening bracket gives no upgrades at all. Inside brackets the ids are split at
  // commas and trimmed, and a stray bracket is dropped, so "[9]x]" becomes "9x". An empty pair of
  // brackets still yields one empty id.
  const Case cases[] = {
      {"", {}},
      {"71930,81067", {}},
      {"[71930,81067]", {"71930", "81067"}},
      {"[ 71930 , 81067 ]", {"71930", "81067"}},
      {"[]", {""}},
      {"[9]x]", {"9x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InventoryItemInfo item;
    // No expected list contains "old", so each case also proves that parsing replaces the earlier
    // upgrades, even when the new text yields none.
    item.addUpgrade("old");
    item.ParseUpgradesString(c.text);
    EXPECT_EQ(item.upgrades(), c.expected);
  }
}

TEST_F(InventoryItemInfoTest, ReadingTwiceKeepsOnlyTheSecondUpgradesAndBadMetadataKeepsTheOld) {
  InventoryItemInfo item;
  // The four common fields are inventory id, player store id, metadata and upgrades. Store id 0
  // means the item is in no store.
  XtReader first = XtReader::FromPayload("7%0%{\"fav\":\"1\"}%[81067,83026]");
  item.Parse(first);
  EXPECT_EQ(item.invId, 7);
  EXPECT_FALSE(item.IsInAnyPlayerStore());
  // The two texts behave differently: the upgrades are replaced by the new list, but metadata that
  // does not begin with '{' leaves the earlier object standing.
  XtReader second = XtReader::FromPayload("7%12%not json%[86234]");
  item.Parse(second);
  EXPECT_EQ(item.upgrades(), std::vector<std::string>{"86234"});
  EXPECT_EQ(item.playerStoreInvId, 12);
  EXPECT_TRUE(item.IsInAnyPlayerStore());
  EXPECT_EQ(item.MetaDataText(), "{\"fav\":\"1\"}");
  // Text that begins with '{' but is no JSON object is logged and also keeps the old metadata.
  XtReader third = XtReader::FromPayload("7%12%{broken%");
  // The payload ends in '%', so the upgrades field is present but empty, and that clears the list.
  item.Parse(third);
  EXPECT_EQ(item.MetaDataText(), "{\"fav\":\"1\"}");
  EXPECT_TRUE(log_.Contains("metadata kept")) << log_.Dump();
  EXPECT_TRUE(item.upgrades().empty());
}

// Metadata and upgrades of an item string are built when first used: the answers must be those
// of reading them at once.
TEST_F(InventoryItemInfoTest, ItemStringTextsBuiltOnFirstUseAnswerAsIfReadAtOnce) {
  InventoryItemInfo source;
  XtReader good = XtReader::FromPayload("7%0%{\"fav\":\"1\"}%[71930, 81067]");
  source.Parse(good);
  // A broken text read before the good one was used still keeps the good one.
  XtReader broken = XtReader::FromPayload("7%0%{\"fav\"%[71930, 81067]");
  // Nothing has asked for the metadata yet, so the good text is still waiting when the broken one
  // arrives. Overwriting it unseen would lose the value that reading at once would have kept.
  source.Parse(broken);
  InventoryItemInfo target;
  target.SetMetaData("own", "x");
  target.addUpgrade("99999");
  // The copy must carry the result of the pending texts and not an empty state. It also replaces
  // the target's own key and its upgrade 99999.
  source.CopyInto(target);
  EXPECT_EQ(target.MetaDataText(), "{\"fav\":\"1\"}");
  EXPECT_EQ(target.upgrades(), (std::vector<std::string>{"71930", "81067"}));
  EXPECT_TRUE(log_.Contains("metadata kept")) << log_.Dump();
  // An upgrade added to a list not yet split joins the ids read.
  XtReader again = XtReader::FromPayload("8%0%%[86234]");
  source.Parse(again);
  // The pending text has to be split before the new id is appended; otherwise 86234 would be lost
  // or end up after 71930.
  source.addUpgrade("71930");
  EXPECT_EQ(source.upgrades(), (std::vector<std::string>{"86234", "71930"}));
  EXPECT_TRUE(source.hasUpgrade("86234"));
}

TEST_F(InventoryItemInfoTest, MetadataKeepsInsertionOrderAndWritesBooleansAsTheRuntimeDoes) {
  InventoryItemInfo item;
  item.SetMetaData("zeta", "a");
  item.SetMetaData("alpha", int32_t{-5});
  item.SetMetaData("mintHidden", true);
  // Setting an existing key changes its value but not its place, so zeta stays ahead of alpha in
  // the text.
  item.SetMetaData("zeta", "b");
  // Values set from code are stored as strings whatever their type: -5 becomes "-5" and true
  // becomes "True" with a capital. GetMetaDataInt turns the string back into a number.
  EXPECT_EQ(item.MetaDataText(), "{\"zeta\":\"b\",\"alpha\":\"-5\",\"mintHidden\":\"True\"}");
  EXPECT_EQ(item.GetMetaDataInt("alpha", 0), -5);
  EXPECT_EQ(item.GetMetaDataString("missing"), std::nullopt);
}

// Server metadata of any JSON kind is written back as it was read, and answers lookups with
// the value's text.
TEST_F(InventoryItemInfoTest, ServerMetadataOfEveryKindWritesBackAsRead) {
  struct Case {
    const char* name;
    const char* metadata;
    const char* text;  // MetaDataText
    const char* key;
    // Null means that the lookup must find no such key.
    const char* value;  // GetMetaDataString(key)
  };
  const Case cases[] = {
      {"numbers, literals, array, object", R"({"n":5,"f":2.5,"b":true,"z":null,"a":[1,"x"],"o":{"k":"v"}})",
       R"({"n":5,"f":2.5,"b":true,"z":null,"a":[1,"x"],"o":{"k":"v"}})", "o", R"({"k":"v"})"},
      {"a literal's text", R"({"b":true})", R"({"b":true})", "b", "true"},
      {"escapes", R"({"s":"q\"\\\n\u00e9\u0001","t\"k":"1"})", "{\"s\":\"q\\\"\\\\\\n\xC3\xA9\\u0001\",\"t\\\"k\":\"1\"}",
       "s", "q\"\\\n\xC3\xA9\x01"},
      {"white space dropped", R"({ "a" : [ 1 , 2 ] })", R"({"a":[1,2]})", "a", "[1,2]"},
      {"empty object", "{}", "{}", "a", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InventoryItemInfo item;
    // The final '%' supplies an empty upgrades field, which Parse reads after the metadata.
    XtReader reader = XtReader::FromPayload(std::string("7%0%") + c.metadata + "%");
    item.Parse(reader);
    EXPECT_TRUE(item.hasMetaData());
    EXPECT_EQ(item.MetaDataText(), c.text);
    EXPECT_EQ(item.GetMetaDataString(c.key), c.value ? std::optional<std::string>(c.value) : std::nullopt);
  }

  InventoryItemInfo item;
  EXPECT_FALSE(item.hasMetaData());
  EXPECT_EQ(item.MetaDataText(), "");
  XtReader reader = XtReader::FromPayload(R"(7%0%{"n":5,"o":{"k":1}}%)");
  item.Parse(reader);
  // The number 5 is replaced by the string "6" in the same position, while the new key goes to the
  // end and the untouched object keeps its numeric 1.
  item.SetMetaData("n", "6");
  item.SetMetaData("last", int32_t{2});
  EXPECT_EQ(item.MetaDataText(), R"({"n":"6","o":{"k":1},"last":"2"})") << "a set value replaces in place as a string";
  InventoryItemInfo copy;
  item.CopyInto(copy);
  // Changed only after the copy was made, so the copy must still hold the old object.
  item.SetMetaData("o", "gone");
  EXPECT_EQ(copy.MetaDataText(), R"({"n":"6","o":{"k":1},"last":"2"})");
}

TEST_F(InventoryItemInfoTest, MetadataBoolReadsZeroAndFalseAsFalse) {
  struct Case {
    const char* stored;
    bool expected;
  };
  // Only "0" and "false" in any letter case read as false. Other stored text, even "no" or an
  // empty string, reads as true.
  const Case cases[] = {{"0", false}, {"false", false}, {"False", false}, {"FALSE", false},
                        {"True", true}, {"1", true},     {"", true},       {"no", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    InventoryItemInfo item;
    item.SetMetaData("fav", c.stored);
    // The default passed is the opposite of the expected answer, so a lookup that ignored the
    // stored value could not pass.
    EXPECT_EQ(item.GetMetaDataBool("fav", !c.expected), c.expected);
  }
  InventoryItemInfo bare;
  EXPECT_TRUE(bare.GetMetaDataBool("fav", true));
  EXPECT_FALSE(bare.GetMetaDataBool("fav", false));
}

TEST_F(InventoryItemInfoTest, NumbersFromMetadataFailOnText) {
  InventoryItemInfo item;
  item.SetMetaData("score", "fast");
  // The default stands in for a missing key only. A stored value that is not a number throws
  // instead of quietly turning into 0.
  EXPECT_THROW(item.GetMetaDataInt("score", 0), Invariant::FormatError);
  EXPECT_THROW(item.GetMetaDataFloat("score", 0.0f), Invariant::FormatError);
  item.SetMetaData("score", "12.5");
  EXPECT_FLOAT_EQ(item.GetMetaDataFloat("score", 0.0f), 12.5f);
  EXPECT_FLOAT_EQ(item.GetMetaDataFloat("absent", 3.0f), 3.0f);
}

TEST_F(InventoryItemInfoTest, FlavoursAndArrays) {
  InventoryItemInfo item;
  // Unset flavours read as -1, because 0 is a valid flavour, as the setter below shows.
  EXPECT_EQ(item.GetGummyFlavor(), -1);
  EXPECT_EQ(item.GetSweetHeartFlavor(), -1);
  item.SetGummyFlavor(0);
  item.SetSweetHeartFlavor(4);
  EXPECT_EQ(item.GetGummyFlavor(), 0);
  EXPECT_EQ(item.GetSweetHeartFlavor(), 4);
  item.SetMetaData("packCrest", "1,,3");
  // The empty piece between the two commas is kept, so positions in the array stay meaningful.
  EXPECT_EQ(item.GetMetaDataStringArray("packCrest", ','), (std::vector<std::string>{"1", "", "3"}));
  item.SetMetaData("fantasyAvatarPetInfo", "{\"b\":1,\"a\":2}");
  // Key order survives parsing. The default nlohmann::json sorts its keys and would print "a"
  // first, so an order-keeping type is needed here.
  EXPECT_EQ(item.GetMetaDataJson("fantasyAvatarPetInfo")->dump(), "{\"b\":1,\"a\":2}");
}

TEST_F(InventoryItemInfoTest, CustomDataFollowsTheSlotCountSetting) {
  InventoryItemInfo item;
  item.SetCustomData({{0, "zero"}, {2, "two"}, {5, "five"}});
  // Without the slot count setting no slots are reported, although the values are already stored.
  EXPECT_TRUE(item.GetCustomData().empty());
  // A count of 3 opens slots 0 to 2. Slot 5 is left out of the result but stays in the metadata
  // under customData5.
  globals_["86484"] = 3;
  const std::map<int32_t, std::string> expected{{0, "zero"}, {2, "two"}};
  EXPECT_EQ(item.GetCustomData(), expected);
  EXPECT_EQ(item.GetMetaDataString("customData5"), "five");
}

TEST_F(InventoryItemInfoTest, SelectedUpgradeAndDefaultUpgrades) {
  auto potion = AddDef("500", {.kind = InventoryType::Potion, .defaultUpgrades = {"81067"}});
  // The order of this list ranks the upgrades: 92724 comes before 83026 although it is added to
  // the item later, so it becomes the selected one.
  lists_["83340"] = {"92724", "81067", "83026"};
  PotionInfo item(potion);
  // The item has only its def's default upgrade 81067, which is in the list but does not count as
  // selected, hence "-1".
  EXPECT_EQ(item.SelectedUpgrade(), "-1");
  bool isDefault = false;
  // The second argument is an output that tells whether the upgrade comes from the def's defaults
  // or was added to the item itself.
  EXPECT_TRUE(item.hasUpgrade("81067", isDefault));
  EXPECT_TRUE(isDefault);
  item.addUpgrade("83026");
  item.addUpgrade("92724");
  EXPECT_EQ(item.SelectedUpgrade(), "92724");
  EXPECT_TRUE(item.hasUpgrade("83026", isDefault));
  EXPECT_FALSE(isDefault);
  // An explicit choice in the metadata takes precedence over the list order.
  item.SetMetaData("SelectedUpgrade", "83026");
  EXPECT_EQ(item.SelectedUpgrade(), "83026");
}

TEST_F(InventoryItemInfoTest, UpgradeTestsOnNoneAndOnDefaults) {
  // Starts as true so that the call with a null item is seen to write false and not merely to
  // leave the flag alone.
  bool isDefault = true;
  EXPECT_FALSE(ItemInfoExtensions::hasGalaxyPotionUpgrade(nullptr, isDefault));
  EXPECT_FALSE(isDefault);
  PotionInfo item(AddDef("500", {.kind = InventoryType::Potion, .defaultUpgrades = {"81067"}}));
  EXPECT_TRUE(ItemInfoExtensions::hasGalaxyPotionUpgrade(&item, isDefault));
  EXPECT_TRUE(isDefault);
  // This id belongs to the avatar form of the flame upgrade only, so the plain flame test below
  // stays false.
  item.addUpgrade("101192");
  EXPECT_TRUE(ItemInfoExtensions::hasFlameAvatarPotionUpgrade(&item, isDefault));
  EXPECT_FALSE(isDefault);
  EXPECT_FALSE(ItemInfoExtensions::hasFlamePotionUpgrade(&item, isDefault));
  DenRoomItemInfo room;
  EXPECT_FALSE(ItemInfoExtensions::HasIncreasedDenSize(&room));
  room.increasedDenSize = 1;
  EXPECT_TRUE(ItemInfoExtensions::HasIncreasedDenSize(&room));
  // A potion is not a den room, so the answer is false whatever its fields hold.
  EXPECT_FALSE(ItemInfoExtensions::HasIncreasedDenSize(&item));
}

TEST_F(InventoryItemInfoTest, CopyIntoGivesAnIndependentCopy) {
  auto def = AddDef("300", {.kind = InventoryType::AvatarAccessory});
  ClothingInfo source(def, "1", "2", "3", "4");
  source.invId = 9;
  source.cost = 250;
  source.SetMetaData("fav", true);
  source.addUpgrade("71930");
  ClothingInfo target;
  // Must be gone after the copy: metadata from the source replaces the target's as a whole and is
  // not merged key by key.
  target.SetMetaData("own", "x");
  source.CopyInto(target);
  // Changes the source after copying, to show that the target does not share its metadata.
  source.SetMetaData("fav", false);
  EXPECT_EQ(target.def, def);
  EXPECT_EQ(target.invId, 9);
  EXPECT_EQ(target.cost, 250);
  EXPECT_EQ(target.MetaDataText(), "{\"fav\":\"True\"}");
  EXPECT_EQ(target.upgrades(), std::vector<std::string>{"71930"});
  EXPECT_EQ(target.color3DefID(), "3");
  // Without metadata of its own the source leaves the target's.
  InventoryItemInfo bare;
  bare.CopyInto(target);
  EXPECT_EQ(target.MetaDataText(), "{\"fav\":\"True\"}");


  // The user-variable, hot-spot and achievement records copy their own fields too.
  UserVarInfo userVar(def);
  userVar.invId = 12;
  userVar.value = "7";
  userVar.timeStamp = 1.5;
  UserVarInfo userVarCopy;
  userVar.CopyInto(userVarCopy);
  EXPECT_EQ(userVarCopy.def, def);
  EXPECT_EQ(userVarCopy.invId, 12);
  EXPECT_EQ(userVarCopy.value, "7");
  // 1.5 is exactly representable in binary, so plain equality is sound here.
  EXPECT_EQ(userVarCopy.timeStamp, 1.5);
  HotspotItemInfo hotspot(def);
  hotspot.invId = 13;
  hotspot.cost = 40;
  hotspot.SetColors("h1", "h2", "h3", "h4");
  HotspotItemInfo hotspotCopy;
  hotspot.CopyInto(hotspotCopy);
  EXPECT_EQ(hotspotCopy.invId, 13);
  EXPECT_EQ(hotspotCopy.cost, 40);
  EXPECT_EQ(hotspotCopy.color1DefID() + hotspotCopy.color4DefID(), "h1h4");
  AchievementInfo achievement(def);
  achievement.progress = 5;
  AchievementInfo achievementCopy;
  achievement.CopyInto(achievementCopy);
  EXPECT_EQ(achievementCopy.def, def);
  EXPECT_EQ(achievementCopy.progress, 5);
  // Into a record of another class only the shared part goes.
  hotspot.CopyInto(target);
  EXPECT_EQ(target.invId, 13);
  EXPECT_EQ(target.color3DefID(), "3") << "a clothing record keeps its colours";
}

TEST_F(InventoryItemInfoTest, OwnerProperties) {
  InventoryItemInfo item;
  // With no owner set the properties fall back to fixed answers: an empty name, account type 1 and
  // not mine.
  EXPECT_EQ(item.userName(), "");
  EXPECT_EQ(item.accountType(), 1);
  EXPECT_FALSE(item.isMine());
  auto me = LogInAs("ann");
  me->accountType = AccountType::PremiumMember;
  item.setUserInfo(me);
  EXPECT_EQ(item.userName(), "ann");
  EXPECT_EQ(item.accountType(), 2);
  EXPECT_TRUE(item.isMine());
  // The second owner is a valid user but not the one logged in; isMine depends on that comparison
  // and not on having an owner.
  item.setUserInfo(UserInfo::Create("bea", UserNameStatus::Moderated));
  EXPECT_FALSE(item.isMine());
}

TEST_F(InventoryItemInfoTest, CreateBuildsTheRecordOfTheDefsKind) {
  auto den = AddDef("10", {.kind = InventoryType::DenAccessory, .colorSets = {{"c1", "c2", "c3", "c4"}}});
  auto store = AddDef("11", {.kind = InventoryType::DenAccessory, .behaviorType = 3});
  auto pet = AddDef("12", {.kind = InventoryType::Pet});
  auto hat = AddDef("13", {.kind = InventoryType::AvatarAccessory, .colorSets = {{"h1", "h2", "h3", "h4"}}});
  auto collar = AddDef("14", {.kind = InventoryType::PetAccessory});
  auto room = AddDef("15", {.kind = InventoryType::DenRoom});
  auto song = AddDef("16", {.kind = InventoryType::DenAudio});
  auto potion = AddDef("17", {.kind = InventoryType::Potion});
  auto userVar = AddDef("18", {.kind = InventoryType::UserVar});
  auto avatar = AddDef("19", {.kind = InventoryType::Avatar});

  // A colour passed in wins over the def's set, and the rest are filled from it: "r" replaces c1,
  // while c2 to c4 remain.
  auto denItem = std::dynamic_pointer_cast<DenAccessoryInfo>(ItemInfo::Create(den, "r"));
  ASSERT_TRUE(denItem);
  EXPECT_EQ(denItem->color1DefID(), "r");
  EXPECT_EQ(denItem->color2DefID(), "c2");
  EXPECT_EQ(denItem->color4DefID(), "c4");
  // The local factory makes the plain class whatever the behaviour.
  auto storeItem = ItemInfo::Create(store);
  // Compares the exact class, since a dynamic cast would also accept a class derived from
  // DenAccessoryInfo.
  EXPECT_EQ(typeid(*storeItem), typeid(DenAccessoryInfo));
  auto petItem = std::dynamic_pointer_cast<PetInfo>(ItemInfo::Create(pet));
  ASSERT_TRUE(petItem);
  // A record made locally has no server id yet, which is marked by -1.
  EXPECT_EQ(petItem->invId, -1);
  // The first colour is passed empty, so it comes from the def as h1; the second is given and
  // stays "x".
  auto hatItem = std::dynamic_pointer_cast<ClothingInfo>(ItemInfo::Create(hat, "", "x"));
  ASSERT_TRUE(hatItem);
  EXPECT_EQ(hatItem->color1DefID(), "h1");
  EXPECT_EQ(hatItem->color2DefID(), "x");
  EXPECT_TRUE(std::dynamic_pointer_cast<ClothingInfo>(ItemInfo::Create(collar)));
  EXPECT_TRUE(std::dynamic_pointer_cast<DenRoomItemInfo>(ItemInfo::Create(room)));
  EXPECT_TRUE(std::dynamic_pointer_cast<DenAudioItemInfo>(ItemInfo::Create(song)));
  auto potionItem = ItemInfo::Create(potion);
  EXPECT_TRUE(std::dynamic_pointer_cast<PotionInfo>(potionItem));
  EXPECT_EQ(potionItem->def, potion);
  EXPECT_TRUE(std::dynamic_pointer_cast<UserVarInfo>(ItemInfo::Create(userVar)));
  // This factory builds no record for the avatar kind and returns null, as it does for a null def.
  // Callers have to check the result.
  EXPECT_EQ(ItemInfo::Create(avatar), nullptr);
  EXPECT_EQ(ItemInfo::Create(nullptr), nullptr);
}

TEST_F(InventoryItemInfoTest, AccessoryRecordOfADefTakesTheFirstColourSet) {
  auto hat = std::make_shared<AvatarAccessoryDef>();
  hat->defID = "30";
  // Only the first set counts. It has three colours, so the fourth stays empty and is not taken
  // from b4 in the second set.
  hat->colorDefIDs = {{"a1", "a2", "a3"}, {"b1", "b2", "b3", "b4"}};
  auto bare = std::make_shared<AvatarAccessoryDef>();
  auto other = AddDef("31", {.kind = InventoryType::AvatarAccessory, .colorSets = {{"h1", "h2", "h3", "h4"}}});
  struct Case {
    const char* name;
    std::shared_ptr<BaseDef> def;
    std::array<const char*, 4> colors;
  };
  const Case cases[] = {
      {"first set, three colours", hat, {"a1", "a2", "a3", ""}},
      {"no colour sets", bare, {"", "", "", ""}},
      // Another def's record: its empty colours take the def's first colour set as any record's.
      {"not an accessory def", other, {"h1", "h2", "h3", "h4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built through the shared pointer of any def, so the record's def must be that same object
    // even when the def is no AvatarAccessoryDef.
    const auto record = ClothingInfo::FromAccessoryDef(c.def);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->def, c.def);
    EXPECT_EQ(record->color1DefID(), c.colors[0]);
    EXPECT_EQ(record->color2DefID(), c.colors[1]);
    EXPECT_EQ(record->color3DefID(), c.colors[2]);
    EXPECT_EQ(record->color4DefID(), c.colors[3]);
  }
  EXPECT_EQ(ClothingInfo::FromAccessoryDef(nullptr), nullptr);
}

TEST_F(InventoryItemInfoTest, CreateOrGetForAnOwnersListReadsTheDefIdAndOneInteger) {
  auto me = LogInAs("ann");
  auto hat = AddDef("13", {.kind = InventoryType::AvatarAccessory});
  auto owned = std::make_shared<ClothingInfo>(hat, "1", "2", "3", "4");
  owned->invId = 77;
  me->AddAvatarAccessory(owned);

  XtReader reader = XtReader::FromPayload("13%77%13%78%next");
  // Returns the player's existing object, so callers share one record per owned item.
  EXPECT_EQ(InventoryItemInfo::CreateOrGetFromInventory(InventoryType::AvatarAccessory, true, false, reader), owned);
  EXPECT_EQ(reader.Position(), 2u);
  // The player owns no item 78, so the result is null, but both fields are consumed and "next" is
  // still aligned.
  EXPECT_EQ(InventoryItemInfo::CreateOrGetFromInventory(InventoryType::AvatarAccessory, true, false, reader), nullptr);
  EXPECT_EQ(reader.ReadString(), "next");
}

TEST_F(InventoryItemInfoTest, CreateOrGetReadsFullRecordsAndFindsTheLocalOne) {
  auto me = LogInAs("ann");
  AddDef("13", {.kind = InventoryType::AvatarAccessory});
  AddDef("20", {.kind = InventoryType::Hotspot});
  // Not the owner: the record read, colours after the four common fields.
  XtReader reader = XtReader::FromPayload("13%77%0%%[]%c1%c2%c3%c4");
  // With the owner flag false and the full-record flag true, a new record is built from the
  // payload instead of being looked up.
  auto read = std::dynamic_pointer_cast<ClothingInfo>(
      InventoryItemInfo::CreateOrGetFromInventory(InventoryType::AvatarAccessory, false, true, reader));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->invId, 77);
  EXPECT_EQ(read->color4DefID(), "c4");
  EXPECT_TRUE(reader.AtEnd());

  me->AddItemToInventory(read, InventoryType::AvatarAccessory);
  XtReader again = XtReader::FromPayload("13%77%0%%[]%d1%d2%d3%d4");
  // The owned record is returned even though the payload carries other colours, and those fields
  // are still read to the end so that a following item would start in the right place.
  EXPECT_EQ(InventoryItemInfo::CreateOrGetFromInventory(InventoryType::AvatarAccessory, true, true, again), read);
  EXPECT_TRUE(again.AtEnd());

  XtReader other = XtReader::FromPayload("4%1%2%3");
  // Currency has no record of this sort: the call reads the def id, returns null and leaves the
  // remaining three fields.
  EXPECT_EQ(InventoryItemInfo::CreateOrGetFromInventory(InventoryType::Currency, false, true, other), nullptr);
  EXPECT_EQ(other.Position(), 1u);
}

TEST_F(InventoryItemInfoTest, UnknownDenAndPetDefsAreSkippedSoTheNextItemStaysAligned) {
  AddDef("10", {.kind = InventoryType::DenAccessory});
  // Two den items of ten fields each. The first def is unknown, yet its ten fields must be
  // consumed for the second to begin at def id 10.
  XtReader reader = XtReader::FromPayload("424242%1%0%%[]%a%b%c%d%1%10%2%0%%[]%a%b%c%d%0");
  EXPECT_EQ(InventoryItemInfo::CreateOrGetFromInventory(InventoryType::DenAccessory, false, true, reader), nullptr);
  EXPECT_TRUE(log_.Contains("Error creating DenAccessoryInfo! defId=424242 does not exist in DenAccessoryChartData!"))
      << log_.Dump();
  auto next = InventoryItemInfo::CreateOrGetFromInventory(InventoryType::DenAccessory, false, true, reader);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->invId, 2);

  // A pet block has 26 fields before "end", and an unknown def must skip them all.
  XtReader pets = XtReader::FromPayload("999%5%0%%[]%n%0%1%2%3%4%5%6%7%8%9%10%11%0%0%0%0%0%0%0%0%end");
  EXPECT_EQ(InventoryItemInfo::CreateOrGetFromInventory(InventoryType::Pet, false, true, pets), nullptr);
  EXPECT_EQ(pets.ReadString(), "end");
}

TEST_F(InventoryItemInfoTest, AFieldThatFailsToReadRaisesForTheListReader) {
  AddDef("13", {.kind = InventoryType::AvatarAccessory});
  // The def exists, so the failure comes from "seven" in the inventory id position. A malformed
  // value raises a format error, while the payload below, which stops after the store id, raises a
  // read error.
  XtReader bad = XtReader::FromPayload("13%seven%0%%[]%a%b%c%d");
  EXPECT_THROW(InventoryItemInfo::CreateOrGetFromInventory(InventoryType::AvatarAccessory, false, true, bad),
               Invariant::FormatError);
  XtReader cut = XtReader::FromPayload("13%7%0");
  EXPECT_THROW(InventoryItemInfo::CreateOrGetFromInventory(InventoryType::AvatarAccessory, false, true, cut),
               XtReadError);
}

TEST_F(InventoryItemInfoTest, SiblingReaders) {
  AddDef("15", {.kind = InventoryType::DenRoom});
  AddDef("17", {.kind = InventoryType::Potion});
  AddDef("16", {.kind = InventoryType::DenAudio});
  texts_["901"] = "Happy";
  texts_["902"] = "Tune";
  // The room adds a single field to the common ones, the increased den size.
  XtReader room = XtReader::FromPayload("15%3%0%%[]%1");
  auto roomItem = std::dynamic_pointer_cast<DenRoomItemInfo>(
      InventoryItemInfo::CreateOrGetFromInventory(InventoryType::DenRoom, false, true, room));
  ASSERT_TRUE(roomItem);
  EXPECT_EQ(roomItem->increasedDenSize, 1);

  XtReader potion = XtReader::FromPayload("17%4%0%%[89093]");
  // Reads the def id itself, and a potion has nothing after the four common fields.
  auto potionItem = PotionInfo::FromServer(potion);
  ASSERT_TRUE(potionItem->def);
  EXPECT_EQ(potionItem->def->defID, "17");
  EXPECT_EQ(potionItem->upgrades(), std::vector<std::string>{"89093"});

  // Metadata and upgrades are both empty here. The name is a pair of text ids split at '/', each
  // looked up and joined with a space: 901/902 gives "Happy Tune".
  XtReader song = XtReader::FromPayload("16%5%0%%%901/902%uuid-1%cid");
  auto songItem = std::dynamic_pointer_cast<DenAudioItemInfo>(
      InventoryItemInfo::CreateOrGetFromInventory(InventoryType::DenAudio, false, true, song));
  ASSERT_TRUE(songItem);
  EXPECT_EQ(songItem->CustomName, "Happy Tune");
  EXPECT_EQ(songItem->CustomUUID, "uuid-1");
  EXPECT_EQ(songItem->CreatorUserName, "cid");
  // The payload carries the creator's name but no id, so the id keeps -1.
  EXPECT_EQ(songItem->CreatorID, -1);
}

}  // namespace
