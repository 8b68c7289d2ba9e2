/*
 * Checks how trade entries and wishlist records are built. TradeItem::Parse reads a type number, a
 * def id and the fields of that type's record, and ParseList repeats this for an announced count.
 * CreateFromInfo goes the other way and derives the type from a record already in memory, while
 * WishlistItemInfo::CreateFromPurchasedInfo copies the details of an owned one. The fixture logs
 * in a local player, because entries owned by that player resolve to the account's own records.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfoMe.h"
#include "model/WishlistItemInfo.h"
#include "net/wire/XtReader.h"

namespace {

using Me = UserInfo::Me;

class TradeItemTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The colour set matters to the wishlist test, where an empty second colour falls back to "2"
    // from here.
    AddDef("100", {.kind = InventoryType::AvatarAccessory, .colorSets = {{"1", "2", "3", "4"}}});
    AddDef("200", {.kind = InventoryType::DenAccessory, .colorSets = {{"5", "6", "7", "8"}}});
    me_ = LogInAs("ann");
  }
  std::shared_ptr<UserInfo> me_;
};

TEST_F(TradeItemTest, EntriesReadTheirTypesRecord) {
  auto bob = UserInfo::Create("bob", UserNameStatus::Moderated, 2);
  // Type 0, def "100", inventory id 31 and the remaining clothing fields up to colour "d". Reading
  // "next" afterwards proves that the record took exactly its own fields.
  XtReader hat = XtReader::FromPayload("0%100%31%0%%[]%a%b%c%d%next");
  const auto entry = TradeItem::Parse(hat, bob);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->type, TradeItemType::AvatarAccessory);
  EXPECT_EQ(entry->defId(), "100");
  EXPECT_EQ(entry->ownerUsername, "bob");
  EXPECT_EQ(entry->info->invId, 31);
  EXPECT_EQ(entry->info->userInfo(), bob);
  EXPECT_EQ(std::dynamic_pointer_cast<ClothingInfo>(entry->info)->color3DefID(), "c");
  EXPECT_EQ(hat.ReadString(), "next");

  // The local player's entry is the account's own record when it holds one, else the one read.
  auto owned = std::make_shared<DenAccessoryInfo>(defs_["200"]);
  owned->invId = 41;
  me_->AddDenAccessory(owned);
  // This overload is given the type by the caller, so the text starts at the def id. Inventory id
  // 41 matches the owned record.
  XtReader mine = XtReader::FromPayload("200%41%0%%[]%5%6%7%8%0");
  EXPECT_EQ(TradeItem::Parse(TradeItemType::DenAccessory, mine, me_)->info, owned);
  // All ten fields are consumed although the owned record is returned, otherwise an entry after
  // this one would be read from the wrong place.
  EXPECT_EQ(mine.CursorIndex(), 10);
  XtReader fresh = XtReader::FromPayload("200%42%0%%[]%5%6%7%8%0");
  const auto unheld = TradeItem::Parse(TradeItemType::DenAccessory, fresh, me_);
  ASSERT_NE(unheld, nullptr);
  EXPECT_NE(unheld->info, owned);
  EXPECT_EQ(unheld->info->invId, 42);
}

TEST_F(TradeItemTest, UnknownTypeStopsAfterTheDefIdAndEndsTheList) {
  XtReader odd = XtReader::FromPayload("6%100%31%0");
  EXPECT_EQ(TradeItem::Parse(odd, me_), nullptr);
  // The type and def id are read and the rest is left, since the number of fields that follow
  // depends on the type.
  EXPECT_EQ(odd.CursorIndex(), 2);
  EXPECT_TRUE(log_.Contains("unknown trade item type 6")) << log_.Dump();

  // The first entry is good, the second has the unknown type 9 and the third would be good again.
  // With no way to find where the third begins, the list ends after one entry. The log counts
  // entries from zero, hence "entry 1".
  XtReader list = XtReader::FromPayload("0%100%1%0%%[]%a%b%c%d%9%100%2%0%%[]%a%b%c%d%0%100%3%0%%[]%a%b%c%d");
  const auto entries = TradeItem::ParseList(list, 3, me_);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->info->invId, 1);
  EXPECT_TRUE(log_.Contains("entry 1 of 3 unreadable")) << log_.Dump();
}

TEST_F(TradeItemTest, TypeInferredFromTheRecord) {
  auto collarDef = std::make_shared<AvatarAccessoryDef>();
  // Pet accessories and hats share ClothingInfo and AvatarAccessoryDef, so the parent chart name
  // is what tells the collar from the hat.
  collarDef->parentChartName = "PetAccessoryChart";
  auto collar = std::make_shared<ClothingInfo>();
  collar->def = collarDef;
  auto hat = std::make_shared<ClothingInfo>();
  hat->def = std::make_shared<AvatarAccessoryDef>();
  struct Case {
    const char* name;
    std::shared_ptr<PurchasedItemInfo> info;
    TradeItemType expected;
  };
  // Two rows fix the fallbacks: no record at all gives DenAccessory, and clothing without a def
  // gives AvatarAccessory.
  const Case cases[] = {
      {"none", nullptr, TradeItemType::DenAccessory},
      {"den music", std::make_shared<DenAudioItemInfo>(), TradeItemType::DenAudio},
      {"den item", std::make_shared<DenAccessoryInfo>(), TradeItemType::DenAccessory},
      {"pet accessory", collar, TradeItemType::PetAccessory},
      {"hat", hat, TradeItemType::AvatarAccessory},
      {"clothing without def", std::make_shared<ClothingInfo>(), TradeItemType::AvatarAccessory},
      {"pet", std::make_shared<PetInfo>(3), TradeItemType::Pet},
      {"potion", std::make_shared<PotionInfo>(), TradeItemType::Potion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entry = TradeItem::CreateFromInfo(c.info, "ann");
    EXPECT_EQ(entry->type, c.expected);
    EXPECT_EQ(entry->info, c.info);
    EXPECT_EQ(entry->ownerUsername, "ann");
  }
}

TEST_F(TradeItemTest, WishlistEntryCopiedFromAnOwnedRecord) {
  PotionInfo potion;
  potion.def = defs_["100"];
  // The potion brings no colours, mint data or upgrade, so the wish must show its defaults: "0"
  // for each colour, an empty mint id and "-1" for the upgrade.
  const auto plain = WishlistItemInfo::CreateFromPurchasedInfo(potion);
  EXPECT_EQ((std::vector<std::string>{plain->color1, plain->color2, plain->color3, plain->color4}),
            (std::vector<std::string>{"0", "0", "0", "0"}));
  EXPECT_EQ(plain->mintId, "");
  EXPECT_EQ(plain->activeUpgrade, "-1");
  EXPECT_FALSE(plain->hasMetaData());

  ClothingInfo hat(defs_["100"], "a", "", "c", "d");
  hat.SetMetaData("mintId", "M-7");
  // Stored as a number, and the wish must offer it both as its mintSerial field and as the text
  // "12".
  hat.SetMetaData("mintSerial", int32_t{12});
  // The wish's activeUpgrade has to agree with this entry, apart from the list of upgrades, which
  // is copied in order.
  hat.SetMetaData("SelectedUpgrade", "u2");
  hat.addUpgrade("u1");
  hat.addUpgrade("u2");
  const auto wished = WishlistItemInfo::CreateFromPurchasedInfo(hat);
  EXPECT_EQ(wished->def, defs_["100"]);
  EXPECT_EQ(wished->color1, "a");
  EXPECT_EQ(wished->color2, "2");  // the record took the def's colour for the empty one
  EXPECT_EQ(wished->mintId, "M-7");
  EXPECT_EQ(wished->mintSerial, 12);
  EXPECT_EQ(wished->GetMetaDataString("mintSerial"), "12");
  EXPECT_EQ(wished->upgrades(), (std::vector<std::string>{"u1", "u2"}));
  EXPECT_EQ(wished->activeUpgrade, "u2");
}

}  // namespace
