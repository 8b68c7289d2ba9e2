// The gesture battle from the games window, end to end: kvrt-client on the sample package and
// charts, offline on the fake server, on the simulated clock. After the log-in the games window's
// play button of the gesture battle loads its level; the title screen's Easy button starts a run,
// the how-to-play popup and each level's story page are closed by their buttons, and one scripted
// finger draws each level's gesture (a dash, a bar, a vee, a caret, a circle). The strokes are
// classified on the thread pool and come back in a later frame; each defeats its level's phantom,
// the level's gems are paid, and after the fifth level the run is won: the next difficulty and the
// prize bit are stored, both missions hear of it and the final page shows. Its quit button takes
// the player back to the Meadow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ClientApp.h"
#include "engine/Log.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/client/SampleClient.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

// The gesture battle's play button in the games window (the third game of the list).
constexpr int kGestureBattleButton = 6;

size_t GestureLineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

// One finger through the corners (screen pixels, y up), down at `start`, a move every 0.05 s.
std::string Stroke(double start, const std::vector<std::pair<double, double>>& corners, int steps) {
  std::ostringstream out;
  out << start << " touch down 1 " << corners[0].first << " " << corners[0].second << "\n";
  double at = start;
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    for (int k = 1; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      at += 0.05;
      out << at << " touch move 1 " << corners[i].first + t * (corners[i + 1].first - corners[i].first) << " "
          << corners[i].second + t * (corners[i + 1].second - corners[i].second) << "\n";
    }
  out << at + 0.05 << " touch up 1\n";
  return out.str();
}

std::string CircleStroke(double start) {
  std::vector<std::pair<double, double>> ring;
  for (int i = 0; i <= 16; ++i)
    ring.emplace_back(960 + 150 * std::cos(6.2831853 * i / 16), 540 + 150 * std::sin(6.2831853 * i / 16));
  return Stroke(start, ring, 1);
}

TEST(GestureBattleRun, TheGamesWindowLaunchesTheBattleWhichScriptedStrokesWinOnEasyThroughAllLevels) {
  std::ostringstream script;
  {
    std::ostringstream& out = script;
    out << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
           "16.0 press Games\n18.0 press btn_PlayGame "
        << kGestureBattleButton << "\n";
    out << "26.0 press btn_DifficultyEasy\n27.0 press btn_closeHowToPlay\n28.0 press btn_closeStoryMode\n";
    out << Stroke(32.0, {{760, 540}, {1160, 540}}, 8);                 // level 1: "-"
    out << "36.0 press btn_closeStoryMode\n";
    out << Stroke(40.0, {{960, 740}, {960, 340}}, 8);                  // level 2: "|"
    out << "44.0 press btn_closeStoryMode\n";
    out << Stroke(48.0, {{800, 700}, {960, 400}, {1120, 700}}, 5);     // level 3: "v"
    out << "52.0 press btn_closeStoryMode\n";
    out << Stroke(56.0, {{800, 400}, {960, 700}, {1120, 400}}, 5);     // level 4: "^"
    out << "60.0 press btn_closeStoryMode\n";
    out << CircleStroke(64.0);                                          // level 5: "0"
    out << "70.0 press btn_popWin_quit\n";
  }
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 80, log), 0);

  const Lines lines = log.Lines();
  const std::vector<std::string> road = {" 36400",  // the games window lists the battle
                                         "#MiniGame# 36400 started",
                                         "#GestureBattle# Title screen: Medium locked, Hard locked, Expert locked",
                                         "#GestureBattle# Run on Easy from level 1",
                                         "#GestureBattle# How to play shown",
                                         "#GestureBattle# Story page 0 (score 0, gems 0)",
                                         "#GestureBattle# Level 1 plays",
                                         "#GestureBattle# Gesture Horizontal",
                                         "#GestureBattle# 1 phantom(s) defeated by Horizontal",
                                         "#GestureBattle# Level gems 10",
                                         "#GestureBattle# Story page 1 (score 1000, gems 10)",
                                         "#GestureBattle# Level 2 plays",
                                         "#GestureBattle# 1 phantom(s) defeated by Vertical",
                                         "#GestureBattle# Story page 2 (score 2000, gems 20)",
                                         "#GestureBattle# 1 phantom(s) defeated by ArrowDown",
                                         "#GestureBattle# Story page 3 (score 3000, gems 30)",
                                         "#GestureBattle# 1 phantom(s) defeated by ArrowUp",
                                         "#GestureBattle# Story page 4 (score 4000, gems 40)",
                                         "#GestureBattle# Level 5 plays",
                                         "#GestureBattle# 1 phantom(s) defeated by Cirlce",
                                         "#GestureBattle# Level gems 10",
                                         "#GestureBattle# Run won on Easy at level 5: score 5000, gems 50",
                                         "#GestureBattle# Story page 5 (score 5000, gems 50)",
                                         "#MiniGame# 36400 exits after ",
                                         "#Room# LevelLoaded 1446"};
  size_t at = GestureLineWith(lines, "#Games# Games window lists");
  ASSERT_LT(at, lines.size()) << log.Dump();
  for (const std::string& step : road) {
    at = GestureLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  // Every stroke was classified and hit: no stroke went to a phantom it did not match.
  EXPECT_EQ(log.Count("#GestureBattle# Gesture "), 5u) << log.Dump();
  EXPECT_EQ(log.Count("#GestureBattle# Level gems 10"), 5u);
  const size_t from = GestureLineWith(lines, "#MiniGame# 36400 started");
  const size_t to = GestureLineWith(lines, "#MiniGame# 36400 exits after ", from);
  for (size_t i = from; i < to; ++i)
    for (const char* fault : {"configuration error", "no phantom template", "invalid mission", "input script: no "})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

}  // namespace
