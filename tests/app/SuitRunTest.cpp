// A suit, end to end: kvrt-client on the sample package and charts, offline on the fake server,
// on the simulated clock. The player goes by the map to the step yard, where a glider tent to the
// left of the spawn point dresses every avatar entering it in the cap, which completes the glider
// set (a hover suit whose loop mutes the music). A first tap walks the avatar into the tent and
// stops it on the lawn; a second walks it on across the boardwalk's edge: while it moves the
// suit's loop plays as temporary music, and when it stops the yard's own music comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(SuitRun, TheGliderLoopReplacesTheYardsMusicWhileTheAvatarWalksInTheTent) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "20.0 press Map\n24.0 press MapItem_1464\n"
      "35.0 touch down 0 20 150\n35.1 touch up 0\n"
      "45.0 touch down 0 960 410\n45.1 touch up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 56, log, {"fakeServerOutfit=701&703&705"}), 0);
  const std::vector<std::string> road = {"#Room# LevelLoaded 1464",
                                         "(Avatar_Local) Wolf dressed in 1 forced accessories",
                                         "#Move# Tap walks to ",
                                         "#Audio# Suit 802 plays Audio/Music/SuitLoop as temporary music",
                                         "#Audio# Scene music to Audio/Music/SuitLoop",
                                         "#Audio# Footsteps on wood (Paws)",
                                         "#Audio# Suit 802 stops: the scene's own music resumes",
                                         "#Audio# Scene music to Audio/Music/StepYard"};
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, road)) << log.Dump();
  // One walk with the suit on: the loop starts once, and the tent is never left.
  EXPECT_EQ(log.Count("as temporary music"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("(Avatar_Local) Wolf leaves"), 0u) << log.Dump();
}

}  // namespace
