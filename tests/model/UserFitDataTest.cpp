/*
 * Checks how accessory fits are scaled, read, stored and written out. A FitOffset holds
 * whole-number steps that are mapped onto ranges from the global values. UserFitData keeps the
 * offsets by avatar id and then accessory id, takes them from JSON or single texts, and writes the
 * current avatar's fits back as JSON. Whether an accessory can be fitted depends on its def, so
 * the table tests register defs first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ModelFixture.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/UserFitData.h"

namespace {

class UserFitDataTest : public modeltest::ModelTest {
 protected:
  std::shared_ptr<AvatarAccessoryDef> AddAccessory(const std::string& id, ActorMeshAccessoryAttachPoint point,
                                                   bool canFit = true) {
    // AddDef would make a plain BaseDef, but these tests need the attach point and fit flag of the
    // derived class. The traits must be stored as well, because the getDef hook reads the kind
    // from them.
    auto made = std::make_shared<AvatarAccessoryDef>();
    made->defID = id;
    made->attachPoint = point;
    made->canFitCheck = canFit;
    defs_[id] = made;
    traits_[id] = {.kind = InventoryType::AvatarAccessory};
    return made;
  }
};

TEST_F(UserFitDataTest, StepsMapOntoTheChartRanges) {
  // Steps run from -100 to 100 and anything beyond counts as the nearer end. Step 50 lies three
  // quarters of the way along: 0.5 + 0.75 x 1.0 = 1.25.
  const struct {
    int32_t step;
    float value;
  } cases[] = {{-100, 0.5f}, {100, 1.5f}, {0, 1.0f}, {-300, 0.5f}, {250, 1.5f}, {50, 1.25f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(FitOffset::MapStep(c.step, 0.5f, 1.5f), c.value) << c.step;
  // The first pair bounds the scale and the second the position, so scale step 100 gives 1.5 and
  // position steps -100, 0 and 100 give -2, 0 and 2.
  globalFloats_ = {{"87482", 0.5f}, {"87481", 1.5f}, {"87477", -2}, {"87478", 2}};
  FitOffset fit;
  fit.scale = 100;
  fit.pos = {-100, 0, 100};
  EXPECT_FLOAT_EQ(fit.LocalScale().y, 1.5f);
  EXPECT_FLOAT_EQ(fit.LocalPosition().x, -2);
  EXPECT_FLOAT_EQ(fit.LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(fit.LocalPosition().z, 2);

  FitOffset flagged;
  // 3 sets the two lowest bits, and both flag queries below must answer true.
  flagged.flags = 3;
  EXPECT_TRUE(flagged.IsDefaultFit());
  EXPECT_TRUE(flagged.UseOptionalRotPivot());
  EXPECT_FALSE(fit.IsDefaultFit());
  // The text form has nine parts: the accessory id, then eight numbers, all zero for an untouched
  // offset.
  EXPECT_EQ(FitOffset().ToString("7"), "7|0|0|0|0|0|0|0|0");
}

TEST_F(UserFitDataTest, TextsJsonAndStoring) {
  AddAccessory("7", ActorMeshAccessoryAttachPoint::head);
  AddAccessory("8", ActorMeshAccessoryAttachPoint::tail);
  AddAccessory("9", ActorMeshAccessoryAttachPoint::head, false);
  UserFitData table;
  table.FromJson(nlohmann::ordered_json::parse(
      R"({"100":["7|0|1|2|3|4|5|6|7","9|0|1|0|0|0|0|0|0","8|0|x|0|0|0|0|0|0","8|0"]})"));
  // One text has "x" in place of a number and one has two parts out of nine. Each is dropped with
  // its own log line and the good texts around them are kept.
  EXPECT_EQ(log_.Count("fit text skipped"), 2u) << log_.Dump();
  ASSERT_TRUE(table.GetUserFit("100", "7", false));
  EXPECT_EQ(table.GetUserFit("100", "7", false)->rot[2], 7);
  // The fit for "9" was stored all the same. The last argument decides: false honours the def's
  // canFitCheck and true ignores it.
  EXPECT_FALSE(table.GetUserFit("100", "9", false)) << "the accessory cannot be fitted";
  EXPECT_TRUE(table.GetUserFit("100", "9", true));
  // A second object merges with the animal's table.
  table.FromJson(nlohmann::ordered_json::parse(R"({"100":["8|0|2|0|0|0|0|0|0"]})"));
  EXPECT_TRUE(table.GetUserFit("100", "7", false));
  EXPECT_TRUE(table.GetUserFit("100", "8", false));

  auto tailFit = std::make_shared<FitOffset>();
  tailFit->pos = {5, 6, 7};
  tailFit->scale = 3;
  table.SetUserFit("200", "8", tailFit);
  EXPECT_EQ(tailFit->pos, (std::array<int32_t, 3>{0, 0, 0})) << "the caller's object is zeroed too";
  // The first fit under a key is stored as the very object passed in, so the caller and the table
  // share it from here on.
  EXPECT_EQ(table.GetUserFitsForAvatar("200")->at("8"), tailFit);
  auto again = std::make_shared<FitOffset>(*tailFit);
  table.SetUserFit("200", "8", again);
  EXPECT_NE(table.GetUserFitsForAvatar("200")->at("8"), again) << "a later fit is stored as a copy";
  // Unlike FromJson, SetUserFit stores nothing for an accessory that cannot be fitted, so even the
  // look-up that ignores canFitCheck finds no entry.
  table.SetUserFit("200", "9", tailFit);
  EXPECT_FALSE(table.GetUserFit("200", "9", true));
  table.ClearUserFit("200", "8");
  EXPECT_FALSE(table.GetUserFit("200", "8", false));
}

TEST_F(UserFitDataTest, ActiveFitJsonOfTheCurrentAvatar) {
  for (const char* id : {"7", "8", "9"}) AddAccessory(id, ActorMeshAccessoryAttachPoint::head);
  auto me = LogInAs("ann");
  me->userFitData = std::make_shared<UserFitData>();
  // Three accessories are worn below but just "8" has a fit, so the JSON must list that one alone.
  me->userFitData->AddFitFromString("100", "8|0|4|0|0|0|0|0|0");
  me->CurrentAvInfo = std::make_shared<AvatarInfo>(1);
  defs_["100"] = std::make_shared<BaseDef>();
  defs_["100"]->defID = "100";
  traits_["100"] = {.kind = InventoryType::Avatar};
  me->CurrentAvInfo->setDefID("100");
  for (const char* id : {"7", "8", "9"}) {
    auto worn = std::make_shared<ClothingInfo>(defs_.at(id), "1", "1", "1", "1");
    // Turns the digit into a number, '7' into 7, so each worn item has its own inventory id.
    worn->invId = id[0] - '0';
    me->CurrentAvInfo->SetEquipped(worn, true);
  }
  EXPECT_EQ(UserFitData::GetActiveUserFitJson(*me), "") << "fitting is off";
  globalBools_["87299"] = true;
  EXPECT_EQ(UserFitData::GetActiveUserFitJson(*me), R"({"100":["8|0|4|0|0|0|0|0|0"]})");
  // Assigning the whole map also drops "87299", so this time fitting is opened by "87300" together
  // with the player's name in list "87302".
  globalBools_ = {{"87300", true}};
  lists_["87302"] = {"ann"};
  EXPECT_EQ(UserFitData::GetActiveUserFitJson(*me), R"({"100":["8|0|4|0|0|0|0|0|0"]})") << "beta access";
}

}  // namespace
