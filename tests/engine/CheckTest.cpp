/*
 * Checks that KVRT_CHECK evaluates its condition once and ends the program on failure when
 * KVRT_CHECKS is on, that it evaluates nothing when it is off, and that a RuntimeKey cannot be
 * default-constructed outside the engine.
 */
#include "engine/Check.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/Runtime.h"

namespace {

TEST(CheckTest, AFailedCheckStopsTheProgramWhereChecksAreCompiledIn) {
  int evaluated = 0;
  auto holds = [&](bool value) {
    ++evaluated;
    return value;
  };
  KVRT_CHECK(holds(true), "a check that holds");
#if KVRT_CHECKS
  EXPECT_EQ(evaluated, 1);
  EXPECT_DEATH(KVRT_CHECK(1 + 1 == 3, "sums add up"), "Check failed: 1 \\+ 1 == 3 \\(sums add up\\) at .*CheckTest.cpp");
#else
  KVRT_CHECK(holds(false), "compiled out");
  EXPECT_EQ(evaluated, 0);
#endif
}

TEST(RuntimeKeyTest, OnlyTheEngineMakesTheKey) {
  static_assert(!std::is_default_constructible_v<Engine::RuntimeKey>);
  // Checked at compile time: a runtime and an object alone are not enough arguments for
  // DestroyObjectNow.
  static_assert(!std::is_invocable_v<decltype(&Engine::Runtime::DestroyObjectNow), Engine::Runtime&, Engine::Object*>);
}

}  // namespace
