#include "app/ClientApp.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "actors/ActorHooks.h"
#include "content/archives/CoreTarDownloaderManager.h"
#include "app/ClientBundleHooks.h"
#include "content/BundleManager.h"
#include "content/cache/CacheManager.h"
#include "content/cache/ObjectCacheManager.h"
#include "world/ConditionalEventManager.h"
#include "world/Interactable.h"
#include "world/DayNightCycleManager.h"
#include "world/AirdropManager.h"
#include "world/level/RoomItemSpawnManager.h"
#include "actors/AvatarManager.h"
#include "core/Core.h"
#include "shared/CoreNotificationManager.h"
#include "core/CoreSteamManager.h"
#include "core/scenes/CoreSplashManager.h"
#include "core/GlobalSettingsManager.h"
#include "core/LoadingManager.h"
#include "core/ManagerBase.h"
#include "core/Permissions.h"
#include "app/PlatformManager.h"
#include "core/SplashCore.h"
#include "core/TarDownloaderCore.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/KVRTAudioManager.h"
#include "core/audio/CoreAudioEvent.h"
#include "core/audio/CoreAudioRandom.h"
#include "engine/AudioMixer.h"
#include "world/audio/FootstepAudio.h"
#include "world/audio/FootstepSoundGroup.h"
#include "world/audio/SuitAudioPlayer.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "core/routines/GCR.h"
#include "data/ChartDataManager.h"
#include "dens/DenEventManager.h"
#include "net/analytics/AnalyticsSwitchOff.h"
#include "net/analytics/AnalyticsSwitchOn.h"
#include "net/analytics/PerformanceManager.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/KeepAlive.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "data/ChartEnvironment.h"
#include "economy/ShopManager.h"
#include "economy/StatusEffectManager.h"
#include "economy/StoreManager.h"
#include "engine/Audio.h"
#include "engine/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/InputScript.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "social/BuddyManager.h"
#include "social/PackEventManager.h"
#include "social/PackManager.h"
#include "social/QuibManager.h"
#include "social/SocialHooks.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/CanvasUi.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/framework/UI_Reset.h"
#include "ui/framework/UI_TarDownloader.h"
#include "ui/framework/UiDump.h"
#include "ui/stores/StoreWindowHooks.h"
#include "ui/stores/ads/AdsManager.h"
#include "ui/framework/UiRoot.h"
#include "ui/input/KeyboardActionManager.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/TouchManager.h"
#include "util/core/CoreSharedUtils.h"
#include "world/RoomManager.h"
#include "world/RoomManagerHooks.h"

namespace {

// Layer numbers of the world's touch and collision queries, and of the physics objects that
// avatars' body colliders and thrown seeds are on.
constexpr std::pair<const char*, const char*> kProjectLayers[] = {
    {"layer.10", "TouchCollision"},        {"layer.11", "TouchCollisionLocal"},
    {"layer.12", "TouchCollisionPanZoom"}, {"layer.13", "CameraCollision"},
    {"layer.14", "FadingObject"},          {"layer.31", "WorldCollision"},
    {"layer.15", "DenCollision"},          {"layer.16", "InteractableCollision"},
    {"layer.17", "InteractivePhysObject"}, {"layer.8", "Player"},
};

// Real seconds one I/O operation may hold the simulated clock (setting "simulatedClockIoBound").
constexpr double kDefaultIoBound = 5.0;

constexpr const char* kUsage =
    "usage: kvrt-client [--data DIR] [--content DIR] [--frames N | --seconds S]\n"
    "                   [--log-level info|warning|error] [--simulated-clock]\n"
    "                   [--settings FILE] [--set NAME=VALUE]... [--capture DIR]\n"
    "                   [--input FILE] [--dump-ui]\n";

// One template per run, made on first use (a new runtime starts without templates).
template <class T>
Engine::Ref<T>& Template(Engine::Ref<T>& slot, const char* name) {
  if (!slot) slot = Engine::GameObject::CreateTemplate(name)->AddComponent<T>();
  return slot;
}

// The keep-alive of the scene "Main", placed once its core has loaded and its platform manager
// (which drives the keep-alive's managed updates) is up; it acts only while the player is logged
// in and in a level.
Engine::Routine PlaceKeepAlive() {
  co_yield Engine::WaitUntil{
      [] { return Core::Loaded() && ManagerBase::GetInstanceForManagerName("PlatformManager") != nullptr; }};
  Engine::GameObject::Create("KeepAlive")->AddComponent<KeepAlive>();
}

// The chart manager's template carries a template for each of its chart slots.
Engine::Ref<ChartDataManager>& ChartDataManagerTemplate() {
  static Engine::Ref<ChartDataManager> slot;
  if (!slot) {
    Template(slot, "ChartDataManager");
    slot->PlaceChartTemplates();
  }
  return slot;
}

// The footstep player: one emitter with a random-clip set, and a sound group per ground surface
// of the sample levels ("collision_grass", "collision_wood"), each with the paw sound of its clip.
FootstepAudio* MakeFootstepPlayer(Engine::Transform* parent) {
  Engine::GameObject* go = Engine::GameObject::Create("FootstepAudio");
  go->transform()->SetParent(parent, false);
  auto* footsteps = go->AddComponent<FootstepAudio>();
  Engine::GameObject* emitter = Engine::GameObject::Create("FootstepEmitter");
  emitter->transform()->SetParent(go->transform(), false);
  emitter->AddComponent<Engine::AudioSource>()->playOnAwake = false;
  auto* source = emitter->AddComponent<CoreAudioSource>();
  source->audioMixerName = "Master";
  source->outputAudioMixerGroupName = "UserSounds";
  source->_simultaneousSoundsLimit = 2;
  emitter->AddComponent<CoreAudioRandom>();
  footsteps->myCoreAudioSource = source;
  // A stand-in of the shared mixer: the emitter is routed by its mixer's and group's names.
  static Engine::Ref<Engine::AudioMixer> names;
  if (!names) names = Engine::AudioMixer::Make("Master", {"Master", "UserMusic", "UserSounds"});
  Engine::AudioMixerGroup* sounds = names->groups.size() > 2 ? names->groups[2].get() : nullptr;
  footsteps->defaultMixerGroup = sounds;
  for (const char* surface : {"Grass", "Wood"}) {
    auto* group = Engine::GameObject::CreateTemplate(std::string("FootstepGroup_") + surface)->AddComponent<FootstepSoundGroup>();
    group->CollisionName = surface;
    FootstepSound paws;
    paws.footstepTypeName = "Paws";
    paws.footstepType = FootstepSoundType::Paws;
    auto clip = std::make_shared<CoreAudioClip>();
    clip->bundledAssetsAudioClipPath = std::string("Audio/Steps/") + surface + "Paws";
    paws.myClips.push_back(std::move(clip));
    paws.myMixerGroup = sounds;
    group->sounds.push_back(std::move(paws));
    footsteps->soundGroups.push_back(group);
  }
  return footsteps;
}

// The audio manager's template carries the shared source of interface sounds as a child, left
// inactive: the manager routes it to the interface group and activates it when it starts.
Engine::Ref<KVRTAudioManager>& AudioManagerTemplate() {
  static Engine::Ref<KVRTAudioManager> slot;
  if (!slot) {
    Template(slot, "KVRTAudioManager");
    Engine::GameObject* source = Engine::GameObject::Create("DefaultAudioSource");
    source->transform()->SetParent(slot->transform(), false);
    source->SetActive(false);
    // The settings the source's voices copy. It sounds only when asked: a play on awake would
    // find no clip, and its voice would drop the interface group when that play ends.
    source->AddComponent<Engine::AudioSource>()->playOnAwake = false;
    slot->defaultAudioSource = source->AddComponent<CoreAudioSource>();
    slot->footstepAudio = MakeFootstepPlayer(slot->transform());
    Engine::GameObject* suits = Engine::GameObject::Create("SuitAudioPlayer");
    suits->transform()->SetParent(slot->transform(), false);
    suits->AddComponent<SuitAudioPlayer>();
  }
  return slot;
}

Engine::Ref<UI_ProgressScreen>& ProgressScreenTemplate() {
  static Engine::Ref<UI_ProgressScreen> slot;
  if (!slot) slot = CanvasUi::MakeProgressScreenTemplate();
  return slot;
}

// Places a scene's core; the builder sets the core's manager fields before it wakes.
template <class C>
C* PlaceCore(const char* name) {
  C* core = Engine::GameObject::Create(name)->AddComponent<C>();
  core->progressScreenTemplate = ProgressScreenTemplate();
  return core;
}

// Writes once which managers a core has set up when it has loaded.
template <class C>
void ReportCore(bool& reported, const char* coreName) {
  if (reported || !C::Loaded()) return;
  reported = true;
  std::string names;
  for (ManagerBase* m : C::GetManagerList(C::instance())) {
    if (!names.empty()) names += ", ";
    names += m->name();
  }
  Engine::Debug::Log(std::string("kvrt-client: ") + coreName + " loaded, managers: " + (names.empty() ? std::string("none") : names));
}

// Makes `folder` absolute against the working folder, so a relative path runs as its absolute
// form. The data folder is made when missing and must be a writable folder; the content folder
// must be an existing folder. False with `error` set otherwise.
bool ResolveFolder(std::filesystem::path& folder, bool writable, const char* what, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  if (ec) {
    error = std::string("cannot use the ") + what + " folder " + folder.string() + ": " + ec.message();
    return false;
  }
  absolute = absolute.lexically_normal();
  if (absolute.filename().empty()) absolute = absolute.parent_path();  // "data/" names "data"
  std::error_code made;
  if (writable) fs::create_directories(absolute, made);
  if (!fs::is_directory(absolute, ec)) {
    std::error_code probe;
    const std::string why = fs::exists(absolute, probe) ? std::string("it is not a folder")
                            : made                      ? made.message()
                                                        : std::string("it does not exist");
    error = std::string("cannot use the ") + what + " folder " + absolute.string() + ": " + why;
    return false;
  }
  if (writable && ::access(absolute.c_str(), W_OK | X_OK) != 0) {
    error = std::string("cannot use the ") + what + " folder " + absolute.string() + ": " + std::strerror(errno);
    return false;
  }
  folder = std::move(absolute);
  return true;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string& error) {
  ClientOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "missing value for " + a;
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.showHelp = true;
    } else if (a == "--data") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--content") {
      if (!value(v)) return std::nullopt;
      o.contentDir = v;
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) {
        error = "bad frame count: " + v;
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, s) || s < 0) {
        error = "bad duration: " + v;
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--log-level") {
      if (!value(v)) return std::nullopt;
      if (v == "info")
        o.logLevel = Engine::LogLevel::Info;
      else if (v == "warning")
        o.logLevel = Engine::LogLevel::Warning;
      else if (v == "error")
        o.logLevel = Engine::LogLevel::Error;
      else {
        error = "bad log level: " + v;
        return std::nullopt;
      }
    } else if (a == "--simulated-clock") {
      o.simulatedClock = true;
    } else if (a == "--capture") {
      if (!value(v)) return std::nullopt;
      o.captureDir = v;
    } else if (a == "--settings") {
      if (!value(v)) return std::nullopt;
      o.settingsFile = v;
    } else if (a == "--dump-ui") {
      o.dumpUi = true;
    } else if (a == "--input") {
      if (!value(v)) return std::nullopt;
      o.inputScript = v;
    } else if (a == "--set") {
      if (!value(v)) return std::nullopt;
      Engine::BuildSettings::Map check;
      if (!Engine::BuildSettings::ApplyAssignment(v, check)) {
        error = "bad setting (NAME=VALUE): " + v;
        return std::nullopt;
      }
      o.settingAssignments.push_back(v);
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  return o;
}

void AddProjectLayers(std::map<std::string, std::string, std::less<>>& settings) {
  // Levels put their world collision on 31.
  for (const auto& [layer, name] : kProjectLayers) settings.try_emplace(layer, name);
}

void RegisterClientScenes() {
  InstallChartEnvironment();
  InstallClientBundleHooks();
  InstallStoreWindowHooks();
  InstallRoomManagerHooks();
  InstallSocialHooks();
  InstallActorHooks();
  Interactable::InstallSpawnNeighbours();
  // The users' status effects, kept for the whole run; each run starts with none.
  static StatusEffectManager statusEffects;
  statusEffects = StatusEffectManager();
  StatusEffectManager::SetInstance(&statusEffects);
  Engine::SceneManager::RegisterScene(kFirstSceneName, [](Engine::Scene&) {
    Engine::GameObject::Create("Permissions")->AddComponent<Permissions>();
    UiRoot::Build();
  });
  static Engine::Ref<GlobalSettingsManager> globalSettings;
  static Engine::Ref<PlatformManager> platform;
  static Engine::Ref<LoadingManager> loading;
  static Engine::Ref<CoreSplashManager> splash;
  Engine::SceneManager::RegisterScene("Splash", [](Engine::Scene&) {
    static Engine::Ref<MessageManager> message;
    SplashCore* core = PlaceCore<SplashCore>("SplashCore");
    core->messageManager = Template(message, "MessageManager");
    core->loadingManager = Template(loading, "LoadingManager");
    core->globalSettingsManager = Template(globalSettings, "GlobalSettingsManager");
    core->platformManager = Template(platform, "PlatformManager");
    core->chartDataManager = ChartDataManagerTemplate();
    core->splashManager = Template(splash, "CoreSplashManager");
    // The canvas root, the canvas window manager, the loading blocker and the reset dialog.
    const bool dialogStandsBy = UI_Reset::instance() != nullptr;
    CanvasUi::PlacePersistent();
    if (!dialogStandsBy) UI_Reset::pressButtonAtOnce = true;  // headless: no one to press it
  });
  Engine::SceneManager::RegisterScene("TarDownloader", [](Engine::Scene&) {
    static Engine::Ref<CoreTarDownloaderManager> tarDownloader;
    TarDownloaderCore* core = PlaceCore<TarDownloaderCore>("TarDownloaderCore");
    core->loadingManager = Template(loading, "LoadingManager");
    core->globalSettingsManager = Template(globalSettings, "GlobalSettingsManager");
    core->platformManager = Template(platform, "PlatformManager");
    core->chartDataManager = ChartDataManagerTemplate();
    core->tarDownloaderManager = Template(tarDownloader, "CoreTarDownloaderManager");
    UI_TarDownloader::Build();
  });
  // The intermediate scene of every level change: empty.
  Engine::SceneManager::RegisterScene("Loading", [](Engine::Scene&) {});
  Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {
    static Engine::Ref<MessageManager> message;
    static Engine::Ref<CoreSteamManager> steam;
    Core* core = PlaceCore<Core>("Core");
    core->messageManager = Template(message, "MessageManager");
    core->steamManager = Template(steam, "CoreSteamManager");
    core->loadingManager = Template(loading, "LoadingManager");
    core->globalSettingsManager = Template(globalSettings, "GlobalSettingsManager");
    // The default manager of managed behaviours (the window manager's layers among them).
    core->platformManager = Template(platform, "PlatformManager");
    core->chartDataManager = ChartDataManagerTemplate();
    static Engine::Ref<BundleManager> bundles;
    static Engine::Ref<ObjectCacheManager> objectCache;
    core->bundleManager = Template(bundles, "BundleManager");
    core->objectCacheManager = Template(objectCache, "ObjectCacheManager");
    core->audioManager = AudioManagerTemplate();
    static Engine::Ref<QuibManager> quibs;
    core->quibManager = Template(quibs, "QuibManager");
    static Engine::Ref<BuddyManager> buddies;
    core->buddyManager = Template(buddies, "BuddyManager");
    static Engine::Ref<CameraManager> camera;
    core->cameraManager = Template(camera, "CameraManager");
    static Engine::Ref<TouchManager> touch;
    core->touchManager = Template(touch, "TouchManager");
    static Engine::Ref<KeyboardManager> keyboard;
    core->keyboardManager = Template(keyboard, "KeyboardManager");
    static Engine::Ref<RoomManager> rooms;
    core->RoomManager = Template(rooms, "RoomManager");
    static Engine::Ref<StoreManager> stores;
    core->storeManager = Template(stores, "StoreManager");
    static Engine::Ref<NetworkManager> network;
    static Engine::Ref<RealServerManager> realServer;
    static Engine::Ref<FakeServerManager> fakeServer;
    core->networkManager = Template(network, "NetworkManager");
    core->realServerManager = Template(realServer, "RealServerManager");
    core->fakeServerManager = Template(fakeServer, "FakeServerManager");
    static Engine::Ref<KVRTWindowManager> windows;
    core->windowManager = Template(windows, "KVRTWindowManager");
    static Engine::Ref<NotificationManager> notifications;
    core->notificationManager = Template(notifications, "NotificationManager");
    static Engine::Ref<CacheManager> cache;
    core->cacheManager = Template(cache, "CacheManager");
    static Engine::Ref<ShopManager> shops;
    core->shopManager = Template(shops, "ShopManager");
    static Engine::Ref<DenEventManager> denEvents;
    core->denEventManager = Template(denEvents, "DenEventManager");
    static Engine::Ref<PackEventManager> packEvents;
    core->packEventManager = Template(packEvents, "PackEventManager");
    static Engine::Ref<PackManager> packs;
    core->packManager = Template(packs, "PackManager");
    static Engine::Ref<AvatarManager> avatars;
    core->avatarManager = Template(avatars, "AvatarManager");
    static Engine::Ref<KeyboardActionManager> keyboardActions;
    core->keyboardActionManager = Template(keyboardActions, "KeyboardActionManager");
    static Engine::Ref<RemoteAnalyticsManager> remoteAnalytics;
    core->remoteAnalyticsManager = Template(remoteAnalytics, "RemoteAnalyticsManager");
    static Engine::Ref<PerformanceManager> performance;
    core->performanceManager = Template(performance, "PerformanceManager");
    Engine::GameObject::Create("AnalyticsSwitchOn")->AddComponent<AnalyticsSwitchOn>();
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(PlaceKeepAlive());
    static Engine::Ref<AdsManager> ads;
    core->adsManager = Template(ads, "AdsManager");
    static Engine::Ref<RoomItemSpawnManager> roomItems;
    core->roomItemSpawnManager = Template(roomItems, "RoomItemSpawnManager");
    AirdropManager::Listen(true);
    static Engine::Ref<ConditionalEventManager> conditionals;
    core->conditionalEventManager = Template(conditionals, "ConditionalEventManager");
    static Engine::Ref<DayNightCycleManager> dayNight;
    core->dayNightCycleManager = Template(dayNight, "DayNightCycleManager");
    static Engine::Ref<GameUIManager> gameUI;
    core->gameUIManager = Template(gameUI, "GameUIManager");
  });
}

int RunClient(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseClientOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "kvrt-client: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options->showHelp) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Engine::Debug::DefaultSink().SetMinimum(options->logLevel);

  if (options->dataDir.empty()) options->dataDir = "kvrt-data";
  if (!ResolveFolder(options->dataDir, true, "data", error) ||
      (!options->contentDir.empty() && !ResolveFolder(options->contentDir, false, "content", error))) {
    std::fprintf(stderr, "kvrt-client: %s\n", error.c_str());
    return 2;
  }
  Engine::RuntimeOptions ro;
  ro.dataRoot = options->dataDir;
  ro.packagedRoot = options->contentDir;
  if (!options->settingsFile.empty() && !Engine::BuildSettings::ReadFile(options->settingsFile, ro.settings, error)) {
    std::fprintf(stderr, "kvrt-client: %s\n", error.c_str());
    return 2;
  }
  for (const auto& assignment : options->settingAssignments) Engine::BuildSettings::ApplyAssignment(assignment, ro.settings);
  AddProjectLayers(ro.settings);
  if (options->simulatedClock) {
    // Unpaced frames: the virtual time waits for the client's real I/O, each operation at most
    // "simulatedClockIoBound" seconds of real time (default 5).
    auto clock = std::make_shared<Engine::SimulatedClock>();
    double bound = kDefaultIoBound;
    if (const auto it = ro.settings.find("simulatedClockIoBound"); it != ro.settings.end() &&
                                                                  (!ParseNumber(it->second, bound) || bound < 0)) {
      std::fprintf(stderr, "kvrt-client: bad simulatedClockIoBound (seconds): %s\n", it->second.c_str());
      return 2;
    }
    clock->WaitForIo(bound);
    ro.clock = std::move(clock);
  } else {
    ro.clock = std::make_shared<Engine::RealClock>();
  }

  // Listeners of an earlier run do not carry over.
  CoreMessageManager::FastPlayModeReset();
  int exitCode = 0;
  {
    Engine::Runtime runtime(std::move(ro));
    CoreSharedUtils::ConnectQuitRequest();
    RegisterClientScenes();
    CoreMessageManager::AddListener(CoreEventID::CoreLoaded, [](Message&) {
      if (!Core::Loaded()) return;
      Engine::Debug::Log("kvrt-client: Main loaded, Core sent CoreLoaded");
      // The start road ends here: this client has no log-in screens to take the progress
      // screen over, so it hides it as they would.
      CoreLoadingManager::HideProgressScreen();
    });
    if (!options->inputScript.empty()) Engine::InputScript::Load(options->inputScript).Start();
    AnalyticsSwitchOff::OnBeforeFirstSceneLoad();
    Engine::SceneManager::LoadScene(kFirstSceneName);
    Engine::Debug::Log("kvrt-client: starting in " + runtime.persistentDataPath().string());
    const int maxFrames = options->frames.value_or(-1);
    int frame = 0;
    bool splashReported = false;
    bool tarDownloaderReported = false;
    bool mainReported = false;
    while (!runtime.HasQuit()) {
      if (maxFrames >= 0 && frame >= maxFrames) break;
      if (options->seconds && Engine::Time::realtimeSinceStartupAsDouble() >= *options->seconds) break;
      runtime.Frame();
      ++frame;
      ReportCore<SplashCore>(splashReported, "SplashCore");
      ReportCore<TarDownloaderCore>(tarDownloaderReported, "TarDownloaderCore");
      ReportCore<Core>(mainReported, "Core");
    }
    if (!options->captureDir.empty()) {
      const auto files = Engine::Graphics::CaptureCameraTargets(options->captureDir);
      Engine::Debug::Log("kvrt-client: captured " + std::to_string(files.size()) + " camera views into " +
                         options->captureDir.string());
    }
    if (options->dumpUi) std::fputs(UiDump::Text().c_str(), stdout);
    if (!runtime.HasQuit()) runtime.Quit(0);
    exitCode = runtime.ExitCode();
    std::string held;
    if (const Engine::SimulatedClock* clock = runtime.simulatedClock(); clock && clock->IoBound() > 0)
      held = " (" + std::to_string(clock->HeldFrames()) + " held for I/O)";
    Engine::Debug::Log("kvrt-client: stopped after " + std::to_string(frame) + " frames" + held);
  }
  return exitCode;
}
