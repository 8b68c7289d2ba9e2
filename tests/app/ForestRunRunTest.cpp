// The forest run from the games window, end to end: kvrt-client on the sample package and charts,
// offline on the fake server, on the simulated clock. The games window's play button of the
// forest run loads its level; not networked, the run lays out seed 1 on the sample forest (a flat
// terrain 4 m up with three trees, a trail of walkable ground from the spawn northwards, a jar and
// three chest points), loads its maze data from the maze's own bundle, counts down 5 s and starts
// its clock. Taps ahead of the avatar walk it north along the trail; every objective it passes
// within the pickup distance is taken and, the run not being networked, delivered at once. The
// back key and "yes" take the player back to the Meadow.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

// The forest run's play button in the games window.
constexpr int kForestRunButton = 11;

size_t ForestLineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(ForestRunRun, TheRunFromTheGamesWindowLaysOutSeedOneAndTheWalkCollectsItsFireflies) {
  std::ostringstream script;
  script << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
            "16.0 press Games\n18.0 press btn_PlayGame " << kForestRunButton << "\n";
  // Each tap at (960, 600) walks the avatar about 10 m north along the trail.
  for (int i = 0; i < 6; ++i) script << (34 + 3 * i) << ".0 touch down 0 960 600\n" << (34 + 3 * i) << ".1 touch up 0\n";
  script << "56.0 key down escape\n56.1 key up escape\n57.5 press btn_yes\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 66, log), 0);

  const Lines lines = log.Lines();
  // The road, in order: the window lists the run, its level loads with the maze data of its own
  // bundle, the layout of seed 1 is placed and the player recorded, the countdown ends, the walk
  // takes the fireflies by the trail (each delivered at once: the run is not networked), and the
  // player is back in the Meadow.
  const std::vector<std::string> road = {"#Games# Games window lists",
                                         "#MazeRunner# window opened",
                                         "#MiniGame# 40910 started",
                                         "Seed: 1",
                                         "#MazeRunner# Generated 6 objectives, 2 chests, 1 deposits, 0 interactables",
                                         "#MazeRunner# window log: tester joined the run",
                                         "#Room# LevelLoaded 40912",
                                         "#MazeRunner# The run has started",
                                         "#Move# Tap walks to",
                                         "#MazeRunner# window log: tester delivered 1 firefly",
                                         "#MiniGame# 40910 exits after ",
                                         "#Room# LevelLoaded 1446"};
  size_t at = 0;
  for (const std::string& step : road) {
    at = ForestLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  const size_t listed = ForestLineWith(lines, "#Games# Games window lists");
  EXPECT_NE(lines[listed].message.find(" 40910"), std::string::npos) << lines[listed].message;
  // Five of the six lie well within the pickup distance of the walk; the sixth lies at its edge
  // (off the trail's northern half), so whether the walk along its sampled ground points takes it
  // depends on the frame in which it turns.
  const size_t delivered = log.Count("#MazeRunner# window log: tester delivered 1 firefly");
  EXPECT_GE(delivered, 5u) << log.Dump();
  EXPECT_LE(delivered, 6u) << log.Dump();
  // Nothing from the games window to the return logs a fault of the run: the maze data and every
  // template arrive, every record is placed, no message goes out.
  const size_t from = listed;
  const size_t to = ForestLineWith(lines, "#Room# LevelLoaded 1446", from);
  for (size_t i = from; i < to; ++i)
    for (const char* fault : {"runData is NULL", "Not enough chest spawn points", "SpawnObjective Bad Index",
                              "Forest run placement", "Unabled to create Actor", "Fake server: no ", "input script: no ",
                              "HandleCollect - NULL", "AssetBundle: "})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

}  // namespace
