// Weather and day/night in the Grove, end to end: kvrt-client on the sample package and charts,
// offline on the fake server, on the simulated clock, with the world clock set at log-in to
// 2026-04-27 04:47:07 (a rain day, an even hour), 53 s before a day phase ends. The player walks
// from the Meadow through the gate to the Grove (both rain levels), whose camera effect is the rain
// (bundle-id def "54929"). The day/night blend ramps over the phase's last 30 s: the Grove's
// lanterns light past blend 0.5 (their glass kept out of the tint), its fireflies come out past
// 0.3, its level tint turns to night, and when the night begins the night track starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(WeatherRun, TheGroveShowsTheRainAndFollowsTheBlendIntoTheNight) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "14.0 touch down 0 960 800\n14.1 touch up 0\n15.0 touch down 0 960 800\n15.1 touch up 0\n"
      "16.0 touch down 0 960 800\n16.1 touch up 0\n16.8 touch down 0 960 800\n16.9 touch up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 75, log, {"fakeServerClock=357194827"}), 0);
  // The rain shows as the Grove's camera comes on, before the level's loaded message; the tint
  // finds the leaves' material when the level has loaded. The blend then passes the fireflies'
  // 0.3, then 0.5 (the lanterns and the level tint, in the same frame), and the night begins.
  const std::vector<std::string> start = {"Fake server: world clock at 357194827 s", "#Room# LoadLevel 1448",
                                          "#CameraFX# 54929 shown on Camera", "#Room# LevelLoaded 1448",
                                          "#DayNightFX# level tint found 1 materials",
                                          "#DayNightFX# Fireflies group at 0.300000 turns night"};
  for (const char* halfway : {"#DayNightFX# Lanterns tint shows night", "#DayNightFX# level tint night"}) {
    std::vector<std::string> road = start;
    road.push_back(halfway);
    road.push_back("#DayNightFX# night track Audio/Music/GroveNight started");
    EXPECT_TRUE(TestSupport::LogFollowsRoad(log, road)) << halfway << "\n" << log.Dump();
  }
  // The lantern's glass, on the unlit shader, leaves the tint at its start, before the level has
  // loaded.
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, {"#Room# LoadLevel 1448", "#DayNightFX# LanternGlass leaves 1 materials untinted",
                                                "#Room# LevelLoaded 1448"}))
      << log.Dump();
  // One show per level entered (the Meadow, then the Grove), though the rain rule runs every
  // frame while the first load is on its way.
  EXPECT_EQ(log.Count("#CameraFX# 54929 shown"), 2u) << log.Dump();
  EXPECT_EQ(log.Count("no bundle id def"), 0u) << log.Dump();
  EXPECT_EQ(log.Count("did not load"), 0u) << log.Dump();
}

}  // namespace
