// The den layout's wire words as the client writes them: positions as 16-bit hundredths (clamped
// into range), rotation, offset and scale words with
// their flags and limits, and the assigned-pet record in both directions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "dens/DenAssignedPetItemState.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "net/wire/XtReader.h"
#include "support/TestRuntime.h"
#include "support/client/VectorFile.h"
#include "util/InvariantNumber.h"

namespace {

using Strings = std::vector<std::string>;
using Engine::Vector3;

class DenItemStateTest : public ::testing::Test {
 protected:
  DenItemStateTest() { DenItemManager::SetLimits(0.5f, 0.5f, 2.0f); }
  ~DenItemStateTest() override { DenItemManager::Reset(); }
  TestRuntime t_;
};

// Each line of the vector file holds a float and the expected 16-bit value. Hundredths are cut off
// rather than rounded, and a value outside the range is clamped instead of wrapping to the other
// sign.
TEST_F(DenItemStateTest, PositionsAreTruncatedHundredthsClampedIntoSixteenBits) {
  for (const auto& v : TestSupport::ReadVectorFile("den_position_vectors.txt")) {
    SCOPED_TRACE(v.fields[0]);
    EXPECT_EQ(Invariant::ToString(static_cast<int32_t>(DenItemState::PositionFloatToShort(
                  Invariant::ParseSingle(v.fields[0])))),
              v.fields[1]);
  }
  // Both counts depend on the vector file: adding or removing an out-of-range line there means
  // changing them here.
  EXPECT_EQ(t_.log().Count("is outside -327.68..327.67; clamped to 32767"), 6u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("is outside -327.68..327.67; clamped to -32768"), 4u);
  // NaN and infinity have no sensible nearest value, so both are sent as 0 under a warning of
  // their own. Infinity is therefore not clamped to 32767.
  EXPECT_EQ(DenItemState::PositionFloatToShort(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(DenItemState::PositionFloatToShort(std::numeric_limits<float>::infinity()), 0);
  EXPECT_EQ(t_.log().Count("is not a number; sent as 0"), 2u);
}

// Rotation packs whole degrees into nine bits per axis, x lowest, with flags at bits 27 and 28:
// {370, -5, 12.9} becomes 359, 0 and 12. Offset and scale use ten bits per axis and a flag at bit
// 30. There, 0 is the lower limit, 1023 the upper, and 512 the neutral value, which is 0 for an
// offset and 1 for a scale. A scale of 0.75 thus gives 256 and 1.5 gives 767.
TEST_F(DenItemStateTest, WordsCarryTheirFieldsAndFlags) {
  struct Case {
    const char* name;
    int32_t word;
    int32_t expected;
  };
  // The word -1 means "nothing to apply". A zero offset gives it only while collision is not
  // toggled, since the flag needs a real word to sit in; a scale of 1 gives it even when centring
  // is asked for.
  const Case cases[] = {
      {"rotation clamped and truncated", DenItemState::PackRotation({370, -5, 12.9f}), 359 | 12 << 18},
      {"rotation with both flags", DenItemState::PackRotation({370, -5, 12.9f}, true, true), 405799271},
      {"yaw in the current scheme", DenItemState::PackRotation({0, 180, 0}, false, true), 268527616},
      {"rotation that is not a number", DenItemState::PackRotation({NAN, 90, 0}), 90 << 9},
      {"no offset", DenItemState::PackOffset({0, 0, 0}, false), -1},
      {"no offset, collision toggled", DenItemState::PackOffset({0, 0, 0}, true), 1611137536},
      {"offset", DenItemState::PackOffset({0.25f, 0, -0.5f}, false), 767 | 512 << 10},
      {"largest offset", DenItemState::PackOffset({0.5f, 0, 0}, false), 537396223},
      // Beyond the limit the code stays 1023 instead of spilling into y.
      {"offset beyond the limit", DenItemState::PackOffset({2.0f, 0, 0}, false), 537396223},
      {"offset below the limit", DenItemState::PackOffset({-2.0f, 0, 0}, false), 512 << 10 | 512 << 20},
      {"no scale", DenItemState::PackScale({1, 1, 1}, true), -1},
      {"uniform scale", DenItemState::PackScale({1.5f, 1.5f, 1.5f}, false), 805043967},
      {"uniform scale centred", DenItemState::PackScale({1.5f, 1.5f, 1.5f}, true), 1878785791},
      {"scale per axis", DenItemState::PackScale({0.75f, 1, 2}, false), 1073217792},
      {"smallest scale", DenItemState::PackScale({0.5f, 0.5f, 0.5f}, false), 0},
      {"scale beyond the largest", DenItemState::PackScale({9, 1, 1}, false), 1023 | 512 << 10 | 512 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.word, c.expected);
  }
}

// Ten bits lose some precision, so the expected values are the decoded codes and not the inputs.
// The offset 0.25 is packed as 767 and read back as (767 - 512) / 1024 = 0.2490234375; the scale
// 1.5 comes back as 1 + 255 / 512 = 1.498046875. Values on a limit come back exactly.
TEST_F(DenItemStateTest, PackedWordsReadBackThroughTheReplyDecoders) {
  // Each flag starts as the opposite of what is expected, so a decoder that failed to write its
  // output argument would be noticed.
  bool toggled = true, centered = false;
  const Vector3 offset = DenItemState::UnpackOffset(DenItemState::PackOffset({0.25f, 0, -0.5f}, false), toggled);
  EXPECT_FLOAT_EQ(offset.x, 0.2490234375f);
  EXPECT_FLOAT_EQ(offset.y, 0.0f);
  EXPECT_FLOAT_EQ(offset.z, -0.5f);
  EXPECT_FALSE(toggled);
  const Vector3 scale = DenItemState::UnpackScale(DenItemState::PackScale({1.5f, 0.75f, 2}, true), centered);
  EXPECT_FLOAT_EQ(scale.x, 1.498046875f);
  EXPECT_FLOAT_EQ(scale.y, 0.75f);
  EXPECT_FLOAT_EQ(scale.z, 2.0f);
  EXPECT_TRUE(centered);
}

// Both states are written to the same list without a separator, so a reader can find the next
// record only by looking at the in-use element: 1 is followed by eight more elements, 0 by none.
// The rotation word is 180 << 9 plus bit 28 for the newer scheme.
TEST_F(DenItemStateTest, APlacedStateWritesTenElementsAndAStoredOneTwo) {
  auto record = std::make_shared<DenAccessoryInfo>();
  record->invId = 1234;
  DenItemState::Placement placement;
  placement.position = {1.5f, 0, -2.25f};
  placement.rotation = {0, 180, 0};
  placement.newRotation = true;
  placement.portalDbUserId = 88;
  const DenItemState placed(record, true, placement);
  const DenItemState stored(55);
  Strings out;
  placed.AddToServerResponse(out);
  stored.AddToServerResponse(out);
  EXPECT_EQ(out, (Strings{"1234", "1", "150", "0", "-225", "268527616", "-1", "-1", "0", "88", "55", "0"}));
}

// The comparison tolerates small moves: 0.09 counts as the same place and 0.2 does not. The
// collision flag and the rotation scheme are left out of it, so a change in either one alone is
// not reported as a difference.
TEST_F(DenItemStateTest, StatesDifferInWhatIsShownOnly) {
  const auto record = std::make_shared<DenAccessoryInfo>();
  DenItemState::Placement base;
  base.position = {1, 0, 1};
  struct Case {
    const char* name;
    void (*change)(DenItemState::Placement&);
    bool inUse;
    bool different;
  };
  const Case cases[] = {
      {"the same", [](DenItemState::Placement&) {}, true, false},
      {"moved 0.09", [](DenItemState::Placement& p) { p.position.x += 0.09f; }, true, false},
      {"moved 0.2", [](DenItemState::Placement& p) { p.position.z -= 0.2f; }, true, true},
      {"put away", [](DenItemState::Placement&) {}, false, true},
      {"turned", [](DenItemState::Placement& p) { p.rotation.y = 90; }, true, true},
      {"offset", [](DenItemState::Placement& p) { p.offset.y = 0.25f; }, true, true},
      {"scaled", [](DenItemState::Placement& p) { p.scale = {2, 2, 2}; }, true, true},
      {"centred rotation", [](DenItemState::Placement& p) { p.centeredRotation = true; }, true, true},
      {"centred scale", [](DenItemState::Placement& p) { p.centeredScale = true; }, true, true},
      {"on a wall", [](DenItemState::Placement& p) { p.wallRotation.x = 90; }, true, true},
      {"collision toggled", [](DenItemState::Placement& p) { p.collisionToggled = true; }, true, false},
      {"older rotation scheme", [](DenItemState::Placement& p) { p.newRotation = !p.newRotation; }, true, false},
  };
  const DenItemState a(record, true, base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes a fresh copy, so the changes do not add up from one case to the next.
    DenItemState::Placement changed = base;
    c.change(changed);
    const DenItemState b(record, c.inUse, changed);
    // Compared both ways round, because the answer must not depend on which state comes first.
    EXPECT_EQ(DenItemState::IsDifferent(a, b), c.different);
    EXPECT_EQ(DenItemState::IsDifferent(b, a), c.different);
  }
}

// Clamping keeps an axis from spilling into the bits of its neighbour. Values exactly on a limit
// are accepted silently, which is why the total stays at two warnings after the third call.
TEST_F(DenItemStateTest, OffsetsAndScalesBeyondTheLimitsAreClampedWithAWarning) {
  EXPECT_EQ(DenItemState::PackOffset({0.75f, 0, 0}, false), 1023 | 512 << 10 | 512 << 20);
  EXPECT_EQ(DenItemState::PackScale({0.25f, 0.25f, 0.25f}, false), 0);
  EXPECT_EQ(DenItemState::PackOffset({0.5f, -0.5f, 0}, false), 1023 | 0 << 10 | 512 << 20);
  EXPECT_EQ(t_.log().Count("DenItemState: offset 0.75 is outside +-0.5; clamped"), 1u) << t_.log().Dump();
  // One warning, although all three axes are out of range.
  EXPECT_EQ(t_.log().Count("DenItemState: scale 0.25 is outside 0.5..2; clamped"), 1u);
  EXPECT_EQ(t_.log().Count("clamped"), 2u);
}

// The in-use pet writes its id, the flag, three position values and two rotation words; the stored
// one stops after the flag even though it was given a position. The first rotation word is 90 << 9
// plus bit 28, while the wall rotation carries no flag. No pet record is needed for writing.
TEST(DenAssignedPetItemStateTest, WriterSendsPositionAndRotationsOnlyInUse) {
  Strings out;
  DenAssignedPetItemState(77, true, nullptr, true, {1.5f, 0, -2.25f}, {0, 90, 0}, {0, 0, 270})
      .AddToServerResponse(out);
  DenAssignedPetItemState(78, false, nullptr, true, {1, 1, 1}, {}, {}).AddToServerResponse(out);
  EXPECT_EQ(out, (Strings{"77", "1", "150", "0", "-225", "268481536", Invariant::ToString(270 << 18), "78", "0"}));
}

// A pet of an unknown def (read whole) and a pet accessory record: def id, id, shop id,
// metadata, upgrades and four colours.
constexpr const char* kPetFields = "77%6%0%%[]%Tom%0%1%2%3%4%5%-1%t1%t2%t3%toy%food%0%0%0%0%0%0%0%0";

// Two records are read from one payload, followed by a marker. The second record and the marker
// come out right only if the first takes exactly its own elements, including the worn item and the
// 999 that is skipped before the position.
TEST(DenAssignedPetItemStateTest, ReaderTakesThePetItsWornItemsAndPlacement) {
  TestRuntime t;
  XtReader reader = XtReader::FromPayload(std::string("6%1%") + kPetFields + "%1%900%41%0%%%c1%c2%c3%c4%999%150%-5%32767%" +
                                          Invariant::ToString(90 << 9 | 1 << 28) + "%" + Invariant::ToString(12) +
                                          "%7%0%next");
  const DenAssignedPetItemState pet(reader);
  EXPECT_EQ(pet.invId, 6);
  EXPECT_TRUE(pet.inUse);
  ASSERT_NE(pet.petInfo, nullptr);
  ASSERT_EQ(pet.petInfo->GetEquippedAccessories().size(), 1u);
  EXPECT_EQ(pet.petInfo->GetEquippedAccessories()[0]->invId, 41);
  EXPECT_FLOAT_EQ(pet.position.x, 1.5f);
  EXPECT_FLOAT_EQ(pet.position.y, -0.05f);
  EXPECT_FLOAT_EQ(pet.position.z, 327.67f);
  // Bit 28 is set in the incoming word but does not disturb the angles, and the state still
  // reports usingNewRotation as false.
  EXPECT_EQ(pet.rotation, (Vector3{0, 90, 0}));
  EXPECT_EQ(pet.wallRotation, (Vector3{12, 0, 0}));
  EXPECT_FALSE(pet.usingNewRotation);
  const DenAssignedPetItemState stored(reader);
  EXPECT_EQ(stored.invId, 7);
  EXPECT_FALSE(stored.inUse);
  EXPECT_EQ(reader.ReadString(), "next");
}

// Reading is stricter than writing: 32768 makes the read throw, where the writer would clamp. The
// second payload lacks the last of the five placement values, and the third ends inside the pet's
// own fields.
TEST(DenAssignedPetItemStateTest, APositionBeyondSixteenBitsOrAShortRecordFailsTheRead) {
  TestRuntime t;
  const std::string head = std::string("6%1%") + kPetFields + "%0%999%";
  for (const std::string& payload : {head + "32768%0%0%0%0", head + "1%2%3%4", std::string("6%1%77%6")}) {
    SCOPED_TRACE(payload);
    XtReader reader = XtReader::FromPayload(payload);
    EXPECT_ANY_THROW(DenAssignedPetItemState{reader});
  }
  // The reader stands past the bad number: 2 + 26 pet fields + the worn count and the ignored
  // number before it, so the caller's list reading goes on from element 31.
  XtReader reader = XtReader::FromPayload(head + "32768%0%0%0%0");
  EXPECT_ANY_THROW(DenAssignedPetItemState{reader});
  EXPECT_EQ(reader.Position(), 31u);
}

}  // namespace
