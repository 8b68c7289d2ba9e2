// The sample session as scripts/run.sh plays it: kvrt-client on the sample package and charts,
// the device's stored settings (a saved account) seeded into a fresh data folder, offline on the
// fake server, with the session's input script. The client runs once for the suite; each test
// checks the log lines of its steps: log-in through the window, the outfit, the first world room,
// the tap 6 units ahead of the avatar, and each later step of session.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ClientApp.h"
#include "shared/CoreStatics.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "net/connection/NetworkManager.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace {

size_t FirstLineWith(const std::vector<Engine::RecordingLogSink::Line>& lines, std::string_view text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

// The last line with `text`; lines.size() when none has it.
size_t LastLineWith(const std::vector<Engine::RecordingLogSink::Line>& lines, std::string_view text) {
  for (size_t i = lines.size(); i-- > 0;)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

using LogLines = std::vector<Engine::RecordingLogSink::Line>;

// Each step's first line comes no earlier than the one before it, nor than line `previous`, which
// ends on the last step's line.
::testing::AssertionResult FirstLinesInOrder(const LogLines& lines, const std::vector<std::string>& road,
                                             size_t& previous) {
  for (const std::string& step : road) {
    const size_t at = FirstLineWith(lines, step);
    if (at == lines.size()) return ::testing::AssertionFailure() << "missing: " << step;
    if (at < previous)
      return ::testing::AssertionFailure() << "out of order: " << step << " (line " << at << ", before " << previous << ")";
    previous = at;
  }
  return ::testing::AssertionSuccess();
}

// Each step is looked for from the line of the one before it, starting at line `at`, which ends on
// the last step's line.
::testing::AssertionResult StepsInOrder(const LogLines& lines, const std::vector<std::string>& road, size_t& at) {
  for (const std::string& step : road) {
    const size_t from = at;
    while (at < lines.size() && lines[at].message.find(step) == std::string::npos) ++at;
    if (at == lines.size()) return ::testing::AssertionFailure() << "missing after line " << from << ": " << step;
  }
  return ::testing::AssertionSuccess();
}

// The session runs once for the whole suite; each test reads the lines of its own steps.
class SessionRun : public ::testing::Test {
 protected:
  // Long enough for the last step of session.txt and its answers.
  static constexpr const char* kSeconds = "2760";

  static void SetUpTestSuite() {
    ResetCoreStatics();
    PersistentDataPathUtil::Reset();
    TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
    TempDir dir;
    const std::filesystem::path persistent = dir.path() / "persistent";
    std::filesystem::create_directories(persistent);
    std::filesystem::copy_file(TestSupport::SourcePath("sample-content/input/session.settings.json"),
                               persistent / "settings.json");
    log_ = new Engine::RecordingLogSink();
    Engine::Debug::AddSink(log_);
    const std::string data = dir.path().string();
    const std::string content = TestSupport::SamplePackagePath().string();
    const std::string script = TestSupport::SourcePath("sample-content/input/session.txt").string();
    // The arguments run.sh passes for an input script with stored settings (simulated clock).
    std::vector<std::string> args = {"kvrt-client", "--data",  data,    "--content",
                                     content,       "--set",   "DevBaseURL=" + host.BaseUrl(),
                                     "--input",     script,    "--set", "offlineOnly=true",
                                     "--set",       "fakeServerOutfit=701&703&705",
                                     "--set",       "fakeServerClone=702&703",
                                     "--set",       "fakeServerDen=1101&1102&1103",
                                     "--set",       "fakeServerVisitor=101:2966&2965&2967&2968:702&705",
                                     "--set",       "fakeServerBuddies=Visitor:1&Juniper:0",
                                     "--set",       "fakeServerMail=Juniper:See you at the pond&Visitor:Nice scarf",
                                     "--set",       "fakeServerClawPrize=1103",
                                     "--set",       "fakeServerLightDark=1456",
                                     "--set",       "fakeServerRoomHatch=1433:80706:211",
                                     "--set",       "fakeServerRoomChest=71207:701:1466",
                                     "--set",       "fakeServerAirdrop=1466:703",
                                     "--set",       "fakeServerNightAnimal=1436:66596:5",
                                     "--set",       "fakeServerIceBreak=1436:24",
                                     "--set",       "fakeServerRoomPot=1438",
                                     "--set",       "fakeServerScarePackage=98815:1103",
                                     "--set",       "fakeServerAdoptionToken=67573",
                                     "--set",       "fakeServerAdoptPet=212",
                                     "--set",       "fakeServerHotSpotDen=45004:42204=1102&42205=1103",
                                     "--set",       "fakeServerPetPerch=1101",
                                     "--set",       "fakeServerRoomSpawns=1448:5101:-2.5,0,0.5:1900",
                                     "--set",       "fakeServerPrizePal=701:213",
                                     "--set",       "fakeServerGifts=702&705",
                                     "--set",       "fakeServerGiftsAfter=2470",
                                     "--set",       "fakeServerCheckersConcede=2:2600",
                                     "--set",       "fakeServerEggs=80706",
                                     "--set",       "fakeServerEggsFrom=2240",
                                     "--set",       "fakeServerHatchPet=215",
                                     "--set",       "fakeServerDinoPet=214:5",
                                     "--set",       "fakeServerConvertAnimal=102",
                                     "--set",       "fakeServerFantasyAnimal=91382::74804:707",
                                     "--set",       "fakeServerFantasyFrom=2680",
                                     "--capture",   (dir.path() / "captures").string(),
                                     // A loaded machine's slow bundle read must not let the
                                     // simulated clock run past the step that waits for it.
                                     "--set",       "simulatedClockIoBound=60",
                                     "--seconds",   kSeconds, "--simulated-clock"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    NetworkManager::ResetStaticsForTesting();  // as a fresh process starts (auto log-in on)
    exitCode_ = RunClient(static_cast<int>(argv.size()), argv.data());
    std::ifstream shot(dir.path() / "captures" / "Camera.png", std::ios::binary);
    capture_.assign(std::istreambuf_iterator<char>(shot), std::istreambuf_iterator<char>());
    Engine::Debug::RemoveSink(log_);
    ResetCoreStatics();
    PersistentDataPathUtil::Reset();
    NetworkManager::ResetStaticsForTesting();
  }

  static void TearDownTestSuite() {
    delete log_;
    log_ = nullptr;
    capture_.clear();
  }

  static inline Engine::RecordingLogSink* log_ = nullptr;
  static inline int exitCode_ = -1;
  static inline std::vector<uint8_t> capture_;  // the world camera's view at the end, as a PNG
};

TEST_F(SessionRun, LogsInThroughTheWindowAndEntersTheWorldRoom) {
  ASSERT_EQ(exitCode_, 0);
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  // The road, in order: the main menu, the log-in typed into the window, the avatar list, the
  // join of the world level, its "LevelLoaded" (after the body the listed record describes has
  // built), the loading screen gone, the avatar placed with its body, the camera.
  const std::vector<std::string> road = {"#Room# LoadLevel 1470",
                                         "#Room# Loading screen hidden for 1470",
                                         "#Login# Log-in of tester with its password",
                                         "Fake server: avatar list of tester",
                                         "#Room# LoadLevel 1446",
                                         "#Room# rj Velmora.Meadow#",
                                         "#Room# Local avatar created at ",
                                         "#Room# LevelLoaded 1446",
                                         "#Room# Loading screen hidden for 1446",
                                         "#Room# In 1446: avatar at ",
                                         ", body built, camera TargetLocalPlayer"};
  size_t previous = 0;
  ASSERT_TRUE(FirstLinesInOrder(lines, road, previous)) << log.Dump();
  // The sample level's spawn points lie at (0, 0, -4), (2, 0, 6) and (-3, 0, -8); the scatter
  // moves by at most 2 in x and 1 in z; the navigation mesh of the flat ground lies within a
  // cell height (0.1) above it.
  const std::string& arrival = lines[FirstLineWith(lines, "#Room# In 1446: avatar at ")].message;
  std::istringstream place(arrival.substr(arrival.find(" at ") + 4));
  float x = 0, y = 1, z = 0;
  place >> x >> y >> z;
  float nearest = 1e9f;
  for (const auto& [sx, sz] : std::vector<std::pair<float, float>>{{0, -4}, {2, 6}, {-3, -8}})
    nearest = std::min(nearest, std::hypot(x - sx, z - sz));
  EXPECT_LE(nearest, 2.3f) << arrival;
  EXPECT_NEAR(y, 0.05f, 0.06f) << arrival;
  // The tap in the room finds its point 6 units ahead of the avatar, over the navigation mesh.
  const size_t found = FirstLineWith(lines, "#Move# Tap finds ");
  ASSERT_LT(found, lines.size()) << log.Dump();
  EXPECT_GT(found, FirstLineWith(lines, "#Room# In 1446: avatar at ")) << "the tap comes once in the room";
  const std::string& tapped = lines[found].message;
  std::istringstream point(tapped.substr(tapped.find(" finds ") + 7));
  float tx = 0, ty = 0, tz = 0;
  point >> tx >> ty >> tz;
  EXPECT_NEAR(tx, x, 0.1f) << tapped;
  EXPECT_NEAR(tz - z, 6.0f, 0.3f) << tapped;
  // The avatar walks there and stops on the found point (the last node lies within 0.1 of it).
  const size_t walks = FirstLineWith(lines, "#Move# Tap walks to ");
  ASSERT_LT(walks, lines.size()) << log.Dump();
  EXPECT_GT(walks, found);
  const size_t stopped = FirstLineWith(lines, "#Move# (Avatar_Local) ");
  ASSERT_LT(stopped, lines.size()) << "the walk ends\n" << log.Dump();
  EXPECT_GT(stopped, walks);
  const std::string& stop = lines[stopped].message;
  ASSERT_NE(stop.find(" stopped at "), std::string::npos) << stop;
  std::istringstream end(stop.substr(stop.find(" stopped at ") + 12));
  float ex = 0, ey = 1, ez = 0;
  end >> ex >> ey >> ez;
  EXPECT_NEAR(ex, tx, 0.1f) << stop;
  EXPECT_NEAR(ez, tz, 0.1f) << stop;
  EXPECT_NEAR(ey, ty, 0.1f) << stop;
  // One join, one load and one look of the room's avatar before the mini-game (which returns to it).
  const std::vector<Engine::RecordingLogSink::Line> beforeGames(lines.begin(),
                                                                lines.begin() + static_cast<std::ptrdiff_t>(FirstLineWith(lines, "#Games# ")));
  const auto countBefore = [&](std::string_view text) {
    return std::count_if(beforeGames.begin(), beforeGames.end(),
                         [&](const auto& line) { return line.message.find(text) != std::string::npos; });
  };
  EXPECT_EQ(countBefore("#Room# rj "), 1) << log.Dump();
  EXPECT_EQ(countBefore("#Room# LevelLoaded 1446"), 1) << log.Dump();
  EXPECT_EQ(log.Count("#Room# Logging in with the saved account"), 0u) << "no token kept: no automatic log-in";
  // The avatar wears its look: the wolf's default eye, pattern and colours, and the outfit the
  // fake server put on after the log-in (hat, boots, mask), each attached from its bundles.
  EXPECT_EQ(countBefore("#Actor# (Avatar_Local) Wolf shows Avatar_Wolf, eye round, pattern spots, colours 2965 2966 "
                        "2967 2968 2968, wearing Hat_Top Boots_Snow Mask_Fox"),
            1)
      << log.Dump();
  // Once in the room the HUD shows the player's name and currencies.
  size_t hud = FirstLineWith(lines, "#Room# LevelLoaded 1446");
  while (hud < lines.size() && lines[hud].message.find("#HUD# ") == std::string::npos) ++hud;
  ASSERT_LT(hud, lines.size()) << log.Dump();
  EXPECT_EQ(lines[hud].message.rfind("#HUD# tester in ", 0), 0u) << lines[hud].message;
  EXPECT_NE(lines[hud].message.find(", gems 10000, sapphires 10000"), std::string::npos) << lines[hud].message;
}

// 55-65 s: the missions button opens the list of the available missions, in sort order; the row
// "Cleanup" (mission 40107, two tasks) opens its details; start goes to the server, which leaves
// it unanswered; back, then close (after the question) leave the room as it was.
TEST_F(SessionRun, OpensTheMissionsAndAMissionsDetails) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const size_t listed = FirstLineWith(lines, "#Missions# Missions listed: 40103 40101 40106 40107 40108 40109");
  ASSERT_LT(listed, lines.size()) << log.Dump();
  EXPECT_GT(listed, FirstLineWith(lines, "#Room# LevelLoaded 1446"));
  const size_t details = FirstLineWith(lines, "#Missions# Details of 40107: 2 tasks");
  ASSERT_LT(details, lines.size()) << log.Dump();
  EXPECT_GT(details, listed);
  const size_t asked = FirstLineWith(lines, "#Missions# Activation of 40107 asked");
  ASSERT_LT(asked, lines.size()) << log.Dump();
  EXPECT_GT(asked, details);
  const size_t closed = FirstLineWith(lines, "#Missions# Missions window closed");
  ASSERT_LT(closed, lines.size()) << log.Dump();
  EXPECT_GT(closed, asked);
  EXPECT_EQ(log.Count("#Missions# Missions listed: "), 1u) << "one opening, one list";
  EXPECT_EQ(log.Count("#Missions# Active mission now "), 0u) << "the fake server answers no activation";
  // Nothing of the steps between the button and the close logs a fault.
  for (size_t i = FirstLineWith(lines, "#Missions# "); i <= closed; ++i)
    for (const char* fault : {"Unable to find Localization defID", "Unable to format the text of", "Undefined DefID",
                              "is not registered", "input script: no active button"})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

// The offline clone appears where the avatar stands once the Meadow is loaded, dressed in its own
// outfit (scarf and boots where the player wears hat, boots and mask), and walks where the avatar
// walks: each of the first two walks of the avatar (the taps at 14 s and 16 s) ends where a walk of
// the clone ends, within the relay's two decimals.
TEST_F(SessionRun, TheOfflineCloneWearsItsOutfitAndWalksWithTheAvatar) {
  const std::vector<Engine::RecordingLogSink::Line> lines = log_->Lines();
  const size_t created = FirstLineWith(lines, "#Room# Clone (Avatar_FakeClone) Wolf created at ");
  ASSERT_LT(created, lines.size()) << log_->Dump();
  EXPECT_GT(created, FirstLineWith(lines, "#Room# LevelLoaded 1446"));
  const std::string& local = lines[FirstLineWith(lines, "#Room# Local avatar created at ")].message;
  const std::string& clone = lines[created].message;
  EXPECT_EQ(clone.substr(clone.find(" created at ")), local.substr(local.find(" created at "))) << clone;
  EXPECT_EQ(log_->Count("#Actor# (Avatar_FakeClone) Wolf shows Avatar_Wolf, eye round, pattern spots, colours 2965 "
                        "2966 2967 2968 2968, wearing Scarf_Red Boots_Snow"),
            39u)
      << "in the Meadow, in the Meadow again after the mini-game, after the den, after the claw machine and "
         "after the prize-box showcase, in the paint yard and the Meadow after it (twice: by its sign and from "
         "the map's list), after the decorated den, in the Grove, in the Grove after the checkers duel, in the event room and in the holiday level, "
         "in the event room again and in the Meadow after the pack hideout (none in the hideout), in the dinosaur level, in the step yard, in the seasonal room, in the paint grove, in the event room on the way to the scare bus and in the Meadow after it, in the frostel level, in the lagoon, in the step yard again, in the dinosaur level again, in the lagoon for its canopy, in the step yard for the glider tent, in the Meadow after the pet's perch in the den, in the event room on the way to the prize pal, in the event room on the way to the seed tent, in the Grove for its shop, in the Meadow on the way to the den's day switch, in the Meadow after the tappable table, in the step yard twice on the way to and from the pup put into the den, in the dinosaur level for the egg hatch, in the Meadow for the clothes store and in the Meadow for the gold griffin\n"
      << log_->Dump();
  auto place = [](const std::string& line) {
    std::istringstream in(line.substr(line.find(" stopped at ") + 12));
    std::pair<float, float> xz{1e9f, 1e9f};
    float y = 0;
    in >> xz.first >> y >> xz.second;
    return xz;
  };
  const size_t gate = FirstLineWith(lines, "#Room# LoadLevel 1448");
  std::vector<std::pair<float, float>> localStops, cloneStops;
  for (size_t i = created; i < gate && i < lines.size(); ++i) {
    if (lines[i].message.rfind("#Move# (Avatar_Local) Wolf stopped at ", 0) == 0) localStops.push_back(place(lines[i].message));
    if (lines[i].message.rfind("#Move# (Avatar_FakeClone) Wolf stopped at ", 0) == 0)
      cloneStops.push_back(place(lines[i].message));
  }
  ASSERT_GE(localStops.size(), 2u) << log_->Dump();
  for (size_t walk = 0; walk < 2; ++walk) {
    const auto [x, z] = localStops[walk];
    const bool followed = std::any_of(cloneStops.begin(), cloneStops.end(), [x, z](const std::pair<float, float>& c) {
      return std::fabs(c.first - x) <= 0.1f && std::fabs(c.second - z) <= 0.1f;
    });
    EXPECT_TRUE(followed) << "walk " << walk << " ends at " << x << " " << z << "\n" << log_->Dump();
  }
  // The second walk is the 16 s tap's, about 10 units further north.
  EXPECT_NEAR(localStops[1].second - localStops[0].second, 10.0f, 1.0f) << log_->Dump();
}

// The last step: taps walk the avatar into the Meadow's gate strip, which takes the player to the
// Grove; it arrives on the return point of the Grove's gate back to the Meadow and walks to that
// gate's destination, 3 units further in.
TEST_F(SessionRun, WalksThroughTheGateAndArrivesInTheGrove) {
  const std::vector<Engine::RecordingLogSink::Line> lines = log_->Lines();
  const std::vector<std::string> road = {"#Room# In 1446: avatar at ",
                                         "#Room# Gate Gate_Grove leads to 1448",
                                         "#Room# LoadLevel 1448",
                                         "#Room# rj Velmora.Grove#",
                                         "#Room# LevelLoaded 1448",
                                         "#Room# Loading screen hidden for 1448",
                                         "#Room# In 1448: avatar at 0 0 -21, body built, camera TargetLocalPlayer"};
  size_t previous = 0;
  ASSERT_TRUE(FirstLinesInOrder(lines, road, previous)) << log_->Dump();
  size_t stop = previous;
  while (stop < lines.size() && lines[stop].message.find("#Move# (Avatar_Local) ") == std::string::npos) ++stop;
  ASSERT_LT(stop, lines.size()) << "the arrival walk ends\n" << log_->Dump();
  const std::string& stopped = lines[stop].message;
  std::istringstream end(stopped.substr(stopped.find(" stopped at ") + 12));
  float ex = 1, ey = 1, ez = 0;
  end >> ex >> ey >> ez;
  EXPECT_NEAR(ex, 0.0f, 0.1f) << stopped;
  EXPECT_NEAR(ez, -18.0f, 0.1f) << stopped;
  EXPECT_EQ(log_->Count("#Room# LoadLevel 1448"), 2u) << "through the gate, and from the map for its shop\n" << log_->Dump();
  EXPECT_EQ(log_->Count("LevelDef is NULL"), 0u) << log_->Dump();
}

// In the Grove a tap walks the avatar (the fox bought earlier in the session) into the slide, which
// carries it to its end point; the next tap walks it into the teleporter, and its pet with it. The
// clone relays both trips.
TEST_F(SessionRun, RidesTheGroveSlideAndTeleportsWithTheClone) {
  const std::vector<Engine::RecordingLogSink::Line> lines = log_->Lines();
  size_t previous = FirstLineWith(lines, "#Room# LevelLoaded 1448");
  ASSERT_LT(previous, lines.size()) << log_->Dump();
  ASSERT_TRUE(StepsInOrder(lines,
                           {"#Slide# (Avatar_Local) Sir PetitLune rides Grove_Slide",
                            "#Slide# (Avatar_Local) Sir PetitLune left Grove_Slide at 0.0 0.0 -5.0",
                            "#Teleporter# (Avatar_Local) Sir PetitLune arrived at 10.0 0.0 10.0 through Grove_Teleporter",
                            "#Teleporter# (Pet of Sir PetitLune) EtoileBrillante arrived at 10.0 0.0 10.0"},
                           previous))
      << log_->Dump();
  previous = FirstLineWith(lines, "#Room# LevelLoaded 1448");
  EXPECT_TRUE(StepsInOrder(lines,
                           {"#Slide# (Avatar_FakeClone) Wolf rides Grove_Slide",
                            "#Slide# (Avatar_FakeClone) Wolf left Grove_Slide",
                            "#Teleporter# (Avatar_FakeClone) Wolf arrived at 10.0 0.0 10.0 through Grove_Teleporter"},
                           previous))
      << log_->Dump();
  for (const char* fault : {"Unable to find registered slide with name", "NO COLLIDER FOUND ON SLIDE SCRIPT",
                            "failed teleport"})
    EXPECT_EQ(log_->Count(fault), 0u) << fault;
}

// The games button, the preview, the join of the sample game on the fake server, its clock, the
// quit popup and the way back to the room the player came from.
TEST_F(SessionRun, PlaysTheSampleGameAndReturnsToTheRoom) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Games# Games window lists 46100",
                                         "#Games# Preview of 46100 \"Meadow Run\"",
                                         "#MiniGame# 46100 started",
                                         "#Room# LevelLoaded 46110",
                                         "#MiniGame# 46100 exits after ",
                                         "#Room# LevelLoaded 1446",
                                         "#Room# In 1446: avatar at "};
  size_t previous = FirstLineWith(lines, "#Move# Tap walks to ");
  ASSERT_LT(previous, lines.size()) << log.Dump();
  ASSERT_TRUE(StepsInOrder(lines, road, previous)) << log.Dump();
  // The back key comes 7 s after "Play"; the level loads within that, so the game's clock has run
  // at least 3 s and at most the 8.5 s between "Play" and "btn_yes".
  const std::string& exit = lines[FirstLineWith(lines, "#MiniGame# 46100 exits after ")].message;
  const float seconds = std::stof(exit.substr(exit.find(" after ") + 7));
  EXPECT_GE(seconds, 3.0f) << exit;
  EXPECT_LE(seconds, 8.6f) << exit;
  EXPECT_EQ(log.Count("#MiniGame# 46100 started"), 1u) << log.Dump();
  for (const char* fault : {"The page system template did not load", "No Parent setup for PageSystem",
                            "did not instance properly", "Component expected not found",
                            "Fake server: no level for the mini-game", "Window already opening",
                            "Fake server: no room to go back to", "Unable to find Localization defID: 32965",
                            "the component type 'MiniGames.", "of SceneHelpers.MiniGames.", "of Pacer.MiniGames."})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// 25-35 s: the scarf store's entry button opens the store item popup on its one item, which is
// bought on the fake server and put on; the balance drops by the scarf's price (20 gems).
TEST_F(SessionRun, BuysTheScarfFromTheStoreAndPutsItOn) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Store# Opening store 5000 with 1 items", "#Store# Bought Scarf_Red",
                                         "#Store# Putting on ", "#HUD# Currency bar shows gems 9,980"};
  size_t previous = 0;
  ASSERT_TRUE(FirstLinesInOrder(lines, road, previous)) << log.Dump();
  EXPECT_EQ(log.Count("#Store# Bought "), 2u) << "and the second scarf from the clothes store at 2423 s";
  // Worn: the scarf takes the hat's second attach point; the look is built once on the purchase
  // and once in each room entered later until the second wolf becomes current at 215 s (the
  // Meadow after the mini-game, the den, the Meadow after the den, the Meadow after the claw
  // machine, the Meadow after the prize-box showcase); the paint yard, the Meadow after it, the
  // paint yard from the map's list, the Meadow after it and the Grove show the second wolf, which
  // wears nothing.
  EXPECT_EQ(log.Count("#Actor# (Avatar_Local) Wolf shows Avatar_Wolf, eye round, pattern spots, colours 2965 2966 "
                      "2967 2968 2968, wearing Boots_Snow Mask_Fox Scarf_Red"),
            6u)
      << log.Dump();
  for (const char* fault : {"No StoreManager found", "PurchasableDef is NULL", "Failed clothing item purchase"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// At the end the run writes the view of the player camera, the main camera of the world rooms:
// the screen's size, the camera's background with the avatar's body drawn on it.
TEST_F(SessionRun, CapturesTheWorldCamerasViewAtTheEnd) {
  EXPECT_EQ(log_->Count("kvrt-client: captured 1 camera views into "), 1u) << log_->Dump();
  Engine::Texture2D image(1, 1);
  ASSERT_TRUE(image.LoadImage(capture_)) << "no Camera.png";
  EXPECT_EQ(image.width(), 1920);
  EXPECT_EQ(image.height(), 1080);
  const std::vector<Engine::Color32> pixels = image.GetPixels32();
  const Engine::Color32 background{49, 77, 121, 255};
  EXPECT_EQ(pixels.front(), background);
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [&](const Engine::Color32& p) { return p != background; }))
      << "the avatar is drawn";
}

// Faults no step of the session may log.
TEST_F(SessionRun, LogsNoKnownFault) {
  Engine::RecordingLogSink& log = *log_;
  for (const char* fault : {"input script: no active button", "Avatar_Local.instance is NULL", "PlayerCamera.instance is NULL",
                            "LevelBase.instance is NULL", "ManifestDef is missing", "Resetting with status",
                            "No walkable point", "Unable to find virtual camera", "no appearance record",
                            "Missing Body", "Unable to load mesh", "_meshAnimator is NULL", "AvatarEyeDef (2956) is NULL",
                            "AvatarPatternDef (1990) is NULL", "Avatar Icon not setup", "Compact look:",
                            "Unable to load accessory Data Object", "is missing a DataQuality object",
                            "Unable to find Accessory Data", "Failed to apply body texture", "PetInfo with invId",
                            "which the player was not given"})
    EXPECT_EQ(log.Count(fault), fault == std::string_view("PetInfo with invId") ? 2u : 0u) << fault << "\n" << log.Dump();
  // The opened prize pal stays the record's current pet until another is chosen: the customizer
  // that switches back to the first pup (1741 s) misses it once. So does the dinosaur grown up in
  // the machine (2287 s), which leaves the pets but not the current slot: the customizer that
  // switches back to the first pup (2308 s) misses it once.
  EXPECT_EQ(log.Count("GetPetWithInvId: PetInfo with invId 9701 not found"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("GetPetWithInvId: PetInfo with invId 9998 not found"), 1u) << log.Dump();
}

// The trade list (45-55 s): the HUD's trade button opens the trade window on the public trade
// list; a tap on the first inventory slot lists that item; the close button closes and destroys
// the window, and its list panel sends the one change as "tsu".
TEST_F(SessionRun, ListsAnItemOnTheTradeListAndSendsItWhenTheWindowCloses) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = 0;
  for (const std::string step : {"#Trade# Window opens in mode 0", "#Trade# List commit (tsu): 1 added, 0 removed"}) {
    while (at < lines.size() && lines[at].message.find(step) == std::string::npos) ++at;
    ASSERT_LT(at, lines.size()) << step << " (in order)\n" << log.Dump();
  }
  EXPECT_EQ(log.Count("#Trade# Window opens"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#Trade# List commit"), 1u) << log.Dump();
  for (const char* fault : {"ui_window_trade.prefab", "UI_InventoryItem Missing parent", "Tab not supported",
                            "is not supported", "User info is null", "purchaseDef is NULL"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// The customizer (35-45 s), twice: opened from the HUD on the avatar with the clothing menu, the
// stage shows the avatar, a body colour 1 swatch recolours the copy there, and each close sends
// one customise request: avatar 1, no pets, one avatar entry with no clothing change and its ten
// appearance elements (body 1 and 2, pattern colour 2967, eyes 2968 2968, pattern 301, eye 501,
// no eyelashes, tier effects, no options), no pet entry; the avatar in the world takes the
// colours: green, then its grey again.
TEST_F(SessionRun, CustomizerRecoloursTheAvatarAndSendsOneRequestPerClose) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {
      "#Customize# Set up in mode 0, menu 0", "#Customize# Stage shows (Avatar_UI) ",
      "#Actor# (Avatar_UI) Wolf shows Avatar_Wolf, eye round, pattern spots, colours 2966 2966 2967 2968 2968",
      "#Customize# (Avatar_Local) Wolf takes colours 2966 2966",
      "#Customize# az 1 0 0 1 1 0 0 2966 2966 2967 2968 2968 301 501 0 1 0 0",
      "#Customize# Set up in mode 0, menu 0", "#Customize# Stage shows (Avatar_UI) ",
      "#Customize# (Avatar_Local) Wolf takes colours 2965 2966",
      "#Customize# az 1 0 0 1 1 0 0 2965 2966 2967 2968 2968 301 501 0 1 0 0"};
  // Each step is looked for after the one before it.
  size_t at = 0;
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#Customize# az "), 7u)
      << "and the prize pal made the current pet (1688 s) and the first pup again (1747 s and after the grow-up machine, 2310 s), "
         "and the gold griffin made the current animal and the wolf again (2690 and 2736 s)\n"
      << log.Dump();
  // Counted up to its last step: the clothing tiles' visit (100-110 s) opens the customizer again.
  size_t setUps = 0;
  for (size_t i = 0; i <= at && i < lines.size(); ++i)
    setUps += lines[i].message.find("#Customize# Set up in mode 0, menu 0") != std::string::npos;
  EXPECT_EQ(setUps, 2u) << log.Dump();
  for (const char* fault : {"UI_AvatarViewer.instance.spawnedPlayer is NULL", "Core.IsResetting", "UI_Popup_NeedPet",
                            "No CustomizerData found", "Could not set environment", "UIColorWheel: no colour",
                            "BODY SIZE NOT SET", "Unabled to create Actor"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

TEST_F(SessionRun, ActsAndEmotesFromTheHUD) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Actions# 2 buttons, 8 per line", "#Actions# (Avatar_Local) Wolf performs 601 (wave)",
                                         "#Emotes# 2 emote buttons", "#Emotes# (Avatar_Local) Wolf sends emote 402"};
  size_t at = 0;
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#Actions# (Avatar_Local) Wolf performs "), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#Emotes# (Avatar_Local) Wolf sends emote "), 1u) << log.Dump();
  for (const char* button : {"Action", "Action_Wave", "Emote", "Emote_Cake"})
    EXPECT_EQ(log.Count("no active button named " + std::string(button) + " to press"), 0u) << button;
  for (const auto& line : lines)
    for (const char* window : {"UI_Window_Actions", "UI_Window_Emotes", "Emote_Cake"})
      if (line.message.find(window) != std::string::npos) {
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.message;
      }
}

// The typed chat line plays the chat gesture once on the avatar's body, its group ("Social")
// loaded from its bundle, and the body goes back to "Movement" at 90 % of the gesture; the world
// idles come from the "World" group loaded with the body.
TEST_F(SessionRun, TheChatGesturePlaysOnceAndTheBodyReturnsToMovement) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Overlay# (Avatar_Local) Wolf says \"hello\"",
                                         "#Anim# (Avatar_Local) Wolf plays Social_Chat once",
                                         "#Anim# (Avatar_Local) Wolf plays Movement"};
  size_t at = 0;
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_GT(log.Count("#Anim# (Avatar_Local) Wolf plays World_Idle0"), 0u);
  for (const char* group : {"wolf_World", "wolf_Social"})
    EXPECT_EQ(log.Count(std::string("Animation group ") + group + " could not be loaded"), 0u) << group;
}

// The own den (88-100 s): the HUD's den button joins the player's den, whose state brings the
// chair, the table and the lamp of the run's "fakeServerDen" setting; each stands at its place in
// the row at z 5 with its model and touch target (the stackable chair and lamp on layer "34324",
// the table "34327"); the den's gate leads back to the Meadow.
TEST_F(SessionRun, EntersTheOwnDenAndSeesItsItemsThenReturnsToTheMeadow) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Den# Den state of 3 entries: 3 placed, 0 moved, 0 taken out",
                                         "#Room# LevelLoaded 1440",
                                         "#Room# LoadLevel 1446",
                                         "#Room# LevelLoaded 1446"};
  size_t at = FirstLineWith(lines, "#Games# ");
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  // Thirteen times: the den is entered again to be decorated (254 s), for the pet's perch (1540 s),
  // on the way to the hot-spot den (1610 s), on the way back from it (1643 s), for its day switch
  // (2046 s), for the tappable table (2100 s), twice for the pup put into the den (2186 and
  // 2228 s), after the egg hatch (2314 s), after the clothes store (2432 s), back from the won
  // checkers duel (2653 s) and back from the gold griffin's Meadow (2742 s).
  for (const char* item : {"#Den# Floor_Chair (", "#Den# Floor_Table (", "#Den# Floor_Lamp ("})
    EXPECT_EQ(log.Count(item), 13u) << item << "\n" << log.Dump();
  for (const char* place : {") stands at -4.00 0.00 5.00, touch layer 34324", ") stands at 0.00 0.00 5.00, touch layer 34327",
                            ") stands at 4.00 0.00 5.00, touch layer 34324"})
    EXPECT_EQ(log.Count(place), 13u) << place << "\n" << log.Dump();
  EXPECT_EQ(log.Count("#Den# Floor_Lamp parts: 0 social spots, 1 attachments"), 13u) << "the lamp's glow, each visit";
  for (const char* fault : {"Data NOT FOUND for ", "Stopping Load Model ", "Missing asset for ", "@Artist -> ",
                            "Fake server: the den names item", "NULL purchasedItemInfo", "Parse Den State: den def"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// Decorating the own den (254-268 s): the den is joined again, the decorating window opens on the
// furniture drawer (the striped wallpaper and the stool) and the stool's tile puts it into the
// den, selected; the right rotate
// button turns it to 225; the music drawer's tab sends the one change ("ds"), which the fake server
// keeps and echoes, moving nothing; the window closes and the den's gate leads back to the Meadow
// before the gate walk to the Grove.
TEST_F(SessionRun, DecoratesTheOwnDenAndTheServerKeepsTheChange) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "#Room# LevelLoaded 1440") + 1;
  const std::vector<std::string> road = {"Parse Den State: Floor_Chair (1101)",
                                         "#Den# Den state of 3 entries: 3 placed, 0 moved, 0 taken out",
                                         "#Room# LevelLoaded 1440",
                                         "#Den# Den customiser asked for on the Furniture menu",
                                         "#Den# Furniture drawer of 2 den items",
                                         "#Den# Placed items 004/30",
                                         "#Den# Floor_Stool put out of the drawer",
                                         "#Den# Floor_Stool turned to 225",
                                         "#Den# Decorating drawer Music",
                                         "Fake server: den state of 1 items changed",
                                         "#Den# Den state of 1 entries: 0 placed, 1 moved, 0 taken out",
                                         "#Room# Gate Gate_Meadow leads to 1446",
                                         "#Room# LevelLoaded 1446",
                                         "#Room# LevelLoaded 1448"};
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  // The window is enabled once when it opens (the opener holds it before its start): one build
  // before the gate walk to the Grove; closing sends nothing more.
  size_t grove = FirstLineWith(lines, "#Den# Floor_Stool put out of the drawer");
  while (grove < lines.size() && lines[grove].message.find("#Room# LevelLoaded 1448") == std::string::npos) ++grove;
  size_t builds = 0, sent = 0;
  for (size_t i = 0; i < grove && i < lines.size(); ++i) {
    if (lines[i].message.find("#Den# Furniture drawer of 2 den items") != std::string::npos) ++builds;
    if (lines[i].message.find("Fake server: den state of ") != std::string::npos) ++sent;
  }
  EXPECT_EQ(builds, 1u) << log.Dump();
  EXPECT_EQ(sent, 1u) << log.Dump();
  for (const char* fault : {"pageSystemCloned is NULL", "inInfo is NULL for: ", "No room in den: ", "No tile built for index",
                            "no active button named btn_DenItem", "no active button named btn_RotateItemR",
                            "no active button named btn_MenuDenMusic", "no active button named btn_CustomizeClose",
                            "no active button named DenCustomize"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// 315-440 s: from the Grove the games window's checkers button hosts the duel, the clone takes it
// up, and the twelve moves of the player's clicks are each answered by the clone's until its last
// jump ends the game as the clone's win; the back key and "yes" return to the Grove.
TEST_F(SessionRun, HostsACheckersDuelWhichTheClonePlaysToItsGameOver) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"Fake server: the clone takes up the hosted duel 91500",
                                         "#Room# LevelLoaded 91501",
                                         "#Checkers# my move 2,2 to 3,2",
                                         "#Checkers# opponent's move 5,0 to 4,0",
                                         "#Checkers# my move 0,0 to 1,0",
                                         "Fake server: the clone wins the checkers duel",
                                         "#Checkers# game over, winner 1, 50 gems",
                                         "#MiniGame# 91500 exits after ",
                                         "#Room# LevelLoaded 1448"};
  size_t at = 0;
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  // This duel's lines: up to its exit (the won duel from the den comes later).
  const size_t duelExit = FirstLineWith(lines, "#MiniGame# 91500 exits after ");
  const auto countInDuel = [&](std::string_view text) {
    return std::count_if(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(duelExit),
                         [&](const auto& line) { return line.message.find(text) != std::string::npos; });
  };
  EXPECT_EQ(countInDuel("#Checkers# my move "), 12) << log.Dump();
  EXPECT_EQ(countInDuel("#Checkers# opponent's move "), 16) << log.Dump();
  EXPECT_EQ(log.Count("Checkers dropped"), 0u) << log.Dump();
  EXPECT_EQ(log.Count("checkers dropped an illegal move"), 0u) << log.Dump();
}

// The event rooms (445-485 s): after the duel the map takes the player from the Grove to the
// light-versus-dark room, where the fake server's progress, turret state and round result show
// the leading side, the green crystals and the winner's beam, and then to the holiday level,
// whose wishing well shows the completion the fake server reports.
TEST_F(SessionRun, VisitsTheLightVersusDarkRoomAndTheHolidayLevelFromTheMap) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Checkers# game over, winner 1, 50 gems",
                                         "#Room# LevelLoaded 1456",
                                         "#LvD# Progress 0.6, light 300, dark 299: groupLightWinning shows, the winner is Lightside",
                                         "crystals turn green",
                                         "LightRay Turrent Event : Ready",
                                         "fires a Lightside beam for 4 s",
                                         "#Room# LoadLevel 1458",
                                         "#WishingWell# completion 0.5",
                                         "#Room# LevelLoaded 1458"};
  size_t at = 0;
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
}

// The pack hideout (490-560 s): the map takes the player to the event room and its sign on to the
// hideout, where a tap walks the avatar under the colour cloud: "dccu", then "dccp" 2 s later; the
// fake server's use push drops the cloud and its paint push gives the avatar (the second wolf,
// current since 215 s) body colours 2966 and 2965, which it wears when the cloud has risen and the
// sign has taken it back to the Meadow.
TEST_F(SessionRun, UsesTheColourCloudInThePackHideout) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Room# LevelLoaded 1458",
                                         "#Room# LevelLoaded 1456",
                                         "#Room# LevelLoaded 1460",
                                         "#ColorCloud# tester stands under the cloud: \"dccu\" sent, \"dccp\" follows in 2 s",
                                         "Fake server: user 1 uses the colour cloud",
                                         "#ColorCloud# tester uses the cloud for 6 s",
                                         "Fake server: user 1 is painted 2966 and 2965",
                                         "#ColorCloud# tester is painted 2966 and 2965, shown at once",
                                         "#ColorCloud# The cloud rises again",
                                         "#Room# LevelLoaded 1446",
                                         "#Actor# (Avatar_Local) Sir PetitLune shows Avatar_Wolf, eye round, pattern spots, colours 2966 2965 "};
  size_t at = 0;
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#ColorCloud# tester stands under the cloud"), 1u) << log.Dump();
  for (const char* fault : {"No use push came", "who is not in the room", "Not in a pack hideout"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// The dinosaur level (560-640 s): the map takes the player from the holiday level to the dinosaur
// level, where a second player's hatch ("Network.prh") shows its egg at once on the stage's
// nearest spot; the reveal camera stays off, for the egg is not the player's.
TEST_F(SessionRun, SeesAnotherPlayersEggHatchOnTheDinosaurStage) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Room# LevelLoaded 1458", "#Room# LoadLevel 1433", "#Room# LevelLoaded 1433",
                                         "Fake server: another player hatches egg 80706",
                                         "#EggHatch# egg 80706 hatched in the room"};
  size_t at = 0;
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  // The player holds no egg until the hatch at 2240 s.
  const size_t given = FirstLineWith(lines, "Fake server: egg 80706 given as pet 9999");
  for (size_t i = 0; i < given && i < lines.size(); ++i)
    EXPECT_EQ(lines[i].message.find("#EggHatch# egg 80706 hatched for the player"), std::string::npos) << i;
  EXPECT_EQ(log.Count("Cannot hatch Egg"), 0u);
}

// The step yard (640-700 s): the map takes the player to the yard, where the tap walks the avatar
// from the lawn onto the boardwalk: the footstep emitter takes the lawn's clips, then the
// boardwalk's, no step closer than 0.1 s to the last, no lawn step after the boundary.
TEST_F(SessionRun, WalksFromTheLawnOntoTheBoardwalkOfTheStepYard) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Room# LoadLevel 1464", "#Room# LevelLoaded 1464",
                                         "#Audio# Footsteps on grass (Paws): 1 clips from Audio/Steps/GrassPaws",
                                         "#Audio# Footsteps on wood (Paws): 1 clips from Audio/Steps/WoodPaws"};
  size_t at = FirstLineWith(lines, "#Room# LevelLoaded 1458");
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  std::vector<std::string> steps;
  // This visit only: the session comes back later for the ledge.
  const size_t arrived = FirstLineWith(lines, "#Room# LevelLoaded 1464");
  size_t left = arrived;
  while (left < lines.size() && lines[left].message.find("#Room# LoadLevel ") == std::string::npos) ++left;
  for (size_t i = arrived; i < left; ++i) {
    const std::string& m = lines[i].message;
    const size_t found = m.find("#Audio# Footstep on ");
    if (found == std::string::npos) continue;
    const std::string rest = m.substr(found + 20);
    steps.push_back(rest.substr(0, rest.find(',')));
    if (const size_t gap = rest.find(", "); gap != std::string::npos) {
      EXPECT_GE(std::stof(rest.substr(gap + 2)), 0.1f) << m;
    }
  }
  ASSERT_GE(steps.size(), 4u) << log.Dump();
  EXPECT_EQ(steps.front(), "grass");
  EXPECT_EQ(steps.back(), "wood");
  const auto boundary = std::find(steps.begin(), steps.end(), "wood");
  EXPECT_EQ(std::find(boundary, steps.end(), "grass"), steps.end());
}

// The moss bed (1120-1190 s): back in the step yard, the tap walks the avatar onto the moss to the
// right of the lawn; its footfalls there play the moss's foot effect on the ground below the
// avatar (x beyond the bed's edge at 4, y on the bed's top), and the effect stops after the walk.
TEST_F(SessionRun, FootfallsOnTheStepYardsMossPlayItsFootEffect) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "#Room# LoadLevel 1466");
  ASSERT_TRUE(StepsInOrder(lines,
                           {"#Room# LoadLevel 1464", "#Room# LevelLoaded 1464", "#FX# FX/MossPuff plays at (",
                            "#FX# FX/MossPuff stops"},
                           at))
      << log.Dump();
  for (const auto& line : lines) {
    const size_t found = line.message.find("#FX# FX/MossPuff plays at (");
    if (found == std::string::npos) continue;
    const std::string rest = line.message.substr(found + 27);
    EXPECT_GT(std::stof(rest), 4.0f) << line.message;
    EXPECT_NE(rest.find(", 0.01, "), std::string::npos) << "on the bed's top: " << line.message;
  }
  EXPECT_EQ(log.Count("Unable to load FX"), 0u);
}

// The seasonal room (700-770 s): the map takes the player to the harvest room, where the fake
// server's chest and the drop the airdrop manager learned at the first world room appear; the
// chest's tap sends "riu" and shows its gift, the crate's tap opens it and claims the drop
// ("ari" with the drop id first), and the claim's success clears the crate.
TEST_F(SessionRun, TapsTheSeasonalRoomsChestAndAirdrop) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"Fake server: airdrop 4242 of 703 in room 1466",
                                         "#Room# LevelLoaded 1458",
                                         "#Room# LevelLoaded 1466",
                                         "Fake server: room chest chest-1 of 71207 spawned",
                                         "#RoomItem# chest-1 touched",
                                         "Fake server: room item chest-1 used",
                                         "#Airdrop# crate of drop 4242 opened",
                                         "Fake server: airdrop 4242 redeemed in room 1466",
                                         "#Airdrop# crate cleared"};
  size_t at = 0;
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("Fake server: room chest "), 1u) << "only the seasonal room gets the chest";
  EXPECT_EQ(log.Count("#Airdrop# crate of drop 4242 at Spot_Pond, landed"), 1u);
  EXPECT_EQ(log.Count("refused"), 0u) << log.Dump();
}

// The paint grove (770-840 s): from the holiday level the map takes the player to the grove, whose
// tree asks whether it is ripe and is harvested by a tap, showing the currency gift of its seeds,
// which the fake server adds; the star beside it reports its achievement's progress once.
TEST_F(SessionRun, HarvestsThePaintGroveTreeAndCollectsItsStar) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Room# LevelLoaded 1458",
                                         "#Room# LoadLevel 1468",
                                         "Fake server: paint-seed tree of 1468 is ripe",
                                         "#PaintTree# 1468 is ripe",
                                         "#Room# LevelLoaded 1468",
                                         "#PaintTree# 1468 harvested for 25 paint seeds",
                                         "#Gifts# Currency toast: 25 paint seeds",
                                         "Fake server: paint-seed tree of 1468 harvested, 25 paint seeds",
                                         "#XPTouchable# StarCollectible collected for achievement 71110"};
  size_t at = 0;
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#PaintTree# 1468 harvested for "), 1u) << log.Dump();
  EXPECT_EQ(log.Count("refused: not ripe"), 0u) << log.Dump();
}

// The scare-package bus (840-910 s): from the paint grove the map takes the player to the event
// room, whose sign leads to the pack hideout; a tap on the bus opens its stage (the package the fake
// server gave at log-in waits in the inventory), which hides the other avatars.
TEST_F(SessionRun, OpensTheScareBusStageInThePackHideout) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"Fake server: scare package 98815 given as den item 9801",
                                         "#Room# LevelLoaded 1468",
                                         "#Room# LevelLoaded 1456",
                                         "#Room# LevelLoaded 1460",
                                         "#ScareBus# The bus's stage opens",
                                         "#ScareBus# The stage window opens",
                                         "#ScareBus# The stage window closes",
                                         "#Room# LevelLoaded 1446"};
  size_t at = 0;
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#ScareBus# The stage window opens"), 1u) << log.Dump();
}

// The frostel level (980-1050 s): the map takes the player there 24 s before its ice break on the
// fake server's clock; the fake server's nocturnal animal takes spot 5 of the event group (its
// second spot, the wolf's fact). The howling stone plays once as the avatar arrives, the owl opens
// its first dialogue scene, the animal opens its fact and is used ("riu"), and at the break the
// cut-scene quakes the level and opens the entrance; leaving gives the clock back.
TEST_F(SessionRun, MeetsTheFrostelLevelsNightAnimalOwlHowlAndIceBreak) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Room# LevelLoaded 1468",
                                         "Fake server: world clock 24 s before the ice break",
                                         "#IceCavern# entrance sealed",
                                         "#Room# LevelLoaded 1436",
                                         "Fake server: night animal night-1 of 66596 at spawn 5",
                                         "#RoomItem# night-1 shows fact 41001",
                                         "#Dialogue# cutscene 40501 opened",
                                         "#RoomItem# night-1 touched",
                                         "Fake server: night animal night-1 used",
                                         "#IceCavern# the ice breaks",
                                         "#IceCavern# cut-scene starts",
                                         "#Earthquake# Quake starts",
                                         "#Earthquake# Quake stops",
                                         "#IceCavern# cut-scene ends"};
  size_t at = 0;
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#LevelSound# HowlStone plays WolfHowl"), 1u) << log.Dump();
  EXPECT_GE(log.Count("#IceCavern# phantom burst"), 3u) << log.Dump();
  for (const char* fault : {"spawnPoint is NULL", "Nocturnal Facs", "burst skipped", "has no receiver"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// The lagoon (1050-1120 s): the map takes the player to the lagoon, where the fake server's pot of
// gold is collected by a tap ("re" 80046), the viewpoint's icon turns its view on (busy status 3)
// until the back key closes it (0), and a walk ahead through the costume tent dresses the avatar
// in its scarf and gives its own pieces back as it leaves.
TEST_F(SessionRun, CollectsTheLagoonPotWatchesItsViewAndCrossesTheCostumeTent) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Room# LoadLevel 1438",
                                         "Fake server: busy status 0",
                                         "#Room# LevelLoaded 1438",
                                         "#RoomObject# PotOfGold used, event 80046",
                                         "Fake server: pot of gold collected in 1438",
                                         "#Viewpoint# LagoonView on",
                                         "Fake server: busy status 3",
                                         "#Viewpoint# LagoonView closed",
                                         "Fake server: busy status 0",
                                         "dressed in 1 forced accessories",
                                         "accessories back"};
  size_t at = 0;
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  // One pot for each visit (this one and the canopy's); only this visit's is collected.
  EXPECT_EQ(log.Count("Fake server: pot of gold spawned in 1438"), 2u) << log.Dump();
  EXPECT_EQ(log.Count("#RoomObject# PotOfGold used"), 1u) << log.Dump();
}

// The lagoon's canopy (1400-1470 s): back in the lagoon after the ledge, the level's lantern
// starts its mesh effect and texture offset and the gulls their random pick; the walk under the
// shade canopy hides the avatar's name tag and the walk out shows it again, once each.
TEST_F(SessionRun, TheLagoonsCanopyHidesTheNameTagWhileTheAvatarStandsUnderIt) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "fell: back to the spawn point");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const std::vector<std::string> road = {"#Room# LoadLevel 1438",
                                         "#Room# LevelLoaded 1438",
                                         "#Move# Tap walks to ",
                                         "#Move# Tap walks to ",
                                         "name tag hidden",
                                         "#Move# Tap walks to ",
                                         "name tag shown"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("name tag hidden"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("name tag shown"), 1u) << log.Dump();
  // The lantern and the gulls start with each of the two lagoon visits.
  EXPECT_EQ(log.Count("#MeshFX# TideLantern emits from its mesh"), 2u) << log.Dump();
  EXPECT_EQ(log.Count("#RandomTextureOffset# TideLantern took offset "), 2u) << log.Dump();
  EXPECT_EQ(log.Count("#RandomComponentEnable# Gulls rolled "), 2u) << log.Dump();
}

// The ledge (1190-1260 s): still in the step yard after the moss bed, four taps walk the avatar
// along the boardwalk and off its end, where the ground ends; with no ground under it for 0.25 s
// it is put back on the spawn point, once.
TEST_F(SessionRun, WalksOffTheBoardwalksLedgeAndIsPutBackOnTheSpawnPoint) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "#FX# FX/MossPuff stops");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const std::vector<std::string> road = {"#Move# Tap walks to ", "#Move# Tap walks to ",
                                         "#Move# Tap walks to ", "#Move# Tap walks to ",
                                         "fell: back to the spawn point"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("fell: back to the spawn point"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("fell: back to the origin"), 0u);
}

// The adoption machine (1330-1400 s): back in the dinosaur level, the machine's button opens the
// chooser over the player's one token, its tile asks, "yes" sends "patr", and the new pet's crate
// shows for the player with the token's coin until the certificate opens.
TEST_F(SessionRun, AdoptsAPetFromTheTokenAtTheDinosaurLevelsMachine) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "fell: back to the spawn point");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const std::vector<std::string> road = {"#Room# LoadLevel 1433",
                                         "#Room# LevelLoaded 1433",
                                         "Fake server: token 9802 redeemed into pet ",
                                         "#PetAdoption# pet ",
                                         "#PetAdoption# crate shown for the player",
                                         "#PetAdoption# reveal of pet "};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("Fake server: adoption token 67573 given as den item 9802"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("adopted from token 67573"), 1u);
  EXPECT_EQ(log.Count("Data NOT FOUND for Floor_PetAdoptionToken"), 0u) << "the token's coin loads";
  EXPECT_EQ(log.Count("#PetAdoption# no den item def"), 0u);
  EXPECT_EQ(log.Count("#PetAdoption# the token was not redeemed"), 0u);
  for (size_t i = FirstLineWith(lines, "fell: back to the spawn point"); i < lines.size(); ++i)
    EXPECT_EQ(lines[i].message.find("input script: no active button"), std::string::npos) << lines[i].message;
}

// The glider tent (1470-1540 s): in the step yard the tent dresses the avatar in the cap, which
// completes the glider set; walking on inside it plays the suit's loop as temporary music, and
// stopping brings the yard's own music back.
TEST_F(SessionRun, TheGliderSuitsLoopReplacesTheYardsMusicWhileTheAvatarWalks) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "fell: back to the spawn point");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const std::vector<std::string> road = {"dressed in 1 forced accessories",
                                         "#Move# Tap walks to ",
                                         "#Audio# Suit 802 plays Audio/Music/SuitLoop as temporary music",
                                         "#Audio# Scene music to Audio/Music/SuitLoop",
                                         "#Audio# Suit 802 stops: the scene's own music resumes",
                                         "#Audio# Scene music to Audio/Music/StepYard"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
}

// The pet's perch in the own den (1540-1610 s): 2 s after the den has loaded the fake server sends
// the perch ("ddp") on the chair; a second later the pet finds the chair among the placed den items,
// runs to it and sits on its perch ("Action_Sit" at the chair's place, -4 5). The avatar walks
// out through the den's gate; the Meadow's avatar comes with its pet, which follows it again.
TEST_F(SessionRun, ThePetPerchesOnTheChairInTheOwnDenAndFollowsItsOwnerOutAgain) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "fell: back to the spawn point");
  ASSERT_LT(at, lines.size()) << log.Dump();
  // The den holds the stool put out while decorating (254 s) besides the chair, table and lamp.
  const std::vector<std::string> road = {"#Den# Den state of 4 entries: 4 placed, 0 moved, 0 taken out",
                                         "#Room# LevelLoaded 1440",
                                         "Fake server: pet 1 perches on den item ",
                                         "#Pet# (Pet of Sir PetitLune) EtoileBrillante goes to den toy Chair perch 0",
                                         "#Pet# (Pet of Sir PetitLune) EtoileBrillante perches on Chair at ",
                                         "#Room# LevelLoaded 1446",
                                         "#Actor# (Pet of Sir PetitLune) EtoileBrillante shows Pet_RiverPup"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#Pet# (Pet of Sir PetitLune) EtoileBrillante perches on Chair at -4.0 5.0 playing Action_Sit"), 12u)
      << "here, at the day switch's visit (2046 s), at 2100 s, and at 2186 s, after the decorating that put the "
         "pup out, at 2228 s, at 2314 s, at 2432 s, after each of the two decoratings of the wallpaper (2551 and "
         "2565 s), back from the won checkers duel (2653 s) and back from the gold griffin's Meadow (2742 s) (at 254 s the avatar leaves before the pet is back on "
         "the chair after the decorating)";
  for (const char* fault : {"giving up on perching on item", "Animation component missing from",
                            "failed to set state", "DenPetPerchStates: incomplete"})
    EXPECT_EQ(log.Count(fault), 0u) << fault;
}

// The hot-spot den (1610-1680 s): in the own den the decorating window's den room tab lists the
// two den rooms of the run's "fakeServerHotSpotDen" setting; the second tile switches the den
// ("dc"), the hot-spot den's level loads and the server's hot-spot state puts the table and the
// lamp up at its two locations, without collider nodes; the same tab there switches back to the
// own den's room, whose level loads with its items again.
TEST_F(SessionRun, SwitchesToTheHotSpotDenWhoseLocationsHoldItsItemsAndBack) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "fell: back to the spawn point");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const std::vector<std::string> road = {"#Room# LevelLoaded 1440",
                                         "#Den# Decorating drawer Switch",
                                         "#Den# Den room drawer of 2 den rooms",
                                         "Fake server: den room 45004 (8002) active",
                                         "#Den# Den state of 0 entries: 0 placed, 0 moved, 0 taken out",
                                         "#Den# Hot-spot item Floor_Table stands at 42204",
                                         "#Den# Hot-spot item Floor_Lamp stands at 42205",
                                         "#Room# LevelLoaded 1441",
                                         "#Den# Decorating drawer Switch",
                                         "#Den# Den room drawer of 2 den rooms",
                                         "Fake server: den room 45005 (8001) active",
                                         "#Den# Den state of 4 entries: 4 placed, 0 moved, 0 taken out",
                                         "#Den# Floor_Chair (",
                                         "#Room# LevelLoaded 1440"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("Fake server: den room "), 2u) << log.Dump();
  for (const char* fault : {"Fake server: den room switch to ", "Fake server: no den room", "Fake server: hot-spot",
                            "hotSpotLocation not found", "HotspotItemInfo is NULL", "DenSwitch: den def ",
                            "no active button named btn_DenRoom", "no active button named btn_MenuSwitchDen",
                            "UI_Window_DenSelection: no den room template"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// The paint-seed launcher (1890-1960 s): in the pack hideout the seed tent dresses the avatar in
// the back-worn launcher, the practice zone offers itself to the HUD's launch control, a held
// press launches one seed (balance one lower, the throw announced as "63738" with eleven values,
// the avatar's colliders back on a second later without a second dressing) and the detonate
// button bursts it ("63797").
TEST_F(SessionRun, TheSeedTentsLauncherThrowsAPaintSeedAtThePracticeZoneAndBurstsIt) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "Fake server: den room 45005 (8001) active");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const std::vector<std::string> road = {"#Room# LevelLoaded 1460",
                                         "#ForcedAccessoryVolume# (Avatar_Local) Sir PetitLune dressed in 1 forced accessories, 0 kept",
                                         "#PracticeZone# PracticeZone offers itself to the launcher",
                                         "#Launcher# control set up for PracticeZone, launcher on the avatar",
                                         "#Launcher# launch at strength 20%, ",
                                         "Fake server: paint seed thrown, room event 63738 with 11 values",
                                         "#Launcher# landed, ",
                                         "#Launcher# detonate 1 seeds",
                                         "Fake server: paint seeds detonated, room event 63797 with 0 values"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#Launcher# launch at"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#PracticeZone# "), 1u) << "the earlier hideout visits pass far from the zone\n" << log.Dump();
  EXPECT_EQ(log.Count("is already dressed"), 0u) << "the body's collider on the Player layer stays on through the launch";
  for (const char* fault : {"no active widget named", "no active button named btn_Detonate"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// The den's day switch (2030-2100 s): the map leads out to the Meadow and the HUD's den button
// back into the own den, whose switch has its tap target there and whose birds take their first
// volume once they play; the den's level tint switches itself off (a den is no day/night level
// for the tint, though its groups follow the day). The first tap forces the night (the den's group turns night, unless the
// world's own night has already turned it), the server's room event brings the same state back to
// the owner; the second tap brings the day back, and the group turns day.
TEST_F(SessionRun, TheOwnDensDaySwitchForcesNightThenDayForTheRoom) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "#Den# Hot-spot item Floor_Lamp stands at 42205");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const std::vector<std::string> road = {"#Room# LevelLoaded 1446",
                                         "#DayNightFX# level tint DenTint off: no day/night level",
                                         "#DayNightFX# Birds ambient volume ",
                                         "#Room# LevelLoaded 1440",
                                         "#DayNightFX# den switch DayNightSwitch sets night",
                                         "#DayNightFX# den switch DayNightSwitch sets day",
                                         "#DayNightFX# DenObjects group at 0.500000 turns day at blend 0.000000"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#DayNightFX# den switch DayNightSwitch sets "), 4u) << "two taps, each heard back once";
  // Each den visit's birds get their first volume once: 1 by day, 0 by night (no blend between
  // at a den's load but in the last half minute of a phase).
  EXPECT_EQ(log.Count("#DayNightFX# Birds ambient volume "), 13u) << "and back from the egg hatch, the won checkers duel and the gold griffin's Meadow\n" << log.Dump();
  for (const char* fault : {"den switch event from", "Fake server request re failed", "no object named DayNightSwitch"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// The tappable table in the own den (2100-2170 s): a tap on its touch box sends the pet from the
// chair to the table, where it perches; the table turns to its in-use look while the pet is there
// and lets it go when its wobble has played; the pet follows its walking owner out and the table
// turns idle behind it.
TEST_F(SessionRun, ATapOnTheTableSendsThePetToPlayThereUntilTheTableLetsItGo) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "#Toy# Table tapped: the pet goes to it");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const std::vector<std::string> road = {"#Pet# (Pet of Sir PetitLune) EtoileBrillante stops playing with Chair",
                                         "#Pet# (Pet of Sir PetitLune) EtoileBrillante goes to den toy Table perch 0",
                                         "#Toy# Table in use",
                                         "#Pet# (Pet of Sir PetitLune) EtoileBrillante perches on Table at 0.0 5.0 playing Action_Sit",
                                         "#Toy# Table played: the pet is let go",
                                         "#Pet# (Pet of Sir PetitLune) EtoileBrillante stops playing with Table",
                                         "#Toy# Table idle",
                                         "#Room# LevelLoaded 1446"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#Toy# Table tapped"), 1u) << "no other tap meets the table's touch box";
  for (const char* fault : {"TappablePetInteraction: no \"touch\" part", "DenItem is null",
                            "no texture assignment with this id found"})
    EXPECT_EQ(log.Count(fault), 0u) << fault;
}

// A pet put into the own den (2170-2240 s): from the step yard the den button joins the own den;
// the decorating window's pets tab lists the adopted pup (the pet that goes with the avatar is
// left out), a tap on its tile puts it out and closing the window sends its placement ("dda"). The
// server's echo finds the pup standing there; after a trip out to the step yard and back the
// server's "dda" of the join puts it up again at the same place, now from the den's state.
TEST_F(SessionRun, ThePetsDrawerPutsTheAdoptedPupIntoTheOwnDenWhereItStaysAfterLeaving) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "Fake server: den room 45005 (8001) active");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const std::vector<std::string> road = {"#Room# LevelLoaded 1464",
                                         "#Room# LevelLoaded 1440",
                                         "#Den# Decorating drawer Pets",
                                         "#Den# Pets drawer of 1 pets",
                                         // The spot is where the camera's view meets the floor.
                                         "#Den# pet Pet_HillPup (2) put out of the pets drawer at ",
                                         "#Den# pet Pet_HillPup (2) stands at ",
                                         "Fake server: 1 den pets changed, 1 in the den",
                                         "#Den# Den pets of 1 assigned: 0 spawned, 1 moved",
                                         "#Room# LevelLoaded 1464",
                                         "#Den# Den pets of 1 assigned: 1 spawned, 0 moved",
                                         "#Den# pet Pet_HillPup (2) stands at ",
                                         "#Room# LevelLoaded 1440"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("put out of the pets drawer"), 1u) << "the echo and the later join put out no second pup";
  // The join's spawn stands the pup where it was put out (the wire keeps two decimals).
  std::vector<std::array<float, 3>> spots;
  for (const auto& line : lines) {
    const size_t found = line.message.find("#Den# pet Pet_HillPup (2) stands at ");
    if (found == std::string::npos) continue;
    std::istringstream in(line.message.substr(found + 36));
    std::array<float, 3> spot{};
    in >> spot[0] >> spot[1] >> spot[2];
    spots.push_back(spot);
  }
  ASSERT_GE(spots.size(), 2u) << log.Dump();
  for (size_t axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(spots.back()[axis], spots.front()[axis], 0.011f) << "axis " << axis;
  for (const char* fault : {"No room for pet: ", "Fake server: den pet change", "UI_Window_DenPets: no pet template",
                            "DenItemManager is NULL for UI_Window_DenPets", "no active button named btn_DenPet",
                            "DenAssignedPetItemState", "Invalid position for spawning"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// The Meadow's clothes store (2400-2470 s): out of the den by the map, the store's entry button
// opens the shop window on its three clothing items with the gem balance; a tap on the red scarf's
// tile opens the store item popup, whose "Buy" buys a second scarf ("ib", answered by the fake
// server); the record joins the inventory and is put on ("iu"), the scarf's tile counts two owned
// and the shop's gem label shows the scarf's price (20 gems) taken off. The close buttons close
// both and the den button takes the player home.
TEST_F(SessionRun, TheClothesStoreShopSellsASecondScarfThatIsPutOn) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "#Store# Opening store 5010 with 3 items");
  ASSERT_LT(at, lines.size()) << log.Dump();
  EXPECT_GT(at, FirstLineWith(lines, "Fake server: den room 45005 (8001) active")) << "after the pets drawer";
  const size_t opened = at;
  const std::vector<std::string> road = {"#Store# Shop shows gems ",
                                         "#Store# Bought Scarf_Red",
                                         "#Store# Putting on ",
                                         "#Store# Shop entry Scarf_Red owned 2",
                                         "#Store# Popup closed on Scarf_Red",
                                         "#Room# LevelLoaded 1440"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  // The balance the shop showed on opening and after the purchase.
  const auto gems = [](const std::string& message) {
    const size_t found = message.find("#Store# Shop shows gems ");
    std::string digits;
    for (char c : message.substr(found + 24))
      if (c >= '0' && c <= '9') digits += c;
      else if (c != ',') break;
    return std::stol(digits);
  };
  std::vector<long> shown;
  for (size_t i = opened; i < lines.size(); ++i)
    if (lines[i].message.find("#Store# Shop shows gems ") != std::string::npos) shown.push_back(gems(lines[i].message));
  ASSERT_GE(shown.size(), 2u) << log.Dump();
  EXPECT_EQ(shown.front() - shown.back(), 20);
  // The scarf goes on with nothing taken off: the avatar of the time wears nothing on that point.
  size_t putOn = opened;
  while (putOn < lines.size() && lines[putOn].message.find("#Store# Putting on ") == std::string::npos) ++putOn;
  ASSERT_LT(putOn, lines.size());
  EXPECT_EQ(lines[putOn].message.find(", off "), std::string::npos) << lines[putOn].message;
  EXPECT_EQ(log.Count("#Store# Opening store 5010"), 1u);
  for (size_t i = opened; i < lines.size(); ++i)
    for (const char* fault : {"PurchasableDef is NULL", "Failed clothing item purchase", "No skin setup",
                              "no active button named", "info is NULL", "info.def is NULL"})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

// The egg hatch and the grow-up machine (2240-2330 s): the egg (pet 9999) and the grown dinosaur
// (pet 9998, level 5) come at the dinosaur level's load, not at log-in; another player's egg
// hatches there at once. The stage window's hatch button offers the egg, "yes" sends "peh", the
// baby hatches on the nearest spot while the stage window stays open and the other player's
// second egg, pushed with the reply, shows on the next spot; the reveal ends with
// the certificate, the window's close and "ps" for the baby. The machine's button then offers the
// grown dinosaur: "ps" switches it in, it walks in and dances, the confirmation's button sends
// "apa", and after the change the new animal walks out. The first pup is the current pet again
// and the player ends in the own den.
TEST_F(SessionRun, HatchesAnEggBesideAnotherPlayersAndGrowsTheGrownDinosaurUp) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const size_t given = FirstLineWith(lines, "Fake server: egg 80706 given as pet 9999");
  ASSERT_LT(given, lines.size()) << log.Dump();
  EXPECT_GT(given, FirstLineWith(lines, "#Den# pet Pet_HillPup (2) put out of the pets drawer at "))
      << "given after the den's pets drawer, at the dinosaur level's load";
  const std::string hatched = "Fake server: egg 9999 hatched into pet ";
  const size_t reply = FirstLineWith(lines, hatched);
  ASSERT_LT(reply, lines.size()) << log.Dump();
  const std::string baby = lines[reply].message.substr(lines[reply].message.find(hatched) + hatched.size());
  size_t at = given;
  const std::vector<std::string> road = {"Fake server: dinosaur 214 of level 5 given as pet 9998",
                                         "Fake server: another player hatches egg 80706",
                                         "#EggHatch# egg 80706 hatched in the room",
                                         "#EggHatch# stage window open",
                                         hatched + baby,
                                         "#EggHatch# egg 80706 hatched for the player",
                                         "#EggHatch# egg 80706 goes to Spot_Centre",
                                         "Fake server: another player hatches egg 80706",
                                         "#EggHatch# egg 80706 hatched in the room",
                                         "#EggHatch# egg 80706 goes to Spot_Left",
                                         "#Certificate# pet " + baby + ", no owner name",
                                         "#EggHatch# stage window closed",
                                         "#EggHatch# reveal of pet " + baby + " ends",
                                         "Fake server: pet " + baby + " in the primary slot",
                                         "#GrowUp# button shown: scale 0.002287111 over 0.25 s",
                                         "Fake server: pet 9998 in the primary slot",
                                         "#GrowUp# pet 9998 walks in",
                                         "#GrowUp# the pet is inside and dances",
                                         "Fake server: pet 9998 turned into animal 102",
                                         "#GrowUp# pet 9998 grows up",
                                         "#GrowUp# the new animal walks out",
                                         "#Customize# az ",
                                         "#Room# LevelLoaded 1440"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  for (const char* once : {"Fake server: egg 80706 given as pet 9999", "#EggHatch# egg 80706 hatched for the player",
                           "#EggHatch# stage window closed", "Fake server: dinosaur 214 of level 5 given as pet 9998"})
    EXPECT_EQ(log.Count(once), 1u) << once << "\n" << log.Dump();
  for (size_t i = given; i < lines.size(); ++i)
    for (const char* fault : {"Cannot hatch Egg", "Fake server: no egg", "no hatch template", "input script: no active button",
                              "#GrowUp# failure popup queued", "never became the first active pet",
                              "#GrowUp# the pet walks out", "Fake server: no pet"})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

}  // namespace

// The world map at 120 s: the HUD's map button opens it in the Meadow with a button on the
// Meadow's land and on the Grove's building (the third marker's level has no def), and its close
// button closes it before the gate walk.
TEST_F(SessionRun, OpensTheWorldMapFromTheHudAndClosesIt) {
  const std::vector<Engine::RecordingLogSink::Line> lines = log_->Lines();
  const size_t setUp = FirstLineWith(lines, "#Map# World map set up: 2 buttons");
  ASSERT_LT(setUp, lines.size()) << log_->Dump();
  EXPECT_GT(setUp, FirstLineWith(lines, "#Room# LevelLoaded 1446"));
  const size_t closed = FirstLineWith(lines, "#Map# World map closed");
  ASSERT_LT(closed, lines.size()) << log_->Dump();
  EXPECT_GT(closed, setUp);
  EXPECT_LT(closed, FirstLineWith(lines, "#Room# LevelLoaded 1448")) << "closed before the gate to the Grove";
  EXPECT_EQ(log_->Count("#Map# World map set up: "), 25u)
      << "at 120 s, for the level list at 238 s, for the event room and the holiday level at 445 and 465 s, "
         "for the event room on the way to the pack hideout at 490 s, for the dinosaur level at 560 s, for the "
         "step yard at 640 s, for the seasonal room at 700 s, for the paint grove at 770 s, for the event room on the way to the scare bus at 840 s, "
         "for the frostel "
         "level at 980 s, for the lagoon at 1050 s, for the step yard "
         "again at 1120 s, for the dinosaur level again at 1330 s, for the lagoon's canopy at 1400 s, for the step yard again at 1470 s, for the event room on the way to the prize pal at 1692 s, "
         "for the event room on the way to the seed tent at 1890 s, for the Grove's shop at 1960 s, for the Meadow on the way to the den's day switch at 2030 s and for the step yard at 2170 and 2212 s, for the dinosaur level's egg hatch at 2240 s, for the Meadow on the way to the clothes store at 2400 s and for the gold griffin's Meadow at 2696 s";
  EXPECT_EQ(log_->Count("#Map# The avatar left walking and flying"), 0u);
  for (size_t i = setUp; i <= closed; ++i)
    for (const char* fault : {"Undefined DefID", "is not registered", "input script: no active button",
                              "Unable to find Localization defID", "Unabled to create"})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

// The pet store (185-195 s): the Meadow's pet store opens the pet shop on its three pups with the
// first one previewed, the second entry previews another, the two Next steps reach the naming step,
// whose random name goes with the purchase; the fake server's new pet is made active and the
// shop closes. Nothing on the way logs a fault.
TEST_F(SessionRun, AdoptsANamedPetFromThePetStore) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Store# Opening store 6200 with 3 items",
                                         "#PetShop# Pet shop opened with ",
                                         "#PetShop# Previewing 210",
                                         "#PetShop# Previewing 211",
                                         "#PetShop# Menu 1",
                                         "#PetShop# Menu 2",
                                         "#PetShop# Purchase of 211 asked: 28910 28911",
                                         "#PetShop# Pet shop closed"};
  size_t previous = FirstLineWith(lines, "#Map# World map closed");
  ASSERT_LT(previous, lines.size()) << log.Dump();
  const size_t first = FirstLineWith(lines, road.front());
  ASSERT_TRUE(FirstLinesInOrder(lines, road, previous)) << log.Dump();
  EXPECT_LT(previous, FirstLineWith(lines, "#Room# LevelLoaded 1448")) << "closed before the gate to the Grove";
  EXPECT_EQ(log.Count("#PetShop# Previewing "), 2u) << "the opening and the list entry";
  EXPECT_EQ(log.Count("#PetShop# Purchase of "), 1u);
  for (size_t i = first; i <= previous; ++i)
    for (const char* fault : {"Undefined DefID", "is not registered", "input script: no active button",
                              "Unable to find Localization defID", "petPurchasableDef is NULL", "Failed pet purchase",
                              "The buy reply names no pet", "Error with FakeServer petswitch", "failed to load"})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

// The clothing tiles (100-110 s): the customizer opens on the clothing grid (its tiles built from
// the page system's template), the red scarf's tile takes the scarf off the stage avatar and a
// second tap puts it back on; the close finds the copy as the record was, so no customise request
// goes out and the avatar in the world keeps its look.
TEST_F(SessionRun, ClothingTilesTakeTheScarfOffAndPutItBackOn) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {
      "#Customize# Set up in mode 0, menu 0", "#Customize# Set up in mode 0, menu 0",
      "#Customize# Set up in mode 0, menu 0", "#Customize# Stage shows (Avatar_UI) Wolf",
      "#Clothing# Tile takes Scarf_Red off (Avatar_UI) Wolf", "#Clothing# Tile puts Scarf_Red on (Avatar_UI) Wolf"};
  size_t at = 0;
  for (const std::string& step : road) {
    while (at < lines.size() && lines[at].message.find(step) == std::string::npos) ++at;
    ASSERT_LT(at, lines.size()) << step << " (in order)\n" << log.Dump();
    ++at;
  }
  EXPECT_EQ(log.Count("#Clothing# Tile "), 2u) << log.Dump();
  EXPECT_EQ(log.Count("#Customize# az "), 7u) << "the visit changes nothing (the third and fourth are the prize pal's, 1688 and 1747 s, the fifth the grow-up machine's, 2310 s, the last two the gold griffin's, 2690 and 2736 s)\n"
                                             << log.Dump();
  for (const char* fault : {"No tile built for index", "UI_AvatarViewer.instance.spawnedPetMesh is NULL",
                            "UI_InventoryItem Missing parent", "UI_InventoryItem: no tile template",
                            "no active button named RedScarf"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// Another player (78-88 s): each world room the fake server joins holds its visitor, announced
// with "ac" and "ilu" 3 units beside the avatar: a wolf in other colours than the player's (body
// 2966 and 2965) wearing the scarf and the mask. Back in the Meadow after the game it arrives
// again, before the den, and shows that look.
TEST_F(SessionRun, AnotherPlayerArrivesInItsOwnColoursAndOutfit) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::string look =
      "#Actor# (Avatar_Network) Wolf shows Avatar_Wolf, eye round, pattern spots, colours 2966 2965 2967 2968 2968, "
      "wearing Scarf_Red Mask_Fox";
  EXPECT_EQ(log.Count(look), 39u) << "in the Meadow, again after the game, after the den, after the claw "
                                     "machine and after the prize-box showcase, in the paint yard and the Meadow "
                                     "after it (twice: by its sign and from the map's list), after the decorated "
                                     "den, in the Grove, in the Grove after the checkers duel, in the event room and in the holiday level, "
                                     "in the event room again and in the Meadow after the pack hideout, in the dinosaur level, in the step yard, in the seasonal room, in the paint grove, in the event room on the way to the scare bus and in the Meadow after it, in the frostel level, in the lagoon, in the step yard again, in the dinosaur level again, in the lagoon for its canopy, in the step yard for the glider tent, in the Meadow after the pet's perch in the den, in the event room on the way to the prize pal, in the event room on the way to the seed tent, in the Grove for its shop, in the Meadow on the way to the den's day switch, in the Meadow after the tappable table, in the step yard twice on the way to and from the pup put into the den, in the dinosaur level for the egg hatch, in the Meadow for the clothes store and in the Meadow for the gold griffin\n"
                                 << log.Dump();
  size_t back = FirstLineWith(lines, "#MiniGame# 46100 exits after ");
  ASSERT_LT(back, lines.size()) << log.Dump();
  auto next = [&lines](size_t from, std::string_view text) {
    while (from < lines.size() && lines[from].message.find(text) == std::string::npos) ++from;
    return from;
  };
  const size_t loaded = next(back, "#Room# LevelLoaded 1446");
  const size_t arrives = next(loaded, "#Room# (Avatar_Network) Wolf arrives at ");
  const size_t shows = next(arrives, look);
  const size_t den = next(loaded, "#Room# LoadLevel 1440");
  ASSERT_LT(shows, lines.size()) << log.Dump();
  EXPECT_LT(shows, den) << "shown before the den step\n" << log.Dump();
  // Beside the avatar: 3 units along x from where the avatar stands as the Meadow loads.
  auto place = [](const std::string& line, std::string_view after) {
    std::istringstream in(line.substr(line.find(after) + after.size()));
    float x = 1e9f, y = 1e9f, z = 1e9f;
    in >> x >> y >> z;
    return std::vector<float>{x, y, z};
  };
  size_t standing = loaded;
  while (standing > back && lines[standing].message.find("#Room# Local avatar created at ") == std::string::npos)
    --standing;
  ASSERT_GT(standing, back) << log.Dump();
  const std::vector<float> avatar = place(lines[standing].message, " created at ");
  const std::vector<float> visitor = place(lines[arrives].message, " arrives at ");
  EXPECT_NEAR(visitor[0] - avatar[0], 3.0f, 0.01f) << lines[arrives].message;
  EXPECT_NEAR(visitor[2], avatar[2], 0.01f) << lines[arrives].message;
  for (const char* fault : {"Fake server: the visitor", "Fake server: no local avatar for the visitor",
                            "Unabled to create Actor", "AvatarInfo is NULL", "different room than me"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// Typed chat and the overlays (130-145 s): every avatar in the room gets its overlay with a name
// bar (the local avatar, the offline clone and the visiting player); Return opens the keyboard's
// chat bar, "hello" is typed and Return sends it after the word check; the fake server's answer
// shows the line in the bubble over the local avatar until its 8 s time-out; the back key closes
// the keyboard.
TEST_F(SessionRun, TypedChatShowsOverTheLocalAvatarAndEveryAvatarHasANameBar) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const size_t arrived = FirstLineWith(lines, "#Room# In 1446: avatar at ");
  ASSERT_LT(arrived, lines.size()) << log.Dump();
  for (const char* avatar : {"(Avatar_Local) Wolf", "(Avatar_FakeClone) Wolf", "(Avatar_Network) Wolf"}) {
    SCOPED_TRACE(avatar);
    const size_t bar = FirstLineWith(lines, std::string("#Overlay# name bar of ") + avatar + ": Wolf");
    EXPECT_LT(bar, lines.size()) << log.Dump();
  }
  // The cake emote of the emotes window (116 s) reaches the local avatar's overlay.
  EXPECT_EQ(log.Count("#Overlay# (Avatar_Local) Wolf shows emote 402"), 1u) << log.Dump();
  const size_t said = FirstLineWith(lines, "#Overlay# (Avatar_Local) Wolf says \"hello\"");
  ASSERT_LT(said, lines.size()) << log.Dump();
  EXPECT_GT(said, FirstLineWith(lines, "#Emotes# (Avatar_Local) Wolf sends emote 402")) << "the chat comes after the emote";
  EXPECT_EQ(log.Count("#Overlay# (Avatar_Local) Wolf says "), 1u) << "one line, shown once\n" << log.Dump();
  size_t timedOut = said;
  while (timedOut < lines.size() && lines[timedOut].message.find("#Overlay# (Avatar_Local) Wolf's chat bubble timed out") ==
                                        std::string::npos)
    ++timedOut;
  ASSERT_LT(timedOut, lines.size()) << log.Dump();
  EXPECT_LT(timedOut, FirstLineWith(lines, "#Room# LevelLoaded 1448")) << "timed out before the gate to the Grove";
  for (const char* fault : {"UI_Actor clone is null", "The emote icon has no tween animator", "The emote bubble has no image",
                            "Unable to find Localization defID: 17458", "on NameBadgeChart", "UI_Actor is broken",
                            "Unable to find DefID: 69950", "Unable to find DefID: 77010"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
  EXPECT_EQ(log.Count("hello"), 2u) << "the typed line is logged only where it shows (and the gold griffin's at 2717 s)\n" << log.Dump();
}

// Buddies and mail (145-155 s): the fake server pushes the buddy list after log-in; the HUD's buddy
// button opens the list (the online visitor first), its close button closes it; the mail button
// opens the inbox, which asks for the list and shows the newest note; a tap on the older note's
// row shows that one; the close button closes the inbox.
TEST_F(SessionRun, TheHudOpensTheBuddyListAndTheMailInboxAndANoteIsRead) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"Fake server: buddy list of 2, 1 online",
                                         "#Social# Buddy list shows 2 buddies: Visitor (online), Juniper",
                                         "#Social# Buddy list closed",
                                         "Fake server: mail list of 2 notes",
                                         "#Mail# Note 2 from Visitor: Nice scarf",
                                         "#Mail# Inbox shows 2 notes",
                                         "#Mail# Note 1 from Juniper: See you at the pond",
                                         "#Mail# Inbox closed",
                                         "#Room# LevelLoaded 1448"};
  size_t previous = 0;
  ASSERT_TRUE(FirstLinesInOrder(lines, road, previous)) << log.Dump();
  EXPECT_EQ(log.Count("Fake server: mail list of "), 1u) << "one list per connection\n" << log.Dump();
  for (const Engine::RecordingLogSink::Line& line : lines)
    for (const char* part : {"UI_Window_BuddyList", "UI_Window_Mail", "UI_Inbox", "fakeServerBuddies", "fakeServerMail"})
      if (line.message.find(part) != std::string::npos) {
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.message;
      }
}

// The player's own typed line: the avatar shows the sending mark ("17458", "...") at once, which
// keeps the bubble as it is; the line itself shows when the server's echo comes. The first check
// of a typed line sets the chat manager up, which builds the phrase tables.
TEST_F(SessionRun, TheOwnTypedLineShowsTheSendingMarkBeforeTheEcho) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const size_t setUp = FirstLineWith(lines, "#Chat# Chat manager set up: phrase tables built");
  const size_t mark = FirstLineWith(lines, "#Overlay# (Avatar_Local) Wolf keeps its bubble for \"...\"");
  const size_t said = FirstLineWith(lines, "#Overlay# (Avatar_Local) Wolf says \"hello\"");
  ASSERT_LT(said, lines.size()) << log.Dump();
  EXPECT_LT(setUp, mark) << log.Dump();
  EXPECT_LT(mark, said) << log.Dump();
  EXPECT_EQ(log.Count("#Chat# Chat manager set up"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("says \"...\""), 0u) << log.Dump();
}

// The paint yard (218-228 s): the Meadow's sign takes the player to the third-person level
// "1452", whose controls set up on the local avatar; the joystick finger walks it away from the
// spawn point at the origin (scattered by at most 2 in x and 1 in z; the launch point lies 0.54
// beside the avatar), the free finger's drag of 200 pixels turns the camera by
// 200/1080 × 200 ≈ 37 degrees, and the full pull of the fire button
// fires one seed along that heading: pitch -40 degrees at speed 16 gives an upward 10.28 and a
// level 12.26. The yard's sign leads back to the Meadow before the gate walk.
TEST_F(SessionRun, SteersOrbitsAndFiresAPaintSeedInTheThirdPersonYard) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Room# LoadLevel 1452", "#ThirdPerson# Controls set up on (Avatar_Local) ",
                                         "#Room# LevelLoaded 1452",
                                         "#ThirdPerson# Paint seed fired from ", "#Room# LoadLevel 1446",
                                         "#Room# LevelLoaded 1446", "#Room# LoadLevel 1448"};
  size_t at = FirstLineWith(lines, "#Emotes# (Avatar_Local) Wolf sends emote 402");
  ASSERT_LT(at, lines.size()) << log.Dump();
  size_t fired = lines.size();
  for (const std::string& step : road) {
    while (at < lines.size() && lines[at].message.find(step) == std::string::npos) ++at;
    ASSERT_LT(at, lines.size()) << step << " (in order)\n" << log.Dump();
    if (step == "#ThirdPerson# Paint seed fired from ") fired = at;
  }
  EXPECT_EQ(log.Count("#ThirdPerson# Paint seed fired from "), 1u) << log.Dump();
  // "... fired from (x, y, z) at (vx, vy, vz)"
  const std::string& shot = lines[fired].message;
  float p[3] = {}, v[3] = {};
  ASSERT_EQ(std::sscanf(shot.c_str() + shot.find(" from ") + 6, "(%f, %f, %f) at (%f, %f, %f)", &p[0], &p[1], &p[2],
                        &v[0], &v[1], &v[2]),
            6)
      << shot;
  EXPECT_GT(std::hypot(p[0], p[2]), 4.0f) << "walked away from the spawn point: " << shot;
  EXPECT_NEAR(p[1], 1.05f, 0.15f) << "launched 1 above the ground: " << shot;
  EXPECT_NEAR(v[1], 10.28f, 0.05f) << shot;
  EXPECT_NEAR(std::hypot(v[0], v[2]), 12.26f, 0.05f) << shot;
  EXPECT_NEAR(std::atan2(v[0], v[2]) * 180.0f / 3.14159265f, 37.0f, 4.0f) << "the orbited heading: " << shot;
  for (const char* fault : {"Third person camera: the player camera has no TargetPlayerTerrainCentering point",
                            "A Third Person Controller already exists", "Level Not Available (_levelDef)",
                            "Level Def must be set on GOTOLEVEL", "Image Def must be set on GOTOLEVEL"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// 155-168 s: the Meadow's claw entrance loads the claw machine; the paid play is a win for the
// lamp, staged in the claw and claimed; the lamp shows in the gift popup, and after its close the
// machine offers the next play, which the player declines, back in the Meadow at the entrance's
// return point (6, 0, 8).
TEST_F(SessionRun, PlaysTheClawMachineAndSeesTheLampInTheGiftPopup) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#MiniGame# Entrance of 27764 pressed",
                                         "#MiniGame# 27764 started",
                                         "#Claw# 27764 play: win, prize 1103",
                                         "#Claw# Prize staged: Lamp",
                                         "#Claw# 27764 claims the prize",
                                         "#Gift# The gift popup shows Lamp",
                                         "#Claw# The gift popup has closed; the next play is offered",
                                         "#MiniGame# 27764 exits after ",
                                         "#Room# LevelLoaded 1446",
                                         "#Room# In 1446: avatar at "};
  size_t previous = 0;
  ASSERT_TRUE(StepsInOrder(lines, road, previous)) << log.Dump();
  const std::string& arrival = lines[previous].message;
  std::istringstream place(arrival.substr(arrival.find(" at ") + 4));
  float x = 0, y = 0, z = 0;
  place >> x >> y >> z;
  EXPECT_NEAR(x, 6.0f, 0.5f) << arrival;
  EXPECT_NEAR(z, 8.0f, 0.5f) << arrival;
  EXPECT_EQ(log.Count("#Claw# 27764 play: "), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#MiniGame# 27764 started"), 1u) << log.Dump();
  for (const char* fault : {"Get Prize is NULL", "Prize type: ", "Claw Machine: ", "Fake server: no den item",
                            "Fake server: no level for the mini-game 27764", "Attempted to accept gift before item",
                            "_gift is NULL!", "inMiniGameDef is NULL"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// The switch panel (195-205 s): the customizer opens with the pup adopted at 191 s beside the
// animal on its stage; its Animals button opens the switch panel in Avatar mode, which lists the
// player's one animal; the tap on it (the current entry) selects nothing new and sends nothing;
// the panel and the customizer close. The cake emote of the emotes
// window (116 s) went out as chat and came back over the local avatar on its overlay.
TEST_F(SessionRun, TheSwitchPanelListsTheAnimalAndTheCakeEmoteShowsOverTheAvatar) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Emotes# (Avatar_Local) Wolf sends emote 402",
                                         "#Overlay# (Avatar_Local) Wolf shows emote 402",
                                         "#PetShop# Pet shop closed",
                                         "Fake server: pet 1 in the primary slot",
                                         "#Customize# Stage pet 1 (primary)",
                                         "#Switch# Opened in mode 0",
                                         "#Switch# 1 animals listed, 1 buttons",
                                         "#Switch# Tapped the current entry ",
                                         "#Switch# Closed",
                                         "#Room# LevelLoaded 1448"};
  size_t at = 0;
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  // Opened a second time on the road to the second animal (205 s), where nothing is tapped, and a
  // third time in pet mode for the prize pal (1684 s) and a fourth for the first pup after its
  // burst (1744 s) and a fifth after the grow-up machine (2307 s), whose entries are tapped, and
  // twice for the gold griffin and back to the wolf (2686 and 2732 s), tapped too.
  EXPECT_EQ(log.Count("#Switch# Opened in mode "), 7u) << log.Dump();
  EXPECT_EQ(log.Count("#Switch# Tapped "), 6u) << log.Dump();
  for (const char* fault : {"Page system not setup properly for UI_Btn_AvatarSelect",
                            "UI_Btn_AvatarSelect setup not setup for window expected", "AvatarCustomize is Null",
                            "avatarDef is null", "Avatar not a pet", "no active button named BtnAnimals",
                            "no active button named AnimalEntry", "no active button named BtnSwitchClose",
                            "Pet switch failed", "The tile template carries no component"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// A second animal (205-217 s): the customizer's Animals button opens the switch panel, whose add
// button opens the animal window in Purchase mode on the shop list and closes the customizer; the
// wolf's entry and "Buy" open the naming window, whose OK sends "ab" with the drawn name ids; the
// fake server's reply adds the wolf under inventory id 2, the animal window closes and the switch
// ("as") makes it current: the world's avatar takes its default look, wearing nothing, for the
// rest of the session.
TEST_F(SessionRun, BuysASecondAnimalFromTheSwitchPanelAndItBecomesCurrent) {
  Engine::RecordingLogSink& log = *log_;
  const LogLines lines = log.Lines();
  const std::vector<std::string> road = {"#Switch# Closed",
                                         "#Customize# Set up in mode 0, menu 0",
                                         "#Switch# Opened in mode 0",
                                         "#Switch# Closed",
                                         "#AvatarCreate# New animal 101 under 2",
                                         "Fake server: animal 2 switched to",
                                         "#Actor# (Avatar_Local) Wolf shows Avatar_Wolf, eye round, pattern spots, "
                                         "colours 2965 2966 2967 2968 2968, wearing nothing",
                                         "#Room# LoadLevel 1452"};
  size_t at = FirstLineWith(lines, "#Switch# Tapped the current entry ");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const size_t from = at;
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#AvatarCreate# New animal "), 1u) << log.Dump();
  // From the panel's second opening to the paint yard every press finds its button and the buy
  // goes through without a refusal.
  for (size_t i = from; i < at; ++i)
    for (const char* fault : {"input script: no active button", "Unable to find avatarDef: ",
                              "Avatar not available in ListDefDefines.AVATAR_SHOP", "Could not make the animal",
                              "The add reply names no avatar", "Fake server: no animal", "invalid avatarInvId"})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

// The avatar stage (230-238 s): back from the paint yard, the customizer opens on the preview
// stage; the centre camera comes on at the opening (at x 0: the pup adopted at 191 s is not on
// the stage yet) and the top-right one once the stage shows the animal (the second wolf, current
// since 215 s, under its drawn name) and the pup; the close turns the centre camera on again, at
// x 0.22 beside the pup. No stage camera is left off for the pet station.
TEST_F(SessionRun, TheStageCamerasFollowTheCustomizer) {
  const LogLines lines = log_->Lines();
  size_t at = FirstLineWith(lines, "#Room# LevelLoaded 1452");
  ASSERT_LT(at, lines.size()) << log_->Dump();
  const size_t yard = at;
  const std::vector<std::string> road = {"#Stage# Camera camCenter at x 0.00",   "#Customize# Stage pet 1 (primary)",
                                         "#Stage# Camera camTopRight at x -0.80", "#Customize# Set up in mode 0, menu 0",
                                         "#Customize# Stage shows (Avatar_UI) ",   "#Stage# Camera camCenter at x 0.22",
                                         "#Room# LevelLoaded 1448"};
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log_->Dump();
  for (size_t i = yard; i < at; ++i)
    for (const char* fault : {"#Stage# Every camera off", "no active button named CustomizeAvatar",
                              "no active button named BtnClose", "UI_AvatarViewer.instance.spawnedPlayer is NULL"})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

// 170-185 s: a finger taps the Meadow's ember melt object behind the gate's strip; its use event
// starts the microgame on the fake server; the window opens on the start reply, takes the
// server's state, ends by the server and closes after its burn-out; the player stays in the
// Meadow and does not walk to where the tap's ray meets the ground.
TEST_F(SessionRun, ARoomObjectStartsTheEmberMeltWhichTheServerEnds) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#RoomObject# 97685 used",
                                         "Fake server: microgame 97685 started",
                                         "#Microgame# UI_Window_EmberMelt set up for 97685",
                                         "#Microgame# UI_Window_EmberMelt takes a state",
                                         "Fake server: microgame 97685 ended",
                                         "#Microgame# UI_Window_EmberMelt ends by the server",
                                         "#Microgame# UI_Window_EmberMelt closed"};
  size_t previous = 0;
  ASSERT_TRUE(FirstLinesInOrder(lines, road, previous)) << log.Dump();
  EXPECT_EQ(log.Count("#RoomObject# 97685 used"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#Microgame# UI_Window_EmberMelt set up for "), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#Microgame# UI_Window_EmberMelt closed"), 1u) << log.Dump();
  // Nothing from the tap to the close logs a fault, walks the avatar or loads a level.
  for (size_t i = FirstLineWith(lines, "#RoomObject# 97685 used"); i <= previous; ++i) {
    EXPECT_NE(lines[i].level, Engine::LogLevel::Error) << lines[i].message;
    EXPECT_EQ(lines[i].message.find("#Room# LoadLevel"), std::string::npos) << lines[i].message;
    EXPECT_EQ(lines[i].message.find("#Move# Tap walks to"), std::string::npos) << lines[i].message;
  }
  EXPECT_EQ(log.Count("input script: no object named Microgame_EmberMelt"), 0u) << log.Dump();
}

// 175-185 s: after the ember melt a tap walks the avatar into the Meadow's prize-box portal, whose
// gate loads the showcase through the prize-box road; the showcase opens on the sample box, stands
// its prizes, asks on the back key whether to leave, and its yes takes the player back to the
// Meadow.
TEST_F(SessionRun, WalksThroughThePortalIntoThePrizeBoxShowcaseAndLeavesByItsQuestion) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const std::vector<std::string> road = {"#Microgame# UI_Window_EmberMelt closed",
                                         "#Move# Tap walks to ",
                                         "#Room# Gate Gate_SuperBox leads to the prize-box showcase",
                                         "#MiniGame# 74841 started",
                                         "#SuperBox# The showcase opens on box 74900",
                                         "#SuperBox# Box 74900 puts ",
                                         "#SuperBox# The showcase asks whether to leave",
                                         "#MiniGame# 74841 exits after ",
                                         "#Room# LevelLoaded 1446",
                                         "#Room# In 1446: avatar at "};
  size_t at = 0;
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_LT(FirstLineWith(lines, "#SuperBox# Portal Gate_SuperBox is up for box 74900"),
            FirstLineWith(lines, "#Room# Gate Gate_SuperBox leads to"))
      << log.Dump();
  EXPECT_EQ(log.Count("#MiniGame# 74841 started"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#SuperBox# The showcase asks whether to leave"), 1u) << log.Dump();
  EXPECT_LT(at, FirstLineWith(lines, "#Store# Opening store 6200")) << "back in the Meadow before the pet store\n"
                                                                     << log.Dump();
  for (const char* fault : {"No Display Data setup for this SuperBox", "Not enough Prize Transforms",
                            "item slots but box", "Fake server: no level for the mini-game 74841",
                            "LevelDef is NULL", "input script: no object named Portal_Step", "ITEM TAPPED! "})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// The map's level list (238-268 s): the map opens again with its list panel, whose one enable
// adds the 19 levels a player may visit (the sample's mini-game, den and main-menu levels left
// out). The paint yard's entry closes the map and teleports the player there, and the yard's sign
// brings the player back to the Meadow before the gate walk.
TEST_F(SessionRun, TheMapsLevelListTeleportsToThePaintYardAndItsSignLeadsBack) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  std::vector<std::string> lists;
  for (const Engine::RecordingLogSink::Line& line : lines)
    if (line.message.find("#Map# Map list adds ") != std::string::npos) lists.push_back(line.message);
  ASSERT_FALSE(lists.empty()) << log.Dump();
  // One enable per visit: the map window made anew holds each level once.
  for (const std::string& list : lists)
    EXPECT_NE(list.find("#Map# Map list adds 19 levels (19 entries)"), std::string::npos) << list;
  size_t at = FirstLineWith(lines, "#ThirdPerson# Paint seed fired from ");
  ASSERT_LT(at, lines.size()) << log.Dump();
  // The list is enabled as the map window is made, before the window sets its buttons up.
  const std::vector<std::string> road = {"#Map# Map list adds 19 levels (19 entries)", "#Map# World map set up: ",
                                         "#Map# World map closed",           "#Room# LoadLevel 1452",
                                         "#Room# LevelLoaded 1452",           "#Room# LoadLevel 1446"};
  size_t opened = lines.size();
  for (const std::string& step : road) {
    ASSERT_TRUE(StepsInOrder(lines, {step}, at)) << log.Dump();
    if (opened == lines.size()) opened = at;
  }
  const size_t back = at;
  ASSERT_TRUE(StepsInOrder(lines, {"#Room# LevelLoaded 1446", "#Room# LoadLevel 1448"}, at)) << log.Dump();
  for (size_t i = opened; i <= back; ++i)
    for (const char* fault : {"Unable to find Localization defID", "Undefined DefID", "input script: no active button",
                              "A Third Person Controller already exists", "is not registered"})
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

// The sample's two conditional events: the first-visit one completes itself in the first world
// room and its bit reaches the server, after which the welcome tip (its prerequisite met, a world
// room, no window open) is announced. Every client reads the day/night phase from the world clock.
TEST_F(SessionRun, TheFirstVisitTipCompletesAndTheWelcomeTipFollowsIt) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "#Room# LevelLoaded 1446");
  ASSERT_LT(at, lines.size()) << log.Dump();
  ASSERT_TRUE(StepsInOrder(lines,
                           {"#Conditional# Completed 88902", "Fake server: user variable 88900 = 2",
                            "#Conditional# Passed: 88901"},
                           at))
      << log.Dump();
  EXPECT_EQ(log.Count("#Conditional# Completed 88902"), 1u) << "once stored, the first-visit tip stays complete";
  EXPECT_EQ(log.Count("#DayNight# "), 1u);
  EXPECT_EQ(log.Count("Fake server: malformed zs"), 0u);
}

// Every level load shows the sample's fading loading screen beside the progress screen: it fades
// in with its first model, fades out once the level is in, and the next load shows the second
// model. Each load opens it once: no open or close is refused as a repeat.
TEST_F(SessionRun, LevelLoadsShowTheFadingLoadingScreenWithItsModelsInTurn) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = 0;
  ASSERT_TRUE(StepsInOrder(lines,
                           {"#Loading# Loading screen fades in with model 0", "#Loading# Loading screen faded out",
                            "#Loading# Loading screen fades in with model 1", "#Loading# Loading screen faded out"},
                           at))
      << log.Dump();
  EXPECT_LT(FirstLineWith(lines, "#Loading# Loading screen fades in with model 0"),
            FirstLineWith(lines, "#Room# LevelLoaded 1446"))
      << log.Dump();
  EXPECT_GE(log.Count("#Loading# Loading screen faded out"), 10u) << "one per level load\n" << log.Dump();
  EXPECT_EQ(log.Count("#Loading# Loading screen fades in with model "), log.Count("#Loading# Loading screen faded out"))
      << log.Dump();
  EXPECT_EQ(log.Count("Already EFadeState"), 0u) << log.Dump();
}

// The Grove's shop, gate and room spawns: from 1900 s on the fake server throws a room bomb in the
// player's name, starts blossoming flowers and drops a banana peel on the Grove's load. The bomb
// lands, the petals effect shows and the flowers come up after it; the avatar walking to the shop
// slips on the peel (the clone copying its walk slips too), the shop shows its button for the
// avatar on the "Player" layer, and the gate's button rides the avatar out of the shop, which hides
// its button, and then hides itself.
TEST_F(SessionRun, TheGroveShopAndGateMeetTheAvatarAndTheRoomSpawnsLand) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "Fake server: room bomb bomb-1, flowers and a banana peel in 1448");
  ASSERT_LT(at, lines.size()) << log.Dump();
  ASSERT_TRUE(StepsInOrder(lines,
                           {"#RoomItem# Room bomb bomb-1 placed", "#CameraFX# 66761 shown on Camera",
                            "#RoomItem# Banana peel at -2.5 0.0 0.5", "#Move# Tap walks to -4.99",
                            "#Slip# (Avatar_Local) Sir PetitLune slips on SlipTrigger",
                            "#Shop# Grove_Shop shows ShopButton", "#RoomItem# Room object 66664 spawned",
                            "#Gate# GateButton action starts", "#Shop# Grove_Shop hides ShopButton",
                            "#Gate# GateButton action ended", "#Gate# Grove_Gate hides GateButton"},
                           at))
      << log.Dump();
  EXPECT_EQ(log.Count("Fake server: room bomb "), 1u) << "the earlier Grove visits bring no spawns";
  EXPECT_EQ(log.Count("#Slip# (Avatar_Local)"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("#Slip# (Avatar_FakeClone) Wolf slips"), 1u) << log.Dump();
  for (const char* fault : {"cPotionDef is NULL", "Invalid bundleIdRef on potionDef", "Missing Interactive Gate on: ",
                            "#CameraFX# effect 66761 did not load", "Download Bundle Failed",
                            "Can't find manifestdef for RoomObjects/"})
    EXPECT_EQ(log.Count(fault), 0u) << fault;
}

namespace {

// The prize pal (1680-1750 s): the log-in gave the player a prize-pal pup (the run's
// "fakeServerPrizePal"); the customizer's pet mode makes it the current pet, and in the pack hideout
// a tap on it opens the prize-pal window, whose open and confirm buttons ask the fake server to use
// it ("aiu"). The burst follows: the fuse for the local player's pal, the pup bursting into the hat,
// the pup and its sequence removed, then the gift popup with the hat's gift 8601, which the
// player's OK accepts.
TEST_F(SessionRun, ThePlayersPrizePalBurstsIntoItsHatAndHandsItsGiftToThePopup) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  ASSERT_EQ(log.Count("Fake server: prize pal 213 given as pet 9701"), 1u) << log.Dump();
  size_t at = FirstLineWith(lines, "#Customize# Mode 1");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const std::vector<std::string> road = {"#Switch# The stage shows pet 9701",
                                         "Fake server: pet 9701 in the primary slot",
                                         "#Actor# (Pet of Sir PetitLune) Clover shows Pet_PrizePup",
                                         "#Room# LevelLoaded 1460",
                                         "#PrizePal# Pet 9701 is opened",
                                         "Fake server: prize pal 9701 opened, it holds 701, gift 8601",
                                         "#PrizePal# The opening sequence of pet 9701 is loaded",
                                         "#PrizePal# The fuse burns for pet 9701, the local player's",
                                         "#PrizePal# Pet 9701 bursts",
                                         "#PrizePal# Pet 9701, its reward and its sequence are removed",
                                         "#Gift# The gift popup shows"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#PrizePal# Pet 9701 is opened"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("bursts without a reward"), 0u);
  for (const char* fault : {"can't finish prize pal sequence", "Unreadable prize-pal reward",
                            "Prize Pal : Neither Current pet infos", "Fake server: no prize pal",
                            "no object named Prize Pal Touch Object", "no active button named btn_PrizePal"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

// Pushed gifts and the pack window (2470-2540 s): in the own den the fake server pushes its two
// gifts at 2470 s; the gift popup shows them one by one and each OK accepts one. The HUD's packs
// button opens the pack window, whose close button closes it; the player stays in the den.
TEST_F(SessionRun, TwoPushedGiftsAreAcceptedInTheDenAndThePackWindowOpensAndCloses) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  ASSERT_EQ(log.Count("Fake server: 2 gifts pushed"), 1u) << log.Dump();
  const size_t pushed = FirstLineWith(lines, "Fake server: 2 gifts pushed");
  size_t joined = pushed;
  while (joined > 0 && lines[joined].message.find("#Room# LevelLoaded ") == std::string::npos) --joined;
  EXPECT_NE(lines[joined].message.find("#Room# LevelLoaded 1440"), std::string::npos)
      << "pushed in the den, after its join: " << lines[joined].message;
  size_t at = pushed;
  const std::vector<std::string> road = {"#Gift# The gift popup shows ", "Fake server: gift 8001 accepted as item ",
                                         "#Gift# The gift popup shows ", "Fake server: gift 8002 accepted as item ",
                                         "#Packs# Pack window opened ",  "#Packs# Pack window closed"};
  EXPECT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#Packs# Pack window opened "), 1u) << log.Dump();
  // From the push on (earlier gift popups of the session are not this window's).
  for (const char* fault : {"Attempted to accept gift before item has spawned!", "Fake server: no gift",
                            "Fake server: the gifts name accessory", "My pack info is null"})
    for (size_t i = pushed; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

// The striped wallpaper (2540-2610 s): in the own den the decorating window's wallpaper tile puts
// the wallpaper on the den's wall, where the strip of bundle def "75880" lends the wall its
// material; the close button sends it and the fake server keeps it. Opened again, a second tap
// takes it off and the close button sends the removal: the den holds what it held before.
TEST_F(SessionRun, TheStripedWallpaperGoesOnTheWallThroughTheAnimatedStripAndComesOffAgain) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  const size_t start = FirstLineWith(lines, "#Packs# Pack window closed");
  size_t at = start;
  const std::vector<std::string> road = {"#Den# Den customiser asked for on the Furniture menu",
                                         "#Den# Furniture drawer of 2 den items",
                                         "#Den# Placed items 005/30",
                                         "#Den# Wallpaper Wall_Stripes on the den's surfaces",
                                         "#Den# Animated strip 75880 on 1 surfaces",
                                         "Fake server: den state of 1 items changed",
                                         "#Den# Den customiser asked for on the Furniture menu",
                                         "#Den# Furniture drawer of 2 den items",
                                         "#Den# Placed items 004/30",
                                         "Fake server: den state of 1 items changed"};
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  EXPECT_EQ(log.Count("#Den# Animated strip 75880 on "), 1u) << log.Dump();
  for (const char* fault : {"Den Surface, ", "Den animated strip", "Data NOT FOUND for ", "Download Bundle Failed",
                            "no active button named"})
    for (size_t i = start; i <= at && i < lines.size(); ++i)
      EXPECT_EQ(lines[i].message.find(fault), std::string::npos) << lines[i].message;
}

// A won checkers duel from the own den (2610-2680 s): the games window's checkers button hosts the
// duel in the den, the clone takes it up, answers the player's first move and gives the game up
// after the second; the win pays the duel's achievement and counts the play, and the back key and
// "yes" lead back to the den the duel was started from.
TEST_F(SessionRun, WinsACheckersDuelHostedFromTheDenAndReturnsToTheDen) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "#Packs# Pack window closed");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const size_t start = at;
  const std::vector<std::string> road = {"Fake server: the clone takes up the hosted duel 91500",
                                         "#Room# LevelLoaded 91501",
                                         "#Checkers# my move 2,2 to 3,2",
                                         "#Checkers# opponent's move 5,0 to 4,0",
                                         "#Checkers# my move 1,2 to 2,2",
                                         "Fake server: the clone gives up the checkers duel after 2 turns",
                                         "#Checkers# game over, winner 0, ",
                                         "#MiniGame# 91500 exits after ",
                                         "#Room# LevelLoaded 1440"};
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  const auto countFrom = [&](std::string_view text) {
    return std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end(),
                         [&](const auto& line) { return line.message.find(text) != std::string::npos; });
  };
  EXPECT_EQ(countFrom("#Checkers# my move "), 2) << log.Dump();
  EXPECT_EQ(countFrom("#Checkers# opponent's move "), 1) << log.Dump();
  // The win's requests, as the fake server read them: the duel's achievement and the play count.
  EXPECT_EQ(countFrom("Fake server: achievement progress of 45200&45199 raised by 1 for 91500"), 1) << log.Dump();
  EXPECT_EQ(countFrom("Fake server: user variable 91503 = "), 1) << log.Dump();
  for (const char* fault : {"Checkers dropped", "checkers dropped an illegal move", "Fake server: no room to go back to",
                            "input script: no active button named", "Fake server: malformed"})
    EXPECT_EQ(countFrom(fault), 0) << fault << "\n" << log.Dump();
  // The player ends in the den: no other level loads after it.
  EXPECT_EQ(LastLineWith(lines, "#Room# LevelLoaded "), LastLineWith(lines, "#Room# LevelLoaded 1440")) << log.Dump();
}

// A gold griffin in the Meadow (2680-2760 s): at 2680 s the fake server gives the account a
// griffin, a fantasy animal with the gold upgrade on its record, in the saddlebags; the customizer's
// switch panel lists it fourth and shows it on the stage in the UI layer's gold look, and the
// customizer's close switches to it. The avatar takes the world's gold look "74839" and hangs the
// bags on its two side nodes; in the Meadow a chat line plays the chat gesture once and the body
// returns to "Movement". The customizer switches back to the wolf and the den button takes the
// player home.
TEST_F(SessionRun, AGoldGriffinWearsItsSaddlebagsOnItsSidesInTheMeadowAndReturnsToMovement) {
  Engine::RecordingLogSink& log = *log_;
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  size_t at = FirstLineWith(lines, "Fake server: the clone gives up the checkers duel");
  ASSERT_LT(at, lines.size()) << log.Dump();
  const size_t start = at;
  const std::vector<std::string> road = {
      "Fake server: fantasy animal 91382 given under 4 with 0 traits, upgrades [74804], wearing 1 accessories",
      "#Switch# 4 animals listed, 4 buttons",
      "#Switch# The stage shows animal 4",
      "#Look# (Avatar_UI) Griffin shows look 75152 on 2 body renderers",
      "Fake server: animal 4 switched to",
      "Griffin shows look 74839 on 2 body renderers",
      "Griffin wears Back_Saddlebags: Saddlebag on LSide_Accessory_Attach, Saddlebag on RSide_Accessory_Attach",
      "#Room# LevelLoaded 1446",
      "#Look# (Avatar_Local) Griffin shows look 74839 on 2 body renderers",
      "#Acc# (Avatar_Local) Griffin wears Back_Saddlebags: Saddlebag on LSide_Accessory_Attach, Saddlebag on "
      "RSide_Accessory_Attach",
      "#Anim# (Avatar_Local) Griffin plays Social_Chat once",
      "#Anim# (Avatar_Local) Griffin plays Movement",
      "#Switch# 4 animals listed, 4 buttons",
      "#Switch# Tapped entry 2",
      "Fake server: animal 2 switched to",
      "#Room# LevelLoaded 1440"};
  ASSERT_TRUE(StepsInOrder(lines, road, at)) << log.Dump();
  const auto countFrom = [&](std::string_view text) {
    return std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end(),
                         [&](const auto& line) { return line.message.find(text) != std::string::npos; });
  };
  EXPECT_EQ(countFrom("Fake server: fantasy animal "), 1) << log.Dump();
  for (const char* fault : {"input script: no active button", "Fake server: the fantasy animal",
                            "fakeServerFantasyAnimal wants", "Unable to find manifest def with path: /avatars/griffin",
                            "Download Bundle Failed",
                            "invalid avatarInvId", "Update Attach Accessories on an unbuilt avatar"})
    EXPECT_EQ(countFrom(fault), 0) << fault << "\n" << log.Dump();
  // The player ends in the den as the wolf: no other level loads after it.
  EXPECT_EQ(LastLineWith(lines, "#Room# LevelLoaded "), LastLineWith(lines, "#Room# LevelLoaded 1440")) << log.Dump();
}

}  // namespace
