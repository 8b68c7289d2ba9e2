/*
 * Checks the comma-separated text forms of name badges and buddy cards by parsing them and
 * comparing the resulting parameter arrays. Both readers want a minimum number of fields, ignore
 * surplus ones and take an empty text as the default record. Bad badge numbers and texts that are
 * too short must throw instead of giving a half-filled record. The default makers and Clone must
 * hand out independent records, so the tests change one record and look at the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/BuddyCardData.h"
#include "model/NameBadgeData.h"
#include "util/InvariantNumber.h"

namespace {

using Params = std::vector<std::string>;

TEST(NameBadgeDataTest, TextFormReadsNineFields) {
  struct Case {
    const char* text;
    Params params;
  };
  const Case cases[] = {
      // An empty text is the default badge.
      {"", {"1", "78536", "1", "4", "78527", "0", "2", "", "1"}},
      {"1,78713,1,4,78530,0,2,,1", {"1", "78713", "1", "4", "78530", "0", "2", "", "1"}},
      // Fields after the ninth are ignored; any type and size number is kept.
      {"3,51,2,4,78531,0,9,,-4,extra", {"3", "51", "2", "4", "78531", "0", "9", "", "-4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto badge = NameBadgeData::GetNameBadgeFromString(c.text);
    EXPECT_EQ(badge->getParamArray(), c.params);
  }
  // The eighth field is empty here and is read as an empty string. That differs from the default
  // badge, whose right slot has no value at all, although both write the same empty field.
  const auto member = NameBadgeData::GetNameBadgeFromString("1,78713,1,4,78530,0,2,,1");
  EXPECT_EQ(member->slotLeft.type, NameBadgeData::SlotType::Level);
  EXPECT_EQ(member->slotRight.type, NameBadgeData::SlotType::Crest);
  EXPECT_EQ(member->slotRight.value, "");
}

TEST(NameBadgeDataTest, ShortOrNonNumericTextIsRefused) {
  // The first text has only eight fields, the last one empty after the final comma; the others
  // have nine, with a word in the first or the last number.
  for (const char* text : {"1,78713,1,4,78530,0,2,", "x,78713,1,4,78530,0,2,,1", "1,78713,1,4,78530,0,2,,one"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(NameBadgeData::GetNameBadgeFromString(text), Invariant::FormatError);
  }
  // 99999999999 is all digits but too large for a 32-bit integer, so it must be told apart from
  // malformed text.
  EXPECT_THROW(NameBadgeData::GetNameBadgeFromString("1,1,99999999999,4,,0,2,,1"), Invariant::OverflowError);
}

TEST(NameBadgeDataTest, DefaultsAreFreshRecords) {
  struct Case {
    const char* name;
    std::shared_ptr<NameBadgeData> (*make)();
    Params params;
  };
  const Case cases[] = {
      {"default", NameBadgeData::GetDefaultNameBadge, {"1", "78536", "1", "4", "78527", "0", "2", "", "1"}},
      {"guest", NameBadgeData::GetDefaultNameBadgeGuest, {"1", "78536", "1", "4", "78529", "0", "2", "", "1"}},
      {"member", NameBadgeData::GetDefaultNameBadgeMember, {"1", "78713", "1", "4", "78530", "0", "2", "", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto first = c.make();
    // Spoils the first record before a second is made; if a maker returned one shared record,
    // "changed" would turn up in the next parameters.
    first->slotBar.value = "changed";
    EXPECT_EQ(c.make()->getParamArray(), c.params);
  }
  // A badge without a right-slot value writes it empty.
  EXPECT_EQ(NameBadgeData::GetDefaultNameBadge()->slotRight.value, std::nullopt);
}

TEST(BuddyCardDataTest, TextFormAndComparison) {
  EXPECT_FALSE(BuddyCardData::GetBuddyCardDataFromString("")->IsCustomized());
  EXPECT_FALSE(BuddyCardData::GetBuddyCardDataFromString("-1,-1,-1,-1,-1")->IsCustomized());
  // One field other than -1, here the third, is enough to count as customized.
  const auto card = BuddyCardData::GetBuddyCardDataFromString("-1,-1,7,-1,-1,extra");
  EXPECT_TRUE(card->IsCustomized());
  EXPECT_EQ(card->getParamArray(), (Params{"-1", "-1", "7", "-1", "-1"}));
  EXPECT_THROW(BuddyCardData::GetBuddyCardDataFromString("1,2,3,4"), Invariant::FormatError);

  const auto copy = card->Clone();
  EXPECT_EQ(*copy, *card);
  EXPECT_EQ(copy->GetHashCode(), card->GetHashCode());
  // The clone was equal in value and hash; after this change only the clone differs, so it shares
  // no font field with its source.
  copy->fontDefId = "8";
  EXPECT_FALSE(*copy == *card);
  EXPECT_EQ(card->fontDefId, "-1");
}

}  // namespace
