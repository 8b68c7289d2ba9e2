/*
 * Puts the process-wide state of many core classes back to a starting point in one call, so that
 * leftovers of one runtime do not reach the next. The single function goes through the classes in
 * a fixed sequence and leaves the clearing to their own reset functions, apart from a few values
 * it sets directly. It keeps no state and reports no result. Reset::ResetRoutine does not call it;
 * that routine tears a running game down by destroying its cores and objects.
 */
#include "shared/CoreStatics.h"

#include "content/BundleDbUtils.h"
#include "content/CoreBundleManager2.h"
#include "content/archives/CoreTarDownloaderManager.h"
#include "content/cache/CacheManager.h"
#include "core/Core.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/audio/CoreAudioListener.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreSceneMusic.h"
#include "shared/CoreNotificationManager.h"
#include "core/scenes/CoreLevelManager.h"
#include "core/CoreLoadingManager.h"
#include "core/scenes/CoreSplashManager.h"
#include "core/CoreLocalSaveManager.h"
#include "core/CorePlatformManager.h"
#include "core/ManagedBehaviour.h"
#include "core/ManagerBase.h"
#include "shared/Reset.h"
#include "core/SplashCore.h"
#include "core/TarDownloaderCore.h"
#include "core/routines/LCR.h"
#include "core/routines/QRoutineMaster.h"
#include "data/CoreChartDataManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ManifestChartData.h"
#include "model/UserInfo.h"
#include "net/connection/NetworkManager.h"
#include "ui/framework/UI_Reset.h"
#include "ui/framework/UI_Window.h"
#include "util/core/CoreSharedUtils.h"
#include "world/RoomManager.h"
#include "world/AirdropManager.h"
#include "world/NPC.h"
#include "world/level/InteractivePlayerCameraOptions.h"
#include "ui/inventory/UI_Popup_ItemViewer.h"
#include "core/CorePlatformUtils.h"
#include "util/GetLayer.h"
#include "util/core/CoreSharedUtils.h"

// New static state in one of these classes belongs in that class's own reset function; a new class
// with such state needs a line here, or its values carry over into the next runtime.
void ResetCoreStatics() {
  Core::ResetStatics();
  AirdropManager::ResetStatics();
  NPC::ResetStatics();
  InteractivePlayerCameraOptions::ResetStatics();
  UI_Popup_ItemViewer::ResetStatics();
  SplashCore::ResetStatics();
  TarDownloaderCore::ResetStatics();
  CoreTarDownloaderManager::ResetStatics();
  CoreReset::ResetStatics();
  NotificationManager::ResetStatics();
  UI_Reset::ResetStatics();
  ManagerBase::ResetRegistry();
  ManagedBehaviour::ResetManagerNameMap();
  LCR::ResetStatics();
  QRoutineMaster::ResetStatics();
  CoreGlobalSettingsManager::ResetStatics();
  CoreLocalSaveManager::ResetInstance();
  CoreChartDataManager::FastPlayModeReset();
  GlobalChartData::ResetStatics();
  ManifestChartData::FastPlayModeReset();
  BundleDbUtils::CloseBundleDbConnection();
  CoreBundleManager2::CoreReset();
  CorePlatformManager::ResetStatics();
  CorePlatformUtils::ResetStatics();
  CoreLoadingManager::ResetStatics();
  CoreLevelManager::ResetStatics();
  CoreSplashManager::ResetStatics();
  // Drops the handle of the asset-clearing loop along with its pending requests, and forgets the
  // cached root height.
  CoreSharedUtils::ResetSceneStatics();
  UI_Window::ResetWindows();
  CacheManager::ResetStatics();
  // The same start scene that Reset::ResetRoutine sets before it loads Splash.
  RoomManager::startScene = "Main";
  NetworkManager::SetAutoLogin(false);
  UserInfo::Clear();
  CoreAudioManager::ResetStatics();
  CoreSceneMusic::ResetStatics();
  CoreAudioListener::ResetStatics();
  // The layer getters keep what they found for the process; a fresh runtime may name its layers
  // otherwise (a test's runtime without the client's table leaves every mask 0).
  GetLayer::ResetCache();
}
