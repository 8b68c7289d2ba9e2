// Room items and a social prop end to end: kvrt-client on the sample package and charts, offline on
// the fake server, on the simulated clock. Entering the Meadow, the fake server spawns its room
// chest ("fakeServerRoomChest"), which lands at the Meadow's chest location; a tap on it asks to use
// it ("riu") and the server's answer shows the top hat in the gift popup. Then the player dances
// from the actions window; the offline clone replays the dance, and the Meadow's dance floor,
// which needs two dancers, starts its event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(RoomItemsRun, TheRoomChestGivesItsGiftAndTwoDancersStartTheDanceFloor) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "18.0 touch on 0 ChestLid\n18.1 touch up 0\n"
      "24.0 press btn_ok\n"
      "27.0 press Action\n29.0 press Action_Dance\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 40, log, {"fakeServerRoomChest=71207:701", "fakeServerClone=&"}), 0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, {"#Room# LevelLoaded 1446",
                                                "Fake server: room chest chest-1 of 71207 spawned",
                                                "#RoomItem# Chest 71207 chest-1 placed",
                                                "#RoomItem# chest-1 touched",
                                                "Fake server: room item chest-1 used, gift 8502",
                                                "#RoomItem# chest-1 gives gift 8502",
                                                "#Gift# The gift popup shows ",
                                                "#Social# DanceFloor starts with 2 avatars"}))
      << log.Dump();
  for (const char* fault : {"#RoomItem# Bad", "spawnPoint is NULL", "Fake server: room item chest-1 refused",
                            "_gift is NULL!", "actionDef is NULL", "is setup with a collider"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
