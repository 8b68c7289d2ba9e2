// The archive downloader on the sample content: archives made by GNU tar, served on 127.0.0.1,
// unpacked into the tar bundle cache; hostile archives (climbing names, absolute paths, links
// leaving the folder) fail alone and write nothing outside; failed and stalled downloads.
#include "content/archives/CoreTarDownloaderManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "../data/ChartSession.h"
#include "core/Core.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "core/TarDownloaderCore.h"
#include "data/charts/ManifestChartData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/framework/UI_Reset.h"

namespace fs = std::filesystem;
using TarState = CoreTarDownloaderManager::TarBundleDownloadState;

namespace {

std::string TarTestRead(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void TarTestWrite(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Runs a shell line (GNU tar) and fails the test when it does not succeed.
void TarTestShell(const std::string& line) {
  ASSERT_EQ(std::system((line + " >/dev/null 2>&1").c_str()), 0) << line;
}

// Every file below `folder`, as relative paths.
std::vector<std::string> TarTestListing(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) out.push_back(fs::relative(e.path(), folder).string());
  std::sort(out.begin(), out.end());
  return out;
}

// --- unpacking ---

class TarExtractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src_ = dir_.path() / "src";
    cache_ = dir_.path() / "cache" / "TarBundleCache";
    outside_ = dir_.path() / "cache" / "outside";
    fs::create_directories(src_);
    fs::create_directories(cache_);
    TarTestWrite(outside_ / "secret", "keep");
  }
  std::string Archive(const std::string& name) const { return (dir_.path() / name).string(); }
  // Nothing beside the cache folder changed.
  void ExpectOutsideUntouched() const {
    EXPECT_EQ(TarTestListing(outside_), (std::vector<std::string>{"secret"}));
    EXPECT_EQ(TarTestRead(outside_ / "secret"), "keep");
    EXPECT_FALSE(fs::exists(dir_.path() / "x"));
    EXPECT_FALSE(fs::exists(dir_.path() / "cache" / "x"));
  }

  TempDir dir_;
  fs::path src_, cache_, outside_;
};

TEST_F(TarExtractTest, UnpacksFoldersAndFilesReplacingOldOnes) {
  TarTestWrite(src_ / "a.bundle", "alpha");
  TarTestWrite(src_ / "deep" / "er" / "b.bundle", "beta");
  fs::create_directories(src_ / "empty");
  fs::create_symlink("a.bundle", src_ / "inside-link");
  TarTestShell("tar -C " + src_.string() + " -czf " + Archive("good.tgz") + " .");
  TarTestShell("tar -C " + src_.string() + " -cf " + Archive("good.tar") + " .");
  struct Case {
    const char* archive;
    bool tgz;
  } cases[] = {{"good.tgz", true}, {"good.tar", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    fs::remove_all(cache_);
    TarTestWrite(cache_ / "a.bundle", "an older, longer file");
    const bool ok = c.tgz ? CoreTarDownloaderManager::TarBundle::ExtractTgzFile(Archive(c.archive), cache_.string())
                          : CoreTarDownloaderManager::TarBundle::ExtractTarFile(Archive(c.archive), cache_.string());
    ASSERT_TRUE(ok);
    EXPECT_EQ(TarTestRead(cache_ / "a.bundle"), "alpha");
    EXPECT_EQ(TarTestRead(cache_ / "deep" / "er" / "b.bundle"), "beta");
    EXPECT_TRUE(fs::is_directory(cache_ / "empty"));
    EXPECT_EQ(fs::read_symlink(cache_ / "inside-link"), "a.bundle");
  }
  // The plain form does not read a compressed archive; a missing or cut archive fails.
  std::string error;
  EXPECT_FALSE(CoreTarDownloaderManager::TarBundle::ExtractTarFile(Archive("good.tgz"), cache_.string(), &error));
  EXPECT_NE(error.find("Caught Exception: \n"), std::string::npos) << error;
  EXPECT_FALSE(CoreTarDownloaderManager::TarBundle::ExtractTgzFile(Archive("missing.tgz"), cache_.string()));
  const std::string whole = TarTestRead(Archive("good.tgz"));
  TarTestWrite(Archive("cut.tgz"), whole.substr(0, whole.size() / 2));
  EXPECT_FALSE(CoreTarDownloaderManager::TarBundle::ExtractTgzFile(Archive("cut.tgz"), cache_.string(), &error));
}

TEST_F(TarExtractTest, HostileArchivesFailAndWriteNothingOutside) {
  TarTestWrite(src_ / "f", "pwned");
  fs::create_symlink("../outside", src_ / "up-link");
  fs::create_symlink(outside_, src_ / "abs-link");
  fs::create_symlink("sub/../../outside/secret", src_ / "sneaky-link");
  fs::create_directories(src_ / "sub");
  fs::create_symlink("sub", src_ / "sub-link");
  const std::string s = src_.string();
  const std::string out = outside_.string();
  struct Case {
    const char* name;
    std::string make;
  } cases[] = {
      {"climbing name", "tar -P -C " + s + " --transform='s,^f$,../x,' -czf ARCHIVE f"},
      {"climbing deeper", "tar -P -C " + s + " --transform='s,^f$,a/../../outside/secret,' -czf ARCHIVE f"},
      {"absolute path", "tar -P -czf ARCHIVE " + out + "/secret"},
      {"link up and out", "tar -C " + s + " -czf ARCHIVE up-link"},
      {"absolute link", "tar -C " + s + " -czf ARCHIVE abs-link"},
      {"link climbing through a folder", "tar -C " + s + " -czf ARCHIVE sneaky-link"},
      {"a file written through a link", "tar -C " + s + " -cf ARCHIVE.tar sub sub-link && tar -P -C " + s +
                                            " --transform='s,^f$,sub-link/f,' -rf ARCHIVE.tar f && gzip -c ARCHIVE.tar > ARCHIVE"},
      {"hard link out, then a file through it",
       "ln " + s + "/f " + s + "/g && tar -P -C " + s + " --transform='s,^f$,../outside/secret,R' -cf ARCHIVE.tar f g" +
           " && tar -C " + s + " --transform='s,^f$,g,' -rf ARCHIVE.tar f && gzip -c ARCHIVE.tar > ARCHIVE && rm " + s +
           "/g"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string archive = Archive("hostile" + std::to_string(n++) + ".tgz");
    std::string make = c.make;
    for (size_t at; (at = make.find("ARCHIVE")) != std::string::npos;) make.replace(at, 7, archive);
    TarTestShell(make);
    std::string error;
    EXPECT_FALSE(CoreTarDownloaderManager::TarBundle::ExtractTgzFile(archive, cache_.string(), &error));
    EXPECT_NE(error.find("Caught Exception: \n"), std::string::npos) << error;
    ExpectOutsideUntouched();
    EXPECT_FALSE(fs::exists(cache_ / "sub" / "f"));
    fs::remove_all(cache_);
  }
}

// --- the download run ---

class CoreTarDownloaderManagerTest : public charttest::ChartSession {
 protected:
  void SetUp() override {
    ChartSession::SetUp();
    if (HasFatalFailure()) return;
    manager_ = Engine::GameObject::Create("CoreTarDownloaderManager")->AddComponent<CoreTarDownloaderManager>();
    cache_ = ManifestChartData::BundleTarCacheFolderPath();
  }
  void TearDown() override {
    manager_ = nullptr;
    ChartSession::TearDown();
  }

  // The host path of an archive's download address.
  std::string HostPath(const std::string& defId) {
    auto def = ManifestChartData::GetDefWithDefID(defId);
    EXPECT_NE(def, nullptr) << defId;
    if (!def) return {};
    const std::string url = def->DownloadURL();
    const std::string base = host_->BaseUrl();
    return url.substr(base.size() - 1);
  }
  // Marker of an archive: cache folder + "<id>.<stamp>.bundle".
  fs::path Marker(const std::string& defId) {
    return fs::path(cache_) / ManifestChartData::GetDefWithDefID(defId)->HashedFileName();
  }
  size_t RequestsFor(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : host_->Requests()) n += r == path ? 1u : 0u;
    return n;
  }
  // Runs DownloadTars to its end; the callback's answer, or none when it was not called.
  std::optional<bool> Run(bool tgz, int32_t concurrent, double advancePerFrame = 0) {
    std::optional<bool> result;
    Engine::Coroutine running = manager_->StartCoroutine(
        manager_->DownloadTars(tgz, concurrent, [&result](bool success) { result = success; }));
    const bool ended = RunFramesUntil(*t_, [&running] { return !running.IsRunning(); },
                                      {.realLimit = std::chrono::milliseconds(20000), .advancePerFrame = advancePerFrame});
    EXPECT_TRUE(ended) << t_->log().Dump();
    return result;
  }
  std::string MakeTgz(const std::string& name, const std::map<std::string, std::string>& files,
                      const std::string& extra = {}) {
    const fs::path dir = work_.path() / name;
    for (const auto& [file, text] : files) TarTestWrite(dir / file, text);
    const fs::path archive = work_.path() / (name + ".tgz");
    TarTestShell("tar -P -C " + dir.string() + " " + extra + " -czf " + archive.string() + " .");
    return TarTestRead(archive);
  }

  TempDir work_;
  CoreTarDownloaderManager* manager_ = nullptr;
  std::string cache_;
};

TEST_F(CoreTarDownloaderManagerTest, UnpacksTheListedArchivesAndMarksThem) {
  TarTestWrite(fs::path(cache_) / "stale.bundle", "from an older run");
  const auto result = Run(true, 2);
  ASSERT_EQ(result, std::optional<bool>(true)) << t_->log().Dump();
  // The sample archives 0 to 2, made by GNU tar in the build; 30 is listed but never asked.
  for (const char* id : {"android_bundles_tgz_0", "android_bundles_tgz_1", "android_bundles_tgz_2"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(TarTestRead(Marker(id)), "Hello there");
    EXPECT_FALSE(fs::exists(Marker(id).string() + ".tmp"));
    EXPECT_EQ(RequestsFor(HostPath(id)), 1u);
  }
  EXPECT_EQ(RequestsFor(HostPath("android_bundles_tgz_30")), 0u);
  EXPECT_EQ(TarTestRead(fs::path(cache_) / "android_archive_sample_1.s1.bundle"), "Archive 1 of the sample content.\n");
  EXPECT_EQ(TarTestRead(fs::path(cache_) / "archived" / "android_archive_nested_2.s2.bundle"), "nested 2\n");
  EXPECT_FALSE(fs::exists(fs::path(cache_) / "stale.bundle")) << "archive 0 missing: the cache starts empty";
  EXPECT_FLOAT_EQ(manager_->GetProgressPercentage(), 100.0f);
  EXPECT_EQ(UI_ProgressScreen::instance()->ProgressLabel(0), "Downloading content: 100%");

  // A second run finds everything cached: no request, no callback, nothing deleted.
  host_->ClearRequests();
  TarTestWrite(fs::path(cache_) / "kept.bundle", "x");
  EXPECT_EQ(Run(true, 2), std::nullopt);
  EXPECT_TRUE(host_->Requests().empty());
  EXPECT_TRUE(fs::exists(fs::path(cache_) / "kept.bundle"));

  // Archive 0 cached, archive 2 not: only 2 is fetched and nothing is deleted.
  fs::remove(Marker("android_bundles_tgz_2"));
  EXPECT_EQ(Run(true, 1), std::optional<bool>(true));
  EXPECT_EQ(host_->Requests(), (std::vector<std::string>{HostPath("android_bundles_tgz_2")}));
  EXPECT_TRUE(fs::exists(fs::path(cache_) / "kept.bundle"));
}

TEST_F(CoreTarDownloaderManagerTest, AHostileArchiveFailsAloneAndTheRunGoesOn) {
  const fs::path outside = fs::path(cache_).parent_path() / "x";
  host_->Override(HostPath("android_bundles_tgz_1"), 200,
                  MakeTgz("hostile", {{"f", "pwned"}}, "--transform='s,^./f$,../x,'"));
  EXPECT_EQ(Run(true, 3), std::optional<bool>(true)) << t_->log().Dump();
  EXPECT_EQ(Logged("Tar /Bundles/Tgz/1/ couldn't be extracted"), 1u) << t_->log().Dump();
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(Marker("android_bundles_tgz_1")));
  EXPECT_FALSE(fs::exists(Marker("android_bundles_tgz_1").string() + ".tmp"));
  EXPECT_TRUE(fs::exists(Marker("android_bundles_tgz_0")));
  EXPECT_TRUE(fs::exists(Marker("android_bundles_tgz_2")));
  EXPECT_NEAR(manager_->GetProgressPercentage(), 200.0f / 3.0f, 1e-3f);
}

TEST_F(CoreTarDownloaderManagerTest, SizesOfThePlainForm) {
  // Sizes in the manifest: 2 MiB, 1 MiB, 1.5 MiB; archive 1 is refused.
  host_->Override(HostPath("android_bundles_tar_1"), 200, "not a tar archive, and long enough to look like one" + std::string(600, 'z'));
  EXPECT_EQ(Run(false, 1), std::optional<bool>(true)) << t_->log().Dump();
  EXPECT_EQ(manager_->GetTotalMBString(), "5 MB") << "4.5 MiB, the half away from zero";
  EXPECT_EQ(manager_->GetCompletedMBString(), "4") << "3.5 MiB finished";
  EXPECT_EQ(Logged("Tar /Bundles/Tar/1/ couldn't be extracted"), 1u);
  EXPECT_EQ(CoreTarDownloaderManager::EstimatedTimeText(3723999), "Estimated Time: 01:02:03");
}

TEST_F(CoreTarDownloaderManagerTest, FourFailedAttemptsFailTheRun) {
  const std::string path = HostPath("android_bundles_tgz_0");
  const std::string url = ManifestChartData::GetDefWithDefID("android_bundles_tgz_0")->DownloadURL();
  struct Case {
    const char* name;
    bool stall;
    const char* reason;
  } cases[] = {{"server error", false, "response code 500"}, {"stall", true, "timeout"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_->ClearRequests();
    t_->log().Clear();
    if (c.stall)
      host_->Stall(path);
    else
      host_->Override(path, 500, "no");
    EXPECT_EQ(Run(true, 1, c.stall ? 0.5 : 0), std::optional<bool>(false)) << t_->log().Dump();
    EXPECT_EQ(RequestsFor(path), 4u);
    EXPECT_EQ(Logged("Retry downloading /Bundles/Tgz/0/ due to " + std::string(c.reason)), 3u);
    EXPECT_EQ(Logged("Downloading " + url + " failed due to " + c.reason), 1u);
    EXPECT_EQ(Logged("Failed because Tar /Bundles/Tgz/0/ failed to download"), 1u);
    EXPECT_EQ(RequestsFor(HostPath("android_bundles_tgz_1")), 0u) << "one at a time: the run ended first";
    EXPECT_FALSE(fs::exists(Marker("android_bundles_tgz_0")));
    EXPECT_EQ(manager_->tarBundles().front()->downloadFailures, 1);
  }
  EXPECT_EQ(CoreTarDownloaderManager::DownloadTimeout(), std::optional<float>(10.0f));
}

// The scene road: "TarDownloader" unpacks and loads "Main", or resets after a failed download.
class TarDownloaderSceneTest : public CoreTarDownloaderManagerTest {
 protected:
  void LoadTarDownloader() {
    Engine::SceneManager::LoadScene("TarDownloader");
    RunFramesUntil(*t_, [] { return Core::instance() != nullptr || UI_Reset::instance()->resetError(); },
                   {.realLimit = std::chrono::milliseconds(20000)});
  }
};

TEST_F(TarDownloaderSceneTest, LoadsMainAfterTheArchives) {
  const fs::path marker = Marker("android_bundles_tgz_2");
  LoadTarDownloader();
  ASSERT_NE(Core::instance(), nullptr) << t_->log().Dump();
  EXPECT_EQ(TarTestRead(marker), "Hello there");
  EXPECT_FALSE(UI_Reset::instance()->resetError());
  t_->Frames(2);
  EXPECT_EQ(TarDownloaderCore::instance(), nullptr);
}

TEST_F(TarDownloaderSceneTest, LocalBundlesSkipTheArchives) {
  const fs::path marker = Marker("android_bundles_tgz_0");
  const std::string path = HostPath("android_bundles_tgz_0");
  // The scene's own settings manager (a release build sets DownloadBundles) is switched to local
  // bundles while the scene's chart manager still loads, before the downloader starts.
  const CoreGlobalSettingsManager* splashSettings = CoreGlobalSettingsManager::coreInstance();
  Engine::SceneManager::LoadScene("TarDownloader");
  ASSERT_TRUE(RunFramesUntil(*t_, [splashSettings] {
    const CoreGlobalSettingsManager* s = CoreGlobalSettingsManager::coreInstance();
    return s != nullptr && s != splashSettings;
  }));
  CoreGlobalSettingsManager::coreInstance()->bundleMode = BundleManagerMode::LocalFiles;
  RunFramesUntil(*t_, [] { return Core::instance() != nullptr || UI_Reset::instance()->resetError(); },
                 {.realLimit = std::chrono::milliseconds(20000)});
  ASSERT_NE(Core::instance(), nullptr) << t_->log().Dump();
  EXPECT_EQ(RequestsFor(path), 0u);
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(TarDownloaderSceneTest, AFailedDownloadResetsTheGame) {
  host_->Override(HostPath("android_bundles_tgz_0"), 404, "gone");
  LoadTarDownloader();
  ASSERT_TRUE(UI_Reset::instance()->resetError()) << t_->log().Dump();
  EXPECT_EQ(*UI_Reset::instance()->resetError(), SplashError::SLOW_INTERNET);
  EXPECT_EQ(UI_Reset::instance()->resetErrorCode(), &ErrorCode::TarFailure());
  EXPECT_EQ(Logged("Core reset due to tar failure"), 1u) << t_->log().Dump();
  EXPECT_EQ(Core::instance(), nullptr);
}

}  // namespace
