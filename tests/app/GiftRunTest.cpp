// The gift popup end to end on a badge: kvrt-client on the sample package and charts, offline on
// the fake server, on the simulated clock. Entering the Meadow, the fake server pushes a badge
// and an accessory; the popup names the badge from its chart row, each OK accepts one ("gr"), and
// the fake server answers the badge with no item and the accessory with a new one.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

size_t GiftRunLineWith(const Lines& lines, std::string_view text, size_t from) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(GiftRun, ABadgeGiftIsNamedFromItsChartAndAcceptedBeforeTheAccessory) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "18.0 press btn_ok\n21.0 press btn_ok\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 24, log, {"fakeServerGifts=94001&702"}), 0);

  const Lines lines = log.Lines();
  const std::vector<std::string> road = {"Fake server: 2 gifts pushed", "#Gift# The gift popup shows Badge: Star",
                                         "Fake server: badge gift 8001 accepted", "#Gift# The gift popup shows ",
                                         "Fake server: gift 8002 accepted as item "};
  size_t at = 0;
  for (const std::string& step : road) {
    at = GiftRunLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << " (in order)\n" << log.Dump();
    ++at;
  }
  for (const char* fault : {"Attempted to accept gift before item has spawned!", "Fake server: no gift",
                            "Fake server: the gifts name accessory", "No badge def"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
