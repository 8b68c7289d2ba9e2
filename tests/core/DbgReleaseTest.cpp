// The release form of the development-only log macros, compiled in this file alone.
#define KVRT_RELEASE_LOG 1
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/logging/Dbg.h"
#include "support/TestRuntime.h"

namespace {
int g_evaluations = 0;
// Counts the call before it throws, so an argument that does get evaluated shows both as a raised
// counter and as an exception that fails the test.
std::string Failing() {
  ++g_evaluations;
  throw std::runtime_error("argument evaluated");
}
struct Probe {
  static constexpr int kSize = 1;
};
}  // namespace

TEST(DbgReleaseTest, DevelopmentLinesAndTheirArgumentsVanish) {
  TestRuntime t;
  const std::string unusedOtherwise = "x";
  DBG_LOG(Failing());
  DBG_LOG(Failing() + unusedOtherwise, EDebugPerson::ALL);
  DBG_LOG_WARNING(Failing());
  DBG_LOG_WITH_TIME(Failing());
  DBG_MLOG(Probe, Failing());
  // Strings stand here where DbgTest.cpp passes vectors and a colour, so the line builds only
  // while the macro discards its arguments.
  DBG_DRAW_LINE(Failing(), Failing(), Failing());
  DBG_DRAW_RAY(Failing(), Failing(), Failing(), 1.0f);
  DBG_BREAK();
  DBG_DEBUG_BREAK();
  EXPECT_EQ(g_evaluations, 0);
  EXPECT_TRUE(t.log().Lines().empty());
}
