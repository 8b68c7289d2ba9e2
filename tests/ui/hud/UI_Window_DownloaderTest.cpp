// The level bundle downloader on the sample charts with a real bundle manager on a loopback
// content host: a cached level adds nothing, a downloaded item finishes and leaves the list, the
// concurrency override holds while items remain, and the window closes itself at 100 %; a level
// bundle that the content lists as unimportant and that fails to download still finishes its item
// without a restart.
#include "ui/hud/UI_Window_Downloader.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/BundleSession.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/ListDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LevelDef.h"
#include "engine/WidgetKit.h"
#include "engine/Transform.h"
#include "engine/WidgetKitInput.h"

namespace {

class UI_Window_DownloaderTest : public bundletest::BundleSession {
 protected:
  static LevelDef Level(const std::string& bundleId) {
    LevelDef level;
    level.defID = "1446";
    level.SetBundleID(bundleId);
    return level;
  }
  // A downloader window on its own object, its open step run by hand (this start has no window
  // manager).
  Engine::Ref<UI_Window_Downloader> OpenWindow() {
    Engine::GameObject* go = Engine::GameObject::Create("UI_Window_Downloader");
    go->SetActive(false);
    Engine::Ref<UI_Window_Downloader> window = go->AddComponent<UI_Window_Downloader>();
    window->progressBar = Part<Engine::UISlider>(go, "Bar");
    window->labelDownloadPercent = Part<Engine::UILabel>(go, "Percent");
    go->SetActive(true);
    t_->Frames(2);
    window->OnOpen();
    return window;
  }
  template <class T>
  static T* Part(Engine::GameObject* parent, const std::string& name) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child->AddComponent<T>();
  }
};

TEST_F(UI_Window_DownloaderTest, ACachedOrUnknownLevelAddsNothingAndAMissingOneAddsItsBundle) {
  LevelDef unknown = Level("NoSuchLevel");
  UI_Window_Downloader::SetDownloadListToLevelPreload(unknown);
  EXPECT_FALSE(UI_Window_Downloader::HasDownloadInList());
  LevelDef forest = Level("Forest");
  UI_Window_Downloader::SetDownloadListToLevelPreload(forest);
  ASSERT_TRUE(UI_Window_Downloader::HasDownloadInList());
  ASSERT_EQ(UI_Window_Downloader::DownloadList().size(), 1u);
  EXPECT_EQ(UI_Window_Downloader::DownloadList()[0]->bundlePath, "/levels/forest/");
  UI_Window_Downloader::DownloadList()[0]->state = UI_Window_Downloader::DownloadState::Finished;
  UI_Window_Downloader window;
  EXPECT_EQ(window.GetCurrentDownloadItemPathAndState(), "Bundle Path(/levels/forest/) - State(Finished) - Remaining(1)");

  const std::optional<std::string> cached = Def("android_levels_forest")->BundleCacheFilePath();
  ASSERT_TRUE(cached);
  std::filesystem::create_directories(std::filesystem::path(*cached).parent_path());
  bundletest::WriteBytes(*cached, "bundle");
  UI_Window_Downloader::SetDownloadListToLevelPreload(forest);
  EXPECT_FALSE(UI_Window_Downloader::HasDownloadInList()) << "a cached bundle needs no download";
  EXPECT_EQ(window.GetCurrentDownloadItemPathAndState(), "_downloadList is Clear");
}

TEST_F(UI_Window_DownloaderTest, TheItemDownloadsUnderTheLimitAndTheWindowClosesItself) {
  // The host serves the bundle file (a download-only load does not read it).
  server_->Route(PathOf("android_levels_forest_lq"), FaultHttpServer::Reply::Ok("not a bundle"));
  constexpr int32_t limit = 3;
  auto global = std::make_shared<GlobalDef>();
  global->defID = "27591";
  global->intValue = limit;
  GlobalChartData::instance()->CacheDef(global);
  LevelDef forest = Level("Forest");
  UI_Window_Downloader::SetDownloadListToLevelPreload(forest);
  // This start has no window manager: the window's open step and its per-frame step run by hand.
  ASSERT_EQ(CoreBundleManager::coreInstance(), manager_);
  Engine::Ref<UI_Window_Downloader> window = OpenWindow();
  std::vector<std::optional<int32_t>> overrides;  // the bundle manager's limit while items remain
  auto step = [&] {
    if (window) window->MUpdate();
    if (UI_Window_Downloader::HasDownloadInList()) overrides.push_back(manager_->overrideConcurrentDownloads);
  };
  ASSERT_TRUE(Frames(
      [&] {
        step();
        return !UI_Window_Downloader::HasDownloadInList();
      },
      1.0 / 60.0))
      << "the item finished and left the list";
  ASSERT_GT(overrides.size(), 4u);
  EXPECT_EQ(overrides.back(), std::optional<int32_t>(limit)) << "held while the item downloads";
  ASSERT_TRUE(Frames([&] {
    step();
    return !manager_->overrideConcurrentDownloads.has_value();
  })) << "cleared at the end";
  EXPECT_FLOAT_EQ(window->desiredProgress(), 1.0f);
  ASSERT_TRUE(Frames(
      [&] {
        step();
        return !window || window->IsClosing() || !window->IsOpen();
      },
      1.0 / 60.0));
  EXPECT_GE(window ? window->currentProgress() : 1.0f, 0.99f) << "closed only above 99 %";
}

// Only an important bundle's failed download restarts the game (the level bundles of the sample
// are important); a level the content lists as unimportant fails, and its item counts as finished.
TEST_F(UI_Window_DownloaderTest, AFailedDownloadStillFinishesItsItemAndTheWindowCloses) {
  // The sample's list (audio and crests) gains the forest level.
  const std::shared_ptr<ListDef> unimportant = ListChartData::GetDefWithDefID("33099");
  ASSERT_TRUE(unimportant && unimportant->strings);
  unimportant->strings->push_back("/levels/forest");
  ASSERT_FALSE(Def("android_levels_forest_lq")->IsImportant());
  server_->Route(PathOf("android_levels_forest_lq"), FaultHttpServer::Reply::Status(500, "down"));
  LevelDef forest = Level("Forest");
  UI_Window_Downloader::SetDownloadListToLevelPreload(forest);
  ASSERT_EQ(UI_Window_Downloader::DownloadList().size(), 1u);
  const std::shared_ptr<UI_Window_Downloader::DownloadItem> item = UI_Window_Downloader::DownloadList()[0];
  Engine::Ref<UI_Window_Downloader> window = OpenWindow();
  ASSERT_TRUE(Frames(
      [&] {
        if (window) window->MUpdate();
        return item->state == UI_Window_Downloader::DownloadState::Finished;
      },
      0.5))
      << "the failed load ends its item";
  EXPECT_EQ(Logged("Error downloading: " + Def("android_levels_forest_lq")->DownloadURL()), 1u) << "four attempts, then the end";
  EXPECT_FALSE(ResetError().has_value()) << "an unimportant bundle only logs";
  EXPECT_FALSE(Def("android_levels_forest_lq")->IsCached());
  ASSERT_TRUE(Frames(
      [&] {
        if (window) window->MUpdate();
        return !window || window->IsClosing() || !window->IsOpen();
      },
      1.0 / 60.0))
      << "100 % all the same";
  EXPECT_FALSE(UI_Window_Downloader::HasDownloadInList());
  EXPECT_FALSE(manager_->overrideConcurrentDownloads.has_value());
}

}  // namespace
