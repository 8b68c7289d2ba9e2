// App-level actions: popups during loading, keep-alive, level and mini-game loads, onboarding,
// the clipboard on test tiers, version and permission texts, weather and carnival state.
#include <string>
#include <vector>

#include "core/CoreLoadingManager.h"
#include "core/audio/CoreAudioEvent.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioRandom.h"
#include "core/audio/CoreAudioSource.h"
#include "core/routines/WaitController.h"
#include "core/SplashError.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LevelDef.h"
#include "engine/Clipboard.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/AccountXtHandler.h"
#include "net/requests/UserVarXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/framework/UI_Reset.h"
#include "util/DateTime.h"
#include "util/CoreListExtensions.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"
#include "core/CorePlatformUtils.h"

namespace {

// Carries out app-level actions by handing them to the managers concerned, often behind a guard
// such as a visible progress screen, the production tier or a user-variable bit. Loads go through
// the hooks of GameEnv, and an unset hook means no load. Weather and carnival answers are worked
// out afresh on each call from the charts and the current ticks, with no stored state. This helper
// treats an unknown calendar id as not available.
bool CalendarAvailable(std::string_view id) {
  const auto calendar = CalendarChartData::GetDefWithDefID(id, false);
  return calendar && calendar->IsAvailable();
}

DateTime ServerNow() { return DateTime(CoreDateUtils::CurrentTimeTicks()); }

// Day 33 of the year counts, day 34 leaves a remainder of 1 and does not. The count restarts each
// year, so after day 363 of a 365-day year the next such day is day 3, five days later.
bool IsWeatherDay() { return ServerNow().DayOfYear() % 3 == 0; }

}  // namespace

// While the progress screen is visible or fading, title, callback and okButtonText are dropped and
// only the message travels on, so a caller cannot rely on its callback being run.
void SharedUtils::QueuePopup(const std::string& message, const std::string& title,
                             std::function<void(const std::string&)> callback, const std::string& okButtonText) {
  const UI_ProgressScreen* progress = UI_ProgressScreen::instance();
  if (progress && progress->IsVisibleOrFading()) {
    // Kept as designed: a NONE reset acts as the dialog's button, so the game restarts.
    if (UI_Reset* reset = UI_Reset::instance()) reset->Reset(SplashError::NONE, message);
    return;
  }
  KVRTWindowManager::QueuePopupOK(message, title, std::move(callback), okButtonText);
}

void SharedUtils::KeepAlive() { NetworkManager::MakeRequest("ka", {}, true, false, false, false); }

// The assets are cleared after the load call, and also when no load hook is set.
void SharedUtils::LoadLevel(const std::string& levelSceneName) {
  if (const auto& load = GameEnv().loadLevelSingle) load(levelSceneName);
  ClearAssets(true, true);
}

void SharedUtils::LoadMiniGame(const std::string& miniGameDefID, const std::vector<std::string>& parameters) {
  LoadMiniGame(MiniGameChartData::GetDefWithDefID(miniGameDefID, true), parameters);
}

void SharedUtils::LoadMiniGame(const std::shared_ptr<MiniGameDef>& def, const std::vector<std::string>& parameters) {
  if (const auto& load = GameEnv().loadMinigame) load(def, parameters);
}

// The load is the progress screen's callback, and the hook is looked up when that callback runs,
// not when this method is called.
void SharedUtils::LoadVelmoraForOnboarding() {
  CoreLoadingManager::ShowProgressScreen([] {
    if (const auto& load = GameEnv().loadLevel) load("1446");
  });
}

void SharedUtils::SetOldTutorialVarsComplete() {
  AccountXtHandler::RequestTutorialComplete();
  UserVarXtHandler::SetUserVar("27872", 1, true);
}

void SharedUtils::CopyTextToClipboard(const std::string& text) {
  const NetworkManager* network = NetworkManager::instance();
  if (network && network->IsProd()) return;
  Engine::Clipboard::SetText(text);
}

// The order of the checks decides when several hold: a Steam build that also counts as standalone
// gets the Steam text, because Steam is asked first. The preset id remains for a platform that
// matches none.
std::string SharedUtils::GetNewVersionNotificationString() {
  const char* id = "42122";
  if (CorePlatformUtils::IsSteam()) id = "53928";
  else if (CorePlatformUtils::IsAmazon()) id = "42121";
  else if (CorePlatformUtils::IsGooglePlay()) id = "42120";
  else if (CorePlatformUtils::IsStandalone()) id = "64746";
  return LocalizationChartData::GetString(id);
}

// An empty result means there is nothing to tell: a parent email exists and is not pending.
std::string SharedUtils::GetParentPermissionPopupMessage() {
  if (!UserInfo::Me::HasParentEmail()) return LocalizationChartData::GetString("51448");
  if (UserInfo::Me::IsParentEmailPending()) return LocalizationChartData::GetString("53518");
  return {};
}

bool SharedUtils::IsSnowing(bool checkForWinter) {
  if (checkForWinter && !CalendarAvailable("28150")) return false;
  return IsWeatherDay();
}

// Shares its days with IsSnowing and adds an even hour: 14:59 gives 14 % 2 = 0 and rains, 15:00
// gives 1 and does not.
bool SharedUtils::IsRaining() { return IsWeatherDay() && ServerNow().Hour() % 2 == 0; }

bool SharedUtils::IsSummerCarnival() {
  if (!CalendarAvailable("28151")) return false;
  const auto level = LevelChartData::GetDefWithDefID("37842", false);
  return level && level->IsAvailable();
}

void SharedUtils::QueueRegisterForNotificationsPopupIfNeverSeen() {
  if (UserInfo::Me::GetUserVarBit("20515", 7)) return;
  // Waits in two stages: two seconds first, then until the window manager exists and no window is
  // open, so the popup does not land on top of another window.
  OV::Waiters::WaitController::DoAfterWait(2.0f, [] {
    OV::Waiters::WaitController::DoAfter(
        [] { return KVRTWindowManager::instance() && KVRTWindowManager::currentOpenWindowCount() < 1; },
        [] { KVRTWindowManager::QueuePopup("UI_Popup_RegisterForNotifications", "", "", nullptr, {}); });
  });
}

// Writes the path of the picked clip into the source before playing, so the source keeps the last
// pick afterwards. A missing source, sound list or clip ends the call without a sound.
void SharedUtils::PlayRandomAudio(CoreAudioSource* source) {
  if (!source) return;
  const auto* random = source->gameObject()->GetComponent<CoreAudioRandom>();
  if (!random || !random->_sounds) return;
  const std::shared_ptr<CoreAudioClip> clip = CoreListExtensions::GetRandom(*random->_sounds);
  if (!clip) return;
  source->bundledAssetsAudioClipPath = clip->bundledAssetsAudioClipPath;
  CoreAudioManager::PlayUISound(source);
}
