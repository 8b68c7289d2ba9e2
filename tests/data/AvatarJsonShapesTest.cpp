// The animal JSON records: exact keys, missing keys at their defaults, other keys ignored,
// vectors as {x, y, z}, and the default option flags by option index.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/defs/AvatarJsonShapes.h"

namespace {

// Parses the text and converts it through the type's own JSON mapping. Malformed text throws,
// which gtest reports as a failure of the calling test.
template <class T>
T Read(const char* text) {
  return nlohmann::json::parse(text).get<T>();
}

TEST(AvatarJsonShapes, DefaultOptionFlagsComeFromTheOptionIndexModThirtyTwo) {
  struct Case {
    const char* json;
    int32_t flags;
  };
  // Each option with defaultState true sets bit index mod 32. Indexes 1 and 4 give 2 + 16 = 18,
  // and 0 and 3 give 1 + 8 = 9; 33 wraps to bit 1 for 2 and 35 to bit 3 for 8. The option's place
  // in the array plays no part, and an option without defaultState, such as index 2, adds nothing.
  const Case cases[] = {
      {R"({"extraAvatarOptions": [{"index": 1, "defaultState": true}, {"index": 2},
                                  {"index": 4, "defaultState": true}]})", 18},
      {R"({"extraAvatarOptions": [{"index": 0, "defaultState": true}, {"index": 3, "defaultState": true}]})", 9},
      {R"({"extraAvatarOptions": [{"index": 33, "defaultState": true}]})", 2},
      {R"({"extraAvatarOptions": [{"index": 35, "defaultState": true}]})", 8},
      {R"({"options": [{"defaultState": true}]})", 0},
      {R"({})", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Read<AvatarOptionsJsonData>(c.json).GetDefaultOptionState(), c.flags) << c.json;
}

TEST(AvatarJsonShapes, AnOptionReadsEveryKeyAndItsJointVectors) {
  const auto data = Read<AvatarOptionsJsonData>(R"({"extraAvatarOptions": [{
      "index": 7, "defaultState": true, "iconDefId": "501", "name": "Mane", "prepurchase": true,
      "locDefId": "9001", "colour": "ignored",
      "offsetJointsArray": [{"jointName": "Jaw", "vector3Offset": {"x": 1, "y": 2, "z": 3},
                             "vector3Rotation": {"y": 45}, "vector3Scale": {"x": 2, "y": 2, "z": 2}}]}]})");
  // Stops the test if the size is wrong, because the references taken below would otherwise point
  // past the end.
  ASSERT_EQ(data.extraAvatarOptions.size(), 1u);
  const auto& option = data.extraAvatarOptions[0];
  EXPECT_EQ(option.index, 7);
  EXPECT_TRUE(option.defaultState);
  EXPECT_EQ(option.iconDefId, "501");
  EXPECT_EQ(option.name, "Mane");
  EXPECT_TRUE(option.prepurchase);
  EXPECT_EQ(option.locDefId, "9001");
  ASSERT_EQ(option.offsetJointsArray.size(), 1u);
  const auto& joint = option.offsetJointsArray[0];
  EXPECT_EQ(joint.jointName, "Jaw");
  EXPECT_EQ(joint.vector3Offset.z, 3);
  EXPECT_EQ(joint.vector3Rotation.x, 0) << "a missing member keeps zero";
  EXPECT_EQ(joint.vector3Rotation.y, 45);
  EXPECT_EQ(joint.vector3Scale.y, 2);
}

TEST(AvatarJsonShapes, TheOtherRecordsReadTheirOwnKeys) {
  // Includes a second key, jointOffsets, with an entry of its own; the size of one below shows
  // that just offsetJointsArray is read.
  const auto joints = Read<AvatarJointOffsetJsonData>(
      R"({"offsetJointsArray": [{"jointName": "Neck", "vector3Offset": {"x": 0.5}}], "jointOffsets": [{}]})");
  ASSERT_EQ(joints.offsetJointsArray.size(), 1u);
  EXPECT_EQ(joints.offsetJointsArray[0].jointName, "Neck");
  EXPECT_EQ(joints.offsetJointsArray[0].vector3Offset.x, 0.5f);
  EXPECT_EQ(Read<PrizePalJsonData>(R"({"openDateCalendarDefID": "77", "prizeDefID": "1"})").openDateCalendarDefID,
            "77");
  EXPECT_EQ(Read<SharedAvatarJsonData>(R"({"excludeColors": ["2965", "2966"]})").excludeColors,
            (std::vector<std::string>{"2965", "2966"}));
  const auto pet = Read<ExoticPetJsonData>(R"({"petScaleLevels": [{"petScaleLevel": [{"jointName": "Skeleton", "value": 1.25}]}]})");
  ASSERT_EQ(pet.petScaleLevels.size(), 1u);
  // The inner list can be absent, so it is tested before it is dereferenced.
  ASSERT_TRUE(pet.petScaleLevels[0].petScaleLevel);
  // 1.25, like 0.5 above, has an exact float value, which is why plain equality works without a
  // tolerance.
  EXPECT_EQ((*pet.petScaleLevels[0].petScaleLevel)[0].value, 1.25f);
}

}  // namespace
