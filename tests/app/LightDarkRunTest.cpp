// The light-versus-dark event room end to end: kvrt-client on the sample package and charts,
// offline on the fake server, on the simulated clock. The Meadow's sign takes the player to the
// event room ("1456"), where the fake server ("fakeServerLightDark") pushes the event's progress
// (60 %, 300 light to 299 dark points), the turret game's Ready state and a round result of 5 to
// 2: the light group shows with the light side the winner, the two lower progress toggles fire,
// the turret's crystals turn green and it fires a light beam. The room's sign leads back.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(LightDarkRun, TheEventRoomShowsTheLeadingSideTheReadyCrystalsAndTheBeam) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "16.0 press btn_LightDark\n"
      "34.0 press btn_BackToMeadowFromEvent\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 44, log, {"fakeServerLightDark=1456"}), 0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(
      log, {"#Room# LevelLoaded 1446", "#Room# LevelLoaded 1456",
            "Fake server: light-versus-dark progress 60, light 300, dark 299; the turret game is Ready",
            "#LvD# Progress 0.6, light 300, dark 299: groupLightWinning shows, the winner is Lightside",
            "#LvD# Turret: 3 crystals turn green", "LightRay Turrent Event : Ready",
            "Fake server: light-versus-dark round result, light 5, dark 2",
            "#LvD# Turret fires a Lightside beam for 4 s", "#Room# LevelLoaded 1446"}))
      << log.Dump();
  EXPECT_EQ(log.Count("Fake server: light-versus-dark progress"), 1u) << "pushed in the event room only\n"
                                                                       << log.Dump();
  for (const char* fault : {"LightRay Turrent Event : Disabled", "Unable to find Localization defID: 8432", "is NULL"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
