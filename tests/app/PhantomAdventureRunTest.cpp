// The phantom adventure from the games window, end to end: kvrt-client on the sample package and
// charts, offline on the fake server, on the simulated clock. The games window's play button of
// the adventure joins it; the fake server's start reply says no tree was harvested today. In the
// hub the player harvests its paint-seed tree (5 seeds), wins a battle against the first phantom
// with one well-timed tap, then fights the second and lets three taps run out: three strikes kill,
// and a second later the player is back in the hub with the counters cleared. The back key and
// "yes" leave for the Meadow.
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
#include "minigames/phantomadventure/BattleArena.h"
#include "minigames/phantomadventure/PhDDirectorFlag.h"
#include "minigames/phantomadventure/PhDEnemyPhantom.h"
#include "minigames/phantomadventure/PhDGame.h"
#include "minigames/phantomadventure/PhDPaintSeedTree.h"
#include "minigames/phantomadventure/PhDPresentation.h"
#include "net/connection/NetworkManager.h"
#include "shared/CoreStatics.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "support/client/SampleClient.h"
#include "support/TestRuntime.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "world/TravelingSalesman.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

// The adventure's play button in the games window (the list's third game).
constexpr const char* kPhantomAdventureButton = "btn_PlayGame 4";

size_t PhantomLineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

// The scene's classes register themselves from objects that no code of this executable names;
// naming their member tables links them in, as the program's whole-archive link does.
void LinkPhantomAdventureScene() {
  using namespace MiniGames::PhD;
  for (const Engine::MemberTable* members :
       {&PhDGame::StaticMembers(), &PhDUI::StaticMembers(), &PhDDirectorFlag::StaticMembers(),
        &BattleArena::StaticMembers(), &TimingBasedTapUI::StaticMembers(), &PhDEnemyPhantom::StaticMembers(),
        &PhDPaintSeedTree::StaticMembers(), &TravelingSalesman::StaticMembers()})
    ASSERT_NE(members, nullptr);
}

TEST(PhantomAdventureRun, FromTheHubThroughOneBattleWonOneDeathAndTheRespawn) {
  LinkPhantomAdventureScene();
  std::ostringstream script;
  script << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
                           "16.0 press Games\n18.0 press " << kPhantomAdventureButton << "\n"
                           "28.0 press PaintSeedTree\n"
                           "30.0 press AttackPrompt\n"
                           "34.5 press TapButton\n"
                           "37.0 press AttackPrompt\n"
                           "62.0 key down escape\n62.1 key up escape\n63.5 press btn_yes\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 75, log), 0);

  const Lines lines = log.Lines();
  const std::vector<std::string> road = {"#Games# Games window lists ",
                                         "Fake server: phantom adventure started with 0 paint seeds",
                                         "#MiniGame# 52021 started",
                                         "#PhD# Level 1454 ready",
                                         "#PhD# Battle against PhantomA with 5 paint seeds",
                                         "#PhD# Battle won against PhantomA, kill count 1",
                                         "Fake server: phantom battle spent 1 paint seeds for 27 phantom coins",
                                         "#PhD# Battle against PhantomB with 4 paint seeds",
                                         "#PhD# The player died with 3 strikes and 1 kills",
                                         "#PhD# Respawn in the hub",
                                         "#PhD# Loading level 1454 after a death",
                                         "Fake server: phantom adventure reset after a death",
                                         "#PhD# Level 1454 ready",
                                         "#MiniGame# 52021 exits after ",
                                         "#Room# LevelLoaded 1446"};
  size_t at = 0;
  for (const std::string& step : road) {
    at = PhantomLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  EXPECT_EQ(log.Count("#PhD# Battle won against "), 1u);
  EXPECT_EQ(log.Count("#PhD# The player died"), 1u);
  const size_t from = PhantomLineWith(lines, "#Games# Games window lists");
  const size_t to = PhantomLineWith(lines, "#Room# LevelLoaded 1446", from);
  for (size_t i = from; i < to; ++i)
    for (const char* fault : {"PhD: ", "Fake server: no ", "input script: no "})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

}  // namespace
