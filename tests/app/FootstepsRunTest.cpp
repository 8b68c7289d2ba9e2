// Footsteps, end to end: kvrt-client on the sample package and charts, offline on the fake
// server, on the simulated clock. The player goes by the map to the step yard, whose lawn
// ("collision_grass") meets a boardwalk ("collision_wood") 4 units ahead of the spawn point. A tap
// walks the avatar 6 units across: the footstep emitter takes the lawn's clips, then the
// boardwalk's at the boundary, the steps never closer than 0.1 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

size_t LineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(FootstepsRun, TheClipsSwitchAtTheBoardwalkAndTheStepsAreSpaced) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "20.0 press Map\n24.0 press MapItem_1464\n"
      "35.0 touch down 0 960 410\n35.1 touch up 0\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 48, log, {"fakeServerOutfit=701&703&705"}), 0);
  const Lines lines = log.Lines();
  const std::vector<std::string> road = {"#Room# LevelLoaded 1464",
                                         "#Audio# Footsteps on grass (Paws): 1 clips from Audio/Steps/GrassPaws",
                                         "#Audio# Footsteps on wood (Paws): 1 clips from Audio/Steps/WoodPaws"};
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, road)) << log.Dump();

  // Every step on the yard's surfaces: some on the lawn, then only on the boardwalk, spaced.
  const size_t arrived = LineWith(lines, "#Room# LevelLoaded 1464");
  std::vector<std::string> surfaces;
  for (size_t i = arrived; i < lines.size(); ++i) {
    const std::string& m = lines[i].message;
    const size_t at = m.find("#Audio# Footstep on ");
    if (at == std::string::npos) continue;
    const std::string rest = m.substr(at + 20);
    surfaces.push_back(rest.substr(0, rest.find(',')));
    const size_t gap = rest.find(", ");
    if (gap != std::string::npos) {
      EXPECT_GE(std::stof(rest.substr(gap + 2)), 0.1f) << m;
    }
  }
  ASSERT_GE(surfaces.size(), 4u) << log.Dump();
  EXPECT_EQ(surfaces.front(), "grass");
  EXPECT_EQ(surfaces.back(), "wood");
  const auto firstWood = std::find(surfaces.begin(), surfaces.end(), "wood");
  EXPECT_EQ(std::find(firstWood, surfaces.end(), "grass"), surfaces.end()) << "no lawn step after the boundary";
  EXPECT_EQ(log.Count("Unable to find custom sounds"), 0u);
  EXPECT_EQ(log.Count("is left empty"), 0u) << "every mapping's sound reads";
}

}  // namespace
