// The treasure grid from the games window, end to end: kvrt-client on the sample package and
// charts, offline on the fake server, on the simulated clock. The games window's play button of
// the treasure grid loads its level; the easy difficulty asks for the 7 × 7 puzzle of the fake
// server; three fingers on phantom boxes take the three keys and the server says "ook"; the
// question's "yes" continues with three new keys; the gem box and the chest box solve the puzzle
// ("gf"); the keys turn into gems, the chest is presented and tapped, "aco" opens the summary, and
// its gems go to the balance. The back key and "yes" take the player back to the Meadow.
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
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/client/SampleClient.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

// The treasure grid's play button in the games window (the third game of the list).
constexpr int kTreasureGridButton = 5;

size_t TreasureLineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(TreasureGridRun, APuzzleFromTheGamesWindowRunsOutOfKeysContinuesAndIsSolved) {
  std::ostringstream script;
  const std::string play = std::to_string(kTreasureGridButton);
  // Fingers on boxes, in pixels of the 1920 × 1080 screen: the board camera looks straight down
  // on the 10-unit board with a half height of 7 units, so box (i, j) shows at
  // (960 + 77.14 x, 540 + 77.14 z) for its centre (x, z) = (−5 + (i + 0.5) × 10/7, likewise j).
  // The found chest stands above box (1, 1).
  script << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
                           "16.0 press Games\n18.0 press btn_PlayGame " + play + "\n"
                           "26.0 press btn_Easy\n"
                           "27.0 touch down 1 849.8 209.4\n27.2 touch up 1\n"
                           "28.0 touch down 1 960.0 209.4\n28.2 touch up 1\n"
                           "29.0 touch down 1 1070.2 209.4\n29.2 touch up 1\n"
                           "34.0 press btn_yes\n"
                           "35.0 touch down 1 629.4 209.4\n35.2 touch up 1\n"
                           "36.0 touch down 1 739.6 319.6\n36.2 touch up 1\n"
                           "44.0 touch down 1 739.6 319.6\n44.2 touch up 1\n"
                           "47.0 press btn_Continue\n"
                           "49.0 key down escape\n49.1 key up escape\n50.5 press btn_yes\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 58, log), 0);

  const Lines lines = log.Lines();
  // The road, in order.
  const std::vector<std::string> road = {"#Games# Games window lists",
                                         "#TreasureGrid# 88100 started with 3 difficulties",
                                         "#MiniGame# 88100 started",
                                         "Fake server: treasure grid 7x7 puzzle started",
                                         "#TreasureGrid# puzzle 7x7 of difficulty 0 started",
                                         "#TreasureGrid# key 3 stolen, 2 left",
                                         "#TreasureGrid# key 2 stolen, 1 left",
                                         "#TreasureGrid# key 1 stolen, 0 left",
                                         "Fake server: treasure grid out of keys",
                                         "#TreasureGrid# out of keys",
                                         "#TreasureGrid# out of keys answered continue",
                                         "Fake server: treasure grid continues with new keys",
                                         "Fake server: treasure grid solved",
                                         "#TreasureGrid# puzzle finished, solved",
                                         // 5 from the gem box, 3 keys of 10, 25 from the chest; not a member.
                                         "#TreasureGrid# summary: 60 gems x1, 0 items",
                                         "#MiniGame# 88100 exits after ",
                                         "#Room# LevelLoaded 1446",
                                         "gems 10060"};
  size_t at = 0;
  for (const std::string& step : road) {
    at = TreasureLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  const size_t listed = TreasureLineWith(lines, "#Games# Games window lists");
  EXPECT_NE(lines[listed].message.find(" 88100"), std::string::npos) << lines[listed].message;
  // Nothing from the games window to the return logs a fault of the game: every reply reads,
  // every scripted finger and press finds its box or button.
  const size_t from = TreasureLineWith(lines, "#Games# Games window lists");
  const size_t to = TreasureLineWith(lines, "#Room# LevelLoaded 1446", from);
  for (size_t i = from; i < to; ++i)
    for (const char* fault : {"Treasure grid", "TreasureHuntsGame Error", "Fake server: treasure grid \"",
                              "Fake server: no ", "input script: no ", "Tried to "})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

}  // namespace
