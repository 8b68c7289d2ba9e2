// The balloon duel from the games window, end to end: kvrt-client on the sample package and
// charts, offline on the fake server, on the simulated clock. The games window's play button of
// the balloon duel hosts it; the fake server's clone takes it up, the duel's level loads, the
// players are named by "init" (the player yellow in slot 0, the clone purple in slot 1) and both
// avatars stand; the how-to-play screen closes by itself, the server's seed starts the round,
// and through its 60 s the clone pops one of its balloons every 5 s while the player clicks the
// screen's centre twice a second, where the balloons of the middle column rise through (the
// camera looks along +z at the spawn points' plane). The player's "gameover" at the end of the
// round is answered with the winner, and the results show the server's totals.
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

// The balloon duel's play button in the games window.
constexpr int kBalloonPopButton = 13;

size_t BalloonLineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(BalloonPopRun, AHostedDuelIsTakenUpByTheCloneAndPlayedToItsResults) {
  std::ostringstream script;
  script << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
            "16.0 press Games\n18.0 press btn_PlayGame " << kBalloonPopButton << "\n30.0 mouse present\n"
            "30.1 mouse at 960 540\n";
  for (int i = 0; i < 80; ++i)
    script << 45 + 0.5 * i << " mouse down 0\n" << 45.1 + 0.5 * i << " mouse up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 110, log), 0);

  const Lines lines = log.Lines();
  const std::vector<std::string> road = {"#Games# Games window lists",
                                         "Fake server: the clone takes up the hosted duel 91510",
                                         "Fake server: duel 91510 of tester and the clone",
                                         "#MiniGame# 91510 started",
                                         "#Room# LevelLoaded 91511",
                                         "#Actor# (Avatar_UI) Wolf shows",
                                         "#Actor# (Avatar_UI) Wolf shows",
                                         "#BalloonPop# round of 60 s started",
                                         "#BalloonPop# popped balloon ",
                                         "Fake server: balloon duel over, ",
                                         "#BalloonPop# results: scores "};
  size_t at = 0;
  for (const std::string& step : road) {
    at = BalloonLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  // The results show the totals the server kept: the player's pops and the clone's twelve.
  const std::string& over = lines[BalloonLineWith(lines, "Fake server: balloon duel over, ")].message;
  const std::string& shown = lines[BalloonLineWith(lines, "#BalloonPop# results: scores ")].message;
  const std::string totals = over.substr(over.find("over, ") + 6);
  ASSERT_NE(totals.find(" to 120"), std::string::npos) << over;
  const std::string player = totals.substr(0, totals.find(" to "));
  EXPECT_NE(shown.find("scores " + player + " and 120,"), std::string::npos) << shown << "\n" << over;
  EXPECT_NE(player, "0") << "the player's pops count\n" << log.Dump();
  const size_t listed = BalloonLineWith(lines, "#Games# Games window lists");
  EXPECT_NE(lines[listed].message.find(" 91510"), std::string::npos) << lines[listed].message;
  for (const Engine::RecordingLogSink::Line& line : lines)
    for (const char* fault : {"PopNGameManager dropped", "balloon duel dropped", "Fake server: no ",
                              "input script: no ", "inAvatar is NULL", "Unabled to create Actor"})
      EXPECT_EQ(line.message.find(fault), std::string::npos) << line.message;
}

}  // namespace
