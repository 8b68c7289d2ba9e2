// The client's main scene on the sample content: the charts served on 127.0.0.1, the bundles
// packaged by their hashed names with the enciphered packaged manifest. The splash and the
// archive downloader hand over to "Main" on their own road; these tests load "Main" directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "content/BundleManager.h"
#include "content/cache/ObjectCacheManager.h"
#include "core/Core.h"
#include "core/scenes/CoreLevelManager.h"
#include "core/CoreLoadingManager.h"
#include "shared/CoreStatics.h"
#include "core/ManagerBase.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/KVRTAudioManager.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "content/CalendarChartBundleDownload.h"
#include "engine/AssetBundle.h"
#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/ChartHost.h"
#include "support/client/SampleClient.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "world/RoomManager.h"
#include "core/audio/AudioMappings.h"

namespace {

std::vector<std::string> ManagerNames() {
  std::vector<std::string> names;
  for (ManagerBase* m : Core::GetManagerList(Core::instance())) names.push_back(m->name());
  return names;
}

std::vector<std::string> TableIds(BundleLoadType type) {
  std::vector<std::string> ids;
  for (const auto& [id, bundle] : CoreBundleManager::GetAssetBundleListForType(type))
    if (bundle) ids.push_back(id);
  return ids;
}

class ClientAppMainTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    CoreBundleManager::FastPlayModeReset();
    PersistentDataPathUtil::Reset();
  }

  // Loads "Main" and runs until its core has loaded; counts the "CoreLoaded" sends.
  void StartMain() {
    RegisterClientScenes();
    CoreMessageManager::AddListener(CoreEventID::CoreLoaded, [this](Message&) { ++coreLoadedSends_; });
    Engine::SceneManager::LoadScene("Main");
    // The start reads 37 packaged bundles: under the sanitizers on a loaded machine that takes
    // several seconds of real time.
    ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); },
                               {.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)}))
        << t_.log().Dump();
    // The room manager's start loads the main menu level; the tests begin once it stands.
    ASSERT_TRUE(RunFramesUntil(t_,
                               [this] {
                                 return RoomManager::instance() && RoomManager::instance()->IsLevelFinishedLoading &&
                                        !CoreLoadingManager::IsLoading() &&
                                        t_.log().Count("#Room# Loading screen hidden for 1470") > 0;
                               },
                               {.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)}))
        << t_.log().Dump();
  }

  // Runs a routine on the global runner to its end.
  void RunToEnd(Engine::Routine routine) {
    Engine::Coroutine running = GCR::instance()->StartCoroutine(std::move(routine));
    ASSERT_TRUE(RunFramesUntil(t_, [&] { return !running.IsRunning(); }, {.realPerFrame = std::chrono::milliseconds(0)}))
        << t_.log().Dump();
  }

  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, TestSupport::SampleClientOptions(host_)};
  int coreLoadedSends_ = 0;
};

TEST_F(ClientAppMainTest, MainLoadsWithTheBundleManagerReadingThePackagedManifest) {
  StartMain();
  ASSERT_TRUE(Core::Loaded());
  EXPECT_EQ(coreLoadedSends_, 1);
  // The bundle manager, the object cache, the mail-note and buddy managers and the audio manager
  // follow the loading manager (later managers vary).
  std::vector<std::string> names = ManagerNames();
  ASSERT_GE(names.size(), 11u);
  names.resize(11);
  EXPECT_EQ(names, (std::vector<std::string>{"MessageManager", "GlobalSettingsManager", "PlatformManager",
                                             "CoreSteamManager", "ChartDataManager", "LoadingManager",
                                             "BundleManager", "ObjectCacheManager", "QuibManager", "BuddyManager",
                                             "KVRTAudioManager"}));
  ASSERT_NE(BundleManager::instance(), nullptr);
  EXPECT_EQ(static_cast<CoreBundleManager*>(BundleManager::instance()), CoreBundleManager::coreInstance());
  EXPECT_NE(ObjectCacheManager::instance(), nullptr);
  // The deciphered packaged manifest names the packaged bundles (every sample bundle with a
  // manifest row) by their hashed names.
  const auto& packaged = CoreBundleManager::streamingAssetsFileList();
  EXPECT_EQ(packaged.size(), 182u);
  for (const char* name : {"android_levels_forest.0f1e2d3c.bundle", "android_levels_main.l1.bundle",
                           "android_actorprefabs_avatarlocal.al1.bundle", "android_avatars_wolf_model.wm1.bundle",
                           "android_ui_windows_ui_window_trade.wt1.bundle",
                           "android_avatars_shared_animators_world.aw1.bundle",
                           "android_avataraccessories_hat_model1_dataquality.h1.bundle",
                           "android_ui_windows_ui_globalwindow_loading.g1.bundle",
                           "android_ui_windows_ui_popup_ok.w1.bundle", "android_ui_global_atlas_hud_hq.w11.bundle",
                           "android_ui_global_font_2_backup.w17.bundle",
                           "android_ui_windows_ui_btn_enterstore.w23.bundle", "android_ui_windows_ui_hud.w24.bundle",
                           "android_ui_keyboarddata.k30.bundle"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(packaged.contains(name));
    EXPECT_EQ(packaged.at(name), name);
  }
  EXPECT_EQ(t_.log().Count("Malformed streaming manifest line"), 0u) << t_.log().Dump();
  // A packaged bundle opens from the package without a download.
  auto* window = BundleManager::instance()->LoadBundledAssetNow<Engine::GameObject>("/UI/Windows/UI_GlobalWindow_Loading/");
  ASSERT_NE(window, nullptr) << t_.log().Dump();
  EXPECT_EQ(window->name(), "UI_GlobalWindow_Loading");
  EXPECT_EQ(t_.log().Count("", Engine::LogLevel::Exception), 0u) << t_.log().Dump();
}

// The loading manager's level change unloads the open level bundles (and only those) once the
// new scene is in, and logs what was open before.
TEST_F(ClientAppMainTest, LevelChangeUnloadsTheLevelBundles) {
  StartMain();
  ASSERT_TRUE(Core::Loaded());
  BundleManager* bundles = BundleManager::instance();
  RunToEnd(bundles->LoadBundledAsset<Engine::Object>("/Levels/Forest/", {}, BundleLoadType::Level, BundleQueue::Level,
                                                     AssetQualityLevel::None));
  Engine::GameObject* window = nullptr;
  RunToEnd(bundles->LoadBundledAsset<Engine::GameObject>("/UI/Windows/UI_GlobalWindow_Loading/",
                                                         [&](Engine::GameObject* o) { window = o; },
                                                         BundleLoadType::GlobalAsset, BundleQueue::UI));
  ASSERT_NE(window, nullptr) << t_.log().Dump();
  ASSERT_EQ(TableIds(BundleLoadType::Level), (std::vector<std::string>{"android_levels_forest"}));
  // The window manager's global atlases, fonts and templates and the audio manager's two mixers
  // stay open beside the loading window.
  const std::vector<std::string> globals = TableIds(BundleLoadType::GlobalAsset);
  ASSERT_EQ(globals.size(), 17u) << t_.log().Dump();

  CoreLoadingManager* loading = CoreLoadingManager::coreInstance();
  ASSERT_NE(loading, nullptr);
  RunToEnd(loading->LoadLevel("Forest", std::vector<std::string>{}));

  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Forest");
  EXPECT_TRUE(TableIds(BundleLoadType::Level).empty());
  EXPECT_EQ(TableIds(BundleLoadType::GlobalAsset), globals);
  // The main menu's own change came first, while the keyboard's data was still open; by this
  // change the keyboard's data bundle has closed again.
  EXPECT_EQ(t_.log().Count("#Bundle# Loaded bundle count 18"), 1u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("#Bundle# android_ui_keyboarddata LoadAsset"), 0u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("#Bundle# android_levels_forest Level"), 1u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("#Bundle# android_ui_windows_ui_globalwindow_loading GlobalAsset"), 1u) << t_.log().Dump();
  EXPECT_FALSE(CoreLoadingManager::IsLoading());
}

// The level loader by def id: the level's bundle comes through the bundle manager (packaged
// here), the change goes through the loading manager, which unloads the bundle again.
TEST_F(ClientAppMainTest, LevelLoaderLoadsTheLevelBundleThenChangesLevel) {
  StartMain();
  ASSERT_TRUE(Core::Loaded());
  Engine::GameObject* holder = Engine::GameObject::Create("LevelManager");
  Engine::SceneManager::DontDestroyOnLoad(holder);
  auto* levels = holder->AddComponent<CoreLevelManager>();
  int levelLoaded = 0;
  CoreMessageManager::AddListener(CoreEventID::LevelLoaded, [&](Message&) { ++levelLoaded; });
  RunToEnd(levels->LoadLevel("90705", false));

  EXPECT_TRUE(levels->IsLevelFinishedLoading()) << t_.log().Dump();
  EXPECT_EQ(levels->CurrentLevelID(), "90705");
  EXPECT_EQ(levelLoaded, 1);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Forest");
  EXPECT_EQ(t_.log().Count("#Bundle# android_levels_forest Level"), 1u) << t_.log().Dump();
  EXPECT_TRUE(TableIds(BundleLoadType::Level).empty());
  EXPECT_EQ(t_.log().Count("no bundle manager to load"), 0u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("", Engine::LogLevel::Exception), 0u) << t_.log().Dump();
}

// Seasonal props: the listed entries whose calendar is available place a copy of the prop under
// their parent; the default is taken only when no entry started. Calendars: 90401 every day,
// 90402 not before 2100, 99999 missing. Bundle id 95001 names the packaged loading window.
TEST_F(ClientAppMainTest, CalendarBundleDownloadPlacesThePropsOfAvailableCalendars) {
  StartMain();
  ASSERT_TRUE(Core::Loaded());
  using Info = CalendarChartBundleDownload::BundleInfo;
  struct Case {
    const char* name;
    std::vector<Info> listed;  // a parent of "parent" is set by the case loop
    std::optional<Info> fallback;
    int underParent;
    int underOwn;
  } cases[] = {
      {"one listed entry available, default ignored", {{"90402", "95001", {}}, {"90401", "95001", {}}},
       Info{"90401", "95001", {}}, 1, 0},
      {"none listed available: the default, under its own object", {{"90402", "95001", {}}, {"99999", "95001", {}}},
       Info{"90401", "95001", {}}, 0, 1},
      {"default with the id -1 is not taken", {{"90402", "95001", {}}}, Info{"-1", "95001", {}}, 0, 0},
      {"unknown bundle id places nothing", {{"90401", "12345", {}}}, std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({3, 4, 5});
    Engine::GameObject* owner = Engine::GameObject::Create("Props");
    auto* props = owner->AddComponent<CalendarChartBundleDownload>();
    for (Info info : c.listed) {
      info.bundleParent = parent->transform();
      props->bundleInfos.push_back(info);
    }
    props->defaultInfo = c.fallback;
    for (int i = 0; i < 30; ++i) t_.Frames(1);
    EXPECT_EQ(parent->transform()->childCount(), c.underParent);
    EXPECT_EQ(owner->transform()->childCount(), c.underOwn) << t_.log().Dump();
    if (c.underParent > 0) {
      Engine::Transform* copy = parent->transform()->GetChild(0);
      EXPECT_EQ(copy->gameObject()->name(), "UI_GlobalWindow_Loading");
      EXPECT_EQ(copy->localPosition(), Engine::Vector3::zero());
      EXPECT_EQ(copy->localScale(), Engine::Vector3::one());
    }
    Engine::Object::Destroy(parent);
    Engine::Object::Destroy(owner);
    t_.Frames(1);
  }
  EXPECT_EQ(t_.log().Count("", Engine::LogLevel::Exception), 0u) << t_.log().Dump();
}

// The main core's audio manager finds its groups in the two packaged global mixers while the
// core starts, then loads the five mappings after "CoreLoaded".
TEST_F(ClientAppMainTest, AudioManagerStartsWithTheTwoGlobalMixersAndLoadsTheMappings) {
  StartMain();
  ASSERT_TRUE(Core::Loaded());
  KVRTAudioManager* audio = KVRTAudioManager::instance();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(static_cast<CoreAudioManager*>(audio), CoreAudioManager::coreInstance());
  struct Group {
    const char* name;
    Engine::AudioMixerGroup* group;
    const char* mixerOutput;  // the output group of the group's mixer
  } groups[] = {
      {"UserMusic", audio->musicMixerGroup.get(), "Master"},
      {"UserSounds", audio->sfxMixerGroup.get(), "Master"},
      {"GenericUISounds", audio->uiMixerGroup.get(), "UISounds"},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(g.name);
    ASSERT_NE(g.group, nullptr) << t_.log().Dump();
    EXPECT_EQ(g.group->name(), g.name);
    ASSERT_NE(g.group->audioMixer.get(), nullptr);
    ASSERT_NE(g.group->audioMixer->outputAudioMixerGroup.get(), nullptr);
    EXPECT_EQ(g.group->audioMixer->outputAudioMixerGroup->name(), g.mixerOutput);
  }
  EXPECT_EQ(t_.log().Count("cAudioMixerGroup is NULL"), 0u) << t_.log().Dump();
  // The shared source of interface sounds is the manager's own child, routed to the interface
  // group and active.
  CoreAudioSource* shared = CoreAudioManager::DefaultAudioSource();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->transform()->parent(), audio->transform());
  EXPECT_EQ(shared->Mixer(), audio->uiMixerGroup.get());
  EXPECT_TRUE(shared->gameObject()->activeInHierarchy());
  // The stored volumes reach the master mixer's exposed parameters.
  audio->SetMusicVolume(0.5f);
  float music = 1;
  ASSERT_TRUE(audio->musicMixerGroup->audioMixer->GetFloat("MusicVolume", music));
  EXPECT_FLOAT_EQ(music, -40.0f);

  ASSERT_TRUE(RunFramesUntil(t_, [audio] { return audio->statusEffectAudioMapping.get() != nullptr; },
                             {.realPerFrame = std::chrono::milliseconds(1)}))
      << t_.log().Dump();
  EXPECT_NE(audio->denMusicMapping.get(), nullptr);
  EXPECT_NE(audio->avatarSelectSoundMapping.get(), nullptr);
  EXPECT_NE(audio->suitAudioMapping.get(), nullptr);
  EXPECT_NE(audio->avatarActionSoundMapping.get(), nullptr);
  EXPECT_EQ(t_.log().Count("", Engine::LogLevel::Exception), 0u) << t_.log().Dump();
}

// The shared source of interface sounds plays only when asked. Once it has started (its own
// engine source handed to its one voice and removed) it has sounded nothing, and its voice, which
// its mixer is read from, stays on the interface group.
TEST_F(ClientAppMainTest, TheSharedInterfaceSourceStartsSilentAndStaysOnTheInterfaceGroup) {
  StartMain();
  KVRTAudioManager* audio = KVRTAudioManager::instance();
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(audio->uiMixerGroup.get(), nullptr) << t_.log().Dump();
  CoreAudioSource* shared = CoreAudioManager::DefaultAudioSource();
  ASSERT_NE(shared, nullptr);
  ASSERT_TRUE(RunFramesUntil(
      t_, [shared] { return shared->gameObject()->GetComponent<Engine::AudioSource>() == nullptr; },
      {.realPerFrame = std::chrono::milliseconds(1)}))
      << t_.log().Dump();
  t_.Frames(30);
  EXPECT_FALSE(shared->IsPlaying());
  ASSERT_EQ(shared->Sources().size(), 1u);
  Engine::AudioSource* voice = shared->Sources().front()->GetAudioSource();
  ASSERT_NE(voice, nullptr);
  EXPECT_FALSE(voice->playOnAwake);
  EXPECT_EQ(voice->outputAudioMixerGroup.get(), audio->uiMixerGroup.get());
  EXPECT_EQ(shared->Mixer(), audio->uiMixerGroup.get());
  EXPECT_EQ(t_.log().Count("Mixer is NULL"), 0u) << t_.log().Dump();
}

// Without the package the mixers come from the content host, which has none: each download is
// tried four times, the three groups stay unset with their error lines, and the core still loads.
TEST(ClientAppMainAudioTest, WithoutThePackageTheMixerDownloadsFailAndTheCoreStillLoads) {
  ResetCoreStatics();
  CoreMessageManager::FastPlayModeReset();
  CoreBundleManager::FastPlayModeReset();
  PersistentDataPathUtil::Reset();
  {
    TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
    Engine::RuntimeOptions o;
    o.settings["DevBaseURL"] = host.BaseUrl();
    TestRuntime t(1.0 / 60.0, std::move(o));
    RegisterClientScenes();
    Engine::SceneManager::LoadScene("Main");
    ASSERT_TRUE(RunFramesUntil(t, [] { return Core::Loaded(); },
                               {.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)}))
        << t.log().Dump();
    KVRTAudioManager* audio = KVRTAudioManager::instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->musicMixerGroup.get(), nullptr);
    EXPECT_EQ(audio->uiMixerGroup.get(), nullptr);
    for (const char* group : {"UserMusic", "UserSounds", "GenericUISounds"}) {
      SCOPED_TRACE(group);
      EXPECT_EQ(t.log().Count(std::string("cAudioMixerGroup is NULL ") + group, Engine::LogLevel::Error), 1u);
    }
    size_t master = 0, ui = 0;
    for (const std::string& r : host.Requests()) {
      master += r.ends_with("/android_audio_mixers_aaaglobal_master.bundle");
      ui += r.ends_with("/android_audio_mixers_aaaglobal_uisounds.bundle");
    }
    EXPECT_EQ(master, 4u);
    EXPECT_EQ(ui, 4u);
    // A volume change is only stored.
    audio->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.5f);
  }
  ResetCoreStatics();
  CoreMessageManager::FastPlayModeReset();
  CoreBundleManager::FastPlayModeReset();
  PersistentDataPathUtil::Reset();
}

}  // namespace
