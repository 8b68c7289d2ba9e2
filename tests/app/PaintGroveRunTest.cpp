// The seasonal paint grove end to end: kvrt-client on the sample package and charts, offline on
// the fake server, on the simulated clock. The map's entry takes the player to the grove, whose
// paint-seed tree asks whether it is ripe ("rpta") and hangs its seeds; a tap harvests it
// ("rptu"), showing the currency gift of the tree's paint seeds, which the fake server adds; a
// second tap finds it unripe and only shows the popup. The star collectible beside it reports its
// achievement progress ("qpr") once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(PaintGroveRun, TheTreeIsHarvestedOnceAndTheStarReportsItsProgress) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "18.0 press Map\n22.0 press MapItem_1468\n"
      "36.0 touch on 0 PaintTree\n36.1 touch up 0\n"
      "39.0 touch on 0 StarCollectible\n39.1 touch up 0\n"
      "42.0 touch on 0 PaintTree\n42.1 touch up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 48, log, {"fakeServerClone=&"}), 0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, {"#Room# LoadLevel 1468",
                                                "#PaintTree# 1468 starts with 3 seeds, ripe",
                                                "Fake server: paint-seed tree of 1468 is ripe",
                                                "#PaintTree# 1468 is ripe",
                                                "#PaintTree# 1468 harvested for 25 paint seeds",
                                                "#Gifts# Currency toast: 25 paint seeds",
                                                "Fake server: paint-seed tree of 1468 harvested, 25 paint seeds",
                                                "#XPTouchable# StarCollectible collected for achievement 71110",
                                                "#PaintTree# 1468 is not ripe"}))
      << log.Dump();
  EXPECT_EQ(log.Count("#PaintTree# 1468 harvested for "), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#XPTouchable# StarCollectible collected"), 1u) << log.Dump();
  for (const char* fault : {"refused: not ripe", "LevelPaintSeedTree: the seed template", "handler binding stopped",
                            "Undefined DefID"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
