// The customizer and the first animal's choice, end to end: kvrt-client on the sample package and
// charts, offline on the fake server, on the simulated clock.
//
// Dressing: the customizer's tile of the owned fox mask (its shown name "fox") puts the mask on the
// avatar's copy and a swatch recolours it; the close sends one customise request with both, and
// the avatar in the world takes them.
//
// A fast-pass account: the fake server's account waits for its first animal
// ("fakeServerFastPass"), so the log-in opens the animal window for account creation instead of
// entering the world. The second animal of the list is chosen, the next button opens the naming
// window, and its play button sends the choice with "afp"; the accepted fast pass gives the
// current animal the chosen species, name and default look, and the player enters the world with
// it.
//
// A guest on the main menu: the log-in window's create-account button opens the animal window;
// the fox is chosen and named, the fake server's stand-ins of the web service and the account zone
// let "lcg" go out with the chosen def and name ids, and the new guest account logs in with its
// token after the one-second pause, its avatar list plays the fox into the world.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

// Each step of the road is a line after the one of the step before it.
::testing::AssertionResult RoadInOrder(Engine::RecordingLogSink& log, const std::vector<std::string>& road) {
  const Lines lines = log.Lines();
  size_t at = 0;
  for (const std::string& step : road) {
    while (at < lines.size() && lines[at].message.find(step) == std::string::npos) ++at;
    if (at == lines.size()) return ::testing::AssertionFailure() << "no " << step << " in order\n" << log.Dump();
    ++at;
  }
  return ::testing::AssertionSuccess();
}

TEST(CustomizerRun, AWornMaskAndAColourLeaveInOneRequestAndDressTheWorldsAvatar) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "14.0 press CustomizeAvatar\n16.5 press fox\n18.0 press Color_2966\n20.0 press BtnClose\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 26, log, {}), 0);

  const std::vector<std::string> road = {
      "#Customize# Set up in mode 0, menu 0", "#Clothing# Grid of 4 items, sort type 2",
      "#Clothing# Tile puts Mask_Fox on (Avatar_UI) Wolf",
      "#Actor# (Avatar_UI) Wolf shows Avatar_Wolf, eye round, pattern spots, colours 2966 2966 2967 2968 2968",
      // the one request: the avatar's block with the mask (9998, after the saddlebags) on and its ten
      // appearance elements
      "#Customize# (Avatar_Local) Wolf takes colours 2966 2966",
      "#Customize# az 1 0 0 1 1 1 9998 0 2966 2966 2967 2968 2968 301 501 0 1 0 0",
      "#Actor# (Avatar_Local) Wolf shows Avatar_Wolf, eye round, pattern spots, colours 2966 2966 2967 2968 2968, "
      "wearing Mask_Fox"};
  ASSERT_TRUE(RoadInOrder(log, road));
  EXPECT_EQ(log.Count("#Customize# az "), 1u) << log.Dump();
  for (const char* fault : {"input script: no ", "UI_AvatarViewer.instance.spawnedPlayer is NULL", "InvalidCastError"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

TEST(CustomizerRun, AFastPassAccountChoosesAndNamesItsFirstAnimalAndEntersTheWorldWithIt) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      // the animal window for the new account: the fox, next, the name wheels' play button
      "10.0 press AnimalChoice 2\n12.0 press btn_Next\n15.0 press btn_NamePlay\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 40, log, {"fakeServerFastPass=1"}), 0);

  const std::vector<std::string> road = {
      "#Actor# (Avatar_UI) fox shows Avatar_Fox",
      // the fast pass names the fox with the three wheels' word ids
      "#AvatarCreate# afp 102 17390 17391 17392", "#AvatarCreate# Fast pass: animal 102 named Sir PetitLune",
      "#Room# LoadLevel 1446", "#Room# LevelLoaded 1446",
      "#Actor# (Avatar_Local) Sir PetitLune shows Avatar_Fox, eye Eye01, pattern spots, colours 2965 2965 2965 2965 2965"};
  ASSERT_TRUE(RoadInOrder(log, road));
  EXPECT_EQ(log.Count("#AvatarCreate# afp "), 1u) << log.Dump();
  for (const char* fault : {"input script: no ", "Unable to find avatarDef", "Avatar not available", "InvalidCastError"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

TEST(CustomizerRun, AGuestOnTheMainMenuGetsAnAccountByChoosingAndNamingAnAnimal) {
  const std::string script =
      "5.0 press btn_CreateAccount\n"
      // the animal window for the new account: the fox, next, the name wheels' play button
      "8.0 press AnimalChoice 2\n10.0 press btn_Next\n13.0 press btn_NamePlay\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 40, log, {}), 0);

  const std::vector<std::string> road = {
      "#Actor# (Avatar_UI) fox shows Avatar_Fox",
      "Fake server: game server for account creation", "Fake server: account zone log-in",
      "#AvatarCreate# lcg 102 17390 17391 17392",
      "Fake server: guest account Guest1 made with animal 102 named 17390|17391|17392",
      "#AvatarCreate# Guest account Guest1 made; logging in with its token", "Fake server: guest Guest1 logs in",
      "#Room# LoadLevel 1446", "#Room# LevelLoaded 1446",
      "#Actor# (Avatar_Local) Sir PetitLune shows Avatar_Fox, eye Eye01, pattern spots, colours 2965 2965 2965 2965 2965"};
  ASSERT_TRUE(RoadInOrder(log, road));
  EXPECT_EQ(log.Count("#AvatarCreate# lcg "), 1u) << log.Dump();
  for (const char* fault : {"input script: no ", "Tried to send message", "Unable to find avatarDef", "InvalidCastError"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
