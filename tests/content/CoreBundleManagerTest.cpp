// The bundle manager's names, packaged list and download queues against a misbehaving loopback
// content host: urgency and the limit of downloads at once, failed attempts and their logs, stalls
// against slow but steady bodies, and what reaches the disk.
#include "content/CoreBundleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "BundleSession.h"
#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "support/FaultFs.h"
#include "support/TestRuntime.h"
#include "support/client/MarkedText.h"

namespace fs = std::filesystem;

namespace {

using bundletest::BundleSession;
using Reply = FaultHttpServer::Reply;

// Keeps the order of the list, because the tests compare the result as a sequence to check which
// download was started first.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<DownloadingBundle>>& list) {
  std::vector<std::string> ids;
  for (const auto& e : list) ids.push_back(e->manifestDef->defID);
  return ids;
}

TEST(CoreBundleManagerNamesTest, NamesOfPaths) {
  TestRuntime t;
  EXPECT_EQ(CoreBundleManager::PlatformNames(),
            (std::vector<std::string>{"win32", "ios", "android", "osx", "webgl", "unknown"}));
  struct Case {
    const char* in;
    const char* out;
  } names[] = {{"/UI/Windows/UI_PageSystem/", "UI_Windows_UI_PageSystem"},
               {"\\Levels\\\\Main\\", "Levels_Main"},
               {"PlayerCamera", "PlayerCamera"},
               {"Levels/Main/", "Levels_Main"}};
  for (const Case& c : names) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(CoreBundleManager::GetBundleName(c.in), c.out);
  }
  // The order is the search order: the wanted quality, then the name without a postfix, then the
  // other qualities from low to high.
  EXPECT_EQ(CoreBundleManager::GetPostFixes(AssetQualityLevel::Low), (std::vector<std::string>{"_LQ", "", "_MQ", "_HQ"}));
  EXPECT_EQ(CoreBundleManager::GetPostFixes(static_cast<AssetQualityLevel>(3)),
            (std::vector<std::string>{"_MQ", "", "_LQ", "_HQ"}));
  // The last argument ignores case. In "aXbxc" the X is at 1 and the x at 3, so the exact search
  // skips to 3 and the loose one stops at 1.
  EXPECT_EQ(CoreBundleManager::IndexOf("aXbxc", "x", 0, false), 3);
  EXPECT_EQ(CoreBundleManager::IndexOf("aXbxc", "x", 0, true), 1);
  // From index 4 only "c" is left. The result is an index into the whole string or -1, and a start
  // beyond the end, as on the next line, also gives -1.
  EXPECT_EQ(CoreBundleManager::IndexOf("aXbxc", "x", 4, true), -1);
  EXPECT_EQ(CoreBundleManager::IndexOf("abc", "c", 9, false), -1);
  // The underscore before the postfix becomes a slash only where it follows "Footsteps"; another
  // folder name, or an empty postfix, leaves the path as it was.
  EXPECT_EQ(CoreBundleManager::FixLocalFootsteps("/Audio/Footsteps_HQ/grass/", "_HQ"), "/Audio/Footsteps/HQ/grass/");
  EXPECT_EQ(CoreBundleManager::FixLocalFootsteps("/Audio/Steps_HQ/", "_HQ"), "/Audio/Steps_HQ/");
  EXPECT_EQ(CoreBundleManager::FixLocalFootsteps("/Audio/Footsteps_HQ/", ""), "/Audio/Footsteps_HQ/");
}

TEST(CoreBundleManagerNamesTest, PackagedListLines) {
  TestRuntime t;
  // The packaged list is static and would outlive this test, so it is cleared both before reading
  // and at the end.
  CoreBundleManager::FastPlayModeReset();
  CoreBundleManager::ReadStreamingAssetsManifestText("a.h.bundle,x/a.h.bundle\nb.h.bundle,b.bundle\r\nbad\nc,d,e\n");
  const auto& list = CoreBundleManager::streamingAssetsFileList();
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.at("a.h.bundle"), "x/a.h.bundle");
  EXPECT_EQ(list.at("b.h.bundle"), "b.bundle\r") << "a line ending in \\r keeps it";
  // Splitting at the line feeds gives five pieces: two good entries, "bad" with one field, "c,d,e"
  // with three, and the empty piece after the last line feed. The last three are each reported.
  EXPECT_EQ(t.log().Count("Malformed streaming manifest line: "), 3u);
  EXPECT_EQ(t.log().Count("Malformed streaming manifest line: bad"), 1u);
  EXPECT_EQ(t.log().Count("Malformed streaming manifest line: c,d,e"), 1u);
  CoreBundleManager::FastPlayModeReset();
}

// The packaged list as the package ships it: enciphered, behind the marker.
class CoreBundleManagerPackageTest : public BundleSession {
 protected:
  // Lists two bundles but creates a file for the first alone; the second entry's path climbs out
  // of the packaged folder with "..".
  void PreparePackage(const fs::path& root) override {
    fs::create_directories(root / "BundleCache_android" / "in");
    std::ofstream(root / "BundleCache_android" / "in" / "android_dl_a.h1.bundle") << "x";
    // Written with the reader's own key: the file the build would ship.
    std::ofstream(root / "StreamingAssetsManifest_android.txt") << TestSupport::EncipherMarkedText(
        "android_dl_a.h1.bundle,in/android_dl_a.h1.bundle\nandroid_dl_b.h1.bundle,../android_dl_b.h1.bundle\n");
  }
};

TEST_F(CoreBundleManagerPackageTest, ManifestWalkAndPackagedBundles) {
  struct Case {
    AssetQualityLevel quality;
    const char* id;
  } walks[] = {{AssetQualityLevel::None, "android_playercamera_mq"},
               {AssetQualityLevel::Low, "android_playercamera_mq"},
               {AssetQualityLevel::Medium, "android_playercamera_mq"},
               {AssetQualityLevel::High, "android_playercamera_hq"}};
  // The expected ids follow from the postfix order. Low tries _LQ, the plain name, then _MQ, and
  // the first one the manifest has is android_playercamera_mq. High finds its own _HQ at once.
  for (const Case& c : walks) {
    SCOPED_TRACE(c.id);
    auto def = manager_->GetManifestDefForPathWithQualityLevel("PlayerCamera", c.quality);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->defID, c.id);
  }
  EXPECT_EQ(manager_->GetManifestDefForPathWithQualityLevel("NoCamera", AssetQualityLevel::None), nullptr);
  EXPECT_EQ(Logged("Unable to find manifest def with path: NoCamera"), 1u);
  // An empty path gives null as well, so callers need a single check for both cases.
  EXPECT_EQ(manager_->GetManifestDefForPathWithQualityLevel("", AssetQualityLevel::None), nullptr);

  // The packaged list ended in "\n": one malformed (empty) line, and the rest counts.
  EXPECT_EQ(Logged("Malformed streaming manifest line: "), 1u);
  auto a = Def("android_dl_a");
  EXPECT_TRUE(a->IsIncluded());
  EXPECT_TRUE(a->IsCachedInAnyWay());
  // The path is the packaged folder joined with the list's second field, which is how a bundle can
  // lie in a subfolder.
  EXPECT_EQ(a->BundleLocalFilePath(), (packaged_.path() / "BundleCache_android" / "in/android_dl_a.h1.bundle").string());
  // A relative path leaving the packaged folder names no file.
  EXPECT_FALSE(Def("android_dl_b")->IsIncluded());
  EXPECT_FALSE(Def("android_dl_c")->IsCachedInAnyWay());

  // A packaged bundle is never fetched.
  auto entry = manager_->AddDownloadToQueue(BundleQueue::Default, a);
  // Failed also compares as at least Finished, so the wait ends on either outcome and the next
  // line tells which one it was.
  ASSERT_TRUE(Frames([&] { return entry->state >= DownloadState::Finished; }));
  EXPECT_EQ(entry->state, DownloadState::Finished);
  EXPECT_TRUE(BundleRequests().empty());
}

class CoreBundleManagerDownloadTest : public BundleSession {
 protected:
  // Dereferences both the definition and its optional path, so use it only with ids from the
  // manifest that can have a cache file.
  std::string CacheFile(const std::string& id) const { return *Def(id)->BundleCacheFilePath(); }
  // Looks at the top level of the cache folder only. A download is written under a .tmp name
  // first, so a leftover means that one was not finished or tidied up.
  static bool NoTempFiles() {
    for (const auto& e : fs::directory_iterator(ManifestChartData::BundleCacheFolderPath()))
      if (e.path().extension() == ".tmp") return false;
    return true;
  }
};

TEST_F(CoreBundleManagerDownloadTest, MostUrgentQueueFirstAndThreeAtOnce) {
  // The 300 ms delay keeps the first replies back long enough for the test to see three downloads
  // running while others wait.
  for (const char* id : {"android_dl_a", "android_dl_b", "android_dl_c", "android_dl_d", "android_dl_e"})
    server_->Route(PathOf(id), Reply{.body = std::string("body of ") + id, .delay = std::chrono::milliseconds(300)});
  std::map<std::string, std::shared_ptr<DownloadingBundle>> entries;
  // The entries are added in an order that is not their order of urgency, so starting them as they
  // were added would fail below.
  entries["a"] = manager_->AddDownloadToQueue(BundleQueue::Default, Def("android_dl_a"));
  entries["b"] = manager_->AddDownloadToQueue(BundleQueue::LowPriority, Def("android_dl_b"));
  entries["c"] = manager_->AddDownloadToQueue(BundleQueue::Default, Def("android_dl_c"));
  entries["e"] = manager_->AddDownloadToQueue(BundleQueue::UI, Def("android_dl_e"));
  // Asked again in a more urgent queue: the same entry, where it was first put.
  EXPECT_EQ(manager_->AddDownloadToQueue(BundleQueue::HighPriority, Def("android_dl_e")), entries["e"]);
  EXPECT_EQ(entries["e"]->queue, BundleQueue::UI);
  // Index 0 is the queue the second request named. It stays empty, so asking again neither moves
  // nor duplicates an entry.
  EXPECT_TRUE(manager_->downloadingBundleQueueList()[0].bundles.empty());
  entries["d"] = manager_->AddDownloadToQueue(BundleQueue::Level, Def("android_dl_d"));
  // A waiting download reports 0, while a bundle that is not in the queue gives no value at all;
  // callers can tell the two apart.
  EXPECT_EQ(manager_->GetDownloadProgressForDownloadingBundle(BundleQueue::Level, *Def("android_dl_d")), 0.0f);
  EXPECT_EQ(manager_->GetDownloadProgressForDownloadingBundle(BundleQueue::Level, *Def("android_x")), std::nullopt);

  // Nothing starts until a frame runs, so by then all five entries are queued. The three places go
  // to Level, UI and the first entry of Default.
  t_->Frames(1);
  EXPECT_EQ(Ids(manager_->currentDownloadingBundles()),
            (std::vector<std::string>{"android_dl_d", "android_dl_e", "android_dl_a"}));
  ASSERT_TRUE(Frames([&] { return BundleRequests().size() >= 3; }));
  t_->Frames(5);
  EXPECT_EQ(BundleRequests().size(), 3u) << "a fourth waits for a free place";
  // The start order, as the downloads enter the running list.
  std::vector<std::string> started = Ids(manager_->currentDownloadingBundles());
  ASSERT_TRUE(Frames([&] {
    for (const std::string& id : Ids(manager_->currentDownloadingBundles()))
      if (std::find(started.begin(), started.end(), id) == started.end()) started.push_back(id);
    for (auto& [name, e] : entries)
      if (e->state < DownloadState::Finished) return false;
    return true;
  }));
  // Within Default, a comes before c because it was added first. b is last although it was queued
  // second, since LowPriority waits for the other queues.
  EXPECT_EQ(started, (std::vector<std::string>{"android_dl_d", "android_dl_e", "android_dl_a", "android_dl_c",
                                               "android_dl_b"}))
      << "Default before LowPriority";
  // Five requests for five bundles: asking twice for e did not fetch it twice.
  EXPECT_EQ(BundleRequests().size(), 5u);
  for (auto& [name, e] : entries) {
    SCOPED_TRACE(name);
    EXPECT_EQ(e->state, DownloadState::Finished);
    // The count goes up with failures, not with requests, so a download that succeeds at once ends
    // at 0.
    EXPECT_EQ(e->downloadAttemptCount, 0);
  }
  std::ifstream in(CacheFile("android_dl_c"));
  std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(body, "body of android_dl_c");
  EXPECT_TRUE(NoTempFiles());
  EXPECT_TRUE(manager_->currentDownloadingBundles().empty());
}

TEST_F(CoreBundleManagerDownloadTest, FourFailedAttemptsThenTheEnd) {
  struct Case {
    const char* name;
    Reply reply;
    const char* cause;  // in every attempt's line
  } cases[] = {
      {"not modified", Reply::Status(304), " due to  timeout "},
      {"server error", Reply::Status(500, "oops"), " due to  timeout "},
      {"dropped", Reply{.fault = FaultHttpServer::Fault::Drop}, " due to "},
      {"stalled", Reply{.body = std::string(100, 's'), .fault = FaultHttpServer::Fault::Stall, .faultAfter = 10},
       " due to  timeout 10."},
  };
  // The same bundle is queued anew in each round, so this also shows that a failed download can be
  // asked for again and starts over from attempt 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_->log().Clear();
    auto def = Def("android_audio_dl_quiet");
    const std::string url = def->DownloadURL();
    server_->Route(PathOf("android_audio_dl_quiet"), c.reply);
    auto entry = manager_->AddDownloadToQueue(BundleQueue::Sound, def);
    // With half a second of simulated time a frame, a stall of 10 s passes in about 20 frames, and
    // the four attempts of the stalled case in about 80.
    ASSERT_TRUE(Frames([&] { return entry->state >= DownloadState::Finished; }, 0.5));
    EXPECT_EQ(entry->state, DownloadState::Failed);
    for (const char* attempt : {", attempt 0", ", attempt 1", ", attempt 2", ", attempt 3"}) {
      SCOPED_TRACE(attempt);
      EXPECT_EQ(Logged("Download failed: " + url), 4u);
      EXPECT_EQ(Logged(attempt), 1u);
    }
    // Counted over the whole case: each of the four attempts has to name the cause, not just the
    // last one.
    EXPECT_EQ(Logged(c.cause), 4u);
    EXPECT_EQ(Logged("Error downloading: " + url + " ("), 1u);
    EXPECT_EQ(Logged("Download Failure: android_audio_dl_quiet"), 1u);
    EXPECT_FALSE(ResetError().has_value()) << "an unimportant bundle only logs";
    EXPECT_FALSE(def->IsCached());
    EXPECT_TRUE(NoTempFiles());
  }
}

TEST_F(CoreBundleManagerDownloadTest, ImportantBundleResetsAfterItsFourthFailure) {
  server_->Route(PathOf("android_dl_a"), Reply::Status(404));
  auto entry = manager_->AddDownloadToQueue(BundleQueue::HighPriority, Def("android_dl_a"));
  ASSERT_TRUE(Frames([&] { return entry->state >= DownloadState::Finished; }));
  // Four requests are the first attempt and three more, and only after the last of them is the
  // reset raised.
  EXPECT_EQ(BundleRequests().size(), 4u);
  ASSERT_TRUE(ResetError().has_value());
  EXPECT_EQ(*ResetError(), SplashError::SLOW_INTERNET);
  const ErrorCode* code = UI_Reset::instance()->resetErrorCode();
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->Code(), 10);
  // The bundle's id travels as the subcode, so the error shown can be traced to the file that
  // failed.
  EXPECT_EQ(code->Subcode(), std::optional<std::string>("android_dl_a"));
}

TEST_F(CoreBundleManagerDownloadTest, SlowButSteadyBodyOutlastsTheStallTimeOut) {
  // 40 pieces 10 ms apart with 0.1 s of simulated time a frame: about 40 s in all, never 10 s still.
  const std::string body(400, 'q');
  server_->Route(PathOf("android_dl_b"),
                 Reply{.body = body, .chunkSize = 10, .chunkDelay = std::chrono::milliseconds(10)});
  const double started = Engine::Time::timeAsDouble();
  auto entry = manager_->AddDownloadToQueue(BundleQueue::Default, Def("android_dl_b"));
  ASSERT_TRUE(Frames([&] { return entry->state >= DownloadState::Finished; }, 0.1));
  EXPECT_EQ(entry->state, DownloadState::Finished);
  // Guards the test itself: a body that arrived within 10 s would pass even if the limit were on
  // the total time instead of on the time without progress.
  EXPECT_GT(Engine::Time::timeAsDouble() - started, 10.0);
  EXPECT_EQ(fs::file_size(CacheFile("android_dl_b")), 400u);
  EXPECT_EQ(Logged("Download failed"), 0u);
}

TEST_F(CoreBundleManagerDownloadTest, PresentFilesAndBadIdsFetchNothing) {
  // Reached the cache while waiting: finished without a request and without holding a place.
  std::ofstream(CacheFile("android_dl_c")) << "x";
  auto present = manager_->AddDownloadToQueue(BundleQueue::Default, Def("android_dl_c"));
  // The id contains "..", so a path built from it would leave the cache folder.
  auto bad = manager_->AddDownloadToQueue(BundleQueue::Default, Def("../evil"));
  t_->Frames(1);
  EXPECT_EQ(present->state, DownloadState::Finished);
  ASSERT_TRUE(Frames([&] { return bad->state >= DownloadState::Finished; }));
  EXPECT_EQ(bad->state, DownloadState::Failed);
  // The bad id goes through all four attempts like any other failure, but none of them reaches the
  // server.
  EXPECT_EQ(Logged(", attempt 3"), 1u);
  EXPECT_TRUE(BundleRequests().empty());
  // Checks the place the id points to, one level above the cache folder, for both the finished
  // file and its temporary name.
  EXPECT_FALSE(fs::exists(fs::path(ManifestChartData::BundleCacheFolderPath()).parent_path() / "evil.abc.bundle"));
  EXPECT_FALSE(fs::exists(fs::path(ManifestChartData::BundleCacheFolderPath()).parent_path() / "evil.abc.bundle.tmp"));
}

TEST_F(CoreBundleManagerDownloadTest, FullDiskResetsWithOutOfSpaceAndStopsTheLoop) {
  FullDisk disk(64 * 1024);
  // Such a small disk cannot be set up on every machine; the test is skipped there rather than
  // failed.
  KVRT_SKIP_UNLESS_AVAILABLE(disk);
  disk.Fill();
  // The bundle cache and the device's cache folder (where free space is probed) on the full disk.
  for (const fs::path& folder : {fs::path(ManifestChartData::BundleCacheFolderPath()),
                                 fs::path(Engine::Application::temporaryCachePath())}) {
    // The folder has to be gone before a link can take its name. Code that uses the old path then
    // writes to the full disk without knowing it.
    fs::remove_all(folder);
    fs::create_directories(disk.path() / folder.filename());
    fs::create_directory_symlink(disk.path() / folder.filename(), folder);
  }
  // At 256 KiB the body is four times the size of the whole 64 KiB disk, so it cannot fit whatever
  // else is freed.
  server_->Route(PathOf("android_dl_a"), Reply::Ok(std::string(256 * 1024, 'f')));
  auto entry = manager_->AddDownloadToQueue(BundleQueue::Default, Def("android_dl_a"));
  ASSERT_TRUE(Frames([&] { return ResetError().has_value(); }));
  EXPECT_EQ(*ResetError(), SplashError::OUT_OF_SPACE);
  EXPECT_EQ(UI_Reset::instance()->resetErrorCode()->Code(), ErrorCode::FailedToFreeUpDiskSpace().Code());
  EXPECT_EQ(UI_Reset::instance()->resetErrorCode()->Subcode(), std::optional<std::string>("26214400"));
  // A single attempt is logged: lack of space goes straight to the reset instead of through the
  // usual four attempts.
  EXPECT_EQ(Logged(", attempt 0"), 1u);
  EXPECT_FALSE(fs::exists(*Def("android_dl_a")->BundleCacheTempFilePath()));
  // The loop has ended: nothing starts any more.
  auto later = manager_->AddDownloadToQueue(BundleQueue::HighPriority, Def("android_dl_b"));
  t_->Frames(10);
  EXPECT_EQ(later->state, DownloadState::Idle);
  EXPECT_EQ(BundleRequests().size(), 1u);
}

}  // namespace
