// The pack hideout's colour cloud end to end: kvrt-client on the sample package and charts,
// offline on the fake server, on the simulated clock. The Meadow's sign takes the player to the
// light-versus-dark room and its sign on to the sample pack hideout ("1460"); a tap walks the
// avatar 6 units ahead, under the cloud, which sends "dccu" and, 2 s later, "dccp". The fake server
// answers with the use push (the cloud drops for 6 s) and the paint push (body colours "2966" and
// "2965", shown at once for the local player); the cloud then rises and the hideout's sign leads
// back to the Meadow.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(ColorCloudRun, UsingTheCloudSendsTheUseAndPaintAndShowsTheNewColours) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "16.0 press btn_LightDark\n"
      "28.0 press btn_PackHideout\n"
      "40.0 touch down 0 960 410\n40.1 touch up 0\n"
      "60.0 press btn_BackToMeadowFromHideout\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 70, log, {}), 0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(
      log, {"#Room# LevelLoaded 1456", "#Room# LevelLoaded 1460",
            "#ColorCloud# tester stands under the cloud: \"dccu\" sent, \"dccp\" follows in 2 s",
            "uses the colour cloud", "#ColorCloud# tester uses the cloud for 6 s",
            "#Anim# (Avatar_Local) Wolf plays Social_ChatExcited", "is painted 2966 and 2965",
            "#ColorCloud# tester is painted 2966 and 2965, shown at once",
            "#Actor# (Avatar_Local) Wolf shows Avatar_Wolf, eye round, pattern spots, colours 2966 2965 ",
            "#ColorCloud# The cloud rises again", "#Room# LevelLoaded 1446"}))
      << log.Dump();
  EXPECT_EQ(log.Count("#ColorCloud# tester stands under the cloud"), 1u) << log.Dump();
  for (const char* fault : {"No use push came", "who is not in the room", "Not in a pack hideout", "is NULL",
                            "Unable to find Localization defID",
                            "Animation group wolf_Social could not be loaded"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
