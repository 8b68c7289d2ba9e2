// A slide and a teleporter in the Grove, end to end: kvrt-client on the sample package and charts,
// offline on the fake server, on the simulated clock. The avatar walks from the Meadow through the
// gate to the Grove, then into the Grove's slide, which carries it along its path to its end
// point; a walk on takes it into the teleporter, which puts it on the teleporter's target. The
// fake server relays the slide node (type 3) and the teleporter node (type 4), and the offline
// clone rides the same slide and arrives at the same target. The fake server's clock starts at
// 347140320 s after 2015-01-01 00:00 (2025-12-31 19:52 UTC), which Python's datetime puts at
// minute 5785672 of the cycle, 40 minutes into a night phase (phase 60267, odd).
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(SlideRun, TheAvatarRidesTheGroveSlideAndTeleportsAndTheCloneFollowsThroughBoth) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      // through the Meadow's gate strip at z 24 (as the main session's last step walks it)
      "16.0 touch down 0 960 800\n16.1 touch up 0\n17.0 touch down 0 960 800\n17.1 touch up 0\n"
      "18.0 touch down 0 960 800\n18.1 touch up 0\n18.8 touch down 0 960 800\n18.9 touch up 0\n"
      // in the Grove: 6 units ahead into the slide's trigger at z -13
      "32.0 touch down 0 960 410\n32.1 touch up 0\n"
      // from the slide's end point (z -5) about 10 units ahead, into the teleporter at z 1
      "42.0 touch down 0 960 600\n42.1 touch up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 60, log, {"fakeServerClone=702&703", "fakeServerClock=347140320"}), 0);

  // The phase every client reads from the server's clock.
  EXPECT_EQ(log.Count("#DayNight# Night at minute 5785672 of the world clock"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#DayNight# "), 1u) << log.Dump();

  EXPECT_TRUE(TestSupport::LogFollowsRoad(
      log, {"#Room# rj Velmora.Grove#", "#Slide# (Avatar_Local) Wolf rides Grove_Slide",
            "#Slide# (Avatar_Local) Wolf left Grove_Slide at 0.0 0.0 -5.0",
            "#Teleporter# (Avatar_Local) Wolf arrived at 10.0 0.0 10.0 through Grove_Teleporter"}))
      << log.Dump();
  // The local ride shows the camera's "Slide" view; the clone's ride does not.
  EXPECT_EQ(log.Count("#Slide# Grove_Slide shows the camera's Slide view"), 1u) << log.Dump();
  // The clone's ride and trip, from the relayed nodes.
  EXPECT_TRUE(TestSupport::LogFollowsRoad(
      log, {"#Room# rj Velmora.Grove#", "#Slide# (Avatar_FakeClone) Wolf rides Grove_Slide",
            "#Slide# (Avatar_FakeClone) Wolf left Grove_Slide",
            "#Teleporter# (Avatar_FakeClone) Wolf arrived at 10.0 0.0 10.0 through Grove_Teleporter"}))
      << log.Dump();
  for (const char* fault : {"Unable to find registered slide with name", "Unable to find attach node",
                            "Unable to find animation on slide", "NO COLLIDER FOUND ON SLIDE SCRIPT",
                            "failed teleport", "input script: no "})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
