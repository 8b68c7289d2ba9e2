// Flight and perches, end to end: kvrt-client on the sample package and charts, offline on the
// fake server, on the simulated clock, the player's animal a flying one ("117"). After the log-in
// the Meadow's pet store adopts a pup, which follows the avatar; the map's list takes the player
// to the Grove, where it arrives flying over the flight collision, the Meadow gate's flying icon
// appears over the gate, and the land button brings it down (the icon goes). The actions window's fly button takes it up again; a tap on the perch rocks'
// first perch flies it there, a tap on the second hops over to it; a tap on the ground takes it up
// again, and the land button brings it down, with the pup back beside it on pet node 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(ActorsRun, AFlyerTakesOffPerchesHopsAndLandsWithItsPet) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      // the pup from the Meadow's pet store
      "16.0 press Store_Pets/UI_Btn_EnterStore\n18.0 press Bramble\n19.0 press btn_Next\n"
      "20.5 press btn_Next\n22.5 press btn_Purchase\n"
      // to the Grove through the map's level list, where the flyer arrives in the air: down
      "29.0 press Map\n33.0 press MapItem_1448\n"
      "44.0 press Action\n45.5 press FlyLand\n"
      // up, onto the first perch, over to the second
      "51.0 press Action\n52.5 press FlyLand\n"
      "57.0 touch on 0 Perch_Attach01\n57.1 touch up 0\n"
      "62.0 touch on 0 Perch_Attach02\n62.1 touch up 0\n"
      // a held touch takes off again; the land button lands
      "66.0 touch down 0 960 300\n66.4 touch up 0\n"
      "71.0 press Action\n72.5 press FlyLand\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 82, log, {"fakeServerAnimal=117"}), 0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(
      log, {"Fake server: pet 1 in the primary slot",
            // in the Grove's air, with the Meadow gate's flying icon over the gate, then down
            "#Move# Flight transition up, over the flight collision", "#Gate# Flying icon LevelGateUI: 1446 at 0 4 -24",
            "#Gate# Flying icons removed", "Fake server: avatar flight 0",
            // take-off
            "#Move# Flight transition up, over the flight collision", "Fake server: avatar flight 1",
            // the perches
            "#Perch# Perch_Attach01: fly there", "#Move# Perched at -2 3 6",
            "#Perch# Perch_Attach02: hop from the perch", "#Move# Hopped to the perch at 2 3 6",
            // up again and down
            "#Move# Perch ends: taking off", "#Move# Flight transition up, over the flight collision",
            "#Move# Landed: the primary pet at pet node 0", "Fake server: avatar flight 0",
            "Fake server: user variable 20515 = "}))
      << log.Dump();
}

}  // namespace
