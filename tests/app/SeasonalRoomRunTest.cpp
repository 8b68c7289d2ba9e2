// The seasonal room end to end: kvrt-client on the sample package and charts, offline on the fake
// server, on the simulated clock. The airdrop manager asks for the current drop on the first world
// level; the map takes the player to the seasonal room (1466), where the fake server places its
// chest ("ric") and the room's handler lands the known drop's crate at the spot the drop id picks.
// A tap on the chest asks to use it ("riu"); a tap on the crate opens it and a second later claims
// the drop ("ari" with the drop id and the room), whose success clears the crate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(SeasonalRoomRun, TheChestAndTheAirdropAnswerTheirTaps) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "20.0 press Map\n24.0 press MapItem_1466\n"
      "36.0 touch on 0 ChestLid\n36.1 touch up 0\n"
      "40.0 press btn_ok\n"
      "42.0 touch on 0 CrateBox\n42.1 touch up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 50, log,
                                         {"fakeServerRoomChest=71207:701:1466", "fakeServerAirdrop=1466:703"}),
            0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, {"Fake server: airdrop 4242 of 703 in room 1466",
                                                "#Airdrop# drop 4242 of item 703 in room 1466",
                                                "#Room# LevelLoaded 1466",
                                                "Fake server: room chest chest-1 of 71207 spawned",
                                                "#RoomItem# chest-1 touched",
                                                "Fake server: room item chest-1 used",
                                                "#Airdrop# crate of drop 4242 opened",
                                                "Fake server: airdrop 4242 redeemed in room 1466",
                                                "#Airdrop# drop 4242 redeemed",
                                                "#Airdrop# crate cleared"}))
      << log.Dump();
  // On the room's load, in either order with the chest: drop 4242 of three spots lands at the third.
  EXPECT_EQ(log.Count("#Airdrop# crate of drop 4242 at Spot_Pond, landed"), 1u) << log.Dump();
  for (const char* fault : {"#RoomItem# Bad", "spawnPoint is NULL", "refused", "no drop spots", "no item def"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
