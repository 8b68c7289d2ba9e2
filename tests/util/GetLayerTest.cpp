// Layers by name: the engine's answer is cached per getter, an undefined name is asked again and
// masks hold the one bit of the index.
#include "util/GetLayer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/BuildSettings.h"
#include "engine/Runtime.h"
#include "support/TestRuntime.h"

namespace {

// The keys have the form layer.N, where N is the index that the name gets.
Engine::RuntimeOptions LayerNames(Engine::BuildSettings::Map names) {
  Engine::RuntimeOptions options;
  options.settings = std::move(names);
  return options;
}

// The cache is static and outlives a TestRuntime, so it is cleared on both sides of each test;
// otherwise indices from one set of names would leak into the next.
class GetLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { GetLayer::ResetCache(); }
  void TearDown() override { GetLayer::ResetCache(); }
};

TEST_F(GetLayerTest, DefinedNamesGiveTheirIndexAndOneBitMask) {
  TestRuntime t(1.0 / 60.0, LayerNames({{"layer.9", "UI3D"}, {"layer.31", "WorldCollision"}, {"layer.12", "Keyboard"}}));
  struct Case {
    const char* name;
    int32_t (*getter)(bool);
    int32_t index;
    int32_t mask;
  } cases[] = {{"UI3D", GetLayer::UI3D, 9, 512},
               {"WorldCollision", GetLayer::WorldCollision, 31, INT32_MIN},
               {"Keyboard", GetLayer::Keyboard, 12, 4096},
               {"Default", GetLayer::DefaultCollision, 0, 1}};
  // The mask is 1 shifted by the index: 9 gives 512, and 31 reaches the sign bit, hence INT32_MIN.
  // Default has index 0 without being named in the options.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.getter(false), c.index);
    EXPECT_EQ(c.getter(true), c.mask);
  }
}

// Index and mask are cached separately. The undefined MiniGame index is not kept, so it turns from
// -1 into 14 in the second run, while its mask of 0 was kept and stays 0.
TEST_F(GetLayerTest, DefinedAnswersAreCachedUndefinedIndexIsAskedAgain) {
  {
    TestRuntime first(1.0 / 60.0, LayerNames({{"layer.9", "UI3D"}}));
    EXPECT_EQ(GetLayer::UI3D(false), 9);
    EXPECT_EQ(GetLayer::UI3D(true), 512);
    EXPECT_EQ(GetLayer::MiniGame(false), -1);
    EXPECT_EQ(GetLayer::MiniGame(false), -1);
    EXPECT_EQ(GetLayer::MiniGame(true), 0);
  }
  // A run that names the layers otherwise: the cached answers stay, the undefined index does not.
  TestRuntime second(1.0 / 60.0, LayerNames({{"layer.10", "UI3D"}, {"layer.14", "MiniGame"}}));
  EXPECT_EQ(GetLayer::UI3D(false), 9);
  EXPECT_EQ(GetLayer::UI3D(true), 512);
  EXPECT_EQ(GetLayer::MiniGame(false), 14);
  EXPECT_EQ(GetLayer::MiniGame(true), 0);
}

// Only the low five bits of the index count: -1 becomes 31 and 33 becomes 1. An undefined name
// never gets this far, as its mask is 0 and not the one for -1.
TEST_F(GetLayerTest, MaskOfIndexShiftsModulo32) {
  struct Case {
    int32_t index;
    int32_t mask;
  } cases[] = {{0, 1}, {9, 512}, {31, INT32_MIN}, {-1, INT32_MIN}, {32, 1}, {33, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(GetLayer::MaskOfIndex(c.index), c.mask);
  }
}

}  // namespace
