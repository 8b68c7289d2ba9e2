// The checkers duel from the games window, end to end: kvrt-client on the sample package and
// charts, offline on the fake server, on the simulated clock. The games window's play button of
// the checkers duel hosts it; the fake server's clone takes it up, the duel's level loads and the
// clone's look arrives, the how-to-play card closes by itself and the player, moving first, plays
// twelve moves by tapping the board through the game camera (a board of one-unit cells seen
// straight from above, 108 pixels a unit, its centre at the screen's). The clone answers each
// with its own move (its first jump, else its first step, in board order), and its last jump
// leaves the player without a piece: the clone's "gameover" ends the duel as a loss.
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

// The checkers duel's play button in the games window.
constexpr int kCheckersButton = 12;

struct BoardTap {
  double at;
  int x, y;
};

// The player's moves: the piece's cell, then the cell it steps to (row, column in the comment).
const std::vector<BoardTap> kMoves = {
    {40.0, 1014, 378},  // (2,2)
    {40.3, 1122, 486},  // (3,2)
    {47.3, 1122, 270},  // (1,2)
    {47.6, 1014, 378},  // (2,2)
    {54.6, 1014, 162},  // (0,2)
    {54.9, 1122, 270},  // (1,2)
    {61.9, 798, 378},  // (2,1)
    {62.2, 906, 486},  // (3,1)
    {69.2, 1122, 486},  // (3,2)
    {69.5, 1230, 594},  // (4,3)
    {76.5, 1230, 378},  // (2,3)
    {76.8, 1338, 486},  // (3,3)
    {83.8, 1230, 162},  // (0,3)
    {84.1, 1122, 270},  // (1,2)
    {91.1, 798, 162},  // (0,1)
    {91.4, 906, 270},  // (1,1)
    {99.6, 1338, 270},  // (1,3)
    {99.9, 1230, 378},  // (2,3)
    {108.1, 1338, 486},  // (3,3)
    {108.4, 1230, 594},  // (4,3)
    {116.6, 582, 378},  // (2,0)
    {116.9, 690, 486},  // (3,0)
    {125.1, 582, 162},  // (0,0)
    {125.4, 690, 270},  // (1,0)
};

size_t CheckersLineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(CheckersRun, AHostedDuelIsTakenUpByTheCloneAndPlayedToItsGameOver) {
  std::ostringstream script;
  script << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
            "16.0 press Games\n18.0 press btn_PlayGame " << kCheckersButton << "\n30.0 mouse present\n";
  for (const BoardTap& tap : kMoves)
    script << tap.at - 0.05 << " mouse at " << tap.x << " " << tap.y << "\n"
           << tap.at << " mouse down 0\n" << tap.at + 0.1 << " mouse up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 140, log), 0);

  const Lines lines = log.Lines();
  // The road, in order: the window lists the duel, the clone takes the hosted game, the level
  // loads and the duel starts, both avatars stand (the clone's from its look), both sides move,
  // and the clone's last jump ends the game.
  const std::vector<std::string> road = {"#Games# Games window lists",
                                         "Fake server: the clone takes up the hosted duel 91500",
                                         "Fake server: duel 91500 of tester and the clone",
                                         "#MiniGame# 91500 started",
                                         "#Room# LevelLoaded 91501",
                                         "#Actor# (Avatar_UI) Wolf shows",
                                         "#Actor# (Avatar_UI) Wolf shows",
                                         "#Checkers# my move 2,2 to 3,2",
                                         "#Checkers# opponent's move 5,0 to 4,0",
                                         "#Checkers# my move 1,2 to 2,2",
                                         "#Checkers# my move 0,0 to 1,0",
                                         "#Checkers# opponent's move 0,1 to 2,0 over 1,0",
                                         "Fake server: the clone wins the checkers duel",
                                         "#Checkers# game over, winner 1, 50 gems"};
  size_t at = 0;
  for (const std::string& step : road) {
    at = CheckersLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  const size_t listed = CheckersLineWith(lines, "#Games# Games window lists");
  EXPECT_NE(lines[listed].message.find(" 91500"), std::string::npos) << lines[listed].message;
  // Every one of the twelve moves was played and answered, and no leg was refused on either side.
  EXPECT_EQ(log.Count("#Checkers# my move "), 12u) << log.Dump();
  EXPECT_EQ(log.Count("#Checkers# opponent's move "), 16u) << log.Dump();
  for (const Engine::RecordingLogSink::Line& line : lines)
    for (const char* fault : {"Checkers dropped", "checkers dropped an illegal move", "Fake server: no ",
                              "input script: no ", "inAvatar is NULL", "Unabled to create Actor"})
      EXPECT_EQ(line.message.find(fault), std::string::npos) << line.message;
}

// The same duel hosted from the own den with the clone set to give up after the player's second
// turn: the clone answers the first move only, its "gameover" names the player the winner, the win
// pays the duel's achievement and counts the play ("zs" of the def's count variable), and leaving
// ("rjp") takes the player back to the den, not to the world room joined before it.
TEST(CheckersRun, AConcededDuelHostedFromTheDenIsWonAndLeavesForTheDen) {
  std::ostringstream script;
  script << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
            "16.0 press Den\n30.0 press Games\n32.0 press btn_PlayGame " << kCheckersButton << "\n44.0 mouse present\n";
  for (size_t i = 0; i < 4; ++i)
    script << kMoves[i].at + 13.95 << " mouse at " << kMoves[i].x << " " << kMoves[i].y << "\n"
           << kMoves[i].at + 14 << " mouse down 0\n" << kMoves[i].at + 14.1 << " mouse up 0\n";
  script << "72.0 key down escape\n72.1 key up escape\n73.5 press btn_yes\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 95, log, {"fakeServerCheckersConcede=2:20"}), 0);
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, {"#Room# LevelLoaded 1440",
                                                "Fake server: the clone takes up the hosted duel 91500",
                                                "#Room# LevelLoaded 91501",
                                                "#Checkers# my move 2,2 to 3,2",
                                                "#Checkers# opponent's move 5,0 to 4,0",
                                                "#Checkers# my move 1,2 to 2,2",
                                                "Fake server: the clone gives up the checkers duel after 2 turns",
                                                "#Checkers# game over, winner 0, ",
                                                "#MiniGame# 91500 exits after ",
                                                "#Room# LevelLoaded 1440"}));
  EXPECT_EQ(log.Count("#Checkers# opponent's move "), 1u) << log.Dump();
  EXPECT_EQ(log.Count("Fake server: achievement progress of 45200&45199 raised by 1 for 91500"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("Fake server: user variable 91503 = "), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#Room# LevelLoaded 1446"), 1u) << "the world room only before the den\n" << log.Dump();
  for (const char* fault : {"Checkers dropped", "checkers dropped an illegal move", "input script: no ",
                            "Fake server: malformed", "the checkers concession"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// Before its seconds have passed, the concession leaves the clone playing as before.
TEST(CheckersRun, TheConcessionWaitsForItsSeconds) {
  std::ostringstream script;
  script << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
            "16.0 press Games\n18.0 press btn_PlayGame " << kCheckersButton << "\n30.0 mouse present\n";
  for (size_t i = 0; i < 4; ++i)
    script << kMoves[i].at - 0.05 << " mouse at " << kMoves[i].x << " " << kMoves[i].y << "\n"
           << kMoves[i].at << " mouse down 0\n" << kMoves[i].at + 0.1 << " mouse up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 58, log, {"fakeServerCheckersConcede=2:500"}), 0);
  EXPECT_EQ(log.Count("#Checkers# opponent's move "), 2u) << log.Dump();
  EXPECT_EQ(log.Count("Fake server: the clone gives up"), 0u) << log.Dump();
}

}  // namespace
