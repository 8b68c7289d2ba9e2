/*
 * Declares the concrete core whose start-up is driven by its base class. The fields are plain
 * references to the manager base class, so this header needs none of the manager classes. CoreBase
 * reaches the fields only through the table that ManagerFields returns: it walks that table to set
 * managers up, to list the live ones and to find the field for a given runtime type. The explicit
 * instantiation declared at the end ties the class to one source file that compiles the base's
 * code.
 */
#pragma once
#include <span>

#include "core/CoreBase.h"

// The core of the scene "Main": lives for the whole run and holds the game's 54 managers, in the
// order they are initialised.
class Core : public CoreBase<Core> {
  KVRT_TYPE(Core, CoreBase<Core>, "Core")

 public:
  Core() = default;
  Core(const Core& other) = default;

  // Before set-up a field holds what the scene assigned, which may be just a template.
  // InitializeManagers then instantiates a copy under the core's transform and stores it here,
  // unless the manager is marked as a scene manager, which is used as it stands. A pointer read
  // from a field before that step may therefore not be the object that ends up running. Empty
  // fields are allowed and skipped.
  Engine::Ref<ManagerBase> messageManager;              // MessageManager
  Engine::Ref<ManagerBase> globalSettingsManager;       // GlobalSettingsManager
  Engine::Ref<ManagerBase> platformManager;             // PlatformManager
  Engine::Ref<ManagerBase> steamManager;                // CoreSteamManager
  Engine::Ref<ManagerBase> chartDataManager;            // ChartDataManager
  Engine::Ref<ManagerBase> analyticsManager;            // AnalyticsManager
  Engine::Ref<ManagerBase> loadingManager;              // LoadingManager
  Engine::Ref<ManagerBase> bundleManager;               // BundleManager
  Engine::Ref<ManagerBase> objectCacheManager;          // ObjectCacheManager
  Engine::Ref<ManagerBase> quibManager;                 // QuibManager
  Engine::Ref<ManagerBase> buddyManager;                // BuddyManager
  Engine::Ref<ManagerBase> audioManager;                // KVRTAudioManager
  Engine::Ref<ManagerBase> cameraManager;               // CameraManager
  Engine::Ref<ManagerBase> touchManager;                // TouchManager
  Engine::Ref<ManagerBase> keyboardManager;             // KeyboardManager
  Engine::Ref<ManagerBase> RoomManager;                 // RoomManager
  Engine::Ref<ManagerBase> statusEffectManager;         // StatusEffectManager
  Engine::Ref<ManagerBase> avatarManager;               // AvatarManager
  Engine::Ref<ManagerBase> denEventManager;             // DenEventManager
  Engine::Ref<ManagerBase> pvpGameEventManager;         // PVPGameEventManager
  Engine::Ref<ManagerBase> denManager;                  // DenManager
  Engine::Ref<ManagerBase> denItemManager;              // DenItemManager
  Engine::Ref<ManagerBase> hotSpotManager;              // HotSpotManager
  Engine::Ref<ManagerBase> storeManager;                // StoreManager
  Engine::Ref<ManagerBase> networkManager;              // NetworkManager
  Engine::Ref<ManagerBase> realServerManager;           // RealServerManager
  Engine::Ref<ManagerBase> fakeServerManager;           // FakeServerManager
  Engine::Ref<ManagerBase> partyManager;                // PartyManager
  Engine::Ref<ManagerBase> skinManager;                 // SkinManager
  Engine::Ref<ManagerBase> notificationManager;         // NotificationManager
  Engine::Ref<ManagerBase> achievementManager;          // AchievementManager
  Engine::Ref<ManagerBase> postPVPManager;              // PostPVPManager
  Engine::Ref<ManagerBase> accountListManager;          // AccountListManager
  Engine::Ref<ManagerBase> cacheManager;                // CacheManager
  Engine::Ref<ManagerBase> shopManager;                 // ShopManager
  Engine::Ref<ManagerBase> performanceManager;          // PerformanceManager
  Engine::Ref<ManagerBase> packEventManager;            // PackEventManager
  Engine::Ref<ManagerBase> packManager;                 // PackManager
  Engine::Ref<ManagerBase> lobbyManager;                // LobbyManager
  Engine::Ref<ManagerBase> potionManager;               // PotionManager
  Engine::Ref<ManagerBase> roomItemSpawnManager;        // RoomItemSpawnManager
  Engine::Ref<ManagerBase> conditionalEventManager;     // ConditionalEventManager
  Engine::Ref<ManagerBase> abTestManager;               // ABTestManager
  Engine::Ref<ManagerBase> adsManager;                  // AdsManager
  Engine::Ref<ManagerBase> expeditionManager;           // ExpeditionManager
  Engine::Ref<ManagerBase> dayNightCycleManager;        // DayNightCycleManager
  Engine::Ref<ManagerBase> alphaItemManager;            // AlphaItemManager
  Engine::Ref<ManagerBase> myShopExplorerManager;       // MyShopExplorerManager
  Engine::Ref<ManagerBase> airdropManager;              // AirdropManager
  Engine::Ref<ManagerBase> keyboardActionManager;       // KeyboardActionManager
  Engine::Ref<ManagerBase> eventManager;                // EventManager
  Engine::Ref<ManagerBase> remoteAnalyticsManager;      // RemoteAnalyticsManager
  Engine::Ref<ManagerBase> windowManager;               // KVRTWindowManager
  Engine::Ref<ManagerBase> gameUIManager;               // GameUIManager

  // The order of this table, not the order of the declarations above, decides when a manager is
  // set up. A new manager needs both a field and an entry here, or the core never sees it. The
  // entry's type name must equal the manager's full runtime type name exactly, since
  // GetManagerField compares the two as text to find where to store the copy.
  static std::span<const CoreManagerField<Core>> ManagerFields();
};

// Stops other source files from instantiating the base themselves. One source file must include
// CoreBaseImpl.h and instantiate it explicitly, otherwise the program fails to link.
extern template class CoreBase<Core>;
