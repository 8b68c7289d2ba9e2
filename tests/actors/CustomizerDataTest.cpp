// The customizer data asset: entries at their bundle defaults, the first entry of a type.
#include <gtest/gtest.h>

#include "actors/CustomizerData.h"

namespace {

using Type = CustomizerData::ECustomizerType;

TEST(CustomizerData, NewEntriesTakeTheDefaultBundlesAndTheFirstOfATypeAnswers) {
  CustomizerData data;
  CustomizerData::CustomizerInfo info;
  EXPECT_EQ(info.environmentBundleID, "22123");
  EXPECT_EQ(info.buddyCardBGBundleID, "37266");
  info.customizerType = Type::CUSTOMIZER_FANTASY;
  info.name = "first";
  data.customizers.push_back(info);
  // push_back stored a copy, so renaming info leaves the entry "first" intact and the two entries
  // differ by name alone.
  info.name = "second";
  data.customizers.push_back(info);
  // ASSERT ends the test on null, before the next line dereferences the result.
  ASSERT_NE(data.GetCustomizerInfo(Type::CUSTOMIZER_FANTASY), nullptr);
  EXPECT_EQ(data.GetCustomizerInfo(Type::CUSTOMIZER_FANTASY)->name, "first");
  EXPECT_EQ(data.GetCustomizerInfo(Type::CUSTOMIZER_DINO), nullptr);
  // The numeric values are pinned too, so an enumerator inserted or reordered that shifts them
  // fails here.
  EXPECT_EQ(static_cast<int>(Type::NONE), -1);
  EXPECT_EQ(static_cast<int>(Type::NURTURING_GENERIC), 3);
}

}  // namespace
