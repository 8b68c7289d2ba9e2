// The level loader on the sample level chart: bundles loaded through the bundle seam in order,
// the level change through the loading manager, previous and current levels, the download
// progress on the loading window, and a level id without a def.
#include "core/scenes/CoreLevelManager.h"

#include <gtest/gtest.h>

#include "core/CoreLoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/ChartSession.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/ManifestDef.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/framework/UI_GlobalWindow_Loading.h"

namespace {

// Starts nothing on its own (no core lists a level manager).
class IdleLevelManager : public CoreLevelManager {
  KVRT_TYPE(IdleLevelManager, CoreLevelManager, "leveltest.IdleLevelManager")

 public:
  // Replaces the base class's start, so no load begins before a test asks for one and the event
  // list holds only that test's steps.
  void MStart() override {}
};

// Writes bundle loads, scene loads and the LevelLoaded message into one list, so a test can
// compare their order across the three sources.
class CoreLevelManagerTest : public charttest::ChartSession {
 protected:
  void SetUp() override {
    ChartSession::SetUp();
    for (const char* scene : {"Plain", "Snowy", "Snow_Props"})
      Engine::SceneManager::RegisterScene(scene, [](Engine::Scene&) {});
    Engine::SceneManager::sceneLoaded().Add([this](Engine::Scene& s, Engine::LoadSceneMode) { events_.push_back("scene " + s.name()); });
    CoreMessageManager::AddListener("LevelLoaded", [this](Message&) { events_.push_back("LevelLoaded"); });
    // Stands in for the real bundle loading, so the tests need no bundle files.
    CoreLevelManager::hooks().loadLevelBundle = [this](const std::string& path) { return LoadBundle(path); };
    Engine::GameObject* go = Engine::GameObject::Create("LevelManager");
    // The level change passes through the Loading scene. Without this the manager would be
    // destroyed with the old scene while its own LoadLevel routine is still running.
    Engine::SceneManager::DontDestroyOnLoad(go);
    manager_ = go->AddComponent<IdleLevelManager>();
  }
  // Takes the path by value because the routine goes on over later frames, when the caller's
  // string may be gone. The event is recorded at the start of the load, before the waiting frames.
  Engine::Routine LoadBundle(std::string path) {
    events_.push_back("bundle " + path);
    for (int i = 0; i < bundleFrames_; ++i) co_yield nullptr;
  }
  // 30 frames are enough for a whole change while a bundle takes one frame; a test with slower
  // bundles steps the frames itself.
  void Load(const std::string& id, int frames = 30) {
    manager_->StartCoroutine(manager_->LoadLevel(id, false));
    t_->Frames(frames);
  }

  IdleLevelManager* manager_ = nullptr;
  std::vector<std::string> events_;
  int bundleFrames_ = 1;
};

TEST_F(CoreLevelManagerTest, LoadsBundlesThenChangesLevel) {
  ASSERT_NE(CoreLoadingManager::coreInstance(), nullptr);
  Load("90704");
  const std::vector<std::string> plain = {"bundle /Levels/Plain", "scene Loading", "scene Plain", "LevelLoaded"};
  EXPECT_EQ(events_, plain);
  EXPECT_TRUE(manager_->IsLevelFinishedLoading());
  EXPECT_EQ(manager_->CurrentLevelID(), "90704");
  // The first load has no predecessor, which shows as an empty id and a null def.
  EXPECT_EQ(manager_->PreviousLevelID(), "");
  EXPECT_EQ(manager_->PreviousLevelDef(), nullptr);
  EXPECT_FALSE(CoreLoadingManager::IsLoading());

  events_.clear();
  Load("90703");
  // Snowy's additive override adds its bundle and scene; the override without a bundle id adds
  // nothing.
  const std::vector<std::string> snowy = {"bundle /Levels/Snowy", "bundle /Levels/Snow_Props",
                                          "scene Loading",                "scene Snowy",
                                          "scene Snow_Props",             "LevelLoaded"};
  EXPECT_EQ(events_, snowy);
  EXPECT_EQ(manager_->CurrentLevelID(), "90703");
  // The second load moves the old current level into the previous one, and the def follows the id.
  EXPECT_EQ(manager_->PreviousLevelID(), "90704");
  ASSERT_NE(manager_->PreviousLevelDef(), nullptr);
  EXPECT_EQ(manager_->PreviousLevelDef()->defID, "90704");
}

TEST_F(CoreLevelManagerTest, ALevelWithoutADefLoadsNothing) {
  Load("777");
  EXPECT_TRUE(events_.empty());
  // The load ends before the first bundle, so the level must not be reported as finished.
  EXPECT_FALSE(manager_->IsLevelFinishedLoading());
  EXPECT_EQ(Logged("******************************** levelDef with ID: 777 is NULL. This is bad!!!"), 1u);
}

TEST_F(CoreLevelManagerTest, DownloadProgressReachesTheLoadingWindow) {
  UI_GlobalWindow_Loading* window = Engine::GameObject::Create("Loading")->AddComponent<UI_GlobalWindow_Loading>();
  // The window has to outlive the change of scenes, because it is read again after the load.
  Engine::SceneManager::DontDestroyOnLoad(window->gameObject());
  auto manifest = std::make_shared<ManifestDef>();
  std::string asked;
  CoreLevelManager::hooks().levelManifestDef = [&](const std::string& path) {
    asked = path;
    return manifest;
  };
  // Reported as not cached, so the load counts as a download whose progress is worth showing.
  CoreLevelManager::hooks().cachedInAnyWay = [](const ManifestDef&) { return false; };
  CoreLevelManager::hooks().bundleManagerExists = [] { return true; };
  // Empty means that the download is not queued yet. The hook reads this variable by reference, so
  // the test moves the progress by assigning to it.
  std::optional<float> progress;
  CoreLevelManager::hooks().downloadProgress = [&](const ManifestDef&) { return progress; };
  // Keeps the bundle loading for 20 frames. The checks after 3 and 5 frames fall inside that time,
  // and the 30 frames that follow run past its end.
  bundleFrames_ = 20;
  manager_->StartCoroutine(manager_->LoadLevel("90704", false));
  t_->Frames(3);
  EXPECT_EQ(asked, "/Levels/Plain");
  EXPECT_FLOAT_EQ(window->targetProgress(), 0) << "not queued yet";
  progress = 0.4f;
  t_->Frames(2);
  EXPECT_FLOAT_EQ(window->targetProgress(), 0.4f);
  t_->Frames(30);
  EXPECT_FLOAT_EQ(window->targetProgress(), 100) << "full once the bundle is in";
  // A changed value after the end would show on the window if the routine were still copying
  // progress.
  progress = 0.9f;
  t_->Frames(2);
  EXPECT_FLOAT_EQ(window->targetProgress(), 100) << "the progress routine has stopped";
}

}  // namespace
