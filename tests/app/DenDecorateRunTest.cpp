// Decorating the own den end to end: kvrt-client on the sample package and charts, offline on the
// fake server, on the simulated clock. The player logs in and the HUD's den button joins the own
// den, where the fake server's den holds the chair, the table and the lamp in a row at z 5. The
// decorating window opens on the furniture drawer (the striped wallpaper, then the stool); once the
// decorating camera has settled over the table, the stool's tile puts the stool out where the ray through the screen centre meets the
// den: on the table's top (the stool may stack, the table may be stood on), not on the floor
// behind it. The placement box takes the stool's trigger box; the right rotate button turns it;
// the music drawer's tab sends the change, which the fake server keeps and echoes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(DenDecorateRun, AStoolPutOutOfTheDrawerStandsOnTheTableUnderTheScreenCentre) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "16.0 press Den\n22.0 press DenCustomize\n26.0 press btn_DenItem 2\n26.5 press btn_RotateItemR\n"
      "27.0 press btn_MenuDenMusic\n27.5 press btn_CustomizeClose\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 32, log, {"fakeServerDen=1101&1102&1103"}), 0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, {"#Den# Den state of 3 entries: 3 placed, 0 moved, 0 taken out",
                                                "#Den# Floor_Table (", "#Room# LevelLoaded 1440",
                                                "#Den# Den customiser asked for on the Furniture menu",
                                                "#Den# Floor_Stool put out of the drawer",
                                                ") stands at 0.00 1.00 4.96, touch layer 34324",
                                                "#Den# Placement box around Floor_Stool, 1.00 by 1.00 by 1.00",
                                                "#Den# Floor_Stool turned to 225",
                                                "#Den# Decorating drawer Music",
                                                "Fake server: den state of 1 items changed",
                                                "#Den# Den state of 1 entries: 0 placed, 1 moved, 0 taken out"}))
      << log.Dump();
  EXPECT_EQ(log.Count("#Den# Floor_Stool ("), 1u) << "the echo moves the stool, it builds no second one\n" << log.Dump();
  for (const char* fault : {"No valid position for spawning", "Invalid position for spawning", "No room in den: "})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
