// The appearance read from consecutive reply fields, and the pack crest's two readers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/AvatarInfo.h"
#include "net/wire/XtReader.h"
#include "model/PackCrestInfo.h"

namespace {

using Strings = std::vector<std::string>;

TEST(AvatarAppearanceInfoTest, ReadsEightFieldsInOrderFromTheCursor) {
  const Strings fields = {"skip", "Name", "b1", "b2", "pc", "ec", "pt", "ey", "1", "next"};
  struct Case {
    const char* lashes;
    bool expected;
  };
  // Only the exact text "1" turns the eyelashes on; "true" counts as off.
  for (const Case& c : {Case{"1", true}, Case{"true", false}, Case{"0", false}}) {
    SCOPED_TRACE(c.lashes);
    Strings f = fields;
    f[8] = c.lashes;
    size_t cursor = 1;
    const AvatarAppearanceInfo look("av7", f, cursor);
    // The cursor starts at 1 to step over "skip" and ends on "next": 1 + 8 = 9.
    EXPECT_EQ(cursor, 9u);
    EXPECT_EQ(look.defID, "av7");
    EXPECT_EQ(look.name, "Name");
    EXPECT_EQ((Strings{look.colorBody1DefID, look.colorBody2DefID, look.colorPatternDefID, look.colorEyeDefID,
                       look.patternDefID, look.eyeDefID}),
              (Strings{"b1", "b2", "pc", "ec", "pt", "ey"}));
    EXPECT_EQ(look.hasEyelashes, c.expected);
  }
  // Ten fields less the three stepped over leave seven, one short of the eight needed, so the
  // constructor throws.
  size_t late = 3;
  EXPECT_THROW(AvatarAppearanceInfo("av7", fields, late), std::out_of_range);
}

TEST(AvatarAppearanceInfoTest, PackCrestReadersAgreeOnTheWireOrder) {
  const Strings fields = {"a#", "-1", "i", "ip", "ic1", "ic2", "s", "sc", "sp", "spc1", "spc2", "tail"};
  size_t index = 2;
  const PackCrestInfo byIndex = PackCrestInfo::FromElements(fields, index);
  // Nine fields read from index 2 lead to 11, the place of "tail", and the other reader has to
  // stop there too.
  EXPECT_EQ(index, 11u);
  XtReader reader(fields, 2);
  const PackCrestInfo bySequence = PackCrestInfo::FromReader(reader);
  EXPECT_EQ(reader.PeekString(), "tail");
  EXPECT_EQ(byIndex, bySequence);
  // Equality alone would miss a mix-up shared by both readers, so the members are also checked one
  // by one against the wire order.
  EXPECT_EQ((Strings{byIndex.iconDefId, byIndex.iconPatternDefId, byIndex.iconPatternColor1DefId,
                     byIndex.iconPatternColor2DefId, byIndex.shapeDefId, byIndex.shapeColorDefId,
                     byIndex.shapePatternDefId, byIndex.shapePatternColor1DefId, byIndex.shapePatternColor2DefId}),
            (Strings{"i", "ip", "ic1", "ic2", "s", "sc", "sp", "spc1", "spc2"}));
  // From index 5 only seven of the twelve fields are left, and a crest needs nine.
  size_t shortIndex = 5;
  EXPECT_THROW(PackCrestInfo::FromElements(fields, shortIndex), std::out_of_range);
}

}  // namespace
