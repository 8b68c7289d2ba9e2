#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "shared/CoreStatics.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace {

// The index of the first logged line containing `text` (the line count when none does).
size_t FirstLineWith(const Engine::RecordingLogSink& log, std::string_view text) {
  const std::vector<Engine::RecordingLogSink::Line> lines = log.Lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

// Runs the client with `args` (the program name first); answers its exit code.
int RunWith(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return RunClient(static_cast<int>(argv.size()), argv.data());
}

// The logged lines without the data folder's path, for comparing runs.
std::vector<std::string> LinesWithout(const Engine::RecordingLogSink& log, const std::string& path) {
  std::vector<std::string> out;
  for (const auto& line : log.Lines()) {
    std::string text = line.message;
    for (size_t at; (at = text.find(path)) != std::string::npos;) text.replace(at, path.size(), "<data>");
    out.push_back(text);
  }
  return out;
}

// The client against a content host on 127.0.0.1 serving the sample charts: the splash core
// passes its checks once the four chart databases are in and hands over to "TarDownloader".
TEST(ClientAppTest, FirstSceneGoesThroughTheSplashChecksToTheArchiveDownloader) {
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TempDir dir;
  Engine::RecordingLogSink log;
  Engine::Debug::AddSink(&log);
  std::string data = dir.path().string();
  // The real clock: the road to "Main" takes about two of the six seconds here; the rest is room for
  // a loaded machine or a sanitizer build.
  // The sample package holds the bundles "Main" loads at start (run.sh passes it the same way).
  const std::string content = TestSupport::SamplePackagePath().string();
  std::vector<std::string> args = {"kvrt-client", "--data",    data,        "--content",         content,
                                   "--seconds",   "6",         "--set",     "serverTier=STAGE", "--set",
                                   "StageBaseURL=" + host.BaseUrl()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(RunClient(static_cast<int>(argv.size()), argv.data()), 0);
  Engine::Debug::RemoveSink(&log);
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  // The splash core's chart manager downloads the four databases, the connection check asks for
  // the host's root, and the archive downloader's chart manager finds the databases cached by
  // their hashes.
  size_t hashes = 0, databases = 0, roots = 0, archives = 0;
  for (const std::string& r : host.Requests()) {
    hashes += r.ends_with("_hash.txt");
    databases += r.ends_with(".db");
    roots += r == "/";
    archives += r.find("/Bundles/android/") != std::string::npos;
  }
  // Then the archive downloader fetches the three sample archives (hashed names on STAGE) and
  // the main core's chart manager finds the databases cached too.
  // The visible progress screen runs its own background connection check, once per showing: the
  // start's and the main menu level's.
  EXPECT_EQ(host.Requests().size(), 22u);
  EXPECT_EQ(hashes, 12u);
  EXPECT_EQ(databases, 4u);
  EXPECT_EQ(roots, 3u);
  EXPECT_EQ(archives, 3u);
  EXPECT_EQ(log.Count("kvrt-client: SplashCore loaded"), 0u) << "the splash core leaves before it reports";
  EXPECT_EQ(log.Count("Splash checks passed: version 1.0, loading TarDownloader"), 1u) << log.Dump();
  EXPECT_EQ(log.Count("kvrt-client: TarDownloaderCore loaded"), 0u) << "it hands over to \"Main\" before it reports";
  EXPECT_EQ(log.Count("kvrt-client: Core loaded, managers: "), 1u) << log.Dump();
  EXPECT_EQ(log.Count("**** VERSION: STAGE 1.0 (0)"), 1u) << log.Dump();
  // The splash shows the progress screen; it stays up through the archive downloads and goes
  // once "Main" has loaded (its fade-out ends inside the six seconds).
  // The room manager's start shows it again for the main menu level while it fades; the menu's
  // hide ends in one fade-out.
  EXPECT_EQ(log.Count("Progress screen shown"), 2u) << log.Dump();
  EXPECT_EQ(log.Count("Progress screen hidden"), 1u) << log.Dump();
  EXPECT_LT(FirstLineWith(log, "kvrt-client: Main loaded"), FirstLineWith(log, "Progress screen hidden")) << log.Dump();
  // The game's release settings announce themselves with an error line (once per settings
  // manager: the splash's, the archive downloader's and the main core's). The archive
  // downloader's look-up of its settings by name loads the whole global chart, every row of which
  // reads. In "Main" the window manager's global atlases, fonts and shared templates all come from
  // the package. Nothing else fails.
  EXPECT_EQ(log.Count(" IS NULL", Engine::LogLevel::Error), 0u) << log.Dump();
  EXPECT_EQ(log.Count("", Engine::LogLevel::Warning), 0u) << log.Dump();
  // The main menu opens the log-in window from its sample bundle, with no error.
  EXPECT_EQ(log.Count("", Engine::LogLevel::Error), 3u) << log.Dump();
  EXPECT_EQ(log.Count("UI_Window_Account_Login", Engine::LogLevel::Error), 0u) << log.Dump();
  EXPECT_EQ(log.Count("SetReleaseSettings", Engine::LogLevel::Error), 3u) << log.Dump();
  EXPECT_EQ(log.Count("", Engine::LogLevel::Exception), 0u) << log.Dump();
}

// A run with --capture on the sample content writes the view of the main camera of the main-menu
// level the start road loads (no target) as a PNG of the screen's size.
TEST(ClientAppTest, CaptureWritesTheMainCamerasViewAtTheScreenSize) {
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TempDir dir;
  Engine::RecordingLogSink log;
  Engine::Debug::AddSink(&log);
  const std::string data = dir.path().string();
  const std::filesystem::path captures = dir.path() / "captures";
  const std::string content = TestSupport::SamplePackagePath().string();
  std::vector<std::string> args = {"kvrt-client", "--data", data, "--content", content, "--seconds", "6",
                                   "--set", "DevBaseURL=" + host.BaseUrl(), "--capture", captures.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(RunClient(static_cast<int>(argv.size()), argv.data()), 0);
  Engine::Debug::RemoveSink(&log);
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  ASSERT_EQ(log.Count("kvrt-client: Core loaded"), 1u) << log.Dump();
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(captures)) written.push_back(entry.path().filename().string());
  ASSERT_EQ(written, std::vector<std::string>{"Main Camera.png"}) << log.Dump();
  std::ifstream in(captures / "Main Camera.png", std::ios::binary);
  const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Engine::Texture2D image(1, 1);
  ASSERT_TRUE(image.LoadImage(png));
  EXPECT_EQ(image.width(), 1920);
  EXPECT_EQ(image.height(), 1080);
  // Nothing the main menu holds is drawn: the camera's background, opaque.
  EXPECT_EQ(image.GetPixels32()[0], (Engine::Color32{49, 77, 121, 255}));
}

TEST(ClientAppTest, AnInputScriptRunsAndABadLineIsReportedWithItsNumber) {
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TempDir dir;
  const std::string script = (dir.path() / "input.txt").string();
  std::ofstream(script) << "# tilt\n0.02 accel 0.2 0 -0.98\n0.03 accel 1 x 0\n0.04 keyboard height 300\n";
  Engine::RecordingLogSink log;
  Engine::Debug::AddSink(&log);
  std::string data = dir.path().string();
  const std::string content = TestSupport::SamplePackagePath().string();
  std::vector<std::string> args = {"kvrt-client", "--data", data, "--content", content, "--seconds", "5", "--input",
                                   script, "--set", "serverTier=STAGE", "--set", "StageBaseURL=" + host.BaseUrl()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(RunClient(static_cast<int>(argv.size()), argv.data()), 0);
  Engine::Debug::RemoveSink(&log);
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  EXPECT_EQ(log.Count("input.txt line 3: bad number: 0.03 accel 1 x 0", Engine::LogLevel::Error), 1u) << log.Dump();
  EXPECT_EQ(log.Count("kvrt-client: Core loaded"), 1u) << log.Dump();
}

TEST(ClientAppTest, DumpUiPrintsTheUiRootAndItsFourStacksAtTheEnd) {
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  TempDir dir;
  std::string data = dir.path().string();
  // On the sample package the canvas root holds the packaged global loading window.
  const std::string content = TestSupport::SamplePackagePath().string();
  std::vector<std::string> args = {"kvrt-client", "--data", data, "--content", content, "--frames", "3",
                                   "--simulated-clock", "--dump-ui", "--log-level", "error"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunClient(static_cast<int>(argv.size()), argv.data()), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  EXPECT_EQ(out,
            "UI Root [UIRoot] active=1\n"
            "  Camera active=1\n"
            "    Windows [UIWindowStack] active=1\n"
            "    Non-Windows [UIWindowStack] active=1\n"
            "    Keyboard [UIWindowStack] active=1\n"
            "  CameraPopups active=1\n"
            "    Popups [UIWindowStack] active=1\n"
            "UI_CanvasRoot [UI_CanvasRoot] active=1\n"
            "  Camera_CanvasUI [Camera,Camera_CanvasUI] active=1\n"
            "  Canvas_Window [RectTransform,Canvas,GraphicRaycaster] active=1\n"
            "  Canvas_Overlay [RectTransform,Canvas,GraphicRaycaster] active=1\n"
            "    UI_GlobalWindow_Loading [RectTransform,Canvas,GraphicRaycaster,CanvasGroup,UI_LoadingGroup,"
            "UI_GlobalWindow_Loading] active=0 state=Closed\n"
            "      Background [RectTransform,Image] active=1\n"
            "      Spinner [RectTransform,Image,UI_Spin] active=0\n"
            "      ProgressBar [RectTransform,Image] active=0\n"
            "        Fill [RectTransform,Image] active=1\n"
            "        Label [RectTransform,Text] active=1 text=\"\"\n"
            "  Canvas_Popup [RectTransform,Canvas,GraphicRaycaster] active=1\n"
            "  Canvas_InputBlocker [RectTransform,Canvas,GraphicRaycaster,Image] active=1\n"
            "  EventSystem [EventSystem,PointerInputModule,UI_EventSystem] active=1\n");
}

// The simulated clock waits for the downloads, so 600 unpaced frames reach "Main"; a relative data
// folder (as a user types it) runs exactly like its absolute form.
TEST(ClientAppTest, ARelativeDataFolderOnTheSimulatedClockReachesMainLikeItsAbsoluteForm) {
  TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::vector<std::vector<std::string>> runs;
  for (const std::string& data : {(dir.path() / "absolute").string(), std::string("relative")}) {
    SCOPED_TRACE(data);
    ResetCoreStatics();
    PersistentDataPathUtil::Reset();
    TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
    Engine::RecordingLogSink log;
    Engine::Debug::AddSink(&log);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunWith({"kvrt-client", "--data", data, "--content", TestSupport::SamplePackagePath().string(),
                   "--simulated-clock", "--frames", "600", "--set", "DevBaseURL=" + host.BaseUrl()}),
              0);
    const auto wall = std::chrono::steady_clock::now() - start;
    Engine::Debug::RemoveSink(&log);
    ResetCoreStatics();
    PersistentDataPathUtil::Reset();
    EXPECT_EQ(log.Count("kvrt-client: Main loaded"), 1u) << log.Dump();
    EXPECT_EQ(log.Count("", Engine::LogLevel::Exception), 0u) << log.Dump();
    // The errors of the release settings, nothing else.
    EXPECT_EQ(log.Count("", Engine::LogLevel::Error), log.Count("SetReleaseSettings", Engine::LogLevel::Error))
        << log.Dump();
    EXPECT_EQ(log.Count("", Engine::LogLevel::Warning), 0u) << log.Dump();
    EXPECT_LT(wall, std::chrono::seconds(20)) << "unpaced frames wait only for the I/O";
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / data / "persistent" / "ChartCache"));
    std::vector<std::string> lines = LinesWithout(log, (dir.path() / data).string());
    std::erase_if(lines, [](const std::string& l) { return l.starts_with("kvrt-client: stopped after"); });
    runs.push_back(std::move(lines));
  }
  std::filesystem::current_path(before);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(ClientAppTest, AFolderThatCannotBeUsedIsRefusedAtStart) {
  TempDir dir;
  const std::string file = (dir.path() / "a-file").string();
  std::ofstream(file) << "x";
  struct Case {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"kvrt-client", "--data", file}, "kvrt-client: cannot use the data folder " + file + ": it is not a folder\n"},
      {{"kvrt-client", "--data", (dir.path() / "d").string(), "--content", (dir.path() / "none").string()},
       "kvrt-client: cannot use the content folder " + (dir.path() / "none").string() + ": it does not exist\n"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.line);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunWith(c.args), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
  }
}

// One back key at the main screen (the sample HUD's template leaves its back-button behaviour at
// Close): the HUD stays open (the main menu hides it, but does not close it).
TEST(ClientAppTest, TheBackKeyAtTheMainScreenLeavesTheHudOpen) {
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TempDir dir;
  const std::string script = (dir.path() / "input.txt").string();
  std::ofstream(script) << "3 key down escape\n3.1 key up escape\n";
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunWith({"kvrt-client", "--data", (dir.path() / "data").string(), "--content",
                 TestSupport::SamplePackagePath().string(), "--simulated-clock", "--frames", "600", "--input", script,
                 "--dump-ui", "--log-level", "error", "--set", "DevBaseURL=" + host.BaseUrl()}),
            0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  std::string hud;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.find("UI_HUD [") != std::string::npos) hud = line;
  ASSERT_FALSE(hud.empty()) << out;
  EXPECT_NE(hud.find(" state=Open"), std::string::npos) << hud;
}

}  // namespace
