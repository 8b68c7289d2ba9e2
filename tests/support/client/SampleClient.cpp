/*
 * Takes a test client from clean process-wide state to a player standing in a level. A runtime
 * built from SampleClientOptions is run to its log-in window, LogInAsTheSampleWolf gives the
 * player an avatar, and EnterLevel loads a level for it. Both of these run frames until a
 * condition holds, and a failure carries the runtime's log so the cause can be read from the test
 * output.
 */
#include "support/client/SampleClient.h"

#include "app/ClientApp.h"
#include "content/CoreBundleManager.h"
#include "core/CoreLoadingManager.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "core/messaging/CoreMessageManager.h"
#include "minigames/forestrun/MazeRunnerAudio.h"
#include "minigames/framework/UI_Window_MazeRunner.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/QuibXtHandler.h"
#include "dens/DenItemManager.h"
#include "ui/dens/DenDrawerWindows.h"
#include "ui/dens/UI_DenCustomize.h"
#include "shared/CoreStatics.h"
#include "social/BuddyManager.h"
#include "social/QuibManager.h"
#include "engine/Random.h"
#include "social/TradeManager.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "economy/StatusEffectManager.h"
#include "ui/account/UI_Window_Account_Login.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "util/GetLayer.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "world/ExtensionObject.h"
#include "world/RoomManager.h"
#include "world/fx/PhantomInvasionPostProcessController.h"

namespace TestSupport {

// The host must already have its address, because BaseUrl is read once here and stored in the
// settings.
Engine::RuntimeOptions SampleClientOptions(const ChartHost& host) {
  Engine::RuntimeOptions o;
  o.packagedRoot = SamplePackagePath();
  o.settings["DevBaseURL"] = host.BaseUrl();
  AddProjectLayers(o.settings);
  return o;
}

namespace {
// The shared random generator as a fresh process starts with it (taken before any draw).
const Engine::RandomState kProcessStartRandom = Engine::Random::state();
}  // namespace

// Clears what one client run would leave to the next in the same process. A new static that
// outlives a run needs its reset here, or results come to depend on test order.
void ResetClientStatics() {
  ResetCoreStatics();
  // Each run draws as a fresh process does, whatever earlier runs drew.
  Engine::Random::SetState(kProcessStartRandom);
  // The mail and buddy lists, the gift queue and the trade outlive a run as statics of their own.
  QuibManager::Clear();
  BuddyManager::Clear();
  // The flag goes with the cleared mail list: left true, it would claim a request that the new run
  // never made.
  QuibXtHandler::HasRequestedQuibList = false;
  UI_Popup_Gift::ResetStaticsForTesting();
  UserInfo::Me::gifts.clear();
  TradeManager::Reset();
  CoreMessageManager::FastPlayModeReset();
  CoreBundleManager::FastPlayModeReset();
  PersistentDataPathUtil::Reset();
  NetworkManager::ResetStaticsForTesting();
  UI_Window_MazeRunner::Reset();
  MiniGames::MazeRunner::MazeRunnerAudio::Reset();
  DenItemManager::Reset();
  // Nulling the instance keeps a new run from reaching a window of the previous runtime.
  UI_DenCustomize::SetInstance(nullptr);
  UI_DenCustomize::ResetOpenings();
  ResetDenDrawerWindows();
  // Layer numbers come from each run's own build settings.
  GetLayer::ResetCache();
  StatusEffectManager::SetInstance(nullptr);
  PhantomInvasionPostProcessController::ResetStatics();
  ExtensionObject::ResetStatics();
}

::testing::AssertionResult LogInAsTheSampleWolf(TestRuntime& t, const FrameWait& wait,
                                                std::shared_ptr<AvatarInfo>* wolf, const std::string& userName) {
  // The menu's log-in window clears the local player when it opens: log in once it is there.
  if (!RunFramesUntil(t, [] { return UI_Window_Account_Login::instance() != nullptr; }, wait))
    return ::testing::AssertionFailure() << "no log-in window\n" << t.log().Dump();
  // An empty name uses the fake server's own log-in call; a given name goes to the same kind of
  // server with an empty password.
  if (userName.empty()) NetworkManager::LoginToFakeServer();
  else NetworkManager::Login(userName, "", ServerMode::FakeServer);
  if (!RunFramesUntil(t, [] { return NetworkManager::IsLoggedIn(); }, wait))
    return ::testing::AssertionFailure() << "not logged in\n" << t.log().Dump();
  const auto me = UserInfo::Me::User();
  if (!me) return ::testing::AssertionFailure() << "no local player\n" << t.log().Dump();
  auto record = AvatarInfo::CreateDefault("101");
  if (!record) return ::testing::AssertionFailure() << "no sample wolf in the charts\n" << t.log().Dump();
  // The owner is set before the avatar joins the player's list, and what AddAvatar returns becomes
  // the current one.
  record->setUserInfo(me);
  me->CurrentAvInfo = me->AddAvatar(record);
  // Written only on success, so a failed log-in leaves the caller's pointer as it was.
  if (wolf) *wolf = record;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EnterLevel(TestRuntime& t, const std::string& level, const FrameWait& wait) {
  RoomManager::LoadLevel(level);
  // Entering a level takes further frames after LoadLevel. The log line ties the wait to this
  // level, and the progress screen must be gone as well.
  const bool entered = RunFramesUntil(
      t,
      [&] {
        return t.log().Count("#Room# Loading screen hidden for " + level) > 0 &&
               !CoreLoadingManager::ProgressScreenIsVisible();
      },
      wait);
  if (!entered) return ::testing::AssertionFailure() << "level " << level << " not entered\n" << t.log().Dump();
  return ::testing::AssertionSuccess();
}

}  // namespace TestSupport
