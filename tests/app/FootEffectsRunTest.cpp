// Foot effects, end to end: kvrt-client on the sample package and charts, offline on the fake
// server, on the simulated clock. The player goes by the map to the step yard, where a moss bed
// ("collision_moss", x beyond 4) lies to the right of the lawn. A tap near the screen's lower
// right corner walks the avatar onto it: from the bed's edge on, each footfall plays the moss's
// foot effect ("FX/MossPuff") on the bed's top below the avatar, the lawn's footfalls play none,
// and the effect stops once its burst has died after the walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(FootEffectsRun, FootfallsOnTheMossPlayItsEffectOnTheGroundBelowTheAvatar) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "20.0 press Map\n24.0 press MapItem_1464\n"
      "35.0 touch down 0 1900 150\n35.1 touch up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 48, log, {"fakeServerOutfit=701&703&705"}), 0);
  const std::vector<std::string> road = {"#Room# LevelLoaded 1464", "#Audio# Footstep on grass",
                                         "#FX# FX/MossPuff plays at (", "#FX# FX/MossPuff stops"};
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, road)) << log.Dump();

  std::vector<float> xs;
  for (const auto& line : log.Lines()) {
    const size_t found = line.message.find("#FX# FX/MossPuff plays at (");
    if (found == std::string::npos) continue;
    const std::string rest = line.message.substr(found + 27);
    xs.push_back(std::stof(rest));
    EXPECT_NE(rest.find(", 0.01, "), std::string::npos) << "snapped onto the bed's top: " << line.message;
  }
  ASSERT_GE(xs.size(), 3u) << log.Dump();
  for (float x : xs) EXPECT_GT(x, 4.0f) << "only footfalls on the moss play it";
  EXPECT_EQ(log.Count("#FX# FX/MossPuff stops"), 1u) << "the pooled copy replays; it stops once, after the walk";
  EXPECT_EQ(log.Count("Unable to load FX"), 0u);
}

}  // namespace
