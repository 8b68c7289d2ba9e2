// The HUD's buttons end to end: kvrt-client on the sample package and charts, offline on the fake
// server, on the simulated clock. The player logs in and the Meadow loads behind the fading loading
// screen; the map, settings and buddy buttons each open their window, which its close button closes
// again; the fake server then pushes a new mail note ("fakeServerMailPush"), and the HUD's mail
// badge counts it.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

size_t HudLineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(HudButtonsRun, TheHudsButtonsOpenTheirWindowsAndAPushedNoteCountsOnTheMailBadge) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "16.0 press Map\n20.0 press btn_Close\n"
      "23.0 press Settings\n25.0 press btn_Close\n"
      "27.0 press Buddies\n29.5 press btn_Close\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 45, log, {"fakeServerMailPush=30:Juniper:Pond at noon"}), 0);

  const Lines lines = log.Lines();
  const std::vector<std::string> road = {"#Loading# Loading screen fades in with model ",
                                         "#Room# LevelLoaded 1446",
                                         "#Loading# Loading screen faded out",
                                         "#Map# World map set up: ",
                                         "#Map# World map closed",
                                         "#Settings# Settings window opened",
                                         "#Social# Buddy list shows 0 buddies",
                                         "#Social# Buddy list closed",
                                         "Fake server: mail note 1 pushed from Juniper",
                                         "#HUD# Mail badge \"1\""};
  size_t at = 0;
  for (const std::string& step : road) {
    at = HudLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  EXPECT_EQ(log.Count("#HUD# Mail badge \"\", hidden"), 1u) << "no unread note at log-in\n" << log.Dump();
  // One open of the loading screen per level load, and no refused repeat of an open or a close.
  for (const char* fault : {"Already EFadeState", "input script: no ", "Window is NULL"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
