/*
 * Feeds gift payloads to GiftInfo::Create and checks both the class it picks and the fields that
 * class reads. A payload is the gift type, a block of common fields from Common(), then extra
 * fields that depend on the type. A closing marker or an end-of-payload check shows that the right
 * number of fields was consumed, which matters because a wrong count would shift whatever comes
 * after. Currency wording and the contents of a gift station are tested separately.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "model/GiftInfo.h"
#include "net/wire/XtReader.h"

namespace {

using GiftInfoTest = modeltest::ModelTest;

// The 18 common fields after the type: def id, gift inv id, from type, from id, redeemed id,
// mint id, serial, randomizer, discovered, a skipped field, pending membership, created ts,
// prize def id, rerolled, group id, customizable, gummy and sweet-heart flavours.
std::string Common(const std::string& defId) {
  // The values mostly differ from their neighbours, so a reader that slips by one field shows up
  // in the checks. The creation time 1767225600123 does not fit in 32 bits.
  return defId + "%900%1%44%0%m7%12%3%4%skip%1%1767225600123%83815%0%g1%1%2%-1";
}

TEST_F(GiftInfoTest, APotionGiftReadsTheCommonFieldsThenFourColours) {
  AddDef("17", {.kind = InventoryType::Potion});
  // Type 10 leads, and the four colours come after the common block; "after" must remain unread.
  XtReader reader = XtReader::FromPayload("10%" + Common("17") + "%c1%c2%c3%c4%after");
  auto gift = std::dynamic_pointer_cast<FourColorGiftInfo>(GiftInfo::Create(reader));
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->itemInvType, InventoryType::Potion);
  EXPECT_EQ(gift->invId, 900);
  EXPECT_EQ(gift->fromType, GiftFromType::User);
  EXPECT_EQ(gift->fromId, 44);
  // The redeemed id in the payload is 0, which counts as not redeemed.
  EXPECT_FALSE(gift->isRedeemed());
  EXPECT_EQ(gift->mintId, "m7");
  EXPECT_EQ(gift->mintSerial, 12);
  EXPECT_EQ(gift->mintRandomizer, 3);
  EXPECT_EQ(gift->mintDiscovered, 4);
  EXPECT_TRUE(gift->pendingMembership);
  EXPECT_EQ(gift->createdTs, 1767225600123);
  EXPECT_EQ(gift->giftFromPrizeDefId, "83815");
  // True here with prize def id 83815; a default-built GiftInfo answers false, as the last test
  // checks.
  EXPECT_TRUE(gift->CanPrizeCustomizeGiftColors());
  EXPECT_FALSE(gift->rerolled);
  EXPECT_EQ(gift->giftGroupId, "g1");
  EXPECT_TRUE(gift->clientCanCustomize);
  EXPECT_EQ(gift->gummyFlavorString, "2");
  EXPECT_EQ(gift->sweetHeartFlavorString, "-1");
  EXPECT_EQ(gift->color4DefId, "c4");
  EXPECT_EQ(gift->itemDef, defs_["17"]);
  EXPECT_EQ(reader.ReadString(), "after");
  gift->RedeemPendingMemGift();
  EXPECT_FALSE(gift->pendingMembership);
}

TEST_F(GiftInfoTest, RecordClassByType) {
  struct Case {
    int32_t type;
    // A reference, because std::type_info cannot be copied. The objects that typeid yields live
    // until the program ends, so the table may refer to them.
    const std::type_info& expected;
    const char* extra;
  };
  // The extra text holds what each class reads past the common block. Type 2, for instance, has
  // four colours and then two zero counts, while types 3, 7 and 55 read nothing more.
  const Case cases[] = {
      {0, typeid(DenItemGiftInfo), "%a%b%c%d"},
      {1, typeid(PetGiftInfo), "%1%2%3%4%5%6%7%8%9%10"},
      {2, typeid(AvatarClothingGiftInfo), "%a%b%c%d%0%0"},
      {3, typeid(GiftInfo), ""},
      {4, typeid(AvatarGiftInfo), "%1%2%3%4%5%6"},
      {5, typeid(CurrencyGiftInfo), "%5"},
      {8, typeid(HotspotGiftInfo), "%a%b%c%d"},
      {9, typeid(ClothingGiftInfo), "%a%b%c%d"},
      {10, typeid(FourColorGiftInfo), "%a%b%c%d"},
      {55, typeid(GiftInfo), ""},
      {56, typeid(UserVarGiftInfo), "%5"},
      {7, typeid(GiftInfo), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    XtReader reader = XtReader::FromPayload(std::to_string(c.type) + "%" + Common("1") + c.extra + "%end");
    auto gift = GiftInfo::Create(reader);
    // typeid on the dereferenced pointer gives the exact runtime class; a dynamic cast to GiftInfo
    // would accept the derived records too.
    EXPECT_EQ(typeid(*gift), c.expected);
    EXPECT_EQ(reader.ReadString(), "end");
  }
}

TEST_F(GiftInfoTest, DenRoomAndBundleGiftsTakeTheirDefs) {
  AddDef("15", {.kind = InventoryType::DenRoom});
  AddDef("88", {.kind = InventoryType::Redeemable});
  XtReader room = XtReader::FromPayload("3%" + Common("15"));
  EXPECT_EQ(GiftInfo::Create(room)->itemDef, defs_["15"]);
  XtReader bundle = XtReader::FromPayload("55%" + Common("88"));
  EXPECT_EQ(GiftInfo::Create(bundle)->itemDef, defs_["88"]);
  // Def 15 is registered, yet a currency gift leaves itemDef null: its def id names a currency and
  // not an item.
  XtReader currency = XtReader::FromPayload("5%" + Common("15") + "%3");
  EXPECT_EQ(GiftInfo::Create(currency)->itemDef, nullptr);
}

TEST_F(GiftInfoTest, ClothingGiftsReadCountedUpgradesAndCustomData) {
  // After the colours, 2 announces two upgrade ids, then 1 announces one pair of slot and text,
  // here 3 and "hello".
  XtReader reader = XtReader::FromPayload("2%" + Common("1") + "%a%b%c%d%2%71930%81067%1%3%hello");
  auto gift = std::dynamic_pointer_cast<AvatarClothingGiftInfo>(GiftInfo::Create(reader));
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->giftUpgrades, (std::vector<std::string>{"71930", "81067"}));
  EXPECT_EQ(gift->customData, (std::map<int32_t, std::string>{{3, "hello"}}));
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(GiftInfoTest, CurrencyTexts) {
  texts_ = {{"20464", "Gem"},    {"20462", "Gems"},         {"20461", "Sapphires"}, {"20463", "Sapphire"},
            {"53600", "Phantom Coins"}, {"", "?"}};
  struct Case {
    const char* defId;
    int32_t amount;
    const char* expected;
  };
  // The singular is used for exactly 1, so 0 takes the plural, and Phantom Coins has one form for
  // both. An id that is no number, "x", counts as gems. Thousands are grouped with commas and a
  // minus sign stays in front: -1500 gives "-1,500".
  const Case cases[] = {
      {"1", 12345, "12,345 Sapphires"}, {"1", 1, "1 Sapphire"},  {"x", 1, "1 Gem"},
      {"0", 0, "0 Gems"},               {"0", 2, "2 Gems"},      {"3", 1, "1 Phantom Coins"},
      {"9", 1000000, "1,000,000 ?"},    {"0", -1500, "-1,500 Gems"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    CurrencyGiftInfo gift;
    gift.itemDefId = c.defId;
    gift.amount = c.amount;
    EXPECT_EQ(gift.GetCurrencyLocalizationString(), c.expected);
  }
  // A gift made on the client has no server id, so invId is -1, and its currency type is 0.
  auto local = CurrencyGiftInfo::CreateLocal(5, GiftFromType::Reward);
  EXPECT_EQ(local->invId, -1);
  EXPECT_EQ(local->GetCurrencyType(), 0);
  EXPECT_EQ(local->itemInvType, InventoryType::Currency);
}

TEST_F(GiftInfoTest, GiftStationContents) {
  GiftStation station;
  // The leftover gift proves that Parse empties the list even when the station id is 0.
  station.wrappedGifts.push_back({});
  XtReader none = XtReader::FromPayload("0%2%ann");
  station.Parse(none);
  EXPECT_TRUE(station.wrappedGifts.empty());
  // With id 0 only that field is read; "2" and "ann" are left for the caller.
  EXPECT_EQ(none.Position(), 1u);
  // Id 61 and count 2 are followed by seven fields per gift: user name, opening time, inventory
  // type and four colours. The opening time is again wider than 32 bits.
  XtReader two = XtReader::FromPayload("61%2%ann%1800000000000%0%a%b%c%d%bea%5%2%e%f%g%h");
  station.Parse(two);
  ASSERT_EQ(station.wrappedGifts.size(), 2u);
  EXPECT_EQ(station.invId, 61);
  EXPECT_EQ(station.wrappedGifts[0].openAfterTs, 1800000000000);
  EXPECT_EQ(station.wrappedGifts[1].giftedByUserName, "bea");
  EXPECT_EQ(station.wrappedGifts[1].inventoryType, InventoryType::AvatarAccessory);
  EXPECT_EQ(station.wrappedGifts[1].color4DefId, "h");
  EXPECT_TRUE(two.AtEnd());
  GiftInfo plain;
  EXPECT_FALSE(plain.CanPrizeCustomizeGiftColors());
}

}  // namespace
