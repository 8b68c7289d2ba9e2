/*
 * Covers bounds that hold either an int or a float, a selector attribute that lists the members of
 * a registered enum, and stopwatch tracking while it is switched off. The first two only need
 * values built in place; the last needs a runtime to catch the log line.
 */
#include "util/misc/InspectorAttributes.h"

#include <gtest/gtest.h>

#include "engine/TypeRegistry.h"
#include "support/TestRuntime.h"
#include "util/misc/StopwatchTracking.h"

namespace {

enum class SelectorKind : int32_t { Late = 9, Early = 1 };
// Late is registered first, so the expected order of Early before Late shows that members are not
// listed in registration order.
KVRT_REGISTER_ENUM(SelectorKind, "Tests.SelectorKind", {{"Late", 9}, {"Early", 1}});

// Catches std::logic_error and its subclasses only; another kind of exception leaves the helper
// and fails the test.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no error";
}

TEST(InspectorAttributesTest, BoundsAnswerOnlyTheirOwnType) {
  const NotLessThan intLow(0);
  EXPECT_EQ(intLow.IntBound(), 0);
  EXPECT_EQ(intLow.FixedType(), SingleBound::BoundType::Int32);
  EXPECT_EQ(ErrorOf([&] { (void)intLow.FloatBound(); }), "Int32 is set, asked for float in NotLessThan");

  const NotMoreThan floatHigh(2.5f);
  EXPECT_EQ(floatHigh.FloatBound(), 2.5f);
  EXPECT_EQ(ErrorOf([&] { (void)floatHigh.IntBound(); }), "Single is set, asked for int in NotMoreThan");

  NotMoreThan changed(1);
  // Setting a float replaces the int and its type, so the earlier value 1 can no longer be asked
  // for.
  changed.SetFloatBound(0.5f);
  EXPECT_EQ(changed.FixedType(), SingleBound::BoundType::Single);
  EXPECT_EQ(ErrorOf([&] { (void)changed.IntBound(); }), "Single is set, asked for int in NotMoreThan");
}

TEST(InspectorAttributesTest, CompactRootSelectorListsEnumerationMembers) {
  const RootSelectorCompactAttribute kinds("Kind", "Kinds", false, false, &typeid(SelectorKind));
  EXPECT_TRUE(kinds.isEnum);
  EXPECT_EQ(kinds.enumNames, (std::vector<std::string>{"Early", "Late"}));
  EXPECT_EQ(kinds.label, "Kind");
  // The cast gives both list elements one type, without which the loop could not deduce it. A
  // missing type is treated like one that is no enum: no names at all, not an empty list.
  for (const std::type_info* other : {&typeid(int), static_cast<const std::type_info*>(nullptr)}) {
    const RootSelectorCompactAttribute plain("Kind", "Kinds", true, false, other);
    EXPECT_FALSE(plain.isEnum);
    EXPECT_EQ(plain.enumNames, std::nullopt);
    EXPECT_TRUE(plain.returnsDefNameInsteadOfID);
  }
}

TEST(InspectorAttributesTest, StopwatchTrackingIsOff) {
  TestRuntime rt;
  StopwatchTracking::StartStopwatch("load");
  StopwatchTracking::FinishStopwatch("load");
  EXPECT_TRUE(StopwatchTracking::_stopwatchTrackingList().empty());
  EXPECT_TRUE(StopwatchTracking::_currentStopwatches().empty());
  // Writing while tracking is off just logs the message once, even with true passed.
  StopwatchTracking::WriteStopwatchTrackingToDisk(true);
  EXPECT_EQ(rt.log().Count("Stopwatch tracking not enabled!"), 1u);
}

}  // namespace
