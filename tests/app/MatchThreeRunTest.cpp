// The match-three battle from the games window, end to end: kvrt-client on the sample package
// and charts, offline on the fake server, on the simulated clock. After the log-in the HUD's games
// button opens the games window and the game's play button loads its scene; the level selection
// starts level 1, whose lone phantom falls to one scripted drag of three reds (a win paying its
// gems), the result's green button goes back to the selection, level 2's heavy hitter wins after
// one chain of greens, and the retry alert's green button starts a random level.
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
#include "minigames/matchthree/Match3GameManager.h"
#include "net/connection/NetworkManager.h"
#include "shared/CoreStatics.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "support/client/SampleClient.h"
#include "support/TestRuntime.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "world/sprites/SpriteMaskable.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

// The match-three game's play button in the games window.
constexpr const char* kMatchThreeButton = "btn_PlayGame 3";

size_t Match3LineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

// A drag over the cells' tiles, finger 1, a step every 0.2 s from `at`.
std::string Drag(double at, const std::vector<std::string>& tiles) {
  std::string script;
  for (size_t i = 0; i < tiles.size(); ++i)
    script += std::to_string(at + 0.2 * static_cast<double>(i)) + (i ? " touch onto 1 " : " touch on 1 ") + tiles[i] + "\n";
  script += std::to_string(at + 0.2 * static_cast<double>(tiles.size())) + " touch up 1\n";
  return script;
}

TEST(MatchThreeRun, LevelOneIsWonLevelTwoIsLostAndTheRetryStartsARandomLevel) {
  // The scene's types register from the client library's objects; naming the game manager keeps
  // them in this program (the installed client links the whole library).
  ASSERT_EQ(MiniGames::Match3::Match3GameManager::StaticMembers().typeName(), "MiniGames.Match3.Match3GameManager");
  ASSERT_EQ(SpriteMaskable::StaticMembers().typeName(), "SpriteMaskable");
  std::ostringstream script;
  script << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
                           "16.0 press Games\n18.0 press " << kMatchThreeButton << "\n"
                        << "26.0 press btn_Level 1\n" << Drag(29.0, {"Tile_0_0", "Tile_1_0", "Tile_2_0"})
                        << "40.0 press btn_Green\n41.0 press btn_Level 2\n"
                        << Drag(44.0, {"Tile_5_0", "Tile_6_0", "Tile_7_0"}) << "58.0 press btn_Green\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 62, log), 0);

  const Lines lines = log.Lines();
  const std::vector<std::string> road = {"#MiniGame# 87330 started",
                                         "#Match3# avatar ready",
                                         "#Match3# UI ShowDifficultyScreen",
                                         "#Match3# level 1 started on layout Reds below",
                                         "#Match3# wave 1 of 1 phantoms",
                                         "#Match3# chain of 3 released",
                                         "#Match3# Basic Attack of 3 tiles",
                                         "#Match3# UI ShowGemFlashup +50",
                                         "#Match3# level 1 won with 50 gems",
                                         "#Match3# UI ShowDifficultyScreen",
                                         "#Match3# level 2 started on layout Greens below",
                                         "#Match3# chain of 3 released",
                                         "#Match3# UI ShowHealthFlashUp -250 sound",
                                         "#Match3# UI SetPlayerHealth 0.00",
                                         "#Match3# level 2 lost",
                                         "#Match3# level "};
  size_t at = Match3LineWith(lines, "#Games# Games window lists");
  ASSERT_LT(at, lines.size()) << log.Dump();
  EXPECT_NE(lines[at].message.find(" 87330"), std::string::npos) << lines[at].message;
  for (const std::string& step : road) {
    at = Match3LineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  EXPECT_NE(lines[at - 1].message.find(" started on layout "), std::string::npos)
      << "the retry starts a level: " << lines[at - 1].message;
  const size_t from = Match3LineWith(lines, "#MiniGame# 87330 started");
  for (size_t i = from; i < lines.size(); ++i)
    for (const char* fault : {"Invalid Match3", "Invalid Board Layout", "input script: no ", "Unabled to create Actor"})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

}  // namespace
