// The paint-seed launcher end to end: kvrt-client on the sample package and charts, offline on the
// fake server, on the simulated clock. The paint grove's tree gives the player 25 paint seeds
// (global "52754"); then the map and the light-versus-dark room's sign take the
// player to the pack hideout, where a tent dresses the avatar in the seed launcher (accessory 706,
// worn on the back) through the accessory road. Walked to the practice zone inside the tent, the
// avatar may throw: the zone sets the HUD's launcher control up with itself as the target. A
// one-second hold of the launch button aims and its release launches one paint seed (the balance
// drops to 24 and is posted, the avatar's colliders are off for a second, the throw is announced
// as room event "63738" with eleven values); the detonate button then bursts the seed in flight
// ("63797"). Switching the avatar's colliders back on does not dress it in the tent a second time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(LauncherRun, TheTentsLauncherThrowsAPaintSeedAtThePracticeZoneAndBurstsIt) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "20.0 press Map\n24.0 press MapItem_1468\n40.0 touch on 0 PaintTree\n40.1 touch up 0\n"
      "50.0 press Map\n54.0 press MapItem_1456\n68.0 press btn_PackHideout\n"
      "82.0 touch on 0 SeedTent\n82.1 touch up 0\n"
      "90.0 touch on 0 PracticeZone\n90.1 touch up 0\n"
      "96.0 hold LaunchButton\n97.0 release LaunchButton\n"
      "100.0 press btn_Detonate\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 106, log, {"fakeServerOutfit=701&703&705"}), 0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, {"Fake server: paint-seed tree of 1468 harvested, 25",
                                                "#Room# LoadLevel 1460",
                                                "#ForcedAccessoryVolume# (Avatar_Local) Wolf dressed in 1 forced accessories",
                                                "#PracticeZone# PracticeZone offers itself to the launcher",
                                                "#Launcher# control set up for PracticeZone, launcher on the avatar",
                                                "#Launcher# launch at strength 20%, 24 paint seeds left, 2 avatar colliders off, 1 seeds in flight",
                                                "Fake server: paint seed thrown, room event 63738 with 11 values",
                                                "#Launcher# landed, 2 avatar colliders on",
                                                "#Launcher# detonate 1 seeds",
                                                "Fake server: paint seeds detonated, room event 63797 with 0 values"}))
      << log.Dump();
  EXPECT_EQ(log.Count("#Launcher# launch at"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("dressed in 1 forced accessories"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("is already dressed"), 0u) << "the body's collider on the Player layer stays on through the launch";
  for (const char* fault : {"cannot throw", "no active widget named", "no active button named"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
