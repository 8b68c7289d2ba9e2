// Loading assets from bundle files in the caches and the package: handlers called once, bundles
// closed at the end of the frame, files that never open, failing handlers, downloads on the way,
// level bundles held open, the tar cache opened where it is, and closed bundles kept in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "BundleSession.h"
#include "content/CoreBundleManager.h"
#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"

namespace fs = std::filesystem;

namespace {

using bundletest::BundleRecord;
using bundletest::BundleSession;
using bundletest::EncodeBundle;
using bundletest::WriteBytes;

// The path whose definition has the id android_ui_windows_ui_pagesystem. Tests put a bundle file
// under that id and then load it by this path, so the two have to keep naming the same definition.
constexpr const char* kPage = "/UI/Windows/UI_PageSystem/";

class CoreBundleManagerLoadTest : public BundleSession {
 protected:
  // The text entry has to stay first. Asking for a GameObject from this bundle is expected to give
  // none although a prefab follows, so the order of the two entries is part of what is tested.
  static std::string PageBundle() {
    return EncodeBundle({{6, "assets/bundledassets/ui/windows/ui/pagesystem/page.txt", "", "page text"},
                         {1, "assets/bundledassets/ui/windows/ui/pagesystem/other.prefab", "", R"({"name":"Other"})"}});
  }
  // Starts a load of `path` as text on the global runner; the handler's calls are counted.
  struct Answer {
    int calls = 0;
    std::string text;
    // Set when the handler was called with a null asset. It is also false when the handler was
    // never called, so read it together with `calls`.
    bool none = false;
  };
  // The handler holds `answer` by reference, so the caller's Answer must live until the coroutine
  // has finished. The text is copied out inside the handler, which lets a test compare it after
  // the bundle has been closed.
  Engine::Coroutine LoadText(const std::string& path, Answer& answer, BundleLoadType type = BundleLoadType::LoadAsset,
                             AssetQualityLevel quality = AssetQualityLevel::None) {
    return GCR::instance()->StartCoroutine(manager_->LoadBundledAsset<Engine::TextAsset>(
        path,
        [&answer](Engine::TextAsset* asset) {
          ++answer.calls;
          answer.none = asset == nullptr;
          if (asset) answer.text = asset->text();
        },
        type, BundleQueue::Default, quality));
  }
  // Counts the entries of the LoadAsset list that hold a bundle; an id listed with a null pointer
  // is not counted as open.
  static size_t OpenStandard() {
    size_t open = 0;
    for (auto& [id, bundle] : CoreBundleManager::GetAssetBundleListForType(BundleLoadType::LoadAsset))
      if (bundle) ++open;
    return open;
  }
};

TEST_F(CoreBundleManagerLoadTest, CachedBundleTwoRequestsInOneFrame) {
  // With the file already in the bundle cache the load needs no download, which the empty request
  // list further down confirms.
  WriteBytes(*Def("android_ui_windows_ui_pagesystem")->BundleCacheFilePath(), PageBundle());
  Answer first, second;
  const auto a = LoadText(kPage, first);
  // Started before any further frame is run, so the second request arrives while the first load of
  // the same path is still under way. Both handlers must still get the asset, once each.
  const auto b = LoadText(kPage, second);
  ASSERT_TRUE(Frames([&] { return a.IsFinished() && b.IsFinished(); }));
  // Finishing the coroutines is not enough: bundles are closed at the end of a frame, so the
  // counts of open bundles are checked only after two more frames.
  t_->Frames(2);
  for (const Answer* answer : {&first, &second}) {
    EXPECT_EQ(answer->calls, 1);
    EXPECT_EQ(answer->text, "page text");
  }
  EXPECT_EQ(OpenStandard(), 0u) << "closed at the end of the frame";
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_FALSE(manager_->IsLoading(kPage));
  EXPECT_TRUE(BundleRequests().empty());

  // The same bundle at once, and a scene copy of a template.
  auto* now = manager_->LoadBundledAssetNow<Engine::TextAsset>(kPage, BundleLoadType::LoadAsset, AssetQualityLevel::None);
  // This variant returns the asset from the call itself, without a coroutine. Its bundle is still
  // closed later by the frame loop, hence the two frames before the next count.
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->text(), "page text");
  t_->Frames(2);
  EXPECT_EQ(OpenStandard(), 0u);
  // The first asset is text, not a template: no copy.
  Engine::GameObject* copy = nullptr;
  // Counted apart from `copy`, because a null `copy` alone could not tell a handler called with
  // none from one that was never called.
  int copies = 0;
  const auto c = GCR::instance()->StartCoroutine(manager_->LoadBundledAsset<Engine::GameObject>(
      kPage, [&](Engine::GameObject* o) { ++copies, copy = o; }, BundleLoadType::InstantiateAsset,
      BundleQueue::UI, AssetQualityLevel::None));
  ASSERT_TRUE(Frames([&] { return c.IsFinished(); }));
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(copy, nullptr);
  // The message appears once and names the path that was asked for, not the bundle id.
  EXPECT_EQ(Logged("Unable to load asset " + std::string(kPage) + " from bundle"), 1u);
}

TEST_F(CoreBundleManagerLoadTest, AClosedBundleIsKeptWhileItsFileStands) {
  const fs::path file = *Def("android_ui_windows_ui_pagesystem")->BundleCacheFilePath();
  WriteBytes(file, PageBundle());
  // Every asset handed out is kept here in order, so that a later load can be compared with an
  // earlier one by address and not just by its text.
  std::vector<Engine::TextAsset*> got;
  // Runs one whole load and then two frames, so the bundle is closed again when it returns. Each
  // call therefore tests opening the bundle anew, never joining a load still in progress.
  auto load = [&] {
    const auto c = GCR::instance()->StartCoroutine(manager_->LoadBundledAsset<Engine::TextAsset>(
        kPage, [&](Engine::TextAsset* t) { got.push_back(t); }, BundleLoadType::LoadAsset, BundleQueue::Default,
        AssetQualityLevel::None));
    EXPECT_TRUE(Frames([&] { return c.IsFinished(); }));
    t_->Frames(2);
    return got.empty() || !got.back() ? std::string("(none)") : got.back()->text();
  };
  EXPECT_EQ(load(), "page text");
  EXPECT_EQ(OpenStandard(), 0u);
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty()) << "closed, though kept";
  // Kept and open are separate states: the open list and the engine's list of loaded bundles are
  // both empty while one bundle's contents stay in memory.
  EXPECT_EQ(manager_->KeptBundleCount(), 1u);

  // Opened again from memory: the asset is the one made first.
  EXPECT_EQ(load(), "page text");
  ASSERT_EQ(got.size(), 2u);
  // Compares pointers: a reopened bundle hands out the same object, not an equal one built again.
  EXPECT_EQ(got[1], got[0]);
  // An asset the unused-asset sweep freed is made again from the kept contents.
  Engine::Resources::UnloadUnusedAssets();
  // The sweep freed the earlier asset, so the older pointers in `got` must not be read from here
  // on. load() looks only at the newest one.
  EXPECT_EQ(load(), "page text");

  // A rewritten file is read again.
  WriteBytes(file, EncodeBundle({{6, "assets/bundledassets/ui/windows/ui/pagesystem/page.txt", "", "changed text"}}));
  EXPECT_EQ(load(), "changed text");
  // So is one of the same size whose time moved by less than a second.
  const fs::file_time_type changedAt = fs::last_write_time(file);
  WriteBytes(file, EncodeBundle({{6, "assets/bundledassets/ui/windows/ui/pagesystem/page.txt", "", "CHANGED text"}}));
  // "changed text" and "CHANGED text" are both 12 characters, so the file's size gives nothing
  // away. One microsecond is then the sole difference in time, and a comparison in whole seconds
  // would wrongly reuse the kept contents.
  fs::last_write_time(file, changedAt + std::chrono::microseconds(1));
  EXPECT_EQ(load(), "CHANGED text");
  WriteBytes(file, EncodeBundle({{6, "assets/bundledassets/ui/windows/ui/pagesystem/page.txt", "", "changed text"}}));

  // Unloading the standard bundles drops what is kept; a deleted file is fetched again.
  CoreBundleManager::UnloadAllAssetBundles(BundleLoadType::LoadAsset, false);
  // After this the next load has nothing in memory to fall back on and must read the file, which
  // brings the count back to 1.
  EXPECT_EQ(manager_->KeptBundleCount(), 0u);
  EXPECT_EQ(load(), "changed text");
  EXPECT_EQ(manager_->KeptBundleCount(), 1u);
  // One bundle is kept at this moment, yet its contents must not be served once the file is gone.
  // The different text on the server shows where the next answer came from.
  fs::remove(file);
  server_->Route(PathOf("android_ui_windows_ui_pagesystem"),
                 FaultHttpServer::Reply::Ok(EncodeBundle(
                     {{6, "assets/bundledassets/ui/windows/ui/pagesystem/page.txt", "", "fetched text"}})));
  EXPECT_EQ(load(), "fetched text");
  // One request in the whole test so far: the loads before the file was deleted were all answered
  // from disk or memory.
  EXPECT_EQ(BundleRequests(), (std::vector<std::string>{PathOf("android_ui_windows_ui_pagesystem")}));

  // A full unload of an open bundle keeps nothing.
  const auto open = GCR::instance()->StartCoroutine(manager_->LoadBundledAsset<Engine::TextAsset>(
      kPage, [&](Engine::TextAsset* t) { got.push_back(t); }, BundleLoadType::LoadAsset, BundleQueue::Default,
      AssetQualityLevel::None, false, true));
  ASSERT_TRUE(Frames([&] { return open.IsFinished(); }));
  // Unlike the loads above, this one passes false and true as its last two arguments, and the
  // bundle is still in the list when the coroutine has finished.
  EXPECT_EQ(OpenStandard(), 1u) << "the caller unloads it itself";
  // The final true asks for a full unload. Nothing is kept afterwards, whereas the bundles closed
  // at the end of a frame earlier in this test were.
  manager_->UnloadAssetBundle(*Def("android_ui_windows_ui_pagesystem"), BundleLoadType::LoadAsset, true);
  EXPECT_EQ(OpenStandard(), 0u);
  EXPECT_EQ(manager_->KeptBundleCount(), 0u);
}

TEST_F(CoreBundleManagerLoadTest, InstantiateMakesACopyOfTheTemplate) {
  // The template is deliberately off the origin and turned: y and w of 0.7071068 are the sine and
  // cosine of 45 degrees, a quarter turn about y. A copy that took over either value would fail
  // the checks below.
  WriteBytes(*Def("android_ui_windows_ui_pagesystem")->BundleCacheFilePath(),
             EncodeBundle({{1, "assets/bundledassets/ui/windows/ui/pagesystem/page.prefab", "",
                            R"({"name":"Page","position":{"x":5,"y":1,"z":2},"rotation":{"x":0,"y":0.7071068,"z":0,"w":0.7071068}})"}}));
  std::vector<Engine::GameObject*> got;
  const auto c = GCR::instance()->StartCoroutine(manager_->LoadBundledAsset<Engine::GameObject>(
      kPage, [&](Engine::GameObject* o) { got.push_back(o); }, BundleLoadType::InstantiateAsset, BundleQueue::UI,
      AssetQualityLevel::None));
  ASSERT_TRUE(Frames([&] { return c.IsFinished(); }));
  ASSERT_EQ(got.size(), 1u);
  ASSERT_NE(got[0], nullptr);
  // Searched for rather than compared whole, so the copy's name may carry something besides the
  // template's.
  EXPECT_NE(got[0]->name().find("Page"), std::string::npos);
  EXPECT_NE(got[0]->scene(), nullptr) << "a scene copy, not the template";
  const Engine::Vector3 at = got[0]->transform()->position();
  EXPECT_EQ(std::vector<float>({at.x, at.y, at.z}), std::vector<float>({0, 0, 0})) << "at the world origin";
  const Engine::Quaternion turn = got[0]->transform()->rotation();
  EXPECT_EQ(std::vector<float>({turn.x, turn.y, turn.z, turn.w}), std::vector<float>({0, 0, 0, 1}));
}

TEST_F(CoreBundleManagerLoadTest, UnknownPathAndMissingHandler) {
  Answer answer;
  const auto a = LoadText("/No/Such/", answer);
  ASSERT_TRUE(Frames([&] { return a.IsFinished(); }));
  // An unknown path still answers: the handler is called once with null, so a caller waiting for
  // it is not left hanging.
  EXPECT_EQ(answer.calls, 1);
  EXPECT_TRUE(answer.none);
  EXPECT_EQ(Logged("Can't find manifestdef for /No/Such/"), 1u);

  WriteBytes(*Def("android_ui_windows_ui_pagesystem")->BundleCacheFilePath(), PageBundle());
  // A null handler does not stop the load from completing or its bundle from being closed; the
  // mistake is reported in the log.
  const auto b = GCR::instance()->StartCoroutine(manager_->LoadBundledAsset<Engine::TextAsset>(
      kPage, nullptr, BundleLoadType::LoadAsset, BundleQueue::Default, AssetQualityLevel::None));
  ASSERT_TRUE(Frames([&] { return b.IsFinished(); }));
  EXPECT_EQ(Logged("Null result paramater for when loading " + std::string(kPage) + " as type LoadAsset"), 1u);
  EXPECT_EQ(OpenStandard(), 0u);
}

TEST_F(CoreBundleManagerLoadTest, FileThatNeverOpens) {
  struct Case {
    const char* path;
    const char* id;
    bool important;
  } cases[] = {{"/Audio/UI/Click/", "android_audio_ui_click", false}, {kPage, "android_ui_windows_ui_pagesystem", true}};
  // The unimportant case comes first, so its check that no reset was raised runs before the other
  // case raises one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The counts below are per case, so the lines of the previous round must go first.
    t_->log().Clear();
    const fs::path file = *Def(c.id)->BundleCacheFilePath();
    // The file exists but holds just the first 40 bytes, so the failure lies in opening it and not
    // in finding or fetching it.
    WriteBytes(file, PageBundle().substr(0, 40));  // truncated
    Answer answer;
    const auto a = LoadText(c.path, answer);
    ASSERT_TRUE(Frames([&] { return a.IsFinished(); }));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.none);
    EXPECT_EQ(Logged("Failed loading bundle " + std::string(c.path) + ", retry "), 10u);
    // Ten lines match the prefix and one of them says 10, so a steady count has to run from 1 to
    // 10; counting from 0 would end at 9.
    EXPECT_EQ(Logged("Failed loading bundle " + std::string(c.path) + ", retry 10"), 1u);
    EXPECT_EQ(Logged("----------------------------- Failed Loading " + std::string(c.path)), 1u);
    EXPECT_EQ(Logged("Incompatible Failure: " + std::string(c.id)), c.important ? 1u : 0u);
    // The file of the unimportant bundle stays on disk although it could not be opened.
    EXPECT_EQ(fs::exists(file), !c.important) << "an important bundle's file is deleted";
    EXPECT_EQ(ResetError().has_value(), c.important);
    if (c.important) {
      EXPECT_EQ(*ResetError(), SplashError::BUNDLE_INCOMPATIBLE);
      EXPECT_EQ(UI_Reset::instance()->resetErrorCode()->Code(), 11);
      EXPECT_EQ(UI_Reset::instance()->resetErrorCode()->Subcode(), std::optional<std::string>(c.id));
    }
  }
}

TEST_F(CoreBundleManagerLoadTest, ThrowingHandlerIsLoggedAndTheLoadCompletes) {
  WriteBytes(*Def("android_ui_windows_ui_pagesystem")->BundleCacheFilePath(), PageBundle());
  int calls = 0;
  const auto a = GCR::instance()->StartCoroutine(manager_->LoadBundledAsset<Engine::TextAsset>(
      kPage, [&](Engine::TextAsset*) { ++calls, throw std::runtime_error("boom"); }, BundleLoadType::LoadAsset,
      BundleQueue::Default, AssetQualityLevel::None));
  ASSERT_TRUE(Frames([&] { return a.IsFinished(); }));
  t_->Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Logged("Error in Bundle Load Callback! boom"), 1u);
  // The exception must not skip the clean-up after the handler: the path is no longer marked as
  // loading and the bundle is closed as usual.
  EXPECT_FALSE(manager_->IsLoading(kPage));
  EXPECT_EQ(OpenStandard(), 0u);
}

TEST_F(CoreBundleManagerLoadTest, MissingBundleIsDownloadedThenLoaded) {
  // No cache file is written here, so the load has to queue the download itself, wait for it and
  // then open the result.
  server_->Route(PathOf("android_ui_windows_ui_pagesystem"), FaultHttpServer::Reply::Ok(PageBundle()));
  Answer answer;
  const auto a = LoadText(kPage, answer);
  ASSERT_TRUE(Frames([&] { return a.IsFinished(); }));
  EXPECT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.text, "page text");
  EXPECT_EQ(BundleRequests(), (std::vector<std::string>{PathOf("android_ui_windows_ui_pagesystem")}));
  EXPECT_TRUE(Def("android_ui_windows_ui_pagesystem")->IsCached());

  // A download that fails for good: the handler gets none.
  server_->Route(PathOf("android_audio_ui_click"), FaultHttpServer::Reply::Status(500));
  Answer failed;
  const auto b = LoadText("/Audio/UI/Click/", failed);
  ASSERT_TRUE(Frames([&] { return b.IsFinished(); }));
  EXPECT_EQ(failed.calls, 1);
  EXPECT_TRUE(failed.none);
  EXPECT_EQ(Logged("Unable to load asset /Audio/UI/Click/ as file did not download or cache correctly"), 1u);
}

TEST_F(CoreBundleManagerLoadTest, TarCacheBundlesOpenWhereTheyAre) {
  const fs::path file = *Def("android_ui_windows_ui_pagesystem")->BundleTarCacheFilePath();
  WriteBytes(file, PageBundle());
  // Set five hours back so that a stamp made by the load is clearly later, whatever the resolution
  // of the file system's clock.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(5);
  fs::last_write_time(file, old);
  Answer answer;
  const auto a = LoadText(kPage, answer);
  ASSERT_TRUE(Frames([&] { return a.IsFinished(); }));
  EXPECT_EQ(answer.text, "page text");
  EXPECT_GT(fs::last_write_time(file), old) << "the use stamp";
  EXPECT_TRUE(BundleRequests().empty());

  Engine::AssetBundle* opened = nullptr;
  const auto b = GCR::instance()->StartCoroutine(manager_->LoadAssetBundleAsync(
      Def("android_ui_windows_ui_pagesystem"), BundleLoadType::GlobalAsset, [&](Engine::AssetBundle* x) { opened = x; }));
  ASSERT_TRUE(Frames([&] { return b.IsFinished(); }));
  ASSERT_NE(opened, nullptr);
  // Checked both ways: the opened bundle matches its own definition and is refused for another
  // one, so a check that accepts everything would fail.
  EXPECT_TRUE(CoreBundleManager::CheckIfAssetBundleMatchesDefID(*Def("android_ui_windows_ui_pagesystem"), opened));
  EXPECT_FALSE(CoreBundleManager::CheckIfAssetBundleMatchesDefID(*Def("android_audio_ui_click"), opened));
  // Unloading is done per load type. This bundle was opened as GlobalAsset, so that is the list to
  // clear.
  CoreBundleManager::UnloadAllAssetBundles(BundleLoadType::GlobalAsset, false);
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(CoreBundleManagerLoadTest, LevelBundleStaysOpenUntilLevelsUnload) {
  WriteBytes(*Def("android_levels_main")->BundleCacheFilePath(),
             EncodeBundle({{2, "assets/bundledassets/levels/main/main.scene", R"({"scene":"BundleMain"})", R"({"roots":[]})"}},
                          true));
  // The handler is null here too, but for a level the open bundle is the result, and it is looked
  // up in the Level list below.
  const auto a = GCR::instance()->StartCoroutine(manager_->LoadBundledAsset<Engine::Object>(
      "/Levels/Main/", nullptr, BundleLoadType::Level, BundleQueue::Level, AssetQualityLevel::Low));
  ASSERT_TRUE(Frames([&] { return a.IsFinished(); }));
  // The same two frames after which a LoadAsset bundle is closed in the tests above; a Level
  // bundle must outlast them.
  t_->Frames(2);
  EXPECT_EQ(CoreBundleManager::GetAssetBundleListForType(BundleLoadType::Level).size(), 1u);
  EXPECT_EQ(Engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
  // The explicit unload is what closes the bundle, and it empties both the manager's list and the
  // engine's.
  CoreBundleManager::UnloadAllAssetBundles(BundleLoadType::Level, false);
  EXPECT_TRUE(CoreBundleManager::GetAssetBundleListForType(BundleLoadType::Level).empty());
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

}  // namespace
