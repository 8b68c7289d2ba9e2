// Conveyor sorting from the games window, end to end: kvrt-client on the sample package and
// charts, offline on the fake server, on the simulated clock. After the log-in the HUD's games
// button opens the games window and the play button of conveyor sorting ("36590") loads its
// level; the how-to-play screen's button begins the game. Fingers drag the spawned items off the
// top belt: two into the A bin finish wave 1 (3 gems for 2 matches at 1.5 and 15 for the three
// hearts left), then in wave 2 one into the A bin and three into the B bin, where each costs a
// heart on release; the third miss ends the game, whose 1 match pays 2 gems (1.5 rounded to the
// even 2), and the end screen shows 20.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ClientApp.h"
#include "engine/Log.h"
#include "net/connection/NetworkManager.h"
#include "shared/CoreStatics.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "support/client/SampleClient.h"
#include "support/TestRuntime.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

// Conveyor sorting's place in the games window list.
constexpr const char* kConveyorPlayButton = "btn_PlayGame 7";

size_t ConveyorLineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

// The camera shows 10 units over 1080 px around (960, 540): a spawned item rests on the top belt
// at (-5, 2.5) once it has landed (0.7 s after its spawn leaves room for the hit pauses), pixel
// (425, 810) is on it; the A bin at (-6, -3) is at pixel
// (312, 216), the B bin at (-2, -3) at (744, 216).
constexpr int kItemX = 425, kItemY = 810, kBinAx = 312, kBinBx = 744, kBinY = 216;

// One drag: finger `id` down on the item spawned at `spawn`, moved over a bin at pixel x `binX`,
// lifted 1.2 s after it went down.
std::string ConveyorDrag(double spawn, int id, int binX) {
  const std::string f = std::to_string(id);
  auto t = [](double s) { return std::to_string(s); };
  return t(spawn + 0.7) + " touch down " + f + " " + std::to_string(kItemX) + " " + std::to_string(kItemY) + "\n" +
         t(spawn + 0.8) + " touch move " + f + " " + std::to_string(binX) + " " + std::to_string(kBinY) + "\n" +
         t(spawn + 1.9) + " touch up " + f + "\n";
}

TEST(ConveyorSortingRun, TwoWavesFromTheGamesWindowToTheThirdMissAndTheEndScreen) {
  // Items spawn every 3 s from the start of a wave: wave 1 begins with the how-to-play button at
  // 26 s, wave 2 one second after the next-wave button at 38 s.
  std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n16.0 press Games\n18.0 press " +
      std::string(kConveyorPlayButton) + "\n26.0 press btn_HowToPlayClose\n";
  script += ConveyorDrag(29.0, 1, kBinAx);
  script += ConveyorDrag(32.0, 2, kBinAx);
  script += "38.0 press btn_NextWave\n";
  script += ConveyorDrag(42.0, 3, kBinAx);
  script += ConveyorDrag(45.0, 4, kBinBx);
  script += ConveyorDrag(48.0, 5, kBinBx);
  script += ConveyorDrag(51.0, 6, kBinBx);
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 60, log), 0);

  const Lines lines = log.Lines();
  const std::vector<std::string> road = {"#Games# Games window lists ",
                                         "#MiniGame# 36590 started",
                                         "#Sorting# How to play shown",
                                         "#Room# LevelLoaded 36591",
                                         "#Sorting# Wave 1 begins: goal 2",
                                         "#Sorting# Wave 1 finished: 2 matches, 3 hearts, 18 gems (bonus 15)",
                                         "#Sorting# Wave 2 begins: goal 5",
                                         "#Sorting# Game over in wave 2: 1 matches pay 2 gems, 20 in all",
                                         "#Sorting# End screen: 20 gems"};
  size_t at = 0;
  for (const std::string& step : road) {
    at = ConveyorLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  EXPECT_EQ(log.Count("#Sorting# Picked up ItemA"), 6u) << "every scripted finger lands on an item";
  const size_t from = ConveyorLineWith(lines, "#Games# Games window lists");
  for (size_t i = from; i < lines.size(); ++i)
    for (const char* fault : {"input script: no ", "DefID: 2880", "AssetBundle: ", "Fake server: no "})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

}  // namespace
