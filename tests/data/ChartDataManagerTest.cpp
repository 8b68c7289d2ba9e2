// The chart manager's start-up against a real content host on 127.0.0.1 serving the sample chart
// databases the build made: downloads, the cache, the stored hashes and every reset road.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "shared/CoreStatics.h"
#include "core/ErrorCode.h"
#include "core/SplashCore.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/ChartDataManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/BaseDef.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "net/connection/NetworkManager.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "ChartFixture.h"
#include "support/ChartHost.h"
#include "support/FaultFs.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_Reset.h"

namespace fs = std::filesystem;

using charttest::OptionsFor;
using charttest::StartSplash;

namespace {

// The order matters, because requests are compared as a sequence in this order. The stems carry a
// language or platform ending that the stored hash keys leave out: charts_localized_en is kept
// under Hash_charts_localized.
const std::vector<std::string> kStems = {"charts_shared", "charts_chat_en", "charts_bundles_android", "charts_localized_en"};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The text is used exactly as the file holds it, both as the expected stored hash and as part of
// the cached file's name.
std::string SampleHash(std::string_view kind, const std::string& stem) {
  return ReadText(TestSupport::SampleChartsPath(kind) / "Dev" / "charts" / (stem + "_hash.txt"));
}

// Lists each name directly inside a ChartCache folder, whatever its ending, so a leftover
// temporary file shows up as well. The names are sorted because directory iteration has no fixed
// order, and a root that cannot be opened gives an empty list.
std::vector<std::string> CacheFiles(const fs::path& dataRoot) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& f : fs::recursive_directory_iterator(dataRoot, ec))
    if (f.path().parent_path().filename() == "ChartCache") out.push_back(f.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Searches for the folder because its place below the data root depends on the storage path. The
// result is an empty path when there is none yet.
fs::path CacheFolder(const fs::path& dataRoot) {
  std::error_code ec;
  for (const auto& f : fs::recursive_directory_iterator(dataRoot, ec))
    if (f.is_directory() && f.path().filename() == "ChartCache") return f.path();
  return {};
}

// Fresh state on both sides of a test keeps its static data away from its neighbours. Tests that
// loop over several starts have to reset between the rounds themselves, since SetUp runs only once
// for them.
class ChartDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { charttest::FreshState(); }
  void TearDown() override { charttest::FreshState(); }

  // Checks the reset screen's recorded error and code. The sub code is compared only when one is
  // given. A failed ASSERT leaves just this helper, so the calling test goes on after it.
  static void ExpectReset(TestRuntime& t, SplashError error, int32_t code, std::optional<std::string> subCode = std::nullopt) {
    ASSERT_NE(UI_Reset::instance(), nullptr);
    ASSERT_TRUE(UI_Reset::instance()->resetError()) << t.log().Dump();
    EXPECT_EQ(*UI_Reset::instance()->resetError(), error) << t.log().Dump();
    ASSERT_NE(UI_Reset::instance()->resetErrorCode(), nullptr);
    EXPECT_EQ(UI_Reset::instance()->resetErrorCode()->Code(), code) << t.log().Dump();
    if (subCode) {
      EXPECT_EQ(UI_Reset::instance()->resetErrorCode()->Subcode(), subCode);
    }
  }

  // Restarts the runtime on the same data folder (a second start of the game).
  void Restart(TestRuntime& t) {
    // Files on disk survive, while static data and message listeners are dropped, as they would be
    // with a new process. A test that relies on stored hashes in the second start calls
    // PlayerPrefs::Save() beforehand.
    t.Restart();
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
  }
};

}  // namespace

TEST_F(ChartDataManagerTest, FirstStartDownloadsEachDatabaseAfterItsHashAndCachesItUnderItsHash) {
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TestRuntime t(1.0 / 60.0, OptionsFor(host.BaseUrl()));
  StartSplash(t);
  ASSERT_TRUE(SplashCore::Loaded()) << t.log().Dump();

  std::vector<std::string> expected;
  std::vector<std::string> cached;
  // Builds three names per stem: the hash request, the database request right after it, and the
  // cached file as stem, hash and .db joined by dots.
  for (const std::string& stem : kStems) {
    expected.push_back("/Dev/charts/" + stem + "_hash.txt");
    expected.push_back("/Dev/charts/" + stem + ".db");
    cached.push_back(stem + "." + SampleHash("scrambled", stem) + ".db");
  }
  EXPECT_EQ(host.Requests(), expected);
  // Only the cached names are sorted, to match CacheFiles. The requests keep their order, since
  // hash before database is part of what is tested.
  std::sort(cached.begin(), cached.end());
  EXPECT_EQ(CacheFiles(t.dataRoot()), cached) << "no temporary file is left behind";
  EXPECT_EQ(Engine::PlayerPrefs::GetString("Hash_charts_shared"), SampleHash("scrambled", "charts_shared"));
  EXPECT_EQ(Engine::PlayerPrefs::GetString("Hash_charts_localized"), SampleHash("scrambled", "charts_localized_en"));
  EXPECT_EQ(Engine::PlayerPrefs::GetString("Hash_charts_bundles"), SampleHash("scrambled", "charts_bundles_android"));
  // The live charts read the downloaded file.
  auto def = GlobalChartData::GetDefWithDefID("17398");
  ASSERT_NE(def, nullptr) << t.log().Dump();
  EXPECT_EQ(def->defName, "MinimumFreeSpace");

  // The second start compares the host's hashes with the stored ones, so these must reach the disk
  // before the restart.
  Engine::PlayerPrefs::Save();
  Restart(t);
  host.ClearRequests();
  StartSplash(t);
  ASSERT_TRUE(SplashCore::Loaded()) << t.log().Dump();
  // With unchanged hashes and a filled cache, the second start asks for the four hash texts and no
  // database, half the requests of the first.
  std::vector<std::string> hashesOnly;
  for (const std::string& stem : kStems) hashesOnly.push_back("/Dev/charts/" + stem + "_hash.txt");
  EXPECT_EQ(host.Requests(), hashesOnly);
  EXPECT_EQ(CacheFiles(t.dataRoot()), cached);
}

TEST_F(ChartDataManagerTest, HashedTiersAskForTheHashedName) {
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TestRuntime t(1.0 / 60.0, OptionsFor(host.BaseUrl(), "STAGE"));
  StartSplash(t);
  ASSERT_TRUE(SplashCore::Loaded()) << t.log().Dump();
  const auto requests = host.Requests();
  // Four charts with a hash and a database each make eight requests. Index 0 is the first hash
  // text, so index 1 is the first database, whose name here has the hash between the stem and the
  // ending.
  ASSERT_EQ(requests.size(), 8u);
  EXPECT_EQ(requests[1], "/Dev/charts/charts_shared." + SampleHash("scrambled", "charts_shared") + ".db");
}

TEST_F(ChartDataManagerTest, ResetRoads) {
  // One answer of the host is replaced by path, status and body; the rest describes the reset it
  // must lead to. The sub code is the HTTP status as text, so a hash text refused for its content
  // still carries 200.
  struct Case {
    const char* name;
    std::string path;
    int status;
    std::string body;
    SplashError error;
    int32_t code;
    std::optional<std::string> subCode;
  };
  // A bad hash answer ends in NO_INTERNET with code 16, a bad database answer in CHART_ERROR with
  // code 19. A hash text becomes part of a file name, which is why path parts, line ends and a
  // leading dot are refused like a failed request.
  const std::vector<Case> cases = {
      {"hash 404", "/Dev/charts/charts_shared_hash.txt", 404, "gone", SplashError::NO_INTERNET, 16, "404"},
      {"database 500", "/Dev/charts/charts_shared.db", 500, "broken", SplashError::CHART_ERROR, 19, "500"},
      {"hash text with a path in it", "/Dev/charts/charts_shared_hash.txt", 200, "../../etc/passwd", SplashError::NO_INTERNET,
       16, "200"},
      {"hash text with a line end", "/Dev/charts/charts_shared_hash.txt", 200, "abc\n", SplashError::NO_INTERNET, 16, "200"},
      {"hash text with a leading dot", "/Dev/charts/charts_shared_hash.txt", 200, ".hidden", SplashError::NO_INTERNET, 16,
       "200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round is a first start of its own, so the static data and the remembered data path of
    // the round before must go before the new runtime is made.
    ResetCoreStatics();
    PersistentDataPathUtil::Reset();
    TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
    host.Override(c.path, c.status, c.body);
    TestRuntime t(1.0 / 60.0, OptionsFor(host.BaseUrl()));
    StartSplash(t);
    ExpectReset(t, c.error, c.code, c.subCode);
    for (const std::string& file : CacheFiles(t.dataRoot())) EXPECT_EQ(file.find(".."), std::string::npos) << file;
    // The pass ends with its reset: no chart after the failed one is asked for, no second reset.
    RunFramesUntil(t, [] { return false; }, {.realLimit = std::chrono::milliseconds(300),
                                             .realPerFrame = std::chrono::milliseconds(1)});
    // Other requests may reach the host too, so only chart paths are kept. The last of them must
    // be the failed one, which proves that the pass stopped there.
    std::vector<std::string> charts;
    for (const std::string& r : host.Requests())
      if (r.starts_with("/Dev/charts/")) charts.push_back(r);
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(charts.empty());
    EXPECT_EQ(charts.back(), c.path);
    EXPECT_EQ(t.log().Count("Reset: ", Engine::LogLevel::Error), 1u) << t.log().Dump();
    EXPECT_EQ(t.log().Count("Reset. splash error: "), 1u) << t.log().Dump();
  }
}

TEST_F(ChartDataManagerTest, DatabaseThatNeverOpensIsTriedFourTimesThenTheCacheIsEmptied) {
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  // The download itself succeeds with status 200, but 4096 equal letters are no database, so the
  // failure comes only when the file is opened.
  host.Override("/Dev/charts/charts_shared.db", 200, std::string(4096, 'x'));
  TestRuntime t(1.0 / 60.0, OptionsFor(host.BaseUrl()));
  StartSplash(t);
  // The retries run beside the pass; wait for the last one.
  ASSERT_TRUE(RunFramesUntil(t, [] { return UI_Reset::instance()->resetErrorCode() &&
                                            UI_Reset::instance()->resetErrorCode()->Code() == 21; },
                             {.realLimit = std::chrono::milliseconds(20000)}))
      << t.log().Dump();
  // Code 21 marks the end of the retries. The wait above looks for that code and not just for any
  // reset, because the retries are still running when the splash pass has ended.
  ExpectReset(t, SplashError::CHART_ERROR, 21);
  size_t downloads = 0;
  // The comparison adds 1 for a match and 0 otherwise. The expected four are the first download
  // and three more.
  for (const std::string& path : host.Requests()) downloads += path == "/Dev/charts/charts_shared.db";
  EXPECT_EQ(downloads, 4u);
  EXPECT_TRUE(CacheFiles(t.dataRoot()).empty());
  EXPECT_EQ(t.log().Count(", redownloading...", Engine::LogLevel::Error), 4u) << t.log().Dump();
  EXPECT_EQ(t.log().Count("", Engine::LogLevel::Exception) + t.log().Count("", Engine::LogLevel::Error) > 0, true);
}

TEST_F(ChartDataManagerTest, UnscrambledDatabasesResetOnStageButNotOnDev) {
  {
    // The inner block ends this host and runtime before the second pair is made, so the two starts
    // do not overlap.
    TestSupport::ChartHost host(TestSupport::SampleChartsPath("plain"));
    TestRuntime t(1.0 / 60.0, OptionsFor(host.BaseUrl(), "STAGE"));
    StartSplash(t);
    ExpectReset(t, SplashError::CHART_ERROR, 14);
    EXPECT_GE(t.log().Count("Reset core because chart files are not encrypted!!!"), 1u) << t.log().Dump();
  }
  // The reset from the STAGE start is static state; without clearing it, the DEV start would not
  // begin like a first one.
  ResetCoreStatics();
  PersistentDataPathUtil::Reset();
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("plain"));
  TestRuntime t(1.0 / 60.0, OptionsFor(host.BaseUrl(), "DEV"));
  StartSplash(t);
  EXPECT_TRUE(SplashCore::Loaded()) << t.log().Dump();
}

TEST_F(ChartDataManagerTest, OfflineWithoutAStoredHashResetsWithCode23) {
  // The settings have to be complete before the runtime is built, hence the lambda that is called
  // on the spot. Charts and the internet check both point at a local port where no host is
  // expected to listen, so the start counts as offline.
  TestRuntime t(1.0 / 60.0, [] {
    Engine::RuntimeOptions o = OptionsFor("http://127.0.0.1:9/");
    o.settings["chartAllowOfflineMode"] = "true";
    o.settings["internetCheckAddresses"] = "http://127.0.0.1:9/";
    return o;
  }());
  StartSplash(t);
  ExpectReset(t, SplashError::NO_INTERNET, 23);
  EXPECT_EQ(t.log().Count("Offline mode, but there is no cached hash for database charts_shared. Resetting Core."), 1u)
      << t.log().Dump();
}

TEST_F(ChartDataManagerTest, OfflineStartUsesTheStoredHashesAndTheCache) {
  // Held by pointer so that the host can be ended in the middle of the test while the runtime
  // lives on.
  auto host = std::make_unique<TestSupport::ChartHost>(TestSupport::SampleChartsPath("scrambled"));
  const std::string base = host->BaseUrl();
  Engine::RuntimeOptions o = OptionsFor(base);
  o.settings["chartAllowOfflineMode"] = "true";
  // The internet check asks the chart host itself. Once that is gone the check fails as well, and
  // the start is offline even on a machine with a working network.
  o.settings["internetCheckAddresses"] = base + "Dev/charts/charts_shared_hash.txt";
  TestRuntime t(1.0 / 60.0, o);
  StartSplash(t);
  ASSERT_TRUE(SplashCore::Loaded()) << t.log().Dump();
  Engine::PlayerPrefs::Save();
  host.reset();  // the host goes away: the next start is offline
  Restart(t);
  StartSplash(t);
  ASSERT_TRUE(SplashCore::Loaded()) << t.log().Dump();
  EXPECT_TRUE(CoreChartDataManager::OfflineMode());
  EXPECT_NE(GlobalChartData::GetDefWithDefID("17398"), nullptr) << t.log().Dump();
  // A cached file gone missing while offline: code 24.
  fs::remove(CacheFolder(t.dataRoot()) / ("charts_shared." + SampleHash("scrambled", "charts_shared") + ".db"));
  // The stored hash is still there and only the file is missing, which is why the code is 24 and
  // not the 23 of a start without a hash.
  Restart(t);
  StartSplash(t);
  ExpectReset(t, SplashError::NO_INTERNET, 24);
}

TEST_F(ChartDataManagerTest, CorruptCachedFileIsDeletedAndDownloadedAgain) {
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TestRuntime t(1.0 / 60.0, OptionsFor(host.BaseUrl()));
  StartSplash(t);
  ASSERT_TRUE(SplashCore::Loaded()) << t.log().Dump();
  Engine::PlayerPrefs::Save();
  // The stored hash still matches the host's, so the hash comparison alone would not cause a
  // download. Only opening the damaged file can reveal the problem.
  const fs::path cached = CacheFolder(t.dataRoot()) / ("charts_shared." + SampleHash("scrambled", "charts_shared") + ".db");
  { std::ofstream(cached, std::ios::binary | std::ios::trunc) << "this is not a database, not even close to one"; }
  Restart(t);
  host.ClearRequests();
  StartSplash(t);
  ASSERT_TRUE(SplashCore::Loaded()) << t.log().Dump();
  const auto requests = host.Requests();
  // One request proves both that the file was fetched again and that the first new copy was
  // accepted.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "/Dev/charts/charts_shared.db"), 1);
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
  EXPECT_TRUE(ReadText(cached) == ReadText(TestSupport::SampleChartsPath("scrambled") / "Dev/charts/charts_shared.db"));
  EXPECT_EQ(t.log().Count(", corrupt..."), 1u) << t.log().Dump();
}

TEST_F(ChartDataManagerTest, CutAndGarbageDownloadsTakeTheDownloadRoad) {
  struct Case {
    const char* name;
    FaultHttpServer::Reply reply;
  };
  // The cut reply breaks off after 100 of its 20000 bytes; the garbage reply is no HTTP answer at
  // all. Neither gives a usable status, so no sub code is checked.
  const std::vector<Case> cases = {
      {"cut", FaultHttpServer::Reply{.body = std::string(20000, 'd'), .fault = FaultHttpServer::Fault::CloseEarly, .faultAfter = 100}},
      {"garbage", FaultHttpServer::Reply{.body = "not http at all\r\n\r\n", .fault = FaultHttpServer::Fault::Garbage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCoreStatics();
    PersistentDataPathUtil::Reset();
    FaultHttpServer server;
    // The hash request has to succeed for the pass to reach the download. Other paths get the
    // faulty default reply, and the database request is the first to meet it.
    server.Route("/Dev/charts/charts_shared_hash.txt", FaultHttpServer::Reply::Ok("abc123"));
    server.SetDefault(c.reply);
    TestRuntime t(1.0 / 60.0, OptionsFor(server.Url("/")));
    StartSplash(t);
    ExpectReset(t, SplashError::CHART_ERROR, 19);
    EXPECT_TRUE(CacheFiles(t.dataRoot()).empty()) << "neither a partial file nor a temporary one stays";
  }
}

TEST_F(ChartDataManagerTest, FullDiskDownloadResetsAndLeavesNoPartialFile) {
  FullDisk disk(1024 * 1024);  // room for every sample database once the filler is gone
  KVRT_SKIP_UNLESS_AVAILABLE(disk);
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TestRuntime t(1.0 / 60.0, OptionsFor(host.BaseUrl()));
  // The data folder is the device's internal one, on the small disk.
  const fs::path device = disk.path() / "data" / "data" / Engine::Application::identifier() / "files" / "ChartCache";
  // The folder must be made before the disk is filled, and it must exist when the data path is
  // chosen. The assertion below confirms that the small disk was picked; otherwise the test would
  // download to a disk with plenty of room.
  fs::create_directories(device);
  PersistentDataPathUtil::SetStorageRoot(disk.path());
  ASSERT_EQ(PersistentDataPathUtil::PersistentDataPath(), (device.parent_path()).string());
  disk.Fill();
  StartSplash(t);
  ExpectReset(t, SplashError::CHART_ERROR, 19);
  EXPECT_TRUE(CacheFiles(disk.path()).empty()) << "neither a partial file nor a temporary one stays";
  // Room again: the next start downloads everything.
  fs::remove(disk.path() / "filler");
  // The restart resets static data, so the storage root is set again before the second start to
  // keep it on the same disk.
  Restart(t);
  PersistentDataPathUtil::SetStorageRoot(disk.path());
  StartSplash(t);
  EXPECT_TRUE(SplashCore::Loaded()) << t.log().Dump();
  EXPECT_EQ(PersistentDataPathUtil::PersistentDataPath(), (device.parent_path()).string());
  EXPECT_EQ(CacheFiles(disk.path()).size(), 4u);
  // The storage root is static and would otherwise still point at the small disk after that is
  // gone.
  PersistentDataPathUtil::SetStorageRoot({});
}

TEST_F(ChartDataManagerTest, NewerChartsAreFoundAtLogInAndTheResetCarriesTheAutoLoginFlag) {
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TestRuntime t(1.0 / 60.0, OptionsFor(host.BaseUrl()));
  StartSplash(t);
  ASSERT_TRUE(SplashCore::Loaded()) << t.log().Dump();
  auto* manager = ChartDataManager::instance();
  ASSERT_NE(manager, nullptr);
  // Empty until the callback has run, so the wait can tell an answer of false from no answer yet.
  std::optional<bool> answer;
  manager->StartCoroutine(manager->CheckForNewChartsAvailable([&answer](bool newer) { answer = newer; }));
  ASSERT_TRUE(RunFramesUntil(t, [&answer] { return answer.has_value(); })) << t.log().Dump();
  EXPECT_FALSE(*answer);
  // Without this the next wait would end at once with the answer of the first check.
  answer.reset();
  // Only one of the four hashes changes, which is enough for the answer to become true.
  host.Override("/Dev/charts/charts_chat_en_hash.txt", 200, "newer");
  manager->StartCoroutine(manager->CheckForNewChartsAvailable([&answer](bool newer) { answer = newer; }));
  ASSERT_TRUE(RunFramesUntil(t, [&answer] { return answer.has_value(); })) << t.log().Dump();
  EXPECT_TRUE(*answer);
  // The argument true is what sets NetworkManager::AutoLogin. This reset is not a failure, so its
  // error is NONE with code 17.
  CoreChartDataManager::TriggerCoreResetForNewManifest(true);
  ExpectReset(t, SplashError::NONE, 17);
  EXPECT_TRUE(NetworkManager::AutoLogin);
}

TEST_F(ChartDataManagerTest, LanguagePassResetsOnlyForANewResetHash) {
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TestRuntime t(1.0 / 60.0, OptionsFor(host.BaseUrl()));
  StartSplash(t);
  ASSERT_TRUE(SplashCore::Loaded()) << t.log().Dump();
  auto* manager = ChartDataManager::instance();
  auto* shared = manager->GetDBEntry("charts_shared");
  // Taken once before the cases, because the language pass must leave the stored hash alone, even
  // when it ends in a reset.
  const std::string stored = Engine::PlayerPrefs::GetString("Hash_charts_shared");
  // Runs one language pass to its end. The inner lambda is a coroutine and takes its pointers as
  // parameters, which are copied into the coroutine frame; captures would live in the temporary
  // lambda object and be gone at the first resume after this statement.
  auto pass = [&] {
    bool done = false;
    manager->StartCoroutine([](CoreChartDataManager* m, bool* flag) -> Engine::Routine {
      co_yield m->GetCurrentHashesAndDownloadDBsIfNeeded(false, true);
      *flag = true;
    }(manager, &done));
    ASSERT_TRUE(RunFramesUntil(t, [&done] { return done; })) << t.log().Dump();
  };
  struct Case {
    const char* name;
    std::string hashText;
    std::string currentHash;
    bool resets;
  };
  // The order matters, since the cases share one runtime. The resetting case comes last, because
  // it empties the cache and leaves a recorded reset that the other cases require to be absent.
  const std::vector<Case> cases = {
      {"any other text changes nothing", "0123abcd", "", false},
      {"the same reset hash changes nothing", "RESET-1", "RESET-1", false},
      {"a new reset hash resets", "RESET-2", "RESET-1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.Override("/Dev/charts/charts_shared_hash.txt", 200, c.hashText);
    // Sets the hash the running game believes it has. RESET-1 offered against RESET-1 is nothing
    // new, while RESET-2 against RESET-1 is. An empty value leaves the entry as the start filled
    // it.
    if (!c.currentHash.empty()) shared->currentHash = c.currentHash;
    pass();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Hash_charts_shared"), stored);
    if (c.resets) {
      ExpectReset(t, SplashError::RELOADALLCHARTS, 17);
      EXPECT_TRUE(CacheFiles(t.dataRoot()).empty());
    } else {
      EXPECT_FALSE(UI_Reset::instance()->resetError()) << t.log().Dump();
      EXPECT_EQ(CacheFiles(t.dataRoot()).size(), 4u);
    }
  }
}

TEST_F(ChartDataManagerTest, ForcedOfflineWithoutCachedFilesResetsWithCode22) {
  Engine::RuntimeOptions o = OptionsFor("http://127.0.0.1:9/");
  // Forced offline mode does not need a stored hash: the word offline stands in for it. The start
  // therefore gets past the check that gives code 23 and fails on the missing file with code 22.
  o.settings["chartForceOfflineMode"] = "true";
  TestRuntime t(1.0 / 60.0, o);
  StartSplash(t);
  ExpectReset(t, SplashError::NO_INTERNET, 22);
  EXPECT_EQ(Engine::PlayerPrefs::GetString("Hash_charts_localized"), "offline");
  EXPECT_EQ(t.log().Count("Forced offline mode, but there is no cached database file for database charts_shared and hash "
                          "offline. Resetting Core."),
            1u)
      << t.log().Dump();
}
