// A co-op game from the games window, end to end: kvrt-client on the sample package and charts,
// offline on the fake server, on the simulated clock. After the log-in the HUD's games button
// opens the games window; the play button of its second game (the dragon dungeon "87259") joins
// the game, whose level loads; the fake server runs the dungeon for the player alone from "dr"
// through the class choice, the room, one battle and its round to the victory; the back key and
// "yes" take the player back to the Meadow.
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

size_t CoopLineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(CoopRun, TheDungeonFromTheGamesWindowRunsToTheVictoryAndBackToTheMeadow) {
  std::ostringstream script;
  script << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
                           "16.0 press Games\n18.0 press btn_PlayGame 2\n"
                           "48.0 key down escape\n48.1 key up escape\n49.5 press btn_yes\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 60, log), 0);

  const Lines lines = log.Lines();
  // The road, in order: the window lists both games, the dungeon's level loads and its game
  // starts, the fake server's run drives the phases to the victory, and the player is back.
  const std::vector<std::string> road = {"#Games# Games window lists 46100 87259",
                                         "#MiniGame# 87259 started",
                                         "#Room# LevelLoaded 87260",
                                         "!P State Enter: SelectClass",
                                         "Fake server: dungeon run for tester",
                                         "!P State Enter: SelectNode",
                                         "!P State Enter: NewEncounter",
                                         "!P State Enter: SelectAction",
                                         "!P State Enter: PlayerActions",
                                         "!P State Enter: EnemyActions",
                                         "!P State Enter: SelectAction",
                                         "!P State Enter: PlayerActions",
                                         "Fake server: dungeon run ended in victory",
                                         "#MiniGame# 87259 exits after ",
                                         "#Room# LevelLoaded 1446"};
  size_t at = 0;
  for (const std::string& step : road) {
    at = CoopLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  EXPECT_EQ(log.Count("Fake server: dungeon run for "), 1u);
  // Nothing from the games window to the return logs a fault of the game: every scripted payload
  // reads, every actor of the dungeon is made, every scripted press finds its button.
  const size_t from = CoopLineWith(lines, "#Games# Games window lists");
  const size_t to = CoopLineWith(lines, "#Room# LevelLoaded 1446", from);
  for (size_t i = from; i < to; ++i)
    for (const char* fault : {"Dragon dungeon", "Unabled to create Actor", "Fake server: no ", "input script: no "})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

}  // namespace
