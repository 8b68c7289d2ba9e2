// The lagoon end to end: kvrt-client on the sample package and charts, offline on the fake server,
// on the simulated clock. The map takes the player to the lagoon (1438), where the fake server
// places a pot of gold ("re" 80044, behind "fakeServerRoomPot"); a tap collects it ("re" 80046),
// the server's despawn answers. A tap on the viewpoint's icon turns its view on (busy status
// WatchingVideo) and the back key closes its blank window (None). A walk ahead crosses the costume
// tent, which dresses the avatar in its forced scarf while inside and gives its own pieces back on
// leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(LagoonRun, ThePotTheViewpointAndTheCostumeTentAnswerThePlayer) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "20.0 press Map\n24.0 press MapItem_1438\n"
      "36.0 touch on 0 PotRim\n36.1 touch up 0\n"
      "40.0 touch on 0 ViewIcon\n40.1 touch up 0\n"
      "44.0 key down escape\n44.1 key up escape\n"
      "48.0 touch down 0 960 410\n48.1 touch up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 58, log, {"fakeServerRoomPot=1438", "fakeServerOutfit=701&703&705"}), 0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, {"#Room# LoadLevel 1438",
                                                "Fake server: busy status 0",
                                                "Fake server: pot of gold spawned in 1438",
                                                "#RoomItem# Room object 79789 spawned",
                                                "#RoomObject# PotOfGold used, event 80046",
                                                "Fake server: pot of gold collected in 1438",
                                                "#Viewpoint# LagoonView on",
                                                "Fake server: busy status 3",
                                                "#Viewpoint# LagoonView closed",
                                                "Fake server: busy status 0",
                                                "#ForcedAccessoryVolume# (Avatar_Local) Wolf dressed in 1 forced accessories, 3 kept",
                                                "#ForcedAccessoryVolume# (Avatar_Local) Wolf leaves, 3 accessories back"}))
      << log.Dump();
  EXPECT_EQ(log.Count("#RoomObject# PotOfGold used"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#ForcedAccessoryVolume# no accessory def 99999, skipped"), 1u) << log.Dump();
  for (const char* fault : {"spawnPoint is NULL", "#RoomItem# Bad", "MeshFX script attached", "handler binding stopped"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
