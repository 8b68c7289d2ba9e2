// The splash manager at the end of a splash core on the sample charts served on 127.0.0.1: the
// version and update checks with their resets, the connection check, the stored store version,
// and the hand-over to "TarDownloader". The core starts without a progress screen, so the splash
// manager waits at its first step while a test changes the loaded chart values.
#include "core/scenes/CoreSplashManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "CoreTestSupport.h"
#include "core/ErrorCode.h"
#include "core/GlobalSettingsManager.h"
#include "core/LoadingManager.h"
#include "app/PlatformManager.h"
#include "core/messaging/MessageManager.h"
#include "data/ChartDataManager.h"
#include "data/ChartEnvironment.h"
#include "data/ChartFixture.h"
#include "data/charts/GlobalChartData.h"
#include "engine/PlayerPrefs.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "util/core/CoreSharedUtils.h"

namespace {

using coretest::MakeCore;
using coretest::MakeTemplate;

class CoreSplashManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    charttest::FreshState();
    host_ = std::make_unique<TestSupport::ChartHost>(TestSupport::SampleChartsPath("scrambled"));
  }
  // The runtime goes before the host because it was started with the host's address and may still
  // be asking it for something. RefusalsResetWithTheirErrorAndCode also calls this by hand, so it
  // has to cope with being run more than once.
  void TearDown() override {
    t_.reset();
    host_.reset();
    charttest::FreshState();
  }

  // Runs the splash core until its splash manager waits for the progress screen, calls
  // `beforeChecks`, then lets the checks run until a reset or "TarDownloader".
  // `prepare` runs on the new runtime before the core is made.
  void Run(const Engine::BuildSettings::Map& settings, const std::function<void()>& beforeChecks = {},
           const std::function<void()>& prepare = {}) {
    Engine::RuntimeOptions options = charttest::OptionsFor(host_->BaseUrl());
    for (const auto& [k, v] : settings) options.settings[k] = v;
    t_ = std::make_unique<TestRuntime>(1.0 / 60.0, options);
    // The new runtime's data folder exists only now, and anything put there has to be in place
    // before the core starts reading.
    if (prepare) prepare();
    InstallChartEnvironment();
    Engine::SceneManager::RegisterScene("TarDownloader", [](Engine::Scene&) {});
    // Resetting() dereferences the dialog's instance, so the dialog has to exist before the first
    // wait. DontDestroyOnLoad carries it through the change to TarDownloader, after which it is
    // still asked.
    Engine::GameObject* dialog = Engine::GameObject::Create("UI_Reset");
    dialog->AddComponent<UI_Reset>();
    Engine::SceneManager::DontDestroyOnLoad(dialog);
    MakeCore<SplashCore>(
        [](SplashCore& c) {
          c.messageManager = MakeTemplate<MessageManager>("tplMessage");
          c.loadingManager = MakeTemplate<LoadingManager>("tplLoading");
          c.globalSettingsManager = MakeTemplate<GlobalSettingsManager>("tplSettings");
          c.platformManager = MakeTemplate<PlatformManager>("tplPlatform");
          ChartDataManager* charts = MakeTemplate<ChartDataManager>("tplCharts");
          charts->PlaceChartTemplates();
          c.chartDataManager = charts;
          c.splashManager = MakeTemplate<CoreSplashManager>("tplSplash");
        },
        "SplashCore", false);
    const FrameWait wait{.realLimit = std::chrono::milliseconds(20000)};
    // Stops on a reset too, so that a start that goes wrong shows its log at once instead of using
    // up the 20 seconds.
    ASSERT_TRUE(RunFramesUntil(*t_, [] { return CoreSplashManager::coreInstance() != nullptr || Resetting(); }, wait))
        << t_->log().Dump();
    ASSERT_FALSE(Resetting()) << t_->log().Dump();
    if (beforeChecks) beforeChecks();
    // This releases the splash manager's first step, so changes to the chart values have to be
    // finished by now.
    Engine::GameObject::Create("ProgressScreen")->AddComponent<UI_ProgressScreen>();
    ASSERT_TRUE(RunFramesUntil(*t_, [] { return Resetting() || TarDownloaderLoaded(); }, wait)) << t_->log().Dump();
  }

  static bool Resetting() { return UI_Reset::instance()->resetError().has_value(); }
  static bool TarDownloaderLoaded() { return Engine::SceneManager::GetSceneByName("TarDownloader") != nullptr; }
  // Changes the loaded definition in place, so it belongs in `beforeChecks`: earlier the charts
  // may not be in, later the checks may have read the value.
  static void SetGlobal(const char* id, const std::function<void(GlobalDef&)>& set) {
    auto def = GlobalChartData::GetDefWithDefID(id);
    ASSERT_NE(def, nullptr) << id;
    set(*def);
  }
  // The charts are in; from now on the connection check finds nothing.
  static void CutTheConnection() { CoreSharedUtils::SetInternetCheckAddresses({"http://127.0.0.1:1/"}); }
  // Adds 1 for each request whose path is exactly the root, which is what the connection checks
  // ask for; requests for other paths are left out.
  size_t RootRequests() const {
    size_t n = 0;
    for (const std::string& r : host_->Requests()) n += r == "/";
    return n;
  }

  std::unique_ptr<TestSupport::ChartHost> host_;
  std::unique_ptr<TestRuntime> t_;
};

TEST_F(CoreSplashManagerTest, MatchingVersionHandsOverToTheArchiveDownloader) {
  Run({});
  ASSERT_FALSE(Resetting()) << t_->log().Dump();
  EXPECT_TRUE(TarDownloaderLoaded());
  // The wait ends as soon as the scene is there; the old core needs these frames to go away.
  t_->Frames(2);
  EXPECT_EQ(SplashCore::instance(), nullptr) << "the splash core is destroyed";
  EXPECT_EQ(GlobalSettingsManager::instance(), nullptr) << "the splash managers are de-initialised";
  EXPECT_EQ(CoreSplashManager::PreviousStoreVersion(), std::optional<std::string>("1.0"));
  EXPECT_EQ(RootRequests(), 2u) << "the splash's connection check and the visible progress screen's background check";
  EXPECT_EQ(t_->log().Count("#Splash# Splash checks passed: version 1.0, loading TarDownloader"), 1u);
}

TEST_F(CoreSplashManagerTest, RefusalsResetWithTheirErrorAndCode) {
  struct Case {
    const char* name;
    Engine::BuildSettings::Map settings;
    std::function<void()> beforeChecks;
    SplashError error;
    int32_t code;
    std::optional<std::string> subCode;
    std::optional<std::string> storedVersion;
  };
  // The version comparison refuses in both directions: store 1.2 against application 1.0, and
  // application 2.3 against store 1.0. The sub code is the application's version, the stored value
  // the store's. An announced update is refused after the store version 1.0 was stored, a missing
  // connection before, hence its empty last entry.
  const Case cases[] = {
      {"store version ahead", {}, [] { SetGlobal("17379", [](GlobalDef& d) { d.stringValue = "1.2"; }); },
       SplashError::WRONG_VERSION, 5, "1.0", "1.2"},
      {"application ahead", {{"version", "2.3"}}, {}, SplashError::WRONG_VERSION, 5, "2.3", "1.0"},
      {"update announced", {}, [] { SetGlobal("19650", [](GlobalDef& d) { d.boolValue = true; }); },
       SplashError::UPDATING, 6, std::nullopt, "1.0"},
      {"no connection", {}, CutTheConnection, SplashError::NO_INTERNET, 2, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest ran SetUp once for the whole test, so each further start needs its own host, runtime
    // and state.
    TearDown();
    SetUp();
    Run(c.settings, c.beforeChecks);
    ASSERT_TRUE(Resetting()) << t_->log().Dump();
    EXPECT_EQ(*UI_Reset::instance()->resetError(), c.error);
    ASSERT_NE(UI_Reset::instance()->resetErrorCode(), nullptr);
    EXPECT_EQ(UI_Reset::instance()->resetErrorCode()->Code(), c.code);
    EXPECT_EQ(UI_Reset::instance()->resetErrorCode()->Subcode(), c.subCode);
    EXPECT_EQ(CoreSplashManager::PreviousStoreVersion(), c.storedVersion) << "stored before the comparison";
    EXPECT_FALSE(TarDownloaderLoaded());
    // The sub code is set on the shared entry for this code; left there, the 1.0 of the first case
    // would still be attached when the next one runs.
    ErrorCode::Get(c.code).WithSubCode(std::nullopt);
  }
}

TEST_F(CoreSplashManagerTest, AllowedOfflineModeSkipsTheConnectionCheck) {
  Run({{"chartAllowOfflineMode", "true"}}, CutTheConnection);
  EXPECT_FALSE(Resetting()) << t_->log().Dump();
  EXPECT_TRUE(TarDownloaderLoaded());
}

// Offline, the application version is compared with the last store version seen online. The
// second and third runs start on a copy of the first run's data folder (cached databases).
TEST_F(CoreSplashManagerTest, OfflineTheLastStoreVersionSeenDecides) {
  Run({});
  ASSERT_TRUE(TarDownloaderLoaded()) << t_->log().Dump();
  // Copied out while the first runtime is alive, since the loop drops that runtime before the next
  // start.
  TempDir saved;
  std::filesystem::copy(t_->dataRoot(), saved.path(), std::filesystem::copy_options::recursive);
  // The cached databases and their hashes belong together, so both are carried over; keys have the
  // form Hash_charts_shared.
  std::map<std::string, std::string> hashes;
  for (const char* db : {"charts_shared", "charts_localized", "charts_chat", "charts_bundles"})
    hashes[std::string("Hash_") + db] = Engine::PlayerPrefs::GetString(std::string("Hash_") + db);
  // Reads t_ when called, so it fills the folder of the runtime just made. overwrite_existing is
  // needed because std::filesystem::copy otherwise fails on a file that is already there.
  const auto restore = [this, &saved, &hashes] {
    std::filesystem::copy(saved.path(), t_->dataRoot(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    for (const auto& [key, hash] : hashes) Engine::PlayerPrefs::SetString(key, hash);
    Engine::PlayerPrefs::SetString("PreviousStoreVersion", "1.0");
  };
  // Against the remembered store version 1.0, application 2.0 is refused with code 4 and sub code
  // 2.0, and 1.0 starts.
  struct Case {
    const char* version;
    bool starts;
  } cases[] = {{"2.0", false}, {"1.0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    t_.reset();
    charttest::FreshState();
    // The address comes in as a setting because this run must be offline from its start;
    // CutTheConnection would act only once the charts are in.
    Run({{"chartAllowOfflineMode", "true"}, {"internetCheckAddresses", "http://127.0.0.1:1/"}, {"version", c.version}},
        {}, restore);
    EXPECT_EQ(TarDownloaderLoaded(), c.starts) << t_->log().Dump();
    if (c.starts) continue;
    ASSERT_TRUE(Resetting());
    EXPECT_EQ(*UI_Reset::instance()->resetError(), SplashError::NO_INTERNET);
    EXPECT_EQ(UI_Reset::instance()->resetErrorCode()->Code(), 4);
    EXPECT_EQ(UI_Reset::instance()->resetErrorCode()->Subcode(), std::optional<std::string>("2.0"));
    EXPECT_EQ(CoreSplashManager::PreviousStoreVersion(), std::optional<std::string>("1.0")) << "kept offline";
    ErrorCode::Get(4).WithSubCode(std::nullopt);
  }
}

TEST_F(CoreSplashManagerTest, ListedObjectsAreDestroyedWhenTheSplashIsLeft) {
  Run({}, [] {
    Engine::GameObject* kept = Engine::GameObject::Create("Leftover");
    Engine::SceneManager::DontDestroyOnLoad(kept);
    CoreSplashManager::RegisterDoNotDestroyOnLoadObject(kept);
    // The second registration must not lead to a second destruction; the log is expected to name
    // Leftover once.
    CoreSplashManager::RegisterDoNotDestroyOnLoadObject(kept);
    // Registered and taken off again, so it survives the hand-over that removes Leftover.
    CoreSplashManager::RegisterDoNotDestroyOnLoadObject(Engine::GameObject::Create("Unlisted"));
    CoreSplashManager::UnregisterDoNotDestroyOnLoadObject(Engine::GameObject::Find("Unlisted"));
  });
  EXPECT_EQ(Engine::GameObject::Find("Leftover"), nullptr);
  EXPECT_NE(Engine::GameObject::Find("Unlisted"), nullptr);
  EXPECT_EQ(t_->log().Count("Destroying DoNotDestroyObj: Leftover", Engine::LogLevel::Error), 1u);
}

}  // namespace
