// The frostel level end to end: kvrt-client on the sample package and charts, offline on the fake
// server, on the simulated clock. The map takes the player to the cold level (1436) 24 s before its
// ice break, as the fake server's world clock has it ("fakeServerIceBreak"); the fake server places
// a nocturnal animal at spot 5 of the level's event group ("fakeServerNightAnimal"), which takes
// the second spot and shows the wolf of its fact. The howling stone plays once as the avatar
// arrives, a tap on the owl opens its first dialogue scene, a tap on the animal opens its fact and
// uses it ("riu"); at the break the cut-scene quakes the level, bursts phantoms and opens the
// entrance.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(FrostelLevelRun, TheNightAnimalTheOwlTheHowlAndTheIceBreakPlayTheirParts) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "20.0 press Map\n24.0 press MapItem_1436\n"
      "36.0 touch on 0 DialogueOwl\n36.1 touch up 0\n"
      "40.0 touch on 0 NightAnimalBody\n40.1 touch up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 70, log, {"fakeServerNightAnimal=1436:66596:5", "fakeServerIceBreak=1436:24"}),
            0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, {"Fake server: world clock 24 s before the ice break",
                                                "#IceCavern# entrance sealed",
                                                "#Room# LevelLoaded 1436",
                                                "Fake server: night animal night-1 of 66596 at spawn 5",
                                                "#RoomItem# night-1 shows fact 41001",
                                                // The first unwatched of its two scenes: the watched set
                                                // is the device's, and this process may have seen one.
                                                "#Dialogue# cutscene 4050",
                                                "#RoomItem# night-1 touched",
                                                "Fake server: night animal night-1 used",
                                                "#IceCavern# the ice breaks",
                                                "#IceCavern# cut-scene starts",
                                                "#Earthquake# Quake starts",
                                                "#IceCavern# phantom burst",
                                                "#Earthquake# Quake stops",
                                                "#IceCavern# cut-scene ends"}))
      << log.Dump();
  EXPECT_EQ(log.Count("#LevelSound# HowlStone plays WolfHowl"), 1u) << log.Dump();
  EXPECT_GE(log.Count("#IceCavern# phantom burst"), 3u) << log.Dump();
  for (const char* fault : {"#RoomItem# Bad", "spawnPoint is NULL", "Nocturnal Facs", "burst skipped", "has no receiver",
                            "Failed to find CalendarChartEnabling", "Fake server: the",
                            "needs an AudioSource"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
