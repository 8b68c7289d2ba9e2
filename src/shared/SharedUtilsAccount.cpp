// The local player's account and surroundings: membership, user-variable currencies, whether
// requests may be shown, calendar dates, nearby players and buddies, the new-day watch and the
// rewarded ad.
#include <memory>
#include <string>
#include <utility>

#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/UserVarsChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LevelDef.h"
#include "data/features/InterfaceDefs.h"
#include "engine/Routine.h"
#include "model/UserInfo.h"
#include "net/connection/NetworkManager.h"
#include "social/BuddyInfo.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"
#include "world/RoomManager.h"

// Answers questions about the local player by combining chart data with a set of hooks held in one
// function-local static, which is made on the first call and shared by later callers. The nearby,
// buddy and ad methods test a hook before calling it, so an unset hook counts as a no. The new-day
// routine keeps its state in class-level fields between its ten-second checks.
SharedUtils::AccountEnvironment& SharedUtils::AccountEnv() {
  static AccountEnvironment env;
  return env;
}

bool SharedUtils::MembershipAvailable() { return GlobalChartData::GetBoolWithDefID("38725", false); }

std::string SharedUtils::GetUserVarCurrencyIconFromDefId(const std::string& userVarDefID) {
  const auto def = UserVarsChartData::GetDefWithDefID(userVarDefID, true);
  return def ? def->ImageDefID() : std::string();
}

// Loading refuses at once; after that only a level of type MINIGAME does, so having no current
// level answers true.
bool SharedUtils::CanReceiveRequests() {
  if (CoreLoadingManager::IsLoading()) return false;
  const auto& level = RoomManager::currentLevelDef;
  return !level || level->levelType != ELevelType::MINIGAME;
}

bool SharedUtils::CalendarDateIsAvailable(const std::string& calendarDefID) {
  const auto def = CalendarChartData::GetDefWithDefID(calendarDefID, true);
  return def && def->IsAvailable();
}

bool SharedUtils::IsPlayerNearby(const UserInfo* user) {
  const auto& hasAvatar = AccountEnv().hasAvatarForUserName;
  return user && hasAvatar && hasAvatar(user->GetUserName(false));
}

// The online test comes before the hook, so an offline buddy is never looked up.
bool SharedUtils::IsPlayerNearby(const BuddyInfo* buddy) {
  const auto& hasAvatar = AccountEnv().hasAvatarForUserName;
  return buddy && buddy->IsOnline() && hasAvatar && hasAvatar(buddy->userName);
}

bool SharedUtils::IsBuddy(const UserInfo* user) { return user && IsBuddy(user->GetUserName(false)); }

bool SharedUtils::IsBuddy(const std::string& userName) {
  const auto& find = AccountEnv().getBuddyByUserName;
  return find && find(userName) != nullptr;
}

// The wait opens the loop, so each `continue` below still costs ten seconds instead of spinning.
// Clearing _initialTimeSet makes a restarted routine take a fresh baseline rather than compare
// with an old time.
Engine::Routine SharedUtils::CheckNewDay() {
  _initialTimeSet = false;
  for (;;) {
    co_yield Engine::WaitForSeconds{10.0f};
    if (!NetworkManager::instance()) continue;
    const DateTime now = CoreDateUtils::Now();
    if (!_initialTimeSet) {
      _priorTime = now;
      diffTime = TimeSpan();
      _initialTimeSet = true;
      continue;
    }
    if (now == _priorTime) continue;
    // With _priorTime at 23:59:55 on the 4th and now at 00:00:05 on the 5th, diffTime becomes 10
    // seconds. It is set before the send, so it is already current when "NewDay" goes out.
    if (now.Day() != _priorTime.Day()) {
      diffTime = now - _priorTime;
      CoreMessageManager::SendMessage("NewDay");
    }
    _priorTime = now;
  }
}

void SharedUtils::WatchAd(AdPlacementType placement, std::function<void(bool, AdPlacementType)> onComplete,
                          Engine::GameObject* loadingObject) {
  const AccountEnvironment& env = AccountEnv();
  if (env.isAdAvailable && env.showAd && env.isAdAvailable(placement)) {
    SetActiveUI(loadingObject, true);
    // The ad may outlive the indicator; the callback runs once however often the ad reports.
    auto done = std::make_shared<bool>(false);
    env.showAd(placement, [loading = Engine::Ref<Engine::GameObject>(loadingObject), onComplete = std::move(onComplete),
                           placement, done](bool success) {
      // The flag is shared because copies of this callback must see the same value. It is set
      // before onComplete runs, so a report arriving from inside onComplete is dropped too.
      if (*done) return;
      *done = true;
      SetActiveUI(loading.get(), false);
      if (onComplete) onComplete(success, placement);
      if (const auto& close = AccountEnv().closeIncentivizedAdUpsell) close();
    });
    return;
  }
  // Reached when an ad hook is unset or the placement has no ad. The caller still gets its
  // callback, with false, and loadingObject has not been touched.
  Dbg::LogError("AD Not Available");
  QueuePopup(LocalizationChartData::GetString("56321"), "");
  if (onComplete) onComplete(false, placement);
}

float SharedUtils::GetAdTimeoutDuration() { return GlobalChartData::GetFloatWithDefID("56611", 0.0f); }
