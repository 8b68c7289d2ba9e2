/*
 * Takes the player from a saved token to a first level through a chain of bus messages.
 * LoginWithToken waits for OnLoginResponse, which waits for OnAvatarList, which leads to
 * LoadRoomOrTutorial and from there to the tutorial or Complete. The class keeps no state of its
 * own: the room and buddy to rejoin are statics of NetworkManager. Each step registers the next
 * listener before the message it waits for can arrive, and that order must be kept.
 */
#include "net/connection/LoginHelper.h"

#include <algorithm>

#include "core/CoreGlobalSettingsManager.h"
#include "core/IProgressScreen.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/DebugChartData.h"
#include "data/charts/LevelChartData.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfoMe.h"
#include "net/LoginStatus.h"
#include "net/NetRoom.h"
#include "net/NetWindows.h"
#include "net/analytics/AnalyticsXtHandler.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/connection/ABTestManager.h"
#include "net/connection/AccountListManager.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/AvatarListMessage.h"
#include "net/replies/CaptchaMessage.h"
#include "core/messaging/EventID.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/RoomXtHandler.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"

namespace {

constexpr std::string_view kTutorialOnAccountCreation = "19567";  // TUTORIALONACCOUNTCREATION
constexpr std::string_view kNewOnboarding = "55451";              // NEWONBOARDING
constexpr const char* kVelmoraWorld = "1446";                     // VELMORA_WORLD
constexpr const char* kMainMenu = "1470";                         // MAIN_MENU

bool ProgressScreenShowing() {
  const IProgressScreen* screen = IProgressScreen::instance();
  return screen && (screen->IsVisible() || screen->IsFading());
}

// Takes the room name with "den" already cut off and keeps what stands before the '#': "abc#12"
// gives the owner "abc". Without a '#' the error is logged and the whole text is used as the
// owner.
void LoadDenFromRoomName(const std::string& rest) {
  const size_t hash = rest.find('#');
  std::string owner = rest;
  if (hash == std::string::npos)
    Dbg::LogError("# is index: -1. This is not valid in removing from string: " + owner);
  else
    owner = rest.substr(0, hash);
  NetRoom::LoadDenLevel(owner, true);
}

void JoinRoomByName(const std::string& roomName) {
  // Registered before the request so that a failure finds its listener. The exit below that sends
  // no request has to remove it again.
  CoreMessageManager::AddListener<IMessage>(NetworkEventID::OnJoinRoomFailed, &LoginHelper::OnJoinRoomFailed);
  if (roomName.find('#') != std::string::npos) {
    RoomXtHandler::RequestJoinRoom(roomName, true, true);
    return;
  }
  // A name without '#' is looked up as a level definition, whose names use slashes: "a.b" becomes
  // "a/b".
  std::string defName = roomName;
  std::replace(defName.begin(), defName.end(), '.', '/');
  const auto level = LevelChartData::HasInstance() ? LevelChartData::GetDefWithDefName(defName, false) : nullptr;
  if (!level) {
    Dbg::LogError("No level def named " + defName + " for the room to rejoin");
    NetRoom::LoadLevel(kMainMenu);
    CoreMessageManager::RemoveListener<IMessage>(NetworkEventID::OnJoinRoomFailed, &LoginHelper::OnJoinRoomFailed);
    return;
  }
  RoomXtHandler::RequestJoinRoom(*level, false);
}

}  // namespace

void LoginHelper::LoginWithToken(const std::string& userName, const std::string& token) {
  CoreMessageManager::AddListener<Message>(EventID::OnLogin, &LoginHelper::OnLoginResponse);
  NetworkManager::LoginWithToken(userName, token, ServerMode::RealServer);
  NetworkManager::AutoLogin = false;
}

void LoginHelper::OnLoginResponse(Message& message) {
  const auto status = message.GetParam<LoginStatus>(EventParams::Status);
  // Registered before the status is looked at, so the avatar list that follows a log-in finds its
  // listener.
  CoreMessageManager::AddListener<AvatarListMessage>(NetworkEventID::OnAvatarList, &LoginHelper::OnAvatarList);
  // The expired token is dropped in both places that hold it: the saved log-in and the account
  // list's entry for this user.
  if (status == LoginStatus::Error_TokenExpired) {
    NetworkManager::ClearSavedToken();
    AccountListManager::ClearTokenForAccount(NetworkManager::UserName);
  }
  if (status == LoginStatus::Success) {
    NetworkManager::SaveLoginInfo(false);
    if (UserInfo::Me::NeedsFastPass()) {
      RemoteAnalyticsManager::LogEvent(RemoteAnalyticsManager::EventID::FastpassStarted);
      NetWindows::OpenLoginToCreateAccount();
    } else {
      CoreSharedUtils::StartGlobalInternetConnectionTester();
    }
  } else if (ProgressScreenShowing()) {
    // While the progress screen is visible or fading, a failure restarts the game instead of
    // opening the log-in window. Maintenance has its own splash error; other failures, whatever
    // their status, show as TOKEN_EXPIRED.
    Dbg::LogError("Resetting with status=" + Invariant::ToString(static_cast<int32_t>(status)));
    CoreSharedUtils::CoreReset(status == LoginStatus::Error_ServerMaintenance ? SplashError::SERVER_MAINTENANCE
                                                                               : SplashError::TOKEN_EXPIRED);
  } else {
    NetWindows::OpenLoginWithError(status);
  }
  CoreMessageManager::RemoveListener<Message>(EventID::OnLogin, &LoginHelper::OnLoginResponse);
}

void LoginHelper::OnAvatarList(AvatarListMessage& message) {
  CoreMessageManager::RemoveListener<AvatarListMessage>(NetworkEventID::OnAvatarList, &LoginHelper::OnAvatarList);
  if (message.IsMine) LoadRoomOrTutorial();
}

void LoginHelper::LoadRoomOrTutorial() {
  // One of three conditions is enough to skip the tutorial: the debug chart turns it off, the
  // player is eligible for the test, or the tutorial is already completed.
  if (!DebugChartData::GetBoolWithDefID(kTutorialOnAccountCreation, true) ||
      ABTestManager::EligibleForTest(std::string(kNewOnboarding)) || UserInfo::Me::HasCompletedTutorial()) {
    Complete();
    return;
  }
  NetWindows::LoadTutorial();
}

void LoginHelper::Complete() {
  // With a buddy name set, no level is loaded here; only the analytics ids are updated.
  if (NetworkManager::AutoLoginBuddyName.empty()) {
    if (NetworkManager::AutoLoginRoomName.empty()) {
      NetRoom::LoadLevel(kVelmoraWorld);
    } else {
      // Taking the name also empties it, so a later Complete goes to the world instead of the same
      // room again.
      const std::string roomName = std::exchange(NetworkManager::AutoLoginRoomName, std::string());
      if (roomName.starts_with("den"))
        LoadDenFromRoomName(roomName.substr(3));
      else
        JoinRoomByName(roomName);
    }
  }
  AnalyticsXtHandler::UpdateAnalyticsIds();
}

void LoginHelper::OnJoinRoomFailed(IMessage&) {
  CoreMessageManager::RemoveListener<IMessage>(NetworkEventID::OnJoinRoomFailed, &LoginHelper::OnJoinRoomFailed);
  NetRoom::LoadLevel(kMainMenu);
}

void LoginHelper::OnCaptchaResponse(CaptchaMessage& message) {
  // A rejected answer leaves the listener in place for the next attempt.
  if (!message.PrevReqValid) return;
  CoreMessageManager::RemoveListener<CaptchaMessage>(NetworkEventID::OnCaptchaResponse, &LoginHelper::OnCaptchaResponse);
  LoadRoomOrTutorial();
}

void LoginHelper::OnCloseAutoRoomJoinErrorPopup(const std::string&) {
  CoreGlobalSettingsManager::SetLanguage(LanguageIDUtil::LanguageIdToSystemLanguage(UserInfo::Me::AccountLanguageId()));
  NetworkManager::Logout(false);
  // Logout stores the reason Manual, for which NetworkManager's ConnectionLostRoutine does no
  // reset, so the restart is made here.
  CoreSharedUtils::CoreReset(SplashError::NONE);
}
