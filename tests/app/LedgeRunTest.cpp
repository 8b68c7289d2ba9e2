// The ledge, end to end: kvrt-client on the sample package and charts, offline on the fake server,
// on the simulated clock. The map takes the player to the step yard, whose boardwalk ends at a
// ledge 20 units ahead of the spawn point, where the ground ends. Taps 6 units ahead walk the
// avatar along the boardwalk and off its end; with no ground under it for 0.25 s it is put back on
// the spawn point, and a tap from there walks it again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(LedgeRun, AnAvatarWalkingOffTheBoardwalkIsPutBackOnTheSpawnPoint) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "20.0 press Map\n24.0 press MapItem_1464\n"
      "35.0 touch down 0 960 410\n35.1 touch up 0\n38.0 touch down 0 960 410\n38.1 touch up 0\n"
      "41.0 touch down 0 960 410\n41.1 touch up 0\n44.0 touch down 0 960 410\n44.1 touch up 0\n"
      "50.0 touch down 0 960 410\n50.1 touch up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 56, log, {}), 0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(
      log, {"#Room# LevelLoaded 1464", "#Move# Tap walks to ", "#Move# Tap walks to ", "#Move# Tap walks to ",
            "#Move# Tap walks to ", "fell: back to the spawn point",
            // from the spawn point again
            "#Move# Tap walks to "}))
      << log.Dump();
  EXPECT_EQ(log.Count("fell: back to the spawn point"), 1u);
  // The walks' ends ahead (z): the fourth past the end of the boardwalk at 20, the fifth from the
  // spawn point again.
  std::vector<float> ahead;
  for (const auto& line : log.Lines())
    if (const size_t at = line.message.find("#Move# Tap walks to "); at != std::string::npos) {
      std::istringstream place(line.message.substr(at + 20));
      float x = 0, y = 0, z = 0;
      place >> x >> y >> z;
      ahead.push_back(z);
    }
  ASSERT_EQ(ahead.size(), 5u) << log.Dump();
  EXPECT_LT(ahead[2], 20.0f);
  EXPECT_GT(ahead[3], 20.0f);
  EXPECT_LT(ahead[4], 8.0f);
}

}  // namespace
